// The System group of the macro language and the View commands of the
// message, input and system windows.

#include "macro/Interpreter.h"
#include "macro/Recorder.h"
#include "macro/Variables.h"
#include "macro/frmSystem.h"
#include "macro/frmWizard.h"
#include "runtime/Numbers.h"
#include "runtime/Strings.h"
#include "shell/InstantHelp.h"
#include "shell/Program.h"
#include "shell/frmMain.h"
#include "shell/frmSettings.h"

#include <QDir>
#include <algorithm>

namespace {

using Handler = CommandRegistry::Handler;

const QString Assign = QStringLiteral(":=");

// Returns the text before the first `c`, or the whole string when `c` is absent; for "3,7" this
// gives "3", and for "5" it gives "5".
QString Before(const QString& data, QChar c) {
    const qsizetype at = data.indexOf(c);
    return at < 0 ? data : data.left(at);
}

// Returns the text after the first `c`, or an empty string when `c` is absent; for "3,7" this
// gives "7", and for "a,b,c" it gives "b,c".
QString After(const QString& data, QChar c) {
    const qsizetype at = data.indexOf(c);
    return at < 0 ? QString() : data.mid(at + 1);
}

// With an empty name, StoreVariable names the entry "mcrVar[k]" after the slot k it takes. When
// all slots are in use, it shows a message and stores nothing.
void StoreInFreeSlot(Program& p, const QString& value) {
    p.macro.StoreVariable(QString(), value);
}

// "mcrvar[n]" takes macro variable n whole, "sysvar[n]" system variable n.
void McrVarSet(Program& p, QString data) {
    // Only the prefix test ignores case; `data` keeps its own spelling for the index and for a
    // literal value.
    const QString lower = data.toLower();
    if (lower.startsWith(QStringLiteral("mcrvar["))) {
        const int n = TakeBracketIndex(data);
        if (n < 0 || n >= Macro::McrVarCount)
            throw MacroError(runtime::English("no such macro variable"));
        // The whole entry, name and ":=" included, becomes the new value: with slot 2 holding
        // "a:=5" and slot 4 free, "mcrvar[2]" stores "mcrVar[4]:=a:=5".
        data = p.macro.McrVar(n);
    } else if (lower.startsWith(QStringLiteral("sysvar["))) {
        const int n = BracketIndex(data);
        if (n < 0 || n >= SystemVariables::Count)
            throw MacroError(runtime::English("no such system variable"));
        data = p.sysVars.sysVar[static_cast<std::size_t>(n)];
    }
    StoreInFreeSlot(p, data);
}

void McrVarClear(Program& p, const QString& data) {
    // Empty data clears every slot, "n" clears one slot and "a-b" clears a range. Both ends are
    // clamped to 0..McrVarCount-1, so "5-200" clears 5 to 100, and a single negative number clears
    // nothing.
    int from = 0, to = Macro::McrVarCount - 1;
    if (data.contains(u'-')) {
        from = MacroInteger(Before(data, u'-'));
        to = MacroInteger(After(data, u'-'));
    } else if (!data.isEmpty()) {
        from = to = MacroInteger(data);
    }
    from = std::max(from, 0);
    to = std::min(to, Macro::McrVarCount - 1);
    for (int i = from; i <= to; ++i)
        p.macro.setMcrVar(i, QString());
}

void StoreNodeRow(Program& p, const QString& data, bool first) {
    // Node numbers from 0 up to and including NodeTable::MaxCount are accepted.
    const int n = MacroInteger(data);
    if (n < 0 || n > NodeTable::MaxCount) throw MacroError(runtime::English("no such node"));
    const NodeTable& nodes = p.doc.FileNodes;
    StoreInFreeSlot(p, runtime::TrimStr(first ? nodes.FirstRow(n) : nodes.LastRow(n)));
}

// The help pane shows a page of the macro folder; a name that leads out of
// the folder is refused.
void ShowHelpFile(Program& p, const QString& data) {
    // cleanPath resolves ".." before the prefix test. With the folder "/m", the data "a/../b.htm"
    // becomes "/m/b.htm" and is shown, while "../x.htm" becomes "/x.htm" and is refused. Empty
    // data yields the folder itself, which has no trailing "/" and is refused too.
    const QString folder = QDir::cleanPath(p.folder.path(runtime::Place::MacroFolder));
    const QString file = QDir::cleanPath(folder + u'/' + data);
    if (QDir::isAbsolutePath(data) || !file.startsWith(folder + u'/'))
        throw MacroError(runtime::English("help file outside the macro folder"));
    p.main().brwHelp.navigate(file);
}

void ForDo(Program& p, const QString& data) {
    // "1,10" sets the loop bounds to 1 and 10; without a comma, the end bound is read from an
    // empty string.
    p.macro.ForDoStart = MacroInteger(Before(data, u','));
    p.macro.ForDoEnd = MacroInteger(After(data, u','));
}

void RegisterSystemGroup(Program& p) {
    CommandRegistry& c = p.commands;
    const auto nothing = [](const QString&) {};
    // A comment the recorder wrote for what it could not record is said again.
    c.add(QStringLiteral("System.Comment"), 1301, [&p](const QString& d) {
        // Only comments that begin with Recorder::NotRecorded matter; the rest of the text is
        // queued for replay and also shown in status panel 3.
        if (!d.startsWith(Recorder::NotRecorded)) return;
        p.macro.ReplayNotes << p.texts.Say("Not recorded: %1", d.mid(Recorder::NotRecorded.size()));
        p.main().StatusBar1.setPanelText(3, p.macro.ReplayNotes.back());
    });
    c.add(QStringLiteral("System.Call.Macro"), 1302, Handler(nothing));
    c.add(QStringLiteral("System.mcrVar.Set"), 1303, [&p](const QString& d) { McrVarSet(p, d); });
    c.add(QStringLiteral("System.mcrVar.Clear"), 1304,
          [&p](const QString& d) { McrVarClear(p, d); });
    c.add(QStringLiteral("System.Show.IH.File"), 1305,
          [&p](const QString& d) { ShowHelpFile(p, d); });
    c.add(QStringLiteral("System.Item.Do.Macro"), 1306, [&p](const QString& d) {
        // Data "key,name" passes the number before the comma and the text after it to ArmTrigger
        // in watch mode.
        p.main().recorder.ArmTrigger(Macro::WatchMode, MacroInteger(Before(d, u',')),
                                     After(d, u','));
    });
    c.add(QStringLiteral("System.If.Do"), 1307,
          [&p](const QString& d) { p.macro.MacroExecWatch = EvalCondition(d); });
    c.add(QStringLiteral("System.If.Do.End"), 1308, Handler(nothing));
    c.add(QStringLiteral("System.Macro.Exit"), 1309, [&p] { p.macro.MacroRunning = false; });
    // The wait trigger is armed first, then the run is stopped by clearing MacroRunning.
    c.add(QStringLiteral("System.Item.Wait"), 1310, [&p](const QString& d) {
        p.main().recorder.ArmTrigger(Macro::WaitMode, MacroInteger(d));
        p.macro.MacroRunning = false;
    });
    c.add(QStringLiteral("System.mcrVar.Set.Node.Start"), 1311,
          [&p](const QString& d) { StoreNodeRow(p, d, true); });
    c.add(QStringLiteral("System.mcrVar.Set.Node.End"), 1312,
          [&p](const QString& d) { StoreNodeRow(p, d, false); });
    c.add(QStringLiteral("System.For.Do"), 1313, [&p](const QString& d) { ForDo(p, d); });
    c.add(QStringLiteral("System.For.Do.End"), 1308, Handler(nothing));
}

// Empty data or a value above 1 shows the window modally; 0 modeless.
int ShowStyle(const QString& data) {
    // "" gives 1, "5" gives 1, "0" gives 0, and "-1" throws.
    const int style = data.isEmpty() ? 1 : MacroInteger(data);
    if (style < 0) throw MacroError(runtime::English("no such show style"));
    return std::min(style, 1);
}

void ShowSystemTabs(Program& p, int code, int main, int macro) {
    // The command reports itself with empty text, then picks the outer tab; a `macro` of -1 leaves
    // the inner tab as it is.
    p.macro.SetMacroAction(QString(), code);
    frmSystem& sys = p.system();
    sys.SSTab1.setTab(main);
    if (macro >= 0) sys.SSTab2.setTab(macro);
}

void RegisterWindowCommands(Program& p) {
    CommandRegistry& c = p.commands;
    const QString title = QStringLiteral("Macro Message");
    // A macro's own text takes the values of the macro variables it names.
    c.add(QStringLiteral("View.Messagebox"), 30, [&p, title](const QString& d) {
        // Data such as "Answer: Ok,kind,file" is queued as a recorded answer, and no box is shown
        // for it.
        if (p.macro.ArmAnswer(d)) return; // a recorded answer to the next question
        if (d.isEmpty()) return;          // nothing to say: no empty box
        // The text is copied because InsertMcrVars changes its argument.
        QString text = d;
        p.messages.ShowMessage(p.macro.InsertMcrVars(text), KindInformation,
                               QStringLiteral("okcancel"), title);
    });
    c.add(QStringLiteral("View.Inputbox"), 30, [&p, title](const QString& d) {
        QString text = d;
        p.messages.ShowMessage(p.macro.InsertMcrVars(text), KindInformation,
                               QStringLiteral("okcancel"), title, true);
    });
    c.add(QStringLiteral("View.SysWindow"), 32,
          [&p](const QString& d) { p.system().ShowWindow(ShowStyle(d)); });
    c.add(QStringLiteral("View.SysWindow.System"), 33,
          [&p] { ShowSystemTabs(p, 33, frmSystem::TabSystem, -1); });
    // Macro and Macro.Var open the same tabs and differ only in the action code they report.
    c.add(QStringLiteral("View.SysWindow.Macro"), 34,
          [&p] { ShowSystemTabs(p, 34, frmSystem::TabMacro, frmSystem::TabVariables); });
    c.add(QStringLiteral("View.SysWindow.Macro.Var"), 35,
          [&p] { ShowSystemTabs(p, 35, frmSystem::TabMacro, frmSystem::TabVariables); });
    c.add(QStringLiteral("View.SysWindow.Macro.EL"), 36,
          [&p] { ShowSystemTabs(p, 36, frmSystem::TabMacro, frmSystem::TabExecuteList); });
}

// The menu items of the system and wizard windows.
void MenuMacro(Program& p) {
    // With automatic help on, the main window switches to tab 1 and help page 26 before the system
    // window opens with style 1.
    if (p.settings().autoHelp()) {
        p.main().SSTab1.setTab(1);
        ShowHelpPage(p, 26);
    }
    p.system().ShowWindow(1);
}

void RegisterMenuCommands(Program& p) {
    p.commands.add(QStringLiteral("Menu.Options.System"), 0, [&p] { MenuMacro(p); });
    // Wizard > Show (and the start-up's wizard) open the wizard window.
    if (!p.shell.ShowWizardWindow) p.shell.ShowWizardWindow = [&p] { p.wizard().ShowWindow(); };
}

} // namespace

void RegisterMacroCommands(Program& p) {
    RegisterSystemGroup(p);
    RegisterWindowCommands(p);
    RegisterMenuCommands(p);
    RegisterFileHandlingCommands(p);
    RegisterEditorCommands(p);
}
