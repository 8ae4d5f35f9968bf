// The settings window as a user meets it from the Options menu: it opens over
// the main window; Ok writes set.sdf, which the next start reads; Cancel,
// Escape and the window's close put the settings back; ticking a start-up
// option clears the ones it excludes; the pages and their codes; the
// settings commands of the macro language; and the window saved as
// settings_window.png in the build folder for a look.

#include "LanguageFixture.h"
#include "document/frmMessageBox.h"
#include "shell/SettingsFile.h"
#include "shell/Startup.h"
#include "shell/frmSettings.h"
#include "shell/frmSplash.h"
#include "shell/frmTip.h"
#include "support/WindowLook.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

namespace {

QString Ticks(frmSettings& s, std::initializer_list<int> indexes) {
    QString out;
    for (int i : indexes)
        out += QString::number(s.Check7[i].value());
    return out;
}

// A program on a fresh copy of the template, its main window loaded.
struct Loaded {
    ProgramFolder folder;
    // The folder member is declared before p on purpose: members are built in declaration order,
    // and p is constructed from folder.path(), so swapping the two lines would hand p a path from
    // an unbuilt folder.
    ProgramOn p{folder.path()};
    Loaded() { p.main().load(); }
    // Returns the program's own settings window each time, the same object the main window's
    // Options menu opens, so a test can check what a menu call left behind.
    frmSettings& s() { return p->settings(); }
    // Reads set.sdf from disk anew at each call, so a test sees what reached the file as distinct
    // from what the window holds in memory.
    QStringList stored() const { return folder.lines("System/Settings/set.sdf"); }
};

TEST(SettingsWindow, OpensCentredOverTheMainWindowWithItsTitleOkAndCancel) {
    Loaded run;
    frmMain& m = run.p.main();
    // A known position and size let the expected place be worked out: centred means left = 3000 +
    // (15000 - width) / 2 and top = 1500 + (9600 - height) / 2.
    m.move(3000, 1500, 15000, 9600);
    bool asked = false;
    // The handler runs while the window is modal; the asked flag proves it ran at all, since
    // otherwise none of the checks inside could fail.
    run.p.answer<frmSettings>([&](frmSettings& s) {
        asked = true;
        EXPECT_EQ(s.left(), 3000 + (15000 - s.width()) / 2);
        EXPECT_EQ(s.top(), 1500 + (9600 - s.height()) / 2);
        EXPECT_EQ(s.Label3.caption(), "Settings");
        EXPECT_EQ(s.caption(), "Settings");
        EXPECT_TRUE(s.Command1[frmSettings::Ok].visible());
        EXPECT_EQ(s.Command1[frmSettings::Ok].caption(), "Ok");
        EXPECT_EQ(s.Command1[frmSettings::Cancel].caption(), "Cancel");
        EXPECT_TRUE(s.Startup.visible()) << "the first page";
        EXPECT_FALSE(s.Language.visible());
        // Cancel is pressed from inside the handler so the modal call started by the menu click
        // can return.
        Press(s.Command1[frmSettings::Cancel]);
    });
    m.mnuSettings.click();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(run.s().visible());
}

TEST(SettingsWindow, OkWritesTheFileAndTheNextStartReadsIt) {
    ProgramFolder folder;
    {
        // The first program lives only inside this block, so it is torn down before the file is
        // read and before the second program starts on the same folder.
        ProgramOn first(folder.path());
        first.main().load();
        first.answer<frmSettings>([](frmSettings& s) {
            // Pages are chosen by their tree keys before the boxes on them are changed, as a user
            // would click through the tree.
            s.TV2.clickNode("general");
            s.Check7[6].setValue(1); // Auto Help
            s.Check7[7].setValue(0); // Check exists
            s.TV2.clickNode("defaults");
            // Label37 opens the frame-rate picker Combo2; choosing index 1 closes it again and
            // puts "24" into Label38.
            Press(s.Label37);
            EXPECT_TRUE(s.Combo2.visible()) << "the picker opened its list";
            s.Combo2.setListIndex(1);
            EXPECT_FALSE(s.Combo2.visible()) << "and closed it with the pick";
            EXPECT_EQ(s.Label38.caption(), "24");
            s.Check4.setValue(1);
            s.TV2.clickNode("audio");
            s.Check5[1].setValue(0);
            Press(s.Command1[frmSettings::Ok]);
        });
        first.main().mnuSettings.click();
        // Ok applies the default frame rate to the main window's calculator at once, not only at
        // the next start.
        EXPECT_TRUE(first.main().calculator.optFrameRate[1].value()) << "the default applies";
    }
    // The whole file is compared: 22 lines, the twentieth empty and the last two with a trailing
    // space, so any change to the order or format of a line fails here.
    EXPECT_EQ(folder.lines("System/Settings/set.sdf"),
              QStringList({" 1", " 0", " 0", " 0", " 1", " 1", " 1", " 0", " 0", " 0",  " 1",
                           " 1", " 1", " 0", " 0", " 0", " 0", " 0", " 0", "",   " 0 ", " 1 "}));
    ProgramOn second(folder.path());
    // Main runs the program's start-up path, which reads the set.sdf the first program wrote.
    Main(*second);
    frmSettings& s = second->settings();
    EXPECT_TRUE(s.autoHelp());
    EXPECT_FALSE(s.checkExists());
    EXPECT_EQ(s.defaultFrameRate(), 1);
    EXPECT_EQ(s.Label38.caption(), "24");
    EXPECT_TRUE(s.saveAsSameFormat());
    EXPECT_FALSE(s.soundOnIncomingData());
    // The restored settings show tips at start, so the tip window must be answered; the splash is
    // then ended and the main window hidden before the program is torn down.
    second.answer<frmTip>([](frmTip& w) { w.cmdOk.onClick(); }); // tips at start
    second->splash().ExitfrmSplash();
    second.main().hide();
}

TEST(SettingsWindow, CancelEscapeAndCloseEachPutTheSettingsBack) {
    // Each way runs on its own fresh Loaded program, so a change one way leaves behind cannot make
    // the next way pass.
    enum Way { CancelButton, EscapeKey, WindowClose };
    for (const Way way : {CancelButton, EscapeKey, WindowClose}) {
        Loaded run;
        // A file with known values is written and read back into the window; before holds the
        // lines the window would write from that state, to compare after leaving.
        run.folder.write(
            "System/Settings/set.sdf",
            crlf({" 0", " 1", " 0", " 0", " 1", " 0", " 0", " 1", " 0", " 0",  " 1",
                  " 2", " 1", " 1", " 0", " 0", " 0", " 0", " 0", "",   " 0 ", " 0 "}));
        SettingsFile(*run.p).RestoreSettings();
        const QStringList before = SettingsFile(*run.p).SettingsLines();
        run.p.answer<frmSettings>([way](frmSettings& s) {
            // These changes touch start-up ticks, a system tick, the frame-rate pick and two
            // defaults boxes, so every kind of control has to be put back.
            s.Check7[3].setValue(1); // news: clears "Show tips"
            s.Check7[9].setValue(1);
            s.Combo2.setListIndex(4);
            s.Check4.setValue(1);
            s.Check2.setValue(1);
            if (way == CancelButton) Press(s.Command1[frmSettings::Cancel]);
            // Escape is sent to a box inside the window, not to the window itself.
            if (way == EscapeKey) QTest::keyClick(s.Check7[9].widget(), Qt::Key_Escape);
            if (way == WindowClose) s.requestClose();
            // Each way must hide the window, or the modal call started by the menu would not
            // return.
            EXPECT_FALSE(s.visible()) << way;
        });
        run.p.main().mnuSettings.click();
        // Comparing SettingsLines checks the window's state in memory; the check on stored() below
        // checks that the file on disk was not touched.
        EXPECT_EQ(SettingsFile(*run.p).SettingsLines(), before) << way;
        EXPECT_FALSE(run.s().LanguagePackChanged) << way;
        EXPECT_FALSE(run.p.main().calculator.optFrameRate[4].value()) << way;
        // The fifth line of the file stays " 1" as written before the window opened.
        EXPECT_EQ(run.stored()[4], " 1") << way << ": the file is as it was";
    }
}

// Closing the window over an unsaved document asks to save it; No keeps the
// edit in the editor, and the question says so.
TEST(SettingsWindow, ClosingOverAnUnsavedDocumentSaysWhatNoKeeps) {
    Loaded run;
    // An unsaved document makes closing the settings window ask about saving it.
    run.p->doc.FileChanged = true;
    run.p.answer<frmSettings>([](frmSettings& s) { Press(s.Command1[frmSettings::Cancel]); });
    Message asked;
    // reply sets the answer No for the next message box and records that box's title and text in
    // asked.
    run.p.reply(frmMessageBox::No, &asked);
    run.p.main().mnuSettings.click();
    EXPECT_EQ(asked.title, "Warning: File not saved");
    // The text must not speak of losing the edit, since No keeps it in the editor.
    EXPECT_FALSE(asked.text.contains("lost")) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains("stay in the editor")) << asked.text.toStdString();
    EXPECT_TRUE(run.p->doc.FileChanged) << "No keeps the edit";
}

TEST(SettingsWindow, CancelOnAFirstRunWithoutAFileStillUndoes) {
    Loaded run;
    // With no set.sdf, Cancel cannot put the settings back by reading the file; it has to restore
    // what the window held when it opened.
    ASSERT_FALSE(run.folder.exists("System/Settings/set.sdf"));
    run.p.answer<frmSettings>([](frmSettings& s) {
        s.Check7[1].setValue(1);
        s.Check5[0].setValue(0);
        Press(s.Command1[frmSettings::Cancel]);
    });
    run.p.main().mnuSettings.click();
    EXPECT_FALSE(run.s().startupLoadLastFiles());
    EXPECT_TRUE(run.s().soundOnDownload());
    // Cancel writes nothing, so the file is still absent after the window closes.
    EXPECT_FALSE(run.folder.exists("System/Settings/set.sdf"));
}

TEST(SettingsWindow, OkThatCannotWriteTellsWhyAndKeepsTheWindowOpen) {
    Loaded run;
    // A folder standing where the file goes makes the write fail.
    QDir().mkpath(run.folder.file("System/Settings/set.sdf")); // a folder in the file's place
    Message seen;
    run.p.answer<frmSettings>([&](frmSettings& s) {
        s.Check7[1].setValue(1);
        // The reply is set inside the handler, just before Ok, so the error box is answered while
        // the settings window is still shown.
        run.p.reply(frmMessageBox::Ok, &seen);
        Press(s.Command1[frmSettings::Ok]);
        // A failed write leaves the window open, so Cancel is still pressed here to end the modal
        // call.
        EXPECT_TRUE(s.visible()) << "the user may try again or cancel";
        Press(s.Command1[frmSettings::Cancel]);
    });
    run.p.main().mnuSettings.click();
    EXPECT_EQ(seen.title, "Settings not saved");
    EXPECT_TRUE(seen.text.contains("set.sdf")) << seen.text.toStdString();
    // Cancel after the failed Ok undoes the tick made before it.
    EXPECT_FALSE(run.s().startupLoadLastFiles()) << "Cancel put it back";
}

// A damaged file is told at the start, keeps the values no line gives, and the next Ok
// writes the settings in use in its place: the next start tells nothing.
TEST(SettingsWindow, OkRepairsADamagedFileToldOnceAtTheStart) {
    // A complete 22-line file; the first 19 of its lines are what the repaired file must hold
    // afterwards.
    const QStringList whole{" 1", " 0", " 0", " 0", " 1", " 1", " 0", " 1", " 0", " 0",  " 1",
                            "-1", " 1", " 1", " 0", " 0", " 0", " 0", " 0", "",   " 0 ", " 0 "};
    // Each case pairs damaged file contents with a phrase the start-up message must contain: every
    // line "-1", every line a large number, only the first 3 lines, or each exact " 1" line
    // replaced by "abc".
    const std::pair<QStringList, const char*> cases[] = {
        {QStringList(22, "-1"), "line 1 holds \"-1\""},
        {QStringList(22, "1000000000"), "line 1 holds \"1000000000\""},
        {whole.mid(0, 3), "it has 3 lines of 22"},
        {QStringList(whole).replaceInStrings(QRegularExpression("^ 1$"), "abc"), "holds \"abc\""}};
    // Each case gets its own folder, so a file repaired by one case cannot reach the next.
    for (const auto& [lines, told] : cases) {
        ProgramFolder folder;
        folder.write("System/Settings/set.sdf", crlf(lines));
        {
            ProgramOn p(folder.path());
            Message seen;
            // The reply is set before load because the damage message appears while the main
            // window loads.
            p.reply(frmMessageBox::Ok, &seen);
            p.main().load();
            EXPECT_TRUE(seen.text.contains(told)) << seen.text.toStdString();
            // A value no valid line gives keeps its default, so the updates check stays on.
            EXPECT_TRUE(p->settings().startupCheckUpdates()) << told << ": its value stays";
            p.answer<frmSettings>([&](frmSettings& s) { Press(s.Command1[frmSettings::Ok]); });
            p.reply(frmMessageBox::Ok, &seen);
            p.main().mnuSettings.click();
            // A second reply catches the message after Ok, which names the damaged file as kept
            // aside under set.sdf.damaged.
            EXPECT_TRUE(seen.text.contains("set.sdf.damaged")) << "kept aside";
        }
        // Only the first 19 lines are compared; the empty line and the last two values are left
        // out of the check.
        EXPECT_EQ(folder.lines("System/Settings/set.sdf").mid(0, 19), whole.mid(0, 19)) << told;
        ProgramOn again(folder.path());
        // No reply is set for this start, so any message box here would fail the test; the
        // repaired file must load silently.
        again.main().load(); // no message: a window would fail the test
    }
}

TEST(SettingsWindow, TickingAStartupOptionClearsTheOptionsItExcludes) {
    // before and after hold one digit per Check7 box 0 .. 5, the form Ticks returns.
    struct Case {
        const char* what;
        const char* before; // Check7 0 .. 5
        int ticked;
        const char* after;
    };
    const Case cases[] = {
        {"news clears updates, list, tips and wizard", "111011", 3, "010100"},
        {"then tips clears news and wizard", "010100", 4, "010010"},
        {"the list leaves tips alone", "000010", 2, "001010"},
        {"updates clears the list and news", "101100", 0, "100000"},
        {"the list clears updates and news", "100100", 2, "001000"},
        {"the wizard clears tips and news", "000110", 5, "000001"},
        {"load last files excludes nothing", "111111", 1, "111111"},
    };
    for (const Case& c : cases) {
        Loaded run;
        frmSettings& s = run.s();
        // While RestoringSettings is set the exclusions do not run, so a start state such as
        // "111011" can hold combinations a tick would clear.
        s.RestoringSettings = true; // set the state the case starts from
        for (int i = 0; i <= 5; ++i)
            s.Check7[i].setValue(c.before[i] - '0');
        s.RestoringSettings = false;
        // Clearing the box first makes the tick a real change even when the box already holds 1,
        // as in the last case "111111".
        s.Check7[c.ticked].setValue(0);
        s.Check7[c.ticked].setValue(1);
        // First case traced: from "111011", ticking box 3 clears boxes 0, 2, 4 and 5 and leaves
        // box 1, giving "010100".
        EXPECT_EQ(Ticks(s, {0, 1, 2, 3, 4, 5}), QString::fromLatin1(c.after)) << c.what;
    }
    // On a fresh program every start-up box is cleared in turn; clearing a box never ticks another
    // one.
    Loaded run;
    for (int i = 0; i <= 5; ++i)
        run.s().Check7[i].setValue(0);
    EXPECT_EQ(Ticks(run.s(), {0, 1, 2, 3, 4, 5}), "000000") << "unticking ticks nothing";
}

TEST(SettingsWindow, ThePagesShowOneAtATimeAndReportTheirCodes) {
    Loaded run;
    frmSettings& s = run.s();
    struct Case {
        const char* key;
        platform::Frame* page;
        int code;
    };
    // "system" and "general" both show the General frame and report the same code, 28.
    const Case cases[] = {{"startup", &s.Startup, 26}, {"system", &s.General, 28},
                          {"general", &s.General, 28}, {"script", &s.Script, 27},
                          {"audio", &s.Audio, 24},     {"defaults", &s.Defaults, 23},
                          {"lng", &s.Language, 25}};
    for (const Case& c : cases) {
        // MacroAction is reset before each click, so the code read afterwards comes from that
        // click alone.
        run.p->macro.MacroAction = {};
        s.TV2.clickNode(c.key);
        EXPECT_EQ(run.p->macro.MacroAction.code, c.code) << c.key;
        // Exactly one of the six frames is visible for each key: the case's page and no other.
        for (platform::Frame* page :
             {&s.Startup, &s.General, &s.Script, &s.Audio, &s.Defaults, &s.Language})
            EXPECT_EQ(page->visible(), page == c.page)
                << c.key << " " << page->name().toStdString();
    }
    run.p->macro.MacroAction = {};
    // "Startup" with a capital S matches no key: nothing is reported and the last page shown,
    // Language, stays.
    s.ShowTab("Startup");
    EXPECT_EQ(run.p->macro.MacroAction.code, 0) << "keys are exact";
    EXPECT_TRUE(s.Language.visible());
    // The tree has four top-level nodes, and "system" holds three children.
    EXPECT_EQ(s.TV2.childKeys(""), QStringList({"startup", "system", "defaults", "lng"}));
    EXPECT_EQ(s.TV2.childKeys("system"), QStringList({"general", "script", "audio"}));
}

TEST(SettingsWindow, TheScriptIsPickedTypedOrTurnedOff) {
    Loaded run;
    frmSettings& s = run.s();
    s.TV2.clickNode("script");
    // The script box stays hidden until Check6[0] is ticked.
    EXPECT_FALSE(s.cmbScript.visible());
    s.Check6[0].setValue(1);
    EXPECT_TRUE(s.cmbScript.visible());

    // A typed caption is applied with Enter and selects its item.
    s.cmbScript.setText("");
    // Until Enter is pressed the typed caption selects nothing: the list index is still -1 and the
    // charset still 0.
    QTest::keyClicks(s.cmbScript.widget(), "Greek (161)");
    EXPECT_EQ(s.cmbScript.listIndex(), -1) << "typed, not applied yet";
    EXPECT_EQ(s.scriptCharset(), 0);
    QTest::keyClick(s.cmbScript.widget(), Qt::Key_Return);
    // Enter finds the typed caption at list index 4 and takes its charset 161; the list keeps its
    // 11 items.
    EXPECT_EQ(s.cmbScript.listIndex(), 4);
    EXPECT_EQ(s.scriptCharset(), 161) << "every set with a code page is taken";
    EXPECT_EQ(s.cmbScript.listCount(), 11) << "Enter adds no item";

    // A number outside 0 .. 255 is the Western set; the box keeps the text.
    s.cmbScript.setText("");
    // "300" lies outside 0 .. 255, so Enter sets charset 0 and Label64 shows "Western (0)" while
    // the box keeps the typed text.
    QTest::keyClicks(s.cmbScript.widget(), "300");
    QTest::keyClick(s.cmbScript.widget(), Qt::Key_Return);
    EXPECT_EQ(s.scriptCharset(), 0);
    EXPECT_EQ(s.cmbScript.text(), "300");
    EXPECT_EQ(s.Label64.caption(), "Western (0)");

    // The picker applies what it picks.
    Press(s.Label65);
    // Label65 opens the picker cmbScript1; choosing index 7 hides it, selects index 7 in cmbScript
    // and sets charset 204.
    EXPECT_TRUE(s.cmbScript1.visible());
    s.cmbScript1.setListIndex(7); // Cyrillic (204)
    EXPECT_FALSE(s.cmbScript1.visible());
    EXPECT_EQ(s.cmbScript.listIndex(), 7);
    EXPECT_EQ(s.scriptCharset(), 204);

    // Turning the script off goes back to Western and hides the box.
    s.Check6[0].setValue(0);
    // Unticking the script selects index 0, sets charset 0 and hides the box.
    EXPECT_EQ(s.cmbScript.listIndex(), 0);
    EXPECT_EQ(s.scriptCharset(), 0);
    EXPECT_FALSE(s.cmbScript.visible());
}

// A file of 8-bit text is first read as Western; choosing its script reads
// its letters anew in the script's code page, as one history step, and a
// save writes those letters. A UTF-8 file is left as it is. An unedited file
// read anew is still its file: the document is not changed.
TEST(SettingsWindow, TheChosenScriptReadsEightBitTextInItsCodePage) {
    const struct {
        const char* what;
        QByteArray bytes;   // the text line as stored in the file
        const char* script; // typed into the script box
        QString shown;      // the text line after the script is applied
        bool step;          // a history step was taken
    } cases[] = {
        {"Cyrillic", "\xCF\xF0\xE8\xE2\xE5\xF2", "Cyrillic (204)", "Привет", true},
        {"Central European", "\xAF\xF3\xB3w", "Central European (238)", "Żółw", true},
        {"Greek", "\xC3\xE5\xE9\xDC", "Greek (161)", "Γειά", true},
        {"Hebrew", "\xF9\xEC\xE5\xED", "Hebrew (177)", "שלום", true},
        {"Thai", "\xCA\xC7\xD1\xCA\xB4\xD5", "222", "สวัสดี", true},
        {"Japanese", "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD", "128", "こんにちは", true},
        {"UTF-8 stays", "Caf\xC3\xA9", "Cyrillic (204)", "Café", false},
        {"ASCII needs no step", "Hello", "Cyrillic (204)", "Hello", false},
    };
    // Each case runs on a fresh TestProgram with its file loaded and row 1 selected, so no history
    // or script carries over from the previous case.
    for (const auto& c : cases) {
        TestProgram t;
        frmMain& m = t.main();
        m.load();
        // The file holds one SubRip cue with CRLF line ends, and the case's bytes form its only
        // text line.
        const QString path = t.loadDataFile("script.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\n" +
                                                              c.bytes + "\r\n\r\n");
        m.editor.grdSubEdit.setRow(1);
        // The snapshot count is taken before the script is chosen, so the check below counts only
        // the step the script change adds.
        const std::size_t before = t->history.snapshots().size();
        frmSettings& s = t->settings();
        s.TV2.clickNode("script");
        s.Check6[0].setValue(1);
        s.cmbScript.setText("");
        QTest::keyClicks(s.cmbScript.widget(), c.script);
        QTest::keyClick(s.cmbScript.widget(), Qt::Key_Return);
        // The cue's text is read from column 3 of row 1 of the editor grid.
        EXPECT_EQ(m.editor.grdSubEdit.textMatrix(1, 3).trimmed(), c.shown) << c.what;
        // Cases with step true add one snapshot; the UTF-8 and ASCII cases add none.
        EXPECT_EQ(t->history.snapshots().size(), before + (c.step ? 1 : 0)) << c.what;
        // In every case FileChanged stays false even though the text was read anew.
        EXPECT_FALSE(t->doc.FileChanged) << c.what << ": still its file, Exit asks nothing";
        if (c.step) {
            EXPECT_EQ(m.scriptPlayer.Label23[0].caption(), c.shown) << c.what << ": the editor";
        }
        const QString saved = t.dataFilesPath("saved.srt");
        ASSERT_TRUE(saveDocument(t.program(), saved, 9)) << c.what; // SubRip
        // The saved bytes must contain the shown text as UTF-8, so the save writes the letters
        // read in the script's code page rather than the original bytes.
        EXPECT_TRUE(readBytes(saved).contains(c.shown.toUtf8()))
            << c.what << ": " << readBytes(saved).toStdString();
    }
}

// A file loaded while a script is chosen is read in that script at once;
// while the script is off, the system's code page stays in force.
TEST(SettingsWindow, AFileLoadedLaterIsReadInTheChosenScript) {
    TestProgram t;
    t.main().load();
    // The variable is set only around the first load, so that load takes its code page from it; it
    // is removed at once so later loads do not see it.
    qputenv("MIREL_CODEPAGE", "windows-1251");
    t.loadDataFile("sys.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xCF\xF0\xE8\r\n\r\n");
    qunsetenv("MIREL_CODEPAGE");
    EXPECT_EQ(t.main().editor.grdSubEdit.textMatrix(1, 3).trimmed(), "При");
    frmSettings& s = t->settings();
    s.Check6[0].setValue(1);
    // Selecting index 7 applies the script directly, without typing and Enter.
    s.cmbScript.setListIndex(7); // Cyrillic (204)
    // The later file holds the same bytes and is read in the chosen script as it loads.
    t.loadDataFile("later.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xCF\xF0\xE8\r\n\r\n");
    EXPECT_EQ(t.main().editor.grdSubEdit.textMatrix(1, 3).trimmed(), "При");
    // Loading a file clears the history, so the earlier script change leaves no snapshot.
    EXPECT_TRUE(t->history.snapshots().empty()) << "a load starts the history afresh";
    s.Check6[0].setValue(0); // back to Western
    // Back to Western, each byte is read as the character with the same value, so the three bytes
    // become the three characters written here.
    EXPECT_EQ(t.main().editor.grdSubEdit.textMatrix(1, 3).trimmed(), "\u00CF\u00F0\u00E8");
}

TEST(SettingsWindow, TipsAndNewsWindowsStoreTheirTicksAtOnce) {
    ProgramFolder folder;
    {
        ProgramOn first(folder.path());
        first.main().load();
        // StoreStartupTick writes the file at once: after ticking box 3, the first six lines show
        // only that box ticked.
        ASSERT_TRUE(first->settings().StoreStartupTick(3, 1)); // the news window
        EXPECT_EQ(folder.lines("System/Settings/set.sdf").mid(0, 6),
                  QStringList({" 0", " 0", " 0", " 1", " 0", " 0"}));
        ASSERT_TRUE(first->settings().StoreStartupTick(4, 1)); // the tips window
        // Only start-up boxes 0 .. 5 can be stored this way; index 7 is refused with false.
        EXPECT_FALSE(first->settings().StoreStartupTick(7, 1)) << "start-up ticks only";
    }
    ProgramOn second(folder.path());
    second.main().load();
    // The second start reads "000010": ticking box 4 cleared box 3, as the exclusion rule "tips
    // clears news and wizard" says.
    EXPECT_EQ(Ticks(second->settings(), {0, 1, 2, 3, 4, 5}), "000010");
}

TEST(SettingsCommands, SetTheBoxesAndOpenThePagesUnderTheirMacroNames) {
    Loaded run;
    frmSettings& s = run.s();
    CommandRegistry& c = run.p->commands;
    struct Case {
        const char* name;
        int code;
        platform::CheckBox* box;
        int value;
    };
    // For each command, the name must be registered with the expected action code, run
    // successfully, set its box to the given value and report that code.
    const Case boxes[] = {
        {"Settings.Set.Startup.LS.Off", 1202, &s.Check7[0], 0},
        {"Settings.Set.Startup.LLF.On", 1203, &s.Check7[1], 1},
        {"Settings.Set.Startup.UFTPL.On", 1205, &s.Check7[2], 1},
        {"Settings.Set.Startup.ST.Off", 1210, &s.Check7[4], 0},
        {"Settings.Set.System.CE.Off", 1212, &s.Check7[7], 0},
        {"Settings.Set.System.ASS.On", 1213, &s.Check7[8], 1},
        {"Settings.Set.System.SP.On", 1215, &s.Check7[9], 1},
        {"Settings.Set.System.LS.Off", 1218, &s.Check7[10], 0},
        {"Settings.Set.Script.ES.On", 1219, &s.Check6[0], 1},
        {"Settings.Set.Script.AS.On", 1221, &s.Check6[1], 1},
        {"Settings.Set.Sounds.FD.Off", 1224, &s.Check5[0], 0},
        {"Settings.Set.Default.CA.On", 1226, &s.Check3, 1},
        {"Settings.Set.Default.ASF.On", 1228, &s.Check4, 1},
    };
    for (const Case& b : boxes) {
        ASSERT_NE(c.find(b.name), nullptr) << b.name;
        EXPECT_EQ(c.find(b.name)->actionCode, b.code) << b.name;
        EXPECT_TRUE(c.run(b.name));
        EXPECT_EQ(b.box->value(), b.value) << b.name;
        EXPECT_EQ(run.p->macro.MacroAction.code, b.code) << b.name;
    }
    // The command goes through the same exclusions as a tick by hand: of boxes 0, 2, 3, 4 and 5
    // only box 3 is left ticked.
    EXPECT_TRUE(c.run("Settings.Set.Startup.CFN.On"));
    EXPECT_EQ(Ticks(s, {0, 2, 3, 4, 5}), "00100") << "as a tick by hand: news clears the others";
    // The frame-rate command takes its value from the data string.
    EXPECT_TRUE(c.run("Settings.Set.Default.FR", "2"));
    EXPECT_EQ(s.defaultFrameRate(), 2);
    // "9" is ignored and the rate stays 2.
    EXPECT_TRUE(c.run("Settings.Set.Default.FR", "9"));
    EXPECT_EQ(s.defaultFrameRate(), 2) << "no sixth rate";
    // The commands change the window in memory only; no set.sdf is written.
    EXPECT_FALSE(run.folder.exists("System/Settings/set.sdf")) << "in memory only";

    // The View commands show a page and report that page's code, the same code as clicking its
    // tree node.
    EXPECT_TRUE(c.run("View.Settings.Language"));
    EXPECT_TRUE(s.Language.visible());
    EXPECT_EQ(run.p->macro.MacroAction.code, 25);
    EXPECT_TRUE(c.run("View.Settings.System.General"));
    EXPECT_TRUE(s.General.visible());
    EXPECT_EQ(c.find("View.Settings.System.General")->actionCode, 28);
    EXPECT_EQ(c.find("View.Settings.Default")->actionCode, 23);

    // Opened by a macro: modal unless the data is 0; its Cancel command.
    run.p.answer<frmSettings>([&](frmSettings& shown) {
        // Opened by a macro with empty data, the window is modal, and the Settings.Cancel command
        // closes it from inside the handler.
        EXPECT_TRUE(shown.isShownModal());
        EXPECT_TRUE(c.run("Settings.Cancel"));
        EXPECT_FALSE(shown.visible());
    });
    // The modal call returns only after the handler has cancelled, and it reports 1231.
    EXPECT_TRUE(c.run("View.Settings", ""));
    EXPECT_EQ(run.p->macro.MacroAction.code, 1231);
    EXPECT_EQ(s.defaultFrameRate(), 2) << "Cancel keeps what was there when it opened";
    // With data "0" the window opens modeless, so run returns while it is still visible and the
    // test goes on to use it.
    EXPECT_TRUE(c.run("View.Settings", "0"));
    EXPECT_TRUE(s.visible());
    EXPECT_FALSE(s.isShownModal());
    // Unticking and then pressing Cancel restores the tick that LLF.On set earlier.
    s.Check7[1].setValue(0);
    Press(s.Command1[frmSettings::Cancel]);
    EXPECT_TRUE(s.startupLoadLastFiles());
}

TEST(SettingsWindow, Screenshot) {
    Loaded run;
    frmSettings& s = run.s();
    // Two shots are taken: the start-up page, then the defaults page with the frame-rate picker
    // opened by Label37; the window is hidden again at the end.
    s.ShowTab("startup");
    s.show();
    window_look::SaveShot(s.window(), "settings_window.png");
    s.ShowTab("defaults");
    Press(s.Label37);
    window_look::SaveShot(s.window(), "settings_window_defaults.png");
    s.hide();
}

} // namespace
