// Running stored macros with Go and Test: the execute list with nested
// calls, comment blocks, conditions, loops, exit and the messages that end a
// run; a wait inside a loop, conditions inside conditions, names the language
// does not know, and calls that multiply beyond any real macro.

#include "MacroRun.h"
#include "calculator/CalculatorTab.h"
#include "macro/frmRunning.h"
#include "support/WindowInput.h"
#include "support/WindowLook.h"
#include "tools/History.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace {

// Drives stored macros through the main window's execute list and checks what each run leaves
// behind: the built list, the variables set, the messages shown and the status cleared. Each test
// starts a fresh TestProgram, stores lines in numbered slots with defineMacro, then presses Go,
// calls GoMacro after picking in Combo5, or clicks Test, and reads the results back through
// executeList and variableValues. Message boxes are answered ahead of time with t.reply or
// t.answer, which also capture what was shown. Calls expand in place and skipped blocks never run,
// and each way a run can end is checked against the lines that did run.
TEST(MacroRun, CallsAreListedIndentedBetweenTheirCommentLines) {
    TestProgram t;
    // Three slots form a chain A, B, C; the trailing //comment on B's call line must not stop the
    // name C from matching.
    defineMacro(t, 0, "A", {"System.Comment:=a1", "System.Call.Macro:=B", "System.Comment:=a2"});
    defineMacro(t, 1, "B", {"System.Call.Macro:=C  //the last one", "System.Comment:=b1"});
    defineMacro(t, 2, "C", {"System.Comment:=c1"});
    pressGo(t, 0);
    // Each call line is replaced by a Start comment, then the callee's lines indented two more
    // spaces per level, then an End comment; the call line itself is not listed.
    EXPECT_EQ(executeList(t), QStringList({
                                  "System.Comment:=a1",
                                  "  System.Comment:=Call.Macro.Start[B]",
                                  "    System.Comment:=Call.Macro.Start[C]",
                                  "    System.Comment:=c1",
                                  "    System.Comment:=Macro.End[C]",
                                  "  System.Comment:=b1",
                                  "  System.Comment:=Macro.End[B]",
                                  "System.Comment:=a2",
                              }));
    // Counting the list above: a1, two Starts, c1, two Ends, b1 and a2 make 8 lines, and the 2
    // embedded macros are B and C.
    EXPECT_EQ(t->system().Label1.caption(), " 8 functions with 2 embedded macro('s).");
}

TEST(MacroRun, OnlyCallLinesCallAndTheFirstMacroOfANameIsTaken) {
    TestProgram t;
    // The first line only holds the call command's text as a value, so it stays a plain Set; slots
    // 1 and 2 share the name Twin.
    defineMacro(t, 0, "Main",
                {"System.mcrVar.Set:=System.Call.Macro  //names a call but is none",
                 "System.Call.Macro:=Twin", "System.Call.Macro:=", "System.Call.Macro:=Nobody"});
    defineMacro(t, 1, "Twin", {"System.mcrVar.Set:=first"});
    defineMacro(t, 2, "Twin", {"System.mcrVar.Set:=second"});
    pressGo(t, 0);
    const QStringList list = executeList(t);
    // Six lines: the Set, three for the expanded Twin call at indices 1 to 3, the empty call and
    // the unknown call.
    ASSERT_EQ(list.size(), 6);
    EXPECT_EQ(list[0], "System.mcrVar.Set:=System.Call.Macro  //names a call but is none");
    EXPECT_EQ(list[4], "System.Call.Macro:=") << "an empty name calls no empty slot";
    EXPECT_EQ(list[5], "System.Call.Macro:=Nobody") << "an unknown name stays a plain line";
    // Only first is set, so the Twin in slot 1 is the one expanded and the one in slot 2 never
    // runs; the first value is the literal text after :=.
    EXPECT_EQ(variableValues(t), QStringList({"System.Call.Macro", "first"}));
}

TEST(MacroRun, AMacroThatCallsItselfStopsTheBuildWithAMessage) {
    TestProgram t;
    defineMacro(t, 0, "Loop", {"System.mcrVar.Set:=ran", "System.Call.Macro:=Loop"});
    Message seen;
    // The error box is answered Ok, and its title and text land in seen.
    t.reply(AnswerOk, &seen);
    // With nothing selected in Combo5, GoMacro returns false without building.
    EXPECT_FALSE(t.main().executeList.GoMacro(true)) << "no macro picked: nothing to build";
    t.main().macroPickers.Combo5.setListIndex(0);
    // With slot 0 picked it returns true, even though the build stops on the self call.
    EXPECT_TRUE(t.main().executeList.GoMacro(true));
    EXPECT_EQ(seen.title, "Error");
    EXPECT_TRUE(seen.text.contains("Check for endless loops.")) << seen.text.toStdString();
    EXPECT_TRUE(seen.text.contains("Last known macro caused error is 'Loop'"));
    EXPECT_TRUE(variableValues(t).isEmpty()) << "nothing runs";
}

TEST(MacroRun, CommentBlocksAndFalseConditionsSkipTheirLines) {
    TestProgram t;
    // Variable 0 holds n:=3, so the conditions below read n as 3, and its value 3 leads the
    // result.
    t->macro.setMcrVar(0, "n:=3");
    // Traced: the comment block hides a line that would otherwise be refused; n>5 is false, so its
    // whole block is skipped, including the true nested block and the line after the nested End;
    // n<5 runs; in the last block the false inner condition drops only its own line.
    defineMacro(t, 0, "M",
                {"<Comment>", "Not.A.Command", "</Comment>", "System.If.Do:=n>5",
                 "System.mcrVar.Set:=skipped", "System.If.Do:=1=1", "System.mcrVar.Set:=nested",
                 "System.If.Do.End", "System.mcrVar.Set:=after the first end", "System.If.Do.End",
                 "System.If.Do:=n<5", "System.mcrVar.Set:=ran", "System.If.Do.End",
                 "System.If.Do:=1=1", "System.If.Do:=1=2", "System.mcrVar.Set:=false inside true",
                 "System.If.Do.End", "System.mcrVar.Set:=rest of the true block",
                 "System.If.Do.End"});
    pressGo(t, 0);
    // The End of a block inside another block closes only the inner block.
    EXPECT_EQ(variableValues(t), QStringList({"3", "ran", "rest of the true block"}));
}

TEST(MacroRun, ForDoRunsItsBodyOncePerValue) {
    TestProgram t;
    // sysvar[64] reads the loop counter, so the first loop sets 1, 2, 3 and the Set after it reads
    // 0; the second loop, whose start 5 lies above its end 1, still runs its body once.
    defineMacro(t, 0, "M",
                {"System.For.Do:=1,3", "System.mcrVar.Set:=sysvar[64]", "System.For.Do.End",
                 "System.mcrVar.Set:=sysvar[64]", "System.For.Do:=5,1", "System.mcrVar.Set:=once",
                 "System.For.Do.End"});
    pressGo(t, 0);
    EXPECT_EQ(variableValues(t), QStringList({"1", "2", "3", "0", "once"}));
}

TEST(MacroRun, ExitAndUnknownCommandsEndTheRunWithAMessage) {
    TestProgram t;
    // Exit sits between two Sets in slot 0; slot 1 has an unknown command in the same place.
    defineMacro(t, 0, "Exit",
                {"System.mcrVar.Set:=one", "System.Macro.Exit", "System.mcrVar.Set:=two"});
    defineMacro(t, 1, "Bad",
                {"System.mcrVar.Set:=one", "Editor.No.Such  //typo", "System.mcrVar.Set:=two"});
    Message seen;
    t.reply(AnswerOk, &seen);
    pressGo(t, 0);
    // The run ends at Exit with this box, so two is never set.
    EXPECT_EQ(seen.text, "Macro job terminated. Press Ok to exit.");
    EXPECT_EQ(seen.title, "Macro Message");
    EXPECT_EQ(variableValues(t), QStringList({"one"}));

    // Every variable is emptied between runs so that variableValues shows only the next run's
    // values.
    t->macro.mcrVar.fill(QString());
    defineMacro(t, 2, "ExitLast", {"System.mcrVar.Set:=one", "System.Macro.Exit"});
    // seen is reset so that this check cannot pass on the first run's text.
    seen = {};
    t.reply(AnswerOk, &seen);
    pressGo(t, 2);
    EXPECT_EQ(seen.text, "Macro job terminated. Press Ok to exit.") << "also on the last line";

    t->macro.mcrVar.fill(QString());
    t.reply(AnswerOk, &seen);
    pressGo(t, 1);
    EXPECT_EQ(seen.text, "Invalid code 'Editor.No.Such' found in macro. Press Ok to exit.");
    EXPECT_EQ(variableValues(t), QStringList({"one"}));
    EXPECT_EQ(t.main().StatusBar1.panelText(3), "") << "the run's status goes when it ends";
}

TEST(MacroRun, TestMarksEachLineAndShowsTheList) {
    TestProgram t;
    // A loop with an unknown command in its body: Test checks each stored line once and runs
    // nothing.
    defineMacro(
        t, 0, "M",
        {"System.For.Do:=1,3", "System.mcrVar.Set:=x", "Editor.No.Such:=1", "System.For.Do.End"});
    bool shown = false;
    // Test opens frmSystem; the handler checks that it opened on the macro tab's execute list
    // page, saves a screenshot beside the executable and closes the window with Ok.
    t.answer<frmSystem>([&shown](frmSystem& sys) {
        shown = sys.SSTab1.tab() == frmSystem::TabMacro &&
                sys.SSTab2.tab() == frmSystem::TabExecuteList;
        QApplication::processEvents();
        sys.window()->grab().save(QCoreApplication::applicationDirPath() + "/frmSystem_test.png");
        sys.cmdOk.onClick();
    });
    t.main().macroPickers.Combo5.setListIndex(0);
    t.main().executeList.cmdTest.onClick();
    EXPECT_TRUE(shown) << "the system window opens on the execute list";
    // The For.Do body appears once, not three times, and only the unknown line is marked [Error].
    EXPECT_EQ(executeList(t), QStringList({"[Ok] System.For.Do:=1,3", "[Ok] System.mcrVar.Set:=x",
                                           "[Error] Editor.No.Such:=1", "[Ok] System.For.Do.End"}));
    EXPECT_TRUE(variableValues(t).isEmpty()) << "a test runs nothing";
}

TEST(MacroRun, AFullMacroRunsToItsLastLine) {
    TestProgram t;
    QStringList lines;
    // 199 lines, each Clear carrying a numbered comment; the last becomes a Set so that reaching
    // it shows in the variables.
    for (int i = 1; i <= 199; ++i)
        lines << QString("System.mcrVar.Clear  //line %1").arg(i);
    lines.last() = "System.mcrVar.Set:=last";
    defineMacro(t, 0, "Full", lines);
    pressGo(t, 0);
    // All 199 lines are listed, none dropped.
    EXPECT_EQ(executeList(t).size(), 199);
    EXPECT_EQ(variableValues(t), QStringList({"last"}));
}

TEST(MacroRunControl, AWaitInsideALoopGoesOnInTheLoopAndThenAfterIt) {
    TestProgram t;
    // The Wait line inside the loop pauses the run after each pass's Set.
    defineMacro(t, 0, "Waits",
                {"System.mcrVar.Set:=before", "System.For.Do:=1,2", "System.mcrVar.Set:=sysvar[64]",
                 "System.Item.Wait:=605", "System.For.Do.End", "System.mcrVar.Set:=after"});
    openSound(t);
    pressGo(t, 0);
    // Go returns at the first wait, after before and 1 are set.
    EXPECT_EQ(variableValues(t), QStringList({"before", "1"}));
    // Each Command49[0] press plus a tick resumes the run: the first runs pass two up to its wait
    // and sets 2, the second ends the loop and runs the final Set.
    for (int press = 0; press < 2; ++press) {
        t.main().player.Command49[0].onClick();
        tick(t);
    }
    EXPECT_EQ(variableValues(t), QStringList({"before", "1", "2", "after"}));
    EXPECT_FALSE(t.main().recorder.Timer2.enabled()) << "the run ended after the loop";
}

// Names the program knows for its menus or windows are no macro commands.
TEST(MacroRunControl, NamesOutsideTheCommandTableAreRefusedAndMarkedFailed) {
    // Each name is tried in its own fresh program, so one refusal cannot affect the next.
    for (const QString name : {"Menu.File.Exit", "Collection.Delete", "Menu.History.Show"}) {
        SCOPED_TRACE(name.toStdString());
        TestProgram t;
        defineMacro(t, 0, "Bad", {"System.mcrVar.Set:=one", name, "System.mcrVar.Set:=two"});
        Message seen;
        t.reply(AnswerOk, &seen);
        pressGo(t, 0);
        EXPECT_EQ(seen.text, "Invalid code '" + name + "' found in macro. Press Ok to exit.");
        EXPECT_EQ(variableValues(t), QStringList({"one"}));

        // Test then marks only that name [Error], while both Sets around it pass.
        t.answer<frmSystem>([](frmSystem& sys) { sys.cmdOk.onClick(); });
        t.main().executeList.cmdTest.onClick();
        EXPECT_EQ(executeList(t), QStringList({"[Ok] System.mcrVar.Set:=one", "[Error] " + name,
                                               "[Ok] System.mcrVar.Set:=two"}));
    }
}

TEST(MacroRunControl, CallsThatMultiplyStopTheBuildAndNothingRuns) {
    TestProgram t;
    // Five macros, each calling the next 30 times: millions of lines.
    for (int m = 0; m < 5; ++m) {
        QStringList lines{"System.mcrVar.Set:=ran"};
        // M0 to M3 each call the next one 30 times and M4 only sets, so a full build would hold
        // 30^4 = 810,000 copies of M4.
        for (int c = 0; c < 30 && m < 4; ++c)
            lines << QString("System.Call.Macro:=M%1").arg(m + 1);
        defineMacro(t, m, QString("M%1").arg(m), lines);
    }
    Message seen;
    t.reply(AnswerOk, &seen);
    QElapsedTimer clock;
    clock.start();
    t.main().macroPickers.Combo5.setListIndex(0);
    // The build must give up within five seconds instead of expanding every call.
    EXPECT_TRUE(t.main().executeList.GoMacro(true));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(seen.title, "Error");
    EXPECT_TRUE(seen.text.contains("Check for endless loops.")) << seen.text.toStdString();
    EXPECT_TRUE(variableValues(t).isEmpty()) << "nothing runs";
    // The list is cut at MaxListLines, with at most one line more.
    EXPECT_LE(executeList(t).size(), ExecuteList::MaxListLines + 1);
    const QString cut = "The execute list was cut at 50,000 lines.";
    EXPECT_TRUE(seen.text.contains(cut)) << seen.text.toStdString();
    // Emptied so that the caption read after Test below can only have come from Test.
    t->system().Label1.setCaption(QString()); // Test says so too, above the list it shows
    t.answer<frmSystem>([](frmSystem& sys) {
        // An empty CaptionCut result means the long caption shows whole in the label.
        EXPECT_EQ(window_look::CaptionCut(sys.Label1.widget()), "");
        const int wide = sys.Label1.width();
        // Widening the window by half must widen the label too.
        sys.window()->resize(sys.window()->width() * 3 / 2, sys.window()->height());
        EXPECT_GT(sys.Label1.width(), wide) << "the summary grows with the window";
        sys.cmdOk.onClick();
    });
    t.main().executeList.cmdTest.onClick();
    const QString listed = t->system().Label1.caption();
    EXPECT_TRUE(listed.contains(cut)) << listed.toStdString();
}

// A refused step ends the run: not met again each pass; refused loop bounds run nothing.
TEST(MacroRunControl, ARefusedStepEndsTheRunAtOnce) {
    TestProgram t;
    // A document is loaded and the history is filled to MaxSnapshots, so the next snapshot is
    // refused.
    loadFixture(t);
    while (t->history.snapshots().size() < std::size_t(History::MaxSnapshots))
        ASSERT_TRUE(t->history.SaveSnapshot("Step", QString()));
    // Fills: each pass shifts the document, which needs a snapshot that the full history refuses
    // on the first pass.
    defineMacro(t, 0, "Fills",
                {"System.For.Do:=1,5", "Editor.Shift.Set.Direction.End",
                 "Editor.Shift.Duration:=00:00:01,000", "Editor.Shift.Go",
                 "System.mcrVar.Set:=pass", "System.For.Do.End"});
    // Long: an end of 100000 lies outside the range the message names, so the loop line itself is
    // refused.
    defineMacro(t, 1, "Long",
                {"System.For.Do:=1,100000", "System.mcrVar.Set:=pass", "System.For.Do.End"});
    const struct {
        int slot;
        const char *refusal, *cause; // how the message starts, what it names
    } cases[] = {
        {0, "The change history is full", "10,000 snapshots"},
        {1, "There was an error while executing this macro.", "-32,768 to 32,767"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        // Two answers are queued in order: the first box is the refusal, the second the end of the
        // run.
        Message refused, ended;
        t.reply(AnswerOk, &refused);
        t.reply(AnswerOk, &ended);
        pressGo(t, c.slot);
        EXPECT_TRUE(refused.text.startsWith(c.refusal)) << refused.text.toStdString();
        EXPECT_TRUE(refused.text.contains(c.cause)) << refused.text.toStdString();
        EXPECT_EQ(ended.text, "Macro job terminated. Press Ok to exit.");
        // pass is never set, so neither the rest of the first pass nor any later pass ran.
        EXPECT_TRUE(variableValues(t).isEmpty()) << "no line after the refused one ran";
    }
}

// A long run is stopped by the user before its next line: Escape, pressed
// where a user presses it, or Cancel on the window a long run shows. It says
// where it stopped.
TEST(MacroRunControl, ALongRunIsStoppedBetweenTwoLinesAndSaysWhere) {
    // Each way of stopping gets its own program; the window is shown so that the key and the click
    // reach it.
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Cancel" : "Escape");
        TestProgram t;
        frmMain& w = t.main();
        w.show();
        defineMacro(t, 0, "Long",
                    {"System.For.Do:=1,32767", "System.mcrVar.Clear:=1", "System.mcrVar.Clear:=2",
                     "System.For.Do.End", "System.mcrVar.Set:=after"});
        int lines = 0;
        // onLine counts each line as it runs.
        w.executeList.onLine = [&lines] { ++lines; };
        QTimer user;
        // Fires every 10 ms until it can act: Escape at once, or Cancel once the running indicator
        // is visible; then the timer stops, so the user acts only once.
        QObject::connect(&user, &QTimer::timeout, [&] {
            frmRunning* shown = w.executeList.indicator();
            if (!cancel)
                QTest::keyClick(windowOf(w), Qt::Key_Escape);
            else if (shown && shown->visible())
                clickOn(*shown, shown->cmdCancel);
            else
                return;
            user.stop();
        });
        user.start(10);
        Message seen;
        t.reply(AnswerOk, &seen);
        pressGo(t, 0);
        // The count stays well under what all 32,767 passes would take.
        EXPECT_LT(lines, 90000) << "the loop did not run to its end";
        EXPECT_TRUE(seen.text.startsWith("Macro job terminated before line "))
            << seen.text.toStdString();
        // 5 is the macro's line count, and the message names the line by its text.
        EXPECT_TRUE(seen.text.contains(" of 5: System.")) << seen.text.toStdString();
        EXPECT_EQ(seen.title, "Macro Message");
        EXPECT_TRUE(variableValues(t).isEmpty()) << "no line after the stop ran";
        if (cancel) {
            // Cancel also hides the indicator.
            EXPECT_FALSE(w.executeList.indicator()->visible());
        }
    }
}

// Keys and a click made while a run goes on run after it, in the order made,
// however the run ends: minutes typed into B, then A + B.
TEST(MacroRunControl, InputMadeDuringARunRunsAfterItHoweverItEnds) {
    // Three endings: the last line shows nothing, a message box or an input box, and each box is
    // answered Ok.
    const struct {
        const char* ending;
        const char* last; // the run's last line
        int answer;       // to what it shows (-1: nothing)
    } cases[] = {
        {"quietly", "System.mcrVar.Clear", -1},
        {"on a message", "View.Messagebox:=Done", AnswerOk},
        {"on a question", "View.Inputbox:=Your name?", AnswerOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        TestProgram t;
        frmMain& w = t.main();
        w.show();
        w.tabMain.setTab(frmMain::TabCalculator);
        CalculatorTab& calc = w.calculator;
        calc.tabCalculator.setTab(CalculatorTab::TabClassic);
        // Focus goes to the classic calculator's B field, so typed digits go there.
        calc.rtfCalcClassicB[1].setFocus();
        defineMacro(
            t, 0, "Long",
            {"System.For.Do:=1,2000", "System.mcrVar.Clear:=1", "System.For.Do.End", c.last});
        bool madeDuringRun = false;
        // The single shot fires once the event loop turns, which happens inside the run; running()
        // records that it did.
        QTimer::singleShot(0, [&] {
            madeDuringRun = w.executeList.running();
            QTest::keyClick(windowOf(w), '1');
            QTest::keyClick(windowOf(w), '2');
            clickOn(w, calc.Command1[CalculatorTab::AplusB]);
        });
        // An answer is queued only for endings that show a box.
        if (c.answer >= 0) t.reply(c.answer);
        pressGo(t, 0);
        EXPECT_TRUE(madeDuringRun);
        // Right after Go returns, the sum is not yet in List3.
        EXPECT_EQ(calc.List3.listCount(), 0) << "nothing ran inside the run";
        EXPECT_TRUE(waitFor([&] { return calc.List3.listCount() > 0; }));
        // A stayed zero and the typed 12 went into B, so the held A + B click added them after the
        // run.
        EXPECT_EQ(itemsOf(calc.List3), QStringList{"00:00:00,000 + 00:12:00,000 = 00:12:00,000"});
    }
}

} // namespace
