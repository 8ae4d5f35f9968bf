/*
 * Builds the navigation tree and turns a click on one of its nodes into program commands.
 * LoadNodes fills any missing captions in p.shell.TreeCaptions with English, adds every node of
 * Nodes in table order, then adds a child of "recent" for each path in Combo13 and routes the
 * tree's clicks to NodeClick. NodeClick looks the key up in Actions, checks that entry's guard
 * against a main-window menu item's enabled state, and runs one or two commands. A key that no
 * action names but that starts with RecentPrefix opens the file whose path follows that prefix.
 */
#include "shell/NavigationTree.h"

#include "shell/Program.h"
#include "shell/frmMain.h"

namespace {

// One fixed tree node; every parent key appears earlier in Nodes than its children (for example
// "collection" before "col_manage"), and a parent of "" makes a top-level node.
struct Node {
    const char* key;
    const char* parent;
    // Used as an index into TreeCaptions, which has 51 entries; the largest number in Nodes is 47,
    // and 34 and 48 to 50 go unused.
    int caption; // TreeCaptions number
    const char* english;
};

// In the order of adding; language packs address the captions by number.
constexpr Node Nodes[] = {{"menu", "", 0, "Menu"},
                          {"main", "", 1, "Main"},
                          {"sub", "", 2, "Sub Tab"},
                          {"recent", "", 3, "Recent"},
                          {"file", "menu", 4, "File"},
                          {"view", "menu", 44, "View"},
                          {"options", "menu", 5, "Options"},
                          {"wizard", "menu", 42, "Wizard"},
                          {"help", "menu", 6, "Help"},
                          {"calc", "main", 7, "Calculator"},
                          {"part", "main", 8, "Partition"},
                          {"edit", "main", 9, "Editor"},
                          {"mp", "main", 10, "Media Player"},
                          {"diag", "main", 11, "Diagnose"},
                          {"macro", "main", 12, "Macro's"},
                          {"online", "main", 13, "Online"},
                          {"basic", "edit", 14, "Basic"},
                          {"sr", "edit", 15, "Search/Replace"},
                          {"filter", "edit", 16, "Filters"},
                          {"font", "edit", 17, "Font"},
                          {"shift", "edit", 18, "Shift"},
                          {"stretch", "edit", 19, "Stretch"},
                          {"time", "edit", 20, "Time"},
                          {"fr", "edit", 21, "Frame Rate"},
                          {"dl", "online", 22, "Download"},
                          {"ul", "online", 23, "Upload"},
                          {"new", "file", 24, "New File"},
                          {"load", "file", 25, "Load File .."},
                          {"add", "file", 26, "Add File .."},
                          {"save_sub", "file", 27, "Save Subtitle File .."},
                          {"save_set", "file", 28, "Save Settings"},
                          {"collection", "file", 46, "Collection"},
                          {"col_manage", "collection", 47, "Manage"},
                          {"print", "file", 29, "Direct Print"},
                          {"exit", "file", 30, "Exit"},
                          {"preview", "view", 45, "Preview"},
                          {"settings", "options", 31, "Settings .."},
                          {"system", "options", 40, "System .."},
                          {"history", "options", 41, "History .."},
                          {"wizshow", "wizard", 43, "Show"},
                          {"onlinehelp", "help", 32, "Online Help"},
                          {"showtips", "help", 33, "Show Tips"},
                          {"about", "help", 35, "About"},
                          {"adv", "calc", 36, "Advanced"},
                          {"classic", "calc", 37, "Classic"},
                          {"clip", "sub", 38, "Clipboard"},
                          {"sp", "sub", 39, "Script Player"}};

// Guards of the commands that need a loaded file: the menu item whose
// enabled state stands for it, and the warning shown while it is off.
enum Guard { NoGuard, AddGuard, SaveGuard, PrintGuard, PreviewGuard };

// What a click on a node runs; a node key with no entry here (such as "menu", "file" or "recent")
// runs nothing.
struct Action {
    const char* key;
    Guard guard;
    const char* first;  // command run first
    const char* second; // then this one ("" for none)
};

constexpr Action Actions[] = {{"load", NoGuard, "Menu.File.Load", ""},
                              {"new", NoGuard, "Menu.File.New", ""},
                              {"add", AddGuard, "Menu.File.Add", ""},
                              {"save_sub", SaveGuard, "Menu.Save.SubFile", ""},
                              {"save_set", NoGuard, "Menu.Save.Settings", ""},
                              {"col_manage", NoGuard, "Menu.Collection.Manage", ""},
                              {"print", PrintGuard, "Menu.Print", ""},
                              {"exit", NoGuard, "Menu.File.Exit", ""},
                              {"onlinehelp", NoGuard, "Menu.Online.Help", ""},
                              {"showtips", NoGuard, "Menu.Show.Tips", ""},
                              {"about", NoGuard, "Menu.About", ""},
                              {"wizshow", NoGuard, "Menu.Wizard.Show", ""},
                              {"calc", NoGuard, "View.Calculator", ""},
                              {"adv", NoGuard, "View.Calculator", "View.Calculator.Advanced"},
                              {"classic", NoGuard, "View.Calculator", "View.Calculator.Classic"},
                              {"part", NoGuard, "View.Partition", ""},
                              {"edit", NoGuard, "View.Editor", ""},
                              {"basic", NoGuard, "View.Editor", "View.Editor.Basic"},
                              {"sr", NoGuard, "View.Editor", "View.Editor.Search/Replace"},
                              {"filter", NoGuard, "View.Editor", "View.Editor.Filters"},
                              {"font", NoGuard, "View.Editor", "View.Editor.Font"},
                              {"shift", NoGuard, "View.Editor", "View.Editor.Shift"},
                              {"stretch", NoGuard, "View.Editor", "View.Editor.Stretch"},
                              {"time", NoGuard, "View.Editor", "View.Editor.Time"},
                              {"fr", NoGuard, "View.Editor", "View.Editor.Frame rate"},
                              {"mp", NoGuard, "View.Player", ""},
                              {"diag", NoGuard, "View.Diagnose", ""},
                              {"macro", NoGuard, "View.Macro", ""},
                              {"online", NoGuard, "View.Online", ""},
                              {"dl", NoGuard, "View.Online", "View.Online.Download"},
                              {"ul", NoGuard, "View.Online", "View.Online.Upload"},
                              {"clip", NoGuard, "View.Clipboard", ""},
                              {"sp", NoGuard, "View.Script Player", ""},
                              {"settings", NoGuard, "Menu.Options.Settings", ""},
                              {"system", NoGuard, "Menu.Options.System", ""},
                              {"history", NoGuard, "Menu.History.Show", ""},
                              {"preview", PreviewGuard, "Menu.View.Preview", ""}};

// Recent-file node keys are this prefix plus the full path, so the path "/a/b.srt" gets the key
// "lf_/a/b.srt"; no fixed key starts with it.
const QString RecentPrefix = QStringLiteral("lf_");

// False (after its warning) when the guard's menu item is off.
bool Passes(Program& p, Guard guard) {
    frmMain& m = p.main();
    // Indexed by the Guard value, so the entries must stay in the enum's order, with NoGuard at 0
    // as the entry without a menu item.
    const struct {
        platform::Menu* item;
        const char* warning;
    } guards[] = {
        {nullptr, ""},
        {&m.mnuAddFile, "You can not add a file while there is no primairy file loaded first. "
                        "Please load a primairy file first. Press Ok to continue."},
        {&m.mnuSavesubfile, "You can not save a file that has not been loaded yet. Please load a "
                            "primairy file first. Press Ok to continue."},
        {&m.mnuPrint, "You can not print the content of a file that has not been loaded yet. "
                      "Please load a primairy file first. Press Ok to continue."},
        {&m.mnuPreview, "You can not view any content because you have to load a subtitle file "
                        "first. Press Ok to continue."}};
    const auto& g = guards[guard];
    // NoGuard has no item and always passes; any other guard passes only while its menu item is
    // enabled.
    if (!g.item || g.item->enabled()) return true;
    p.messages.ShowMessage(QString::fromLatin1(g.warning), 0, QStringLiteral("ok"),
                           QStringLiteral("Warning"));
    // The caller stops here, so neither of the action's commands runs.
    return false;
}

void LoadRecentFile(Program& p, const QString& path) {
    p.fileCommands.OpenFile(path, 0, true);
}

void AddRecentNodes(Program& p) {
    frmMain& main = p.main();
    // Walks Combo13's items in list order, so the recent nodes appear in that same order.
    for (int i = 0; i < main.Combo13.listCount(); ++i) {
        const QString path = main.Combo13.list(i);
        const QString key = RecentPrefix + path;
        // A list edited by hand may name a file twice: one node is enough.
        if (main.TV1.exists(key)) continue;
        // The path serves as both caption and tooltip, and the key is what NodeClick later strips
        // the prefix from.
        main.TV1.add(QStringLiteral("recent"), key, path);
        main.TV1.setNodeToolTip(key, path);
    }
}

// Without a pack every caption is the English one; with a pack, a node whose
// caption the pack does not give keeps its English caption too.
void FillDefaultCaptions(Program& p, bool all) {
    // A node's caption number is its slot in TreeCaptions, so two nodes sharing a number would
    // share one caption.
    for (const Node& n : Nodes) {
        QString& caption = p.shell.TreeCaptions[static_cast<std::size_t>(n.caption)];
        // With all true every caption becomes English, which overwrites anything already there;
        // otherwise only empty slots are filled.
        if (all || caption.isEmpty()) caption = QString::fromLatin1(n.english);
    }
}

} // namespace

// Searches Nodes linearly and returns an empty QString for a number no node uses, for example 34
// or 50.
QString DefaultTreeCaption(int index) {
    for (const Node& n : Nodes)
        if (n.caption == index) return QString::fromLatin1(n.english);
    return QString();
}

void LoadNodes(Program& p) {
    // All is true when no language pack file is set; this must come before the adds, because each
    // node takes its caption from TreeCaptions at the moment it is added.
    FillDefaultCaptions(p, p.shell.LanguageFile.isEmpty());
    platform::TreeView& tree = p.main().TV1;
    for (const Node& n : Nodes)
        tree.add(QString::fromLatin1(n.parent), QString::fromLatin1(n.key),
                 p.shell.TreeCaptions[static_cast<std::size_t>(n.caption)]);
    // Comes after the fixed nodes, so the "recent" parent already exists in the tree.
    AddRecentNodes(p);
    for (const char* open : {"menu", "main", "sub"})
        tree.setExpanded(QString::fromLatin1(open), true);
    // The three other roots open expanded, while the recent list starts collapsed.
    tree.setExpanded(QStringLiteral("recent"), false);
    // A node runs a command: the keys that move through the tree only move,
    // and Return (or Space) runs the node, as a click does.
    tree.setKeyMovesClick(false);
    // The handler keeps a reference to p, so the Program must outlive the tree's click handler.
    tree.onNodeClick = [&p](const QString& key) { NodeClick(p, key); };
}

void NodeClick(Program& p, const QString& key) {
    for (const Action& a : Actions) {
        // An exact, case-sensitive match on the whole key; the first matching entry is the only
        // one that runs.
        if (key != QLatin1String(a.key)) continue;
        if (!Passes(p, a.guard)) return;
        p.commands.run(QString::fromLatin1(a.first));
        // An empty second command starts with the terminating zero, so only the first command
        // runs.
        if (*a.second) p.commands.run(QString::fromLatin1(a.second));
        return;
    }
    // Reached only when no action matched; mid drops the prefix, so "lf_/a/b.srt" opens
    // "/a/b.srt".
    if (key.startsWith(RecentPrefix)) LoadRecentFile(p, key.mid(RecentPrefix.size()));
}
