// The Clipboard tab: copies of the selected item to the tool on the tab shown,
// Accept, Delete and Clear, the Length of a movie, the Basic tab's Clip and
// the clipboard's macro commands.

#include "calculator/Tablets.h"
#include "document/Formats.h"
#include "fileio/frmFile.h"
#include "platform/Keys.h"
#include "platform/StatusBar.h"
#include "player_fixture.h"
#include "shell/frmSettings.h"
#include "support/ChooserAnswers.h"
#include "support/FileBytes.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWidget>

namespace {

// copy(n) runs the click handler of button n of the command4 array, the same index the tab's
// constants Accept, Delete, CopyB and Clear name.
struct Clipboard : PlayerFixture {
    void add(const QString& item) { clipboard().AddClipboardItem(item); }
    void copy(int button) { clipboard().command4[button].onClick(); }
    frmMain& main() { return t.main(); }
    void showEditorTool(int tool) {
        main().tabMain.setTab(frmMain::TabEditor);
        main().editor.SSTab3.setTab(tool);
    }
    platform::Grid& spans() { return main().partition.grid; }
    // The partition grid's columns 0 to 2 hold the part number, the file name and the length.
    QStringList spanRow(int row) {
        return {spans().textMatrix(row, 0), spans().textMatrix(row, 1), spans().textMatrix(row, 2)};
    }
};

// A movie's item copied to the Partition tab: its file name and its length
// (with "." before the milliseconds) as a new part.
TEST_F(Clipboard, ThePartitionTabTakesTheItemAsANewPart) {
    main().tabMain.setTab(frmMain::TabPartition);
    // An item is a label or path, then ">", then a time with a comma before the milliseconds; the
    // copy keeps only the name after the last slash.
    add("/films/cd1.avi>01:00:00,000");
    copy(0);
    EXPECT_EQ(reported(), 1003);
    // Three rows: the header, the new part and the spare row.
    ASSERT_EQ(spans().rows(), 3);
    EXPECT_EQ(spanRow(1), QStringList({"1", "cd1.avi", "01:00:00.000"}));
    // A backslash path still yields "cd2.avi", so both separators split the name.
    add("C:\\Films\\cd2.avi>00:50:00,500");
    add("True.Time.End:4>00:01:02,345");
    // The item just added is the selected one, so this copies True.Time.End:4 into row 2.
    // Selecting index 1 (cd2) then sends that item to row 3.
    copy(0);
    clipboard().List1.setListIndex(1);
    copy(1);
    EXPECT_EQ(spanRow(2), QStringList({"2", "True.Time.End:4", "00:01:02.345"}));
    EXPECT_EQ(spanRow(3), QStringList({"3", "cd2.avi", "00:50:00.500"}));
    EXPECT_EQ(spans().rows(), 5) << "the spare row stays last";
}

TEST_F(Clipboard, TheEditorsTimingToolTakesTheTimeByItsButtons) {
    struct Case {
        int tab, tool, button, code;
        const char* first;
        const char* last;
    };
    // Tool 1 fills the first field with button 0 and the last with button 1. Tools 0 and 2 report
    // their own codes but leave both fields at "-".
    const Case cases[] = {
        {frmMain::TabEditor, 1, 0, 1005, "01:00:00,000", "-"},
        {frmMain::TabEditor, 1, 1, 1006, "-", "01:00:00,000"},
        {frmMain::TabPlayer, 1, 1, 1006, "-", "01:00:00,000"},
        {frmMain::TabEditor, 0, 1, 1004, "-", "-"}, // Shift: its duration
        {frmMain::TabEditor, 2, 0, 1007, "-", "-"}, // Time: its start
        {frmMain::TabEditor, 2, 1, 1008, "-", "-"}, // Time: its end
    };
    EditorTab& editor = main().editor;
    add("/films/cd1.avi>01:00:00,000");
    for (const Case& c : cases) {
        // Both fields are reset on each pass, so a value can only come from this case's copy.
        editor.rtfStretchFirst.setText("-");
        editor.rtfStretchLast.setText("-");
        // The tool is chosen before the main tab, so the Player case still has tool 1 selected
        // behind it and fills the editor's field.
        showEditorTool(c.tool);
        main().tabMain.setTab(c.tab);
        // Clears the last reported code so reported() shows only what this copy reported.
        forgetAction();
        copy(c.button);
        EXPECT_EQ(reported(), c.code) << c.tool << "/" << c.button;
        EXPECT_EQ(editor.rtfStretchFirst.text(), c.first) << c.tool << "/" << c.button;
        EXPECT_EQ(editor.rtfStretchLast.text(), c.last) << c.tool << "/" << c.button;
    }
}

TEST_F(Clipboard, TheAdvancedCalculatorTakesTheTimeIntoItsSelectedCell) {
    CalculatorTab& calculator = main().calculator;
    main().tabMain.setTab(frmMain::TabCalculator);
    calculator.tabCalculator.setTab(0);
    calculator.Calc.setCurrentCell(2, 3);
    add("True.Time.Start:1>00:01:02,345");
    forgetAction();
    copy(0);
    // The comma before the milliseconds becomes a dot in the spreadsheet.
    EXPECT_EQ(calculator.Calc.textMatrix(2, 3), "00:01:02.345");
    // Cell (2, 3) is stored at TabletValue[1][2], with "tc_" before the time.
    EXPECT_EQ(t->tablets.TabletValue[1][2], "tc_00:01:02.345");
    EXPECT_EQ(reported(), -1) << "the spreadsheet copy reports nothing";

    // On page 1 the two buttons report different codes, 1002 and 1001.
    calculator.tabCalculator.setTab(1);
    copy(1);
    EXPECT_EQ(reported(), 1002) << "Copy.To.B on the classic page";
    copy(0);
    EXPECT_EQ(reported(), 1001);
}

TEST_F(Clipboard, OtherTabsAndNoSelectionCopyNothing) {
    add("/films/cd1.avi>01:00:00,000");
    // The Diagnose tab takes no item, so nothing is reported.
    main().tabMain.setTab(frmMain::TabDiagnose);
    forgetAction();
    copy(0);
    EXPECT_EQ(reported(), -1);

    main().tabMain.setTab(frmMain::TabPartition);
    clipboard().List1.setListIndex(-1);
    forgetAction(); // the tab change reported its own code
    copy(0);
    EXPECT_EQ(reported(), -1);
    // Two rows: only the header and the spare row.
    EXPECT_EQ(spans().rows(), 2) << "no part without a selected item";
}

TEST_F(Clipboard, MalformedItemsCopyAsFarAsTheySplit) {
    main().tabMain.setTab(frmMain::TabPartition);
    add("no value at all");
    add("Label>12:34");
    // The selected item is "Label>12:34", so it goes to row 1. Then index 0, "no value at all",
    // goes to row 2. A missing ">" leaves the whole text as the name, and the time's missing
    // fields stay empty between the separators.
    copy(0);
    clipboard().List1.setListIndex(0);
    copy(0);
    EXPECT_EQ(spanRow(1), QStringList({"1", "Label", "12::."}));
    EXPECT_EQ(spanRow(2), QStringList({"2", "no value at all", "::."}));
}

TEST_F(Clipboard, AcceptWritesTheFieldBackAndEnterDoesTheSame) {
    add("first>00:00:01,000");
    add("second>00:00:02,000");
    clipboard().List1.setListIndex(0);
    // Selecting an item copies its text into the edit field.
    EXPECT_EQ(clipboard().rtfClipBoard.text(), "first>00:00:01,000");
    clipboard().rtfClipBoard.setText("first>00:00:09,000");
    forgetAction();
    copy(ClipboardTab::Accept);
    // Accept replaces the selected item in place; the order of the list is unchanged.
    EXPECT_EQ(items(), QStringList({"first>00:00:09,000", "second>00:00:02,000"}));
    EXPECT_EQ(reported(), -1) << "Accept reports nothing";

    clipboard().List1.setListIndex(1);
    clipboard().rtfClipBoard.setText("edited");
    int key = platform::KeyReturn;
    clipboard().rtfClipBoard.onKeyPress(key);
    EXPECT_EQ(items().last(), "edited");
}

TEST_F(Clipboard, AcceptAndDeleteWithoutASelectionAsk) {
    add("only>00:00:01,000");
    clipboard().List1.setListIndex(-1);
    Message seen;
    // The reply is queued before the click, because the message window is modal and its answer
    // must already be waiting.
    t.reply(AnswerOk, &seen);
    copy(ClipboardTab::Accept);
    EXPECT_EQ(seen.text, "Please select an item from the Clipboard 1st.");
    EXPECT_EQ(seen.title, "Error");
    Message again;
    t.reply(AnswerOk, &again);
    copy(ClipboardTab::Delete);
    EXPECT_EQ(again.text, seen.text);
    // Neither refused command changed the list.
    EXPECT_EQ(items(), QStringList{"only>00:00:01,000"});
}

TEST_F(Clipboard, DeletingTheLastItemEmptiesTheFieldAndDisablesTheButtons) {
    add("only>00:00:01,000");
    // Button 0 is disabled first to show that Delete leaves its state alone.
    clipboard().command4[0].setEnabled(false);
    std::vector<QImage> enabledLook;
    // Images of the buttons from CopyB to Clear while enabled; CopyB's image is first, read back
    // as enabledLook[i - 1].
    for (int i = ClipboardTab::CopyB; i <= ClipboardTab::Clear; ++i)
        enabledLook.push_back(clipboard().command4[i].widget()->grab().toImage());
    copy(ClipboardTab::Delete);
    EXPECT_EQ(reported(), 1009);
    EXPECT_EQ(items(), QStringList{});
    EXPECT_EQ(clipboard().rtfClipBoard.text(), "");
    for (int i = ClipboardTab::CopyB; i <= ClipboardTab::Clear; ++i) {
        EXPECT_FALSE(clipboard().command4[i].enabled()) << i;
        // Pixels are compared, so a button that reports itself disabled but still paints as
        // enabled fails.
        EXPECT_NE(clipboard().command4[i].widget()->grab().toImage(), enabledLook[i - 1])
            << i << " looks disabled";
    }
    EXPECT_FALSE(clipboard().command4[0].enabled()) << "button 0 is left as it was";

    clipboard().command4[0].setEnabled(true);
    copy(ClipboardTab::Clear);
    EXPECT_EQ(reported(), 1010) << "Clear on an empty list still reports";
    EXPECT_TRUE(clipboard().command4[0].enabled());
    // Clear disables itself again, but not the re-enabled button 0.
    EXPECT_FALSE(clipboard().command4[ClipboardTab::Clear].enabled());
}

TEST_F(Clipboard, LengthAddsAMoviesPathAndLength) {
    const QString movie = t.dataFilesPath("cd1.avi");
    ASSERT_TRUE(writeVideo(movie, 2.0, 10, 64, 48));
    // The chooser answer checks that it opened for a movie, with the file name field and Check1
    // locked.
    pickInChooser(t, movie, -1, [](frmFile& f) {
        EXPECT_EQ(f.List3.listIndex(), 18);
        EXPECT_FALSE(f.txtFilename.enabled());
        EXPECT_FALSE(f.Check1.enabled());
        EXPECT_EQ(f.lblInfo.caption(), "Load movie file (reading file length)");
    });
    clipboard().command9.onClick();
    EXPECT_EQ(reported(), 1011);
    EXPECT_TRUE(answered());
    // The 2.0-second video written above gives the length 00:00:02,000 after the ">".
    EXPECT_EQ(items(), QStringList{movie + ">00:00:02,000"});
    // Choosing the file also opens it in the player.
    EXPECT_EQ(media().fileName(), movie);
    EXPECT_TRUE(clipboard().command4[ClipboardTab::Delete].enabled());

    // The second choice is cancelled; it still reports 1011 but adds no item.
    t.answer<frmFile>([](frmFile& f) { f.cmdActionClick(frmFile::Cancel); });
    forgetAction();
    clipboard().command9.onClick();
    EXPECT_EQ(reported(), 1011);
    EXPECT_EQ(items().size(), 1) << "a cancelled choice adds nothing";
}

// The list paints the start of a long item: a setting file holding one opens
// and the list answers clicks at once; the field, Accept and every reader of
// the list take the item whole.
TEST_F(Clipboard, ALongItemAnswersAtOnceAndStaysWhole) {
    // An item of over two million characters, with "end" as its last text.
    const QString huge = "Editor.Text:1>" + QString(2'000'000, u'x') + "end";
    // A setting file with a {clipboard} section holding the long item and a short one, in CRLF
    // lines.
    const QString settings = t.writeDataFile(
        "long.scd", "Mirel\r\n{clipboard}\r\n" + huge.toLatin1() + "\r\nshort>00:00:01,000\r\n");
    // Shown so the clicks and the painting below go through the real widgets.
    main().show();
    main().tabClipboard.setTab(frmMain::TabClipboard);
    QElapsedTimer opening;
    opening.start();
    openThroughMenu(t, settings);
    QApplication::processEvents();
    EXPECT_LT(opening.elapsed(), 500) << "the setting file opens at once";
    auto* list = qobject_cast<QListWidget*>(clipboard().List1.widget());
    ASSERT_NE(list, nullptr);
    // Rows 0, 1, 0, so returning to the long item is timed as well; repaint forces the painting to
    // happen inside the timed span.
    for (int row : {0, 1, 0}) {
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        list->repaint();
        EXPECT_LT(clock.elapsed(), 300) << row;
        EXPECT_EQ(clipboard().List1.listIndex(), row);
    }
    // The field holds the whole item, not just the painted start.
    EXPECT_EQ(clipboard().rtfClipBoard.text(), huge);
    copy(ClipboardTab::Accept);
    EXPECT_EQ(items(), QStringList({huge, "short>00:00:01,000"}));
    main().hide();
}

// A paste from the system clipboard holding NUL, escape and other control
// characters keeps the text and the tab, in each kind of field, and the
// status bar says what was left out; what a save writes reads back the same.
TEST_F(Clipboard, WhatIsPastedIsTextAndSoIsWhatIsSaved) {
    mustLoad(t.program(), t.writeDataFile("one.srt", SubRip(2)));
    // NUL, 0x01, ESC and 0x7f are the four control characters; the tab and the "[0m" after ESC are
    // kept.
    const QString raw = "Hel" + QString(QChar(0)) + "lo\x01\x1b[0m\tthere\x7f";
    auto* script = qobject_cast<QComboBox*>(t->settings().cmbScript.widget());
    ASSERT_NE(script, nullptr);
    const struct {
        const char* field;
        QWidget* widget;
        std::function<QString()> text;
    } fields[] = {
        {"Basic text", main().editor.basic.rtfSubEditBasic.widget(),
         [&] { return main().editor.basic.rtfSubEditBasic.text(); }},
        {"time field", player().txtDuration.widget(), [&] { return player().txtDuration.text(); }},
        {"script list", script->lineEdit(), [&] { return script->currentText(); }},
    };
    grid().setCurrentCell(1, 3);
    for (const auto& f : fields) {
        QGuiApplication::clipboard()->setText(raw);
        // The panel is cleared on each pass, so its text must come from this paste.
        main().StatusBar1.setPanelText(3, "");
        // Ctrl+A then Ctrl+V replaces the field's whole content.
        QTest::keyClick(f.widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.widget, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.text(), "Hello[0m\tthere") << f.field;
        EXPECT_EQ(main().StatusBar1.panelText(3),
                  "Control characters left out of the pasted text: 4.")
            << f.field;
    }
    QTest::keyClick(fields[0].widget, Qt::Key_Return);
    // Row 2 holds a bell and a NUL, the two characters the save reports.
    grid().setTextMatrix(2, 3, "bell\x07 and NUL" + QString(QChar(0)));
    const QString saved = t.dataFilesPath("saved.srt");
    ASSERT_TRUE(saveDocument(t.program(), saved, Format::SubRip));
    EXPECT_FALSE(readBytes(saved).contains('\0'));
    EXPECT_EQ(main().StatusBar1.panelText(3), "Control characters left out of " + saved + ": 2.");
    // Cleared so the reload sees a document with no unsaved changes.
    t->doc.FileChanged = false;
    mustLoad(t.program(), saved);
    // Both rows read back with a leading space before their text.
    EXPECT_EQ(grid().textMatrix(1, 3), " Hello[0m\tthere");
    EXPECT_EQ(grid().textMatrix(2, 3), " bell and NUL");
}

TEST_F(Clipboard, BasicClipTakesTheBasicText) {
    mustLoad(t.program(), t.writeDataFile("one.srt", SubRip(2, "Hello")));
    grid().setCurrentCell(2, 3);
    add("first>00:00:01,000");
    // Clip adds an item labelled with the current line's number, after the existing one, and
    // selects it at index 1.
    t.main().editor.basic.Command47.onClick();
    EXPECT_EQ(reported(), 503);
    EXPECT_EQ(items().last(), "Editor.Text:2>Hello 2");
    EXPECT_EQ(clipboard().List1.listIndex(), 1);
}

TEST_F(Clipboard, ItemSelectCountsFromOne) {
    add("a>00:00:01,000");
    add("b>00:00:02,000");
    // The number counts from one: "1" selects index 0, and the macro records "1" as its action
    // text.
    ASSERT_TRUE(t->commands.run("Clipboard.Item.Select", "1"));
    EXPECT_EQ(clipboard().List1.listIndex(), 0);
    EXPECT_EQ(clipboard().rtfClipBoard.text(), "a>00:00:01,000");
    EXPECT_EQ(reported(), 1012);
    EXPECT_EQ(t->macro.MacroAction.text, "1");
    // A value that is no number still runs the command, but it selects nothing.
    ASSERT_TRUE(t->commands.run("Clipboard.Item.Select", "x"));
    EXPECT_EQ(clipboard().List1.listIndex(), -1) << "no number selects nothing";

    main().tabMain.setTab(frmMain::TabPartition);
    clipboard().List1.setListIndex(1);
    // With index 1 selected, "b" becomes part 1, its time written with a dot.
    ASSERT_TRUE(t->commands.run("Clipboard.Copy.To.Partitionlist"));
    EXPECT_EQ(spanRow(1), QStringList({"1", "b", "00:00:02.000"}));
    ASSERT_TRUE(t->commands.run("Clipboard.Clear"));
    EXPECT_EQ(items(), QStringList{});
}

} // namespace
