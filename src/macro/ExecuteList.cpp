/*
 * Builds and runs the execute list for a stored macro. RunMacro holds the command gate, flattens
 * the macro and its calls with build, fills the system window's lstExec with the result and, if
 * nothing overflowed, walks it through runLines, runLine and stepLoop. endRun then clears the
 * run's answers, restores the help page and writes the status bar. Lines are read back from
 * lstExec, so a test's marks and a loop's jumps both work on that list. The Macro state in Program
 * is shared with the interpreter's commands, which can end a run by clearing MacroRunning.
 */
#include "macro/ExecuteList.h"

#include "macro/Interpreter.h"
#include "macro/frmRunning.h"
#include "macro/frmSystem.h"
#include "runtime/Numbers.h"
#include "runtime/Strings.h"
#include "shell/LabelButton.h"
#include "shell/Program.h"
#include "shell/frmMain.h"

#include <QLocale>
#include <array>
#include <exception>

namespace {

const QString CallCommand = QStringLiteral("System.Call.Macro");
const QString Assign = QStringLiteral(":=");
const QString CommentMark = QStringLiteral("//");

// The line without its "//" comment, trimmed.
QString WithoutComment(const QString& line) {
    const qsizetype at = line.indexOf(CommentMark);
    return runtime::Trim(at < 0 ? line : line.left(at));
}

QString Indent(int level) {
    return QString(2 * level, u' ');
}

} // namespace

// Traced: "System.Call.Macro:= Intro // start" loses its comment, splits at ":=" and gives
// "Intro". A line without ":=", or with another command, gives an empty string.
QString CalledMacroName(const QString& line) {
    const QString text = WithoutComment(line);
    const qsizetype assign = text.indexOf(Assign);
    const QString command = runtime::Trim(assign < 0 ? text : text.left(assign));
    if (command != CallCommand || assign < 0) return QString();
    return runtime::Trim(text.mid(assign + Assign.size()));
}

ExecuteList::ExecuteList(Program& p, platform::Container& page)
    : Command31(page, "Command31", "Go"), cmdTest(page, "cmdTest", "Test"), p_(p) {
    // Below the editor's column of list buttons.
    Command31.move(4140, 3060, 1095, 255);
    cmdTest.move(4140, 3360, 1095, 255);
    MakeLabelButton(Command31, QStringLiteral("Execute selected macro"));
    MakeLabelButton(cmdTest, QStringLiteral("Test selected macro"));
    Command31.onClick = [this] { MacroGo(); };
    cmdTest.onClick = [this] { MacroTest(); };
    // Clicks and keys beyond what a busy command keeps are not run unsaid.
    p.host.gate.onDropped = [&p](int dropped) {
        p.main().StatusBar1.setPanelText(
            3, p.texts.Say("%1 clicks and keys made while Mirel was busy were not run.", dropped));
    };
}

ExecuteList::~ExecuteList() = default;

void ExecuteList::MacroGo() {
    p_.macro.ResumeLine = 0;
    GoMacro(true);
}

void ExecuteList::MacroTest() {
    p_.macro.ResumeLine = 0;
    // A test run never returns true, so the system window then opens on the Macro tab's execute
    // list, where each line is marked.
    if (GoMacro(false)) return;
    frmSystem& sys = p_.system();
    sys.SSTab1.setTab(frmSystem::TabMacro);
    sys.SSTab2.setTab(frmSystem::TabExecuteList);
    sys.showModal();
}

bool ExecuteList::GoMacro(bool execute) {
    return RunMacro(p_.main().macroEditor.currentSlot(), execute);
}

int ExecuteList::findMacro(const QString& name) const {
    if (name.isEmpty()) return -1;
    for (int k = 0; k < MacroLibrary::Macros; ++k)
        if (p_.macroLibrary.MacroStore[static_cast<std::size_t>(k)][0] == name) return k;
    return -1;
}

ExecuteList::Built ExecuteList::build(int slot) const {
    Built b;
    const auto& store = p_.macroLibrary.MacroStore;
    std::array<int, MaxLevel + 1> macro{}, resume{};
    int level = 0, l = 0;
    macro[0] = slot;
    while (level >= 0) {
        ++l;
        const auto& lines = store[static_cast<std::size_t>(macro[static_cast<std::size_t>(level)])];
        // This is checked before each line is read. A list grown past MaxListLines ends the build
        // with cut set and the current macro named as the overflow.
        if (b.lines.size() > MaxListLines) { // calls that multiply: stop before it grows
            b.overflow = lines[0];
            b.cut = true;
            return b;
        }
        const QString line =
            l < MacroLibrary::Lines ? lines[static_cast<std::size_t>(l)] : QString();
        // A blank line or the store's last line ends the macro, so lines after a blank one are
        // never listed.
        if (line.isEmpty()) { // this macro ends: back to the caller
            const QString ended = lines[0];
            // The top macro's end adds no end comment. A called macro's end comment is indented at
            // its own level, and l returns to its call line, which the next ++l steps past.
            if (--level < 0) break;
            l = resume[static_cast<std::size_t>(level)];
            b.lines << Indent(level + 1) + QStringLiteral("System.Comment:=Macro.End[") + ended +
                           u']';
            continue;
        }
        // A call to an unknown name stays as an ordinary line. A known call is replaced: A calling
        // B at level 0 gives "  System.Comment:=Call.Macro.Start[B]", then B's lines indented by
        // two blanks, then "  System.Comment:=Macro.End[B]".
        const int k = findMacro(CalledMacroName(line));
        if (k < 0) {
            b.lines << Indent(level) + line;
            continue;
        }
        resume[static_cast<std::size_t>(level)] = l;
        // Recursion such as A calling A reaches level 31 here and names the called macro as the
        // overflow, with cut left false.
        if (++level > MaxLevel) {
            b.overflow = store[static_cast<std::size_t>(k)][0];
            return b;
        }
        macro[static_cast<std::size_t>(level)] = k;
        // This records the level of the most recent call entered, not the deepest one.
        b.lastLevel = level;
        l = 0;
        b.lines << Indent(level) + QStringLiteral("System.Comment:=Call.Macro.Start[") +
                       store[static_cast<std::size_t>(k)][0] + u']';
    }
    return b;
}

bool ExecuteList::RunMacro(int slot, bool execute) {
    // A run started while another is going on does nothing and reports no fault.
    if (running_) return false; // one run at a time
    const platform::CommandGate::Hold hold(p_.host.gate, execute);
    runClock_.start();
    frmMain& w = p_.main();
    const QString ended = w.recorder.EndForRun();
    w.StatusBar1.setPanelText(3, p_.texts.Say("Macro"));
    w.recorder.Timer2.setEnabled(false);
    const QString help = w.brwHelp.locationURL();
    Macro& m = p_.macro;
    m.MacroRunning = true;
    m.MacroExecWatch = true;
    frmSystem& sys = p_.system();
    sys.lstExec.clear();
    // An invalid slot still goes through endRun, so the status bar note and the recorder's
    // RunEnded follow as after any run.
    if (slot < 0 || slot >= MacroLibrary::Macros) {
        endRun(help, ended);
        return false;
    }
    m.RunMacro = slot;
    running_ = true;
    bool failed = false;
    try {
        const Built b = build(slot);
        for (const QString& line : b.lines)
            sys.lstExec.addItem(line);
        // Test and Go both say where a list that grew too long was cut.
        const QString cut = p_.texts.Say("The execute list was cut at %1 lines.",
                                         QLocale(QLocale::English).toString(MaxListLines));
        // For example, 12 listed lines whose last call entered level 2 read " 12 functions with 2
        // embedded macro('s)."
        sys.Label1.setCaption(p_.texts.Say(" %1 functions with %2 embedded macro('s).",
                                           runtime::TrimStr(b.lines.size()),
                                           runtime::TrimStr(b.lastLevel)) +
                              (b.cut ? u' ' + cut : QString()));
        // Either overflow stops the run before any line runs. A test run shows the part that was
        // built, with no message and no failure.
        if (!b.overflow.isEmpty()) {
            if (execute)
                p_.messages.ShowMessage(
                    p_.texts.Say("Error during building execute list./n%1Check for endless "
                                 "loops./nLast known macro caused error is '%2'",
                                 b.cut ? cut + QStringLiteral("/n") : QString(), b.overflow),
                    KindExclamation, QStringLiteral("ok"), p_.texts.TextTable(9, 13));
            failed = execute;
        } else {
            runLines(execute);
        }
    } catch (const std::exception&) {
        failed = execute;
    }
    // This is reached after a normal end, a stop or a caught std::exception.
    running_ = false;
    if (indicator_) indicator_->hide();
    endRun(help, ended);
    return failed;
}

// `ended`: what the run's start ended (a recording, a trigger), said once the
// run is over, before a trigger the run armed itself.
void ExecuteList::endRun(const QString& help, const QString& ended) {
    p_.macro.PendingAnswers.clear(); // recorded answers no question took
    p_.macro.AnswerArmed = false;
    p_.macro.RunOwnsEdits = false;
    frmMain& w = p_.main();
    // The help page shown when the run began comes back if the run navigated away from it.
    if (w.brwHelp.locationURL() != help && !help.isEmpty()) w.brwHelp.navigate(help);
    QString note = p_.system().ShowReplayNotes(p_.macro.ReplayNotes);
    p_.macro.ReplayNotes.clear();
    // With ended E and notes N, the note becomes "E; N".
    if (!ended.isEmpty()) note = note.isEmpty() ? ended : ended + QStringLiteral("; ") + note;
    // Timer2 was switched off at the start, so if it is on now the run armed it again. In that
    // case the panel keeps its text, with ended put in front. Otherwise the note replaces "Macro",
    // even when the note is empty.
    if (!w.recorder.Timer2.enabled())
        w.StatusBar1.setPanelText(3, note);
    else if (!ended.isEmpty())
        w.StatusBar1.setPanelText(3, ended + QStringLiteral("; ") + w.StatusBar1.panelText(3));
    w.recorder.RunEnded();
}

bool ExecuteList::runLines(bool execute) {
    const int count = p_.system().lstExec.listCount();
    Macro& m = p_.macro;
    // A run continued after Item.Wait goes on inside the loop it waited in.
    if (m.ResumeLine == 0) m.ForDoLine = 0;
    skipDepth_ = 0;
    // runLine may move i back to a For.Do line. The first false return ends the walk.
    for (int i = m.ResumeLine; i < count; ++i)
        if (!runLine(i, execute, m.ForDoLine)) return false;
    return true;
}

// Splits the command from its data and comment; true when it names a command.
bool ExecuteList::lookUp(QString& text, QString& data) const {
    // The comment is cut first, so a ":=" inside a comment never splits the line. data keeps its
    // blanks, and a line without ":=" leaves data as passed in.
    text = WithoutComment(text);
    const qsizetype assign = text.indexOf(Assign);
    if (assign >= 0) {
        data = text.mid(assign + Assign.size());
        text = runtime::Trim(text.left(assign));
    }
    // Only the macro command table is the language: a command the program
    // registers for its menus alone is no macro command.
    return p_.macroTable.find(text).found();
}

// Always false, so callers can return it to end the run. The message is left out while Timer2 is
// enabled.
bool ExecuteList::stopped() {
    if (!p_.main().recorder.Timer2.enabled())
        p_.messages.ShowMessage(QStringLiteral("Macro job terminated. Press Ok to exit."), KindStop,
                                QStringLiteral("ok"), QStringLiteral("Macro Message"));
    return false;
}

// Between two lines the window paints and the user may stop the run; a long
// run shows where it is.
bool ExecuteList::goOn(int i) {
    platform::CommandGate& gate = p_.host.gate;
    platform::ListBox& list = p_.system().lstExec;
    // The indicator is made on the first run that lasts IndicatorMs and is kept for later runs. It
    // shows line numbers counted from 1.
    if (gate.Pump() && runClock_.elapsed() >= IndicatorMs) {
        if (!indicator_) indicator_ = std::make_unique<frmRunning>(p_);
        indicator_->ShowLine(i + 1, list.listCount(), runtime::Trim(list.list(i)));
    }
    if (!gate.stopRequested()) return true;
    if (indicator_) indicator_->hide();
    list.setListIndex(i);
    p_.messages.ShowMessage(p_.texts.Say("Macro job terminated before line %1 of %2: %3/nPress "
                                         "Ok to exit.",
                                         i + 1, list.listCount(),
                                         MessageWindow::Verbatim(runtime::Trim(list.list(i)))),
                            KindStop, QStringLiteral("ok"), QStringLiteral("Macro Message"));
    return false;
}

// Every line is visited. While MacroExecWatch is false, a line is only scanned for If.Do nesting
// and for the markers that turn watching back on.
bool ExecuteList::runLine(int& i, bool execute, int& forLine) {
    if (onLine) onLine();
    if (execute && !goOn(i)) return false;
    Macro& m = p_.macro;
    platform::ListBox& list = p_.system().lstExec;
    bool error = false;
    if (!execute) list.setListIndex(i);
    QString text = runtime::Trim(list.list(i)), data;
    if (text == QStringLiteral("<Comment>")) m.MacroExecWatch = false;
    const bool endIf = text.startsWith(QStringLiteral("System.If.Do.End"));
    // Inside a skipped block, a nested "System.If.Do" and its End raise skipDepth_ to 1 and back
    // to 0. That inner End leaves watching off; only the block's own End turns it on.
    if (!m.MacroExecWatch && !endIf && text.startsWith(QStringLiteral("System.If.Do")))
        ++skipDepth_; // an If.Do inside a skipped block: its End is not ours
    if (m.MacroExecWatch) {
        const bool found = lookUp(text, data);
        // A MacroRunning cleared by the previous command, or by onLine, ends the run here, before
        // the next watched line runs.
        if (!m.MacroRunning) return stopped();
        if (found && execute) {
            m.WaitLine = i;
            list.setListIndex(i);
            // A refusal message shown while the command ran ends the run, even though this line
            // finished.
            const int refusals = p_.messages.RefusalsShown;
            Interpreter(p_).ExecMacro(text, data);
            if (p_.messages.RefusalsShown != refusals) m.MacroRunning = false;
            // An exit says so at once, also as the macro's last line.
            if (text == QStringLiteral("System.Macro.Exit") && !m.MacroRunning) return stopped();
        } else if (!found && execute) {
            p_.messages.ShowMessage(p_.texts.Say("Invalid code '%1' found in macro. Press Ok to "
                                                 "exit.",
                                                 text),
                                    KindStop, QStringLiteral("ok"),
                                    QStringLiteral("Macro Message"));
            return false;
        }
        // An unknown command ends an execute run above; in a test it only marks the line "[Error]
        // ".
        error = !found;
    }
    if (endIf && !m.MacroExecWatch && skipDepth_ > 0)
        --skipDepth_;
    else if (text == QStringLiteral("</Comment>") || endIf)
        m.MacroExecWatch = true;
    // Leaving a comment block forgets any If.Do nesting counted inside it.
    if (text == QStringLiteral("</Comment>")) skipDepth_ = 0;
    // This runs after the line's command, so For.Do reads the start and end values its own command
    // left in Macro.
    if (execute) stepLoop(text, i, forLine);
    if (!execute)
        list.setList(i,
                     (error ? QStringLiteral("[Error] ") : QStringLiteral("[Ok] ")) + list.list(i));
    return true;
}

// A loop body runs ForDoEnd - ForDoStart + 1 times, at least once, with
// ForDoValue counting from ForDoStart; one loop is active at a time.
void ExecuteList::stepLoop(const QString& text, int& i, int& forLine) {
    Macro& m = p_.macro;
    // The End test comes first because "System.For.Do.End" also starts with "System.For.Do".
    if (text.startsWith(QStringLiteral("System.For.Do.End"))) {
        if (--m.ForDoCounter > 0) {
            ++m.ForDoValue;
            // i returns to the For.Do line, and the caller's ++i resumes at the first body line,
            // so the For.Do command does not run again.
            i = forLine;
        } else {
            m.ForDoValue = 0;
        }
    } else if (text.startsWith(QStringLiteral("System.For.Do"))) {
        forLine = i;
        // Start 1 and End 3 give a counter of 3. The body runs with ForDoValue 1, 2 and 3, and the
        // third End drops the counter to 0 and clears the value. End below Start still runs the
        // body once.
        m.ForDoCounter = m.ForDoEnd - m.ForDoStart + 1;
        m.ForDoValue = m.ForDoStart;
    }
}
