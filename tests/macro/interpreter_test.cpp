// Single macro commands through the interpreter: the System group's
// variables, the commands that check their numbers, and the data expansion
// that the caller sees.

#include "MacroRun.h"
#include "MacroTabFixture.h"
#include "macro/Interpreter.h"
#include "shell/LanguageFixture.h"
#include "shell/frmMain.h"

#include <QRegularExpression>

namespace {

// Builds a fresh Interpreter on each call and passes data by value, so any expansion written back
// into data is lost; tests that check the expanded data call ExecMacro with their own QString
// instead.
void exec(TestProgram& t, const QString& command, QString data = QString()) {
    Interpreter(t.program()).ExecMacro(command, data);
}

TEST(MacroInterpreter, TheCallerSeesTheExpandedData) {
    TestProgram t;
    // Slot 0 holds the entry "dur:=00:00:02,000", so the name dur in a command's data is replaced
    // by 00:00:02,000 before the command runs.
    t->macro.setMcrVar(0, "dur:=00:00:02,000");
    QString data = "dur";
    Interpreter(t.program()).ExecMacro("Editor.Shift.Duration", data);
    EXPECT_EQ(data, "00:00:02,000");
    EXPECT_EQ(t.main().shift.rtfShiftDuration.text(), "00:00:02,000");
    EXPECT_EQ(t->macro.MacroAction.code, 517);
    QString unknown = "dur";
    // The name is still expanded when no command matches, so the caller's string changes even
    // though nothing else happens.
    Interpreter(t.program()).ExecMacro("No.Such.Command", unknown); // does nothing
    EXPECT_EQ(unknown, "00:00:02,000");
}

TEST(MacroInterpreter, SystemVariablesAreFreshForEachCommand) {
    TestProgram t;
    // The host name is read once before the command, to compare with the value the command leaves
    // behind.
    t->sysVars.UpdateSysVars();
    const QString host = t->sysVars.sysVar[19];
    EXPECT_FALSE(host.isEmpty()) << "the local host name";
    t->system().List1.clear();
    t->doc.FileChanged = true;
    // The stored value is True only if the variables are refreshed after FileChanged was set just
    // above.
    exec(t, "System.mcrVar.Set", "sysvar[52]");
    EXPECT_EQ(variableValues(t), QStringList({"True"}));
    EXPECT_EQ(t->sysVars.sysVar[19], host);
    // The refresh fills sysVar but not the System window's list, which stays empty until
    // ShowWindow rebuilds it.
    EXPECT_EQ(t->system().List1.listCount(), 0) << "the list is rebuilt when the window shows";
    t->system().ShowWindow(0);
    EXPECT_GT(t->system().List1.listCount(), 20);
    t->system().hide();
}

TEST(MacroInterpreter, VariablesAreStoredInTheFirstFreeSlot) {
    TestProgram t;
    t->sysVars.sysVar[200] = "unused"; // refreshed away: 200 is no variable
    // With no data the entry is stored in slot 0 with an empty value. Slot 3 is filled by hand, so
    // the copy of mcrVar[3] lands in slot 2 and the next Set skips to slot 4.
    exec(t, "System.mcrVar.Set");
    exec(t, "System.mcrVar.Set", "sysvar[21]");
    t->macro.setMcrVar(3, "named:=v");
    exec(t, "System.mcrVar.Set", "mcrVar[3]");
    exec(t, "System.mcrVar.Set", "mcrVar[1]"); // a variable's name: its value is taken
    EXPECT_EQ(t->macro.McrVar(0), "mcrVar[0]:=");
    EXPECT_EQ(t->macro.McrVar(1), "mcrVar[1]:=" + t->shell.ProgramVersion);
    EXPECT_EQ(t->macro.McrVar(2), "mcrVar[2]:=named:=v") << "the entry is copied whole";
    EXPECT_EQ(t->macro.McrVar(4), "mcrVar[4]:=" + t->shell.ProgramVersion);
    EXPECT_EQ(t->system().lstVar.listCount(), 5) << "the list follows each command";

    struct Case {
        const char* data;
        // Worked cases: "90-200" empties 90 to 100 because slots end at 100; "-3" empties 0 to 3;
        // an empty string empties all 101 slots.
        int first, last; // the slots emptied
    } cases[] = {{"5", 5, 5}, {"90-200", 90, 100}, {"-3", 0, 3}, {"", 0, 100}, {"7-7", 7, 7}};
    for (const Case& c : cases) {
        for (int i = 0; i <= 100; ++i)
            t->macro.setMcrVar(i, "v:=1");
        exec(t, "System.mcrVar.Clear", c.data);
        for (int i = 0; i <= 100; ++i)
            EXPECT_EQ(t->macro.McrVar(i).isEmpty(), i >= c.first && i <= c.last)
                << c.data << " slot " << i;
    }
}

// Each refused command names its reason, in the pack's words under German.
TEST(MacroInterpreter, NumbersOutOfRangeEndTheCommandWithMacroError) {
    // Each row gives the command, its data and a phrase the German message must contain.
    const char* cases[][3] = {
        {"System.mcrVar.Set.Node.Start", "100", "kein solcher Knoten"},
        {"System.mcrVar.Set.Node.End", "-1", "kein solcher Knoten"},
        {"System.Item.Wait", "9999", "kein Befehl meldet diese Triggernummer"},
        {"System.Item.Do.Macro", "0,M", "kein Befehl meldet diese Triggernummer"},
        {"System.mcrVar.Set", "mcrVar[101]", "keine solche Makrovariable"},
        {"System.mcrVar.Set", "sysVar[999]", "keine solche Systemvariable"},
        {"System.mcrVar.Set", "mcrVar[1", "die schließende ] fehlt"},
        {"System.For.Do", "1,99999", "die Zahl 99,999 liegt außerhalb von -32.768 bis 32.767"},
        {"System.Show.IH.File", "../../System/i.set", "Hilfedatei außerhalb des Makroordners"},
        {"System.Show.IH.File", "/etc/passwd", "Hilfedatei außerhalb des Makroordners"},
        {"View.SysWindow", "-1", "keine solche Anzeigeart"},
        {"File.Handling.Set.Settings.Type", "99", "kein solcher Dateityp"},
        {"Editor.Cel.Select", "9,30000", "keine solche Zelle"},
    };
    TestProgram t;
    ProgramWithPack german("Deutsch.lng");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c[0]) + ":=" + c[1]);
        Message seen;
        // The answer is registered before exec because the error box is modal; seen receives its
        // title and text.
        t.reply(AnswerOk, &seen);
        exec(t, c[0], c[1]);
        EXPECT_EQ(seen.title, "Macro Error");
        EXPECT_TRUE(seen.text.startsWith("There was an error while executing this macro."));
        // The same command runs again in the German program, which answers through its own reply
        // hook.
        german.p->reply(AnswerOk, &seen);
        QString data = c[1];
        Interpreter(*german).ExecMacro(c[0], data);
        EXPECT_TRUE(seen.text.contains(QString::fromUtf8(c[2]))) << seen.text.toStdString();
    }
    // None of the refused commands armed the recorder's timer or stored anything in slot 0.
    EXPECT_FALSE(t.main().recorder.Timer2.enabled()) << "no trigger was armed";
    EXPECT_TRUE(t->macro.mcrVar[0].isEmpty());
}

// Under German every description under the command list that is a sentence
// (not a field's name, not a list of numbers) is German.
TEST(MacroInterpreter, TheCommandDescriptionsSpeakThePacksWords) {
    ProgramWithPack german("Deutsch.lng");
    MacroTab tab(*german.p);
    const MacroCommandTable& table = german->macroTable;
    for (const MacroCommandTable::Position& at : table.entries()) {
        const QString english = table.description(at.group, at.position);
        // Only descriptions with two letters followed later by a space count as sentences; field
        // names and number lists are skipped.
        if (!english.contains(QRegularExpression("[A-Za-z]{2}.* "))) continue;
        tab.pickGroup(MacroCommandTable::groupName(at.group));
        tab.pickCommand(table.name(at.group, at.position));
        // Picking group and command fills the comment label, which must differ from the English
        // description.
        EXPECT_NE(tab.ed().lblMacroComment.caption(), english)
            << table.fullName(at.group, at.position).toStdString();
    }
}

TEST(MacroInterpreter, NodesAndHelpPagesWithinRange) {
    TestProgram t;
    mustLoad(t.program(), t.writeDataFile("a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
                                                   "2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n"));
    exec(t, "System.mcrVar.Set.Node.Start", "0");
    exec(t, "System.mcrVar.Set.Node.End", "0");
    // Both node commands take index 0, the first line, and each appends its value to the macro
    // variables.
    EXPECT_EQ(variableValues(t), QStringList({"1", "2"}));

    // A path relative to Data/Macro is accepted and opened in the help browser, unlike the ../ and
    // absolute paths refused above.
    const QString page = t.writeFile("Data/Macro/guide/page.htm", "<p>Guide</p>");
    exec(t, "System.Show.IH.File", "guide/page.htm");
    EXPECT_TRUE(t.main().brwHelp.locationURL().endsWith("Data/Macro/guide/page.htm"))
        << t.main().brwHelp.locationURL().toStdString();
}

TEST(MacroInterpreter, SystemWindowCommandsShowItsTabs) {
    TestProgram t;
    exec(t, "View.SysWindow.Macro.EL");
    EXPECT_EQ(t->system().SSTab1.tab(), frmSystem::TabMacro);
    EXPECT_EQ(t->system().SSTab2.tab(), frmSystem::TabExecuteList);
    EXPECT_EQ(t->macro.MacroAction.code, 36);
    exec(t, "View.SysWindow.System");
    EXPECT_EQ(t->system().SSTab1.tab(), frmSystem::TabSystem);
    // Data 0 shows the window without blocking, so the test closes it itself with Ok.
    exec(t, "View.SysWindow", "0");
    EXPECT_TRUE(t->system().visible()) << "0 shows it without waiting";
    t->system().cmdOk.onClick();
    EXPECT_FALSE(t->system().visible());
    bool modal = false;
    // This handler runs only when frmSystem is shown modally; clicking Ok lets exec return.
    t.answer<frmSystem>([&modal](frmSystem& sys) {
        modal = true;
        sys.cmdOk.onClick();
    });
    exec(t, "View.SysWindow", "7");
    EXPECT_TRUE(modal) << "values above 1 wait for the user";
}

TEST(MacroInterpreter, MessageAndInputWindows) {
    TestProgram t;
    t->macro.setMcrVar(0, "who:=world");
    Message seen;
    t.reply(AnswerOk, &seen);
    exec(t, "View.Messagebox", "hello who");
    EXPECT_EQ(seen.title, "Macro Message");
    EXPECT_EQ(seen.text, "hello world");

    // Cancel in the message window stops the run before its next command.
    defineMacro(t, 0, "M", {"View.Messagebox:=stop?", "System.mcrVar.Set:=never"});
    // Cancel answers the first message box; the later Ok reply captures the message that reports
    // the end of the run.
    t.reply(AnswerCancel);
    Message end;
    t.reply(AnswerOk, &end);
    pressGo(t, 0);
    EXPECT_EQ(end.text, "Macro job terminated. Press Ok to exit.");
    // Only the value set by hand remains, so the second line of the macro never ran.
    EXPECT_EQ(variableValues(t), QStringList({"world"}));
}

} // namespace
