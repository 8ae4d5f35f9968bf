// The classic calculator as a user works it: type the parts of A and B,
// press an operation, read the result, the frames and the history.
#include "CalculatorFixture.h"

#include "shell/frmMain.h"
#include "support/FtpServer.h" // runEventsUntil
#include "support/MediaFiles.h"

// Each test starts on the Classic page with both the date and the time boxes unticked. That way,
// history lines carry no "{...}" prefix unless DateAndTimeBoxesPrefixTheHistory ticks them.
class ClassicTest : public CalculatorTest {
protected:
    ClassicTest() {
        t.main().tabMain.setTab(frmMain::TabCalculator);
        calc().tabCalculator.setTab(CalculatorTab::TabClassic);
        calc().Check1.setValue(platform::CheckBox::Unchecked);
        calc().Check2.setValue(platform::CheckBox::Unchecked);
    }
    // Returns the texts of the four boxes of A or of B, in the order hours, minutes, seconds,
    // milliseconds.
    QStringList parts(platform::ControlArray<platform::RichTextBox>& boxes) {
        QStringList out;
        for (int i = 0; i < 4; ++i)
            out << boxes[i].text();
        return out;
    }
};

// Empty parts count as zero: "1" alone in the hours box is 01:00:00,000. 1 s minus 2 s is −1 s,
// shown as "-1:59:59,000" with the negative flag in the history line. BminusA takes A from B.
TEST_F(ClassicTest, TheOperationsOnTwoTimes) {
    struct {
        QStringList a, b;
        int operation;
        const char* result;
        const char* history;
    } rows[] = {
        {{"00", "01", "10", "500"},
         {"00", "00", "50", "600"},
         CalculatorTab::AplusB,
         "00:02:01,100",
         "00:01:10,500 + 00:00:50,600 = 00:02:01,100"},
        {{"00", "00", "59", "999"},
         {"0", "0", "0", "1"},
         CalculatorTab::AplusB,
         "00:01:00,000",
         "00:00:59,999 + 00:00:00,001 = 00:01:00,000"},
        {{"1", "", "", ""},
         {"", "30", "", ""},
         CalculatorTab::AminusB,
         "00:30:00,000",
         "01:00:00,000 - 00:30:00,000 = 00:30:00,000"},
        {{"", "", "1", ""},
         {"", "", "2", ""},
         CalculatorTab::AminusB,
         "-1:59:59,000",
         "00:00:01,000 - 00:00:02,000 = -1:59:59,000 {negative result!}"},
        {{"", "", "1", ""},
         {"", "", "3", ""},
         CalculatorTab::BminusA,
         "00:00:02,000",
         "00:00:03,000 - 00:00:01,000 = 00:00:02,000"},
        {{"99", "59", "59", "999"},
         {"", "", "", "1"},
         CalculatorTab::AplusB,
         "99:59:59,999",
         "99:59:59,999 + 00:00:00,001 = 99:59:59,999"}, // past 99 hours: A comes back
    };
    for (const auto& r : rows) {
        a(r.a);
        b(r.b);
        press(r.operation);
        EXPECT_EQ(result(), r.result) << r.history;
        EXPECT_EQ(lastHistory(), r.history);
        EXPECT_EQ(calc().List3.listIndex(), calc().List3.listCount() - 1);
        // Each operation reports 301 plus its own number. The history list keeps its last line
        // selected.
        EXPECT_EQ(t->macro.MacroAction.code, 301 + r.operation);
    }
    EXPECT_EQ(calc().List3.listCount(), 6);
}

// The parts carry upward. 2500 ms becomes 2 s 500, then 75 + 2 = 77 s becomes 1 min 17, then 75 +
// 1 = 76 min becomes 1 h 16. Both A's and B's boxes are rewritten with zero padding.
TEST_F(ClassicTest, PartsCarryAndArePaddedInTheirBoxes) {
    a({"", "75", "75", "2500"});
    b({"", "", "", ""});
    press(CalculatorTab::AplusB);
    EXPECT_EQ(parts(calc().rtfCalcClassicA), QStringList({"01", "16", "17", "500"}));
    EXPECT_EQ(parts(calc().rtfCalcClassicB), QStringList({"00", "00", "00", "000"}));
    EXPECT_EQ(result(), "01:16:17,500");
}

// Refused parts include an hour of three digits, a negative part, a decimal part, and 400 nines.
// Each adds the range error line to the history and still reports 301, while the earlier result
// stays shown.
TEST_F(ClassicTest, APartTooWideIsAnErrorLineAndChangesNoResult) {
    a({"00", "00", "10", "000"});
    b({"", "", "", ""});
    press(CalculatorTab::AplusB);
    ASSERT_EQ(result(), "00:00:10,000");
    const struct {
        QStringList a;
    } bad[] = {{{"100", "", "", ""}},
               {{"", "-10", "", ""}},
               {{"1.5", "", "", ""}},
               {{"", "", "", QString(400, '9')}}, // past the largest number
               {{QString(400, '9'), "", "", ""}}};
    for (const auto& r : bad) {
        a(r.a);
        press(CalculatorTab::AplusB);
        EXPECT_EQ(lastHistory(), "{Error occured. Range= -9:59:59,999 to 99:59:59,999}");
        EXPECT_EQ(result(), "00:00:10,000") << "the result stays";
        EXPECT_EQ(t->macro.MacroAction.code, 301);
    }
}

// One second shows the rate itself as frames, with a leading space. Each option sets the shell's
// rate text to its caption, moves both frame-rate combos to the same index, and reports 312 plus
// its index.
TEST_F(ClassicTest, FramesAtEachRate) {
    a({"", "", "1", ""});
    b({"", "", "", ""});
    press(CalculatorTab::AplusB);
    const char* expected[] = {" 23.97", " 24", " 25", " 29.97", " 30"};
    for (int i = 0; i < 5; ++i) {
        click(calc().optFrameRate[i]);
        EXPECT_EQ(frames(), expected[i]) << i;
        EXPECT_EQ(t->shell.FrameRateText, calc().optFrameRate[i].caption());
        EXPECT_EQ(t.main().frameRate.Combo14[0].listIndex(), i);
        EXPECT_EQ(t.main().frameRate.Combo14[1].listIndex(), i);
        EXPECT_EQ(t->macro.MacroAction.code, 312 + i);
    }
    // At 25 frames a second, 0 − 2.5 s gives −2.5 × 25 = −62.5 frames.
    click(calc().optFrameRate[2]);
    a({"", "", "", ""});
    b({"", "", "2", "500"});
    press(CalculatorTab::AminusB);
    EXPECT_EQ(frames(), "-62.5") << "a negative time gives negative frames";
}

TEST_F(ClassicTest, CancelResetAndClear) {
    a({"", "", "7", ""});
    b({"", "", "1", ""});
    press(CalculatorTab::AplusB);
    // Cancel resets the result labels to their separators and the frames to " 0". It adds no
    // history line, so only the earlier A+B line remains.
    press(CalculatorTab::Cancel);
    EXPECT_EQ(calc().lblCalcResult[0].caption(), ":");
    EXPECT_EQ(calc().lblCalcResult[2].caption(), ",");
    EXPECT_EQ(calc().lblCalcResult[3].caption(), "");
    EXPECT_EQ(frames(), " 0");
    EXPECT_EQ(calc().List3.listCount(), 1) << "Cancel adds no line";
    EXPECT_EQ(t->macro.MacroAction.code, 304);

    // Command21 resets the result to a form that differs from a normal result, both in its seconds
    // separator and in the zero-padded frame count.
    click(calc().Command21);
    EXPECT_EQ(result(), "00:00:00.000") << "the seconds label ends in a point after a reset";
    EXPECT_EQ(frames(), "0000000");
    EXPECT_EQ(parts(calc().rtfCalcClassicA), QStringList({"", "", "", ""}));
    EXPECT_EQ(t->macro.MacroAction.code, 305);

    click(calc().CalcClear);
    EXPECT_EQ(calc().List3.listCount(), 0);
    EXPECT_EQ(t->macro.MacroAction.code, 306);
}

// With no media open, 30 s carries no flag. A 20 s sound makes 30 s count as at least the movie's
// length, while 30 − 15 = 15 s does not. A file that fails to open leaves the length unknown, so
// 30 s is not flagged again.
TEST_F(ClassicTest, TheMovieLengthFlag) {
    a({"", "", "30", ""});
    b({"", "", "", ""});
    press(CalculatorTab::AplusB);
    EXPECT_FALSE(lastHistory().contains("movie")) << "no movie loaded";
    const QString sound = t.folder() + "/tone.wav";
    ASSERT_TRUE(writeWav(sound, 20));
    t->players.OpenMedia(sound); // the player answers while the window goes on
    ASSERT_TRUE(runEventsUntil([&] { return t->players.mediaDuration() > 19.0; }, 5000));
    press(CalculatorTab::AplusB);
    EXPECT_TRUE(lastHistory().endsWith(" {result >= movie length!}"));
    b({"", "", "15", ""});
    press(CalculatorTab::AminusB); // 15 s: shorter than the sound
    EXPECT_FALSE(lastHistory().contains("movie"));
    Message told;
    t.reply(AnswerOk, &told);
    t->players.OpenMedia(t.folder() + "/missing.avi"); // a length not known
    ASSERT_TRUE(runEventsUntil([&] { return !told.text.isEmpty(); }, 5000));
    b({"", "", "", ""});
    press(CalculatorTab::AplusB);
    EXPECT_FALSE(lastHistory().contains("movie"));
}

TEST_F(ClassicTest, DateAndTimeBoxesPrefixTheHistory) {
    // Ticking the date and time boxes reports 308 and 310; unticking them reports 309 and 311.
    // With both ticked, the line starts with two "{...} " parts.
    click(calc().Check1);
    EXPECT_EQ(t->macro.MacroAction.code, 308);
    click(calc().Check2);
    EXPECT_EQ(t->macro.MacroAction.code, 310);
    a({"", "", "1", ""});
    b({"", "", "1", ""});
    press(CalculatorTab::AplusB);
    EXPECT_TRUE(lastHistory().startsWith("{")) << lastHistory().toStdString();
    EXPECT_EQ(lastHistory().count("} "), 2);
    EXPECT_TRUE(lastHistory().endsWith("00:00:01,000 + 00:00:01,000 = 00:00:02,000"));
    click(calc().Check1);
    EXPECT_EQ(t->macro.MacroAction.code, 309);
    click(calc().Check2);
    EXPECT_EQ(t->macro.MacroAction.code, 311);
}

// Three items are already in the list, so the clips are numbered 4 and 5, and mid(3) skips the
// first three. Frames use the fixture's 25 rate: 00:02:01,100 is 121.1 s × 25 = 3027.5.
TEST_F(ClassicTest, ClipsGoToTheClipboard) {
    t.main().clipboard.List1.addItem("a:1>x");
    t.main().clipboard.List1.addItem("b:2>y");
    t.main().clipboard.List1.addItem("c:3>z");
    a({"00", "01", "10", "500"});
    b({"00", "00", "50", "600"});
    press(CalculatorTab::AplusB);
    click(calc().Command3[CalculatorTab::ClipTime]);
    EXPECT_EQ(t->macro.MacroAction.code, 307);
    click(calc().Command3[CalculatorTab::ClipFrames]);
    EXPECT_EQ(t->macro.MacroAction.code, 341);
    EXPECT_EQ(clipboard().mid(3),
              QStringList({"Calc.Class.Result.T:4>00:02:01,100", "Calc.Class.Result.F:5> 3027.5"}));
    EXPECT_EQ(t.main().clipboard.List1.listIndex(), 4);
}

TEST_F(ClassicTest, MacroCommandsFillBoxesAndStoreResults) {
    const CommandRegistry& r = t->commands;
    // A's seconds box gets 20 and B's gets 5. B−A is then 5 − 20 = −15 s, shown as "-1:59:45,000".
    // At 24 frames a second, that is −15 × 24 = −360 frames.
    r.run("Calculator.Classic.Cel.A3.Value", "20");
    r.run("Calculator.Classic.Cel.B3.Value", "5");
    EXPECT_EQ(t->macro.MacroAction.code, 323);
    r.run("Calculator.Classic.B-A");
    EXPECT_EQ(result(), "-1:59:45,000");
    r.run("Calculator.Classic.Set.FPS to 24.000");
    EXPECT_TRUE(calc().optFrameRate[1].value());
    EXPECT_EQ(frames(), "-360");
    // A stored macro variable reads "name:=value". Without a name, the name is "mcrVar[i]". A1-A4
    // stores A's padded parts joined: "00" "00" "20" "000".
    r.run("Calculator.Classic.mcrVar.Set.Cel.T1-T4", "span");
    r.run("Calculator.Classic.mcrVar.Set.Cel.F1-F4");
    r.run("Calculator.Classic.mcrVar.Set.Cel.A1-A4");
    EXPECT_EQ(t->macro.mcrVar[0], "span:=-1:59:45,000");
    EXPECT_EQ(t->macro.mcrVar[1], "mcrVar[1]:=-360");
    EXPECT_EQ(t->macro.mcrVar[2], "mcrVar[2]:=000020000");
    r.run("Calculator.Classic.Set.Date.On");
    EXPECT_EQ(calc().Check1.value(), platform::CheckBox::Checked);
    EXPECT_EQ(r.find("Calculator.Classic.Clip.F")->actionCode, 341);

    // Key code 13 is Enter. Enter in A's minutes box reports 318 with the box's padded text.
    int key = 13;
    calc().rtfCalcClassicA[1].onKeyPress(key);
    EXPECT_EQ(t->macro.MacroAction.code, 318);
    EXPECT_EQ(t->macro.MacroAction.text, "00");
}

// A settings file written before load() chooses the fourth rate option, 29.970. One second then
// gives " 29.97" frames, without any click on an option.
TEST(ClassicStart, FramesFollowTheRateTheSettingsChose) {
    TestProgram t;
    const QStringList set = {" 0", " 0", " 0", " 0", " 0", " 0", " 0", " 0", " 0", " 0",  " 0",
                             " 3", " 0", " 0", " 0", " 0", " 0", " 0", " 0", "",   " 0 ", " 0 "};
    t.writeFile("System/Settings/set.sdf", (set.join("\r\n") + "\r\n").toUtf8());
    t.main().load();
    CalculatorTab& calc = t.main().calculator;
    ASSERT_TRUE(calc.optFrameRate[3].value());
    EXPECT_EQ(t->shell.FrameRateText, "29.970");
    calc.rtfCalcClassicA[2].setText("1");
    calc.Command1[CalculatorTab::AplusB].onClick();
    EXPECT_EQ(calc.lblCalcResult[4].caption(), " 29.97");
}
