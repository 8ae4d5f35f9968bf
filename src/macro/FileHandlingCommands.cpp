// The File.Handling and File.Control groups of the macro language: the file
// chooser's type and option, a load by name, and the progress window's
// close-when-done box.

#include "document/Formats.h"

#include "fileio/frmFile.h"
#include "macro/Interpreter.h"
#include "macro/Variables.h"
#include "macro/frmSystem.h"
#include "shell/Program.h"
#include "shell/frmControl.h"
#include <algorithm>

namespace {

void PickType(Program& p, const QString& data) {
    const int type = MacroInteger(data);
    platform::ListBox& list = p.fileChooser().List3;
    if (type < 0 || type >= list.listCount()) throw MacroError("no such file type");
    list.setListIndex(type);
}

void LoadByName(Program& p, const QString& data) {
    p.fileCommands.OpenFile(p.fileCommands.MacroFileName(data), 0, false);
}

// Each reports its own code with its data first, as a handler does.
void Add(Program& p, const char* name, int code, std::function<void(const QString&)> run) {
    p.commands.add(QString::fromLatin1(name), code,
                   [&p, code, run = std::move(run)](const QString& data) {
                       p.macro.SetMacroAction(data, code);
                       run(data);
                   });
}

const QString SaveCommand = QStringLiteral("Menu.Save.SubFile");
const QString TypeCommand = QStringLiteral("File.Handling.Set.Settings.Type");

// A load, an add or a save: its data is a file name.
bool NamesAFile(Program& p, const QString& command) {
    const CommandRegistry::Command* c = p.commands.find(command);
    const int code = c ? c->actionCode : 0;
    return (code >= FileCommands::ActionLoad && code <= FileCommands::ActionSave) ||
           code == FileCommands::ActionLoadByName;
}

// Whether a type line presets this save: it stands before it, with only the
// chooser's other presets, recorded answers and comments between. A type
// picked for an earlier save is not this one's: by hand the chooser of each
// save is preset afresh.
bool RunPickedType(Program& p) {
    const platform::ListBox& lines = p.system().lstExec;
    for (int i = std::min(p.macro.WaitLine, lines.listCount()) - 1; i >= 0; --i) {
        const QString line = lines.list(i).trimmed();
        if (line.startsWith(TypeCommand)) return true;
        if (!line.startsWith(QStringLiteral("File.Handling.Set.")) &&
            !line.startsWith(QStringLiteral("View.Messagebox:=Answer: ")) &&
            !line.startsWith(QStringLiteral("System.Comment")))
            return false;
    }
    return false;
}

} // namespace

bool SaveByMacro(Program& p, const QString& command, const QString& written, const QString& data) {
    if (NamesAFile(p, command) && data.contains(QChar(0)))
        throw MacroError("a NUL character in the file name");
    if (command != SaveCommand) return false;
    FileCommands& files = p.fileCommands;
    const bool ownFile =
        written.trimmed().compare(QStringLiteral("sysVar[56]"), Qt::CaseInsensitive) == 0;
    if (ownFile && !p.files.IsRememberedFile(p.files.CurFileName)) {
        files.MenuSaveSubFile(); // no file yet: the user names one, or Cancel ends the run
        return true;
    }
    // With no type line the save takes the type the chooser offers the user
    // for it; the name's extension never picks the type (the file is stored
    // under the type's own extension).
    if (!RunPickedType(p)) files.PresetChooserForSave();
    files.MenuSaveSubFile(ownFile ? p.files.CurFileName : files.MacroFileName(data));
    return true;
}

void RegisterFileHandlingCommands(Program& p) {
    // The chooser reports its own code when it is activated.
    p.commands.add(QStringLiteral("View.FileHandling"), 37, [&p] { p.fileChooser().showModal(); });
    Add(p, "File.Handling.Set.Settings.Type", 1401, [&p](const QString& d) { PickType(p, d); });
    Add(p, "File.Handling.Set.Check.SA.On", 1402,
        [&p](const QString&) { p.fileChooser().Check1.setValue(1); });
    Add(p, "File.Handling.Set.Check.SA.Off", 1403,
        [&p](const QString&) { p.fileChooser().Check1.setValue(0); });
    // The load runs Diagnose, which reports its own Go: the load's code is
    // reported again once it is over, so a trigger on it sees it last.
    Add(p, "File.Handling.Load", FileCommands::ActionLoadByName, [&p](const QString& d) {
        LoadByName(p, d);
        p.macro.SetMacroAction(d, FileCommands::ActionLoadByName);
    });
    Add(p, "File.Control.Set.AutoClose.On", 1501,
        [&p](const QString&) { p.control().chkClose.setValue(1); });
    Add(p, "File.Control.Set.AutoClose.Off", 1502,
        [&p](const QString&) { p.control().chkClose.setValue(0); });
}
