// The macro store and the wizard list on disk, read at start and written at
// exit; plug-in macros from Data/Macro; export of the macro being edited.

#include "MacroTabFixture.h"
#include "document/frmMessageBox.h"
#include "fileio/frmFile.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <optional>

namespace {

// A restart: the program on `folder` quits through its menu, and a new one
// reads the folder again.
void Quit(ProgramOn& p) {
    // Checks that the macro store and the wizard marks and texts survive on disk, and how plug-in
    // files are read and exports written. A test starts ProgramOn on a ProgramFolder, loads the
    // main window and drives the editor and wizard through MacroTab; after Quit, another ProgramOn
    // on the same folder reads what was left. System/Macro.sdf holds 200-line slots with the name
    // first, 20,000 lines in all, followed by a <Wizard> line and 200 wizard lines that
    // System/wizard.sdf repeats. Plug-ins come from Data/Macro and exports go to
    // Data/Macro/Export. FileSizeLimit makes writes fail, and queued replies answer the boxes.
    p.main().mnuExit.click();
}

TEST(MacroStoreFiles, WhatTheEditorStoresComesBackAfterARestart) {
    ProgramFolder folder;
    {
        ProgramOn p(folder.path());
        p.main().load();
        MacroTab tab(p);
        // Command34 makes a new macro; Command53 then applies the value and the two-line comment
        // to the added Shift.Go line, as the stored line below shows.
        click(tab.ed().Command34);
        tab.add("Editor", "Shift.Go");
        tab.ed().rtfItemDescr.setText("00:00:01,000");
        tab.ed().Text3.setText("a second\r\nlater");
        click(tab.ed().Command53);
        // The name is set and Command36 saves it; Check5 marks the macro for the wizard, and
        // Label71 accepts its text.
        tab.ed().rtfMacroName.setText("Shift one");
        click(tab.ed().Command36);
        tab.ed().Check5.setValue(1);
        tab.wizard().List12.setListIndex(0);
        tab.wizard().Text2.setText("Shifts by\r\none second");
        click(tab.wizard().Label71);
        // Quit writes both files before the folder is read.
        Quit(p);
    }
    const QStringList store = folder.lines("System/Macro.sdf");
    // 20,000 slot lines, a <Wizard> line and 200 wizard lines; each CRLF inside a cell is written
    // as /n so that it stays on one line.
    ASSERT_EQ(store.size(), 20201) << "a line break in a cell would shift every later cell";
    EXPECT_EQ(store[20000], "<Wizard>");
    EXPECT_EQ(store[0], "Shift one");
    EXPECT_EQ(store[1], "Editor.Shift.Go:=00:00:01,000  //a second/nlater");
    const QStringList wizard = folder.lines("System/wizard.sdf");
    ASSERT_EQ(wizard.size(), 200);
    // Wizard lines pair a mark with a text for each slot, slot 0 taking indices 0 and 1.
    EXPECT_EQ(wizard[0], " 1 ");
    EXPECT_EQ(wizard[1], "Shifts by/none second");

    // A second program on the same folder reads everything back.
    ProgramOn p(folder.path());
    p.main().load();
    MacroTab tab(p);
    EXPECT_EQ(itemsOf(tab.pickers().Combo5), QStringList{"Shift one"});
    EXPECT_EQ(tab.pickers().Combo5.listIndex(), 0);
    EXPECT_EQ(itemsOf(tab.ed().List7), QStringList{store[1]});
    EXPECT_EQ(tab.ed().Check5.value(), 1);
    EXPECT_EQ(itemsOf(tab.wizard().List12), QStringList{"Shift one"});
    EXPECT_EQ(p->macroLibrary.WizardList, QStringList{"Shift one"});
    // Clearing and then setting the selection reloads Text2 from the stored text.
    tab.wizard().List12.setListIndex(-1);
    tab.wizard().List12.setListIndex(0);
    EXPECT_EQ(tab.wizard().Text2.text(), "Shifts by\r\none second") << "shown with its break";
    Quit(p);
}

TEST(MacroStoreFiles, ListPositionsKeepTheirSlotsAcrossEmptyNames) {
    ProgramFolder folder;
    // 200 lines per slot, name first: slot 0 has a line but no name, A is slot 1 at 200, and B is
    // slot 3 at 600.
    QStringList store(20000);
    store[1] = "Orphan.Line"; // slot 0: lines, no name
    store[200] = "A";
    store[201] = "View.Editor";
    store[600] = "B"; // slot 3
    store[601] = "View.Player";
    folder.write("System/Macro.sdf", crlf(store));
    ProgramOn p(folder.path());
    p.main().load();
    MacroTab tab(p);
    // Only named slots are listed, in slot order, so list position 1 is slot 3.
    EXPECT_EQ(itemsOf(tab.pickers().Combo5), QStringList({"A", "B"}));
    tab.pickMacro(1);
    EXPECT_EQ(itemsOf(tab.ed().List7), QStringList{"View.Player"});
    tab.add("View", "Diagnose");
    // A line added with B picked goes into slot 3.
    EXPECT_EQ(tab.storedLines(3), QStringList({"View.Player", "View.Diagnose"}));
    EXPECT_EQ(tab.storedLines(1), QStringList{"View.Editor"}) << "A is untouched";
    tab.ed().rtfMacroName.setText("B2");
    click(tab.ed().Command36);
    EXPECT_EQ(tab.store(3, 0), "B2");
    click(tab.ed().Command34);
    // New takes the empty slot 2 before slot 0, whose orphan line stays.
    EXPECT_EQ(tab.store(2, 0), "New Macro3") << "New takes a free slot";
    EXPECT_EQ(tab.store(0, 1), "Orphan.Line") << "a slot with lines is used last";
    Quit(p);
}

TEST(MacroStoreFiles, MissingFilesLeaveAnEmptyListWithoutAMessage) {
    ProgramFolder folder;
    QDir(folder.file("System")).remove("Macro.sdf");
    QDir(folder.file("System")).remove("wizard.sdf");
    ProgramOn p(folder.path());
    p.main().load();
    MacroTab tab(p);
    // Neither file is present, so nothing is listed, nothing is picked and Command36 is off.
    EXPECT_EQ(tab.pickers().Combo5.listCount(), 0);
    EXPECT_EQ(tab.pickers().Combo5.listIndex(), -1);
    EXPECT_FALSE(tab.ed().Command36.enabled());
    Quit(p);
}

// Writes plug-in files first, then start() builds the program and the tab; teardown quits a
// started program so that exit writes happen. A test may build p itself when load must be
// answered.
class PluginTest : public ::testing::Test {
protected:
    void plugin(const QString& file, const QStringList& lines) {
        // Plug-in files are CRLF text under Data/Macro.
        folder.write("Data/Macro/" + file, crlf(lines));
    }
    void start() {
        p = std::make_unique<ProgramOn>(folder.path());
        p->main().load();
        tab = std::make_unique<MacroTab>(*p);
    }
    ~PluginTest() override {
        if (p) Quit(*p);
    }
    ProgramFolder folder;
    std::unique_ptr<ProgramOn> p;
    std::unique_ptr<MacroTab> tab;
};

TEST_F(PluginTest, AValidFileBecomesAMacroWithoutItsCommentBlock) {
    QStringList store(20000);
    store[0] = "Existing";
    store[1] = "View.Editor";
    folder.write("System/Macro.sdf", crlf(store));
    // A file is version:=name, an optional comment block, then lines; the block is dropped.
    plugin("a.mcr", {"4.00:=Tidy", "<Comment>", "  by", "  date", "  time", "</Comment>",
                     "Diagnose.Go", "Menu.Save.SubFile"});
    // Not read: a 3.10 header, a name that matches a stored one except for case, and a file not
    // ending in .mcr.
    plugin("b.mcr", {"3.10:=Old", "View.Editor"});
    plugin("c.mcr", {"4.00:=existing", "View.Player"});
    plugin("d.txt", {"4.00:=Not a macro file", "View.Player"});
    start();
    EXPECT_EQ(itemsOf(tab->pickers().Combo5), QStringList({"Existing", "Tidy"}));
    // Tidy takes slot 1, the first free one.
    EXPECT_EQ(tab->store(1, 0), "Tidy");
    EXPECT_EQ(tab->storedLines(1), QStringList({"Diagnose.Go", "Menu.Save.SubFile"}));
    EXPECT_EQ((*p)->macroLibrary.WizardList, QStringList{"Tidy"}) << "offered by the wizard";
    EXPECT_EQ(tab->wizard().List12.listCount(), 0) << "not marked";
    EXPECT_EQ(tab->pickers().Combo5.listIndex(), 0);
    EXPECT_TRUE(tab->ed().Command36.enabled());
}

TEST_F(PluginTest, APluginTakesAFreeSlotNotTheSlotOfItsListPosition) {
    QStringList store(20000);
    store[200] = "Second slot";
    store[201] = "View.Editor";
    folder.write("System/Macro.sdf", crlf(store));
    // Slot 0 is free, while slot 1 holds a macro that is listed first.
    plugin("a.mcr", {"4.00:=Plugged", "View.Player"});
    start();
    EXPECT_EQ(itemsOf(tab->pickers().Combo5), QStringList({"Second slot", "Plugged"}));
    EXPECT_EQ(tab->storedLines(1), QStringList{"View.Editor"})
        << "the listed macro keeps its lines";
    // The plug-in lands in slot 0 even though it is listed second.
    EXPECT_EQ(tab->store(0, 0), "Plugged");
    EXPECT_EQ(tab->storedLines(0), QStringList{"View.Player"});
}

// Deleted or renamed, a plug-in does not come back from its file at the next start; the file is
// set aside, not lost. Rows: the plug-ins as read from their files; changed in an earlier run (the
// store holds them, their files were skipped); renamed while the store could not be written.
class PluginRows : public PluginTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PluginRows, ADeletedOrRenamedPluginStaysSoAfterARestart) {
    // Rows: read deletes and renames right after reading; stored edits both first and restarts;
    // unwritable makes the store write fail during the rename.
    const QString row = GetParam();
    plugin("a.mcr", {"4.00:=Gone", "View.Editor"});
    plugin("b.mcr", {"4.00:=Moved", "View.Player"});
    // This file is the user's own, so the set-aside name for a.mcr has to become .deleted.2.
    plugin("a.mcr.deleted", {"the user's own file"});
    start();
    ASSERT_EQ(itemsOf(tab->pickers().Combo5), QStringList({"Gone", "Moved"}));
    if (row == "stored") {
        // Adding a line to each puts both in the store, so after the restart their files are
        // skipped.
        for (int m : {0, 1}) {
            tab->pickMacro(m);
            tab->add("View", "Editor");
        }
        Quit(*p);
        start();
    }
    tab->pickMacro(0);
    // The queued Ok confirms the delete prompt of Command35, which removes Gone; Moved then sits
    // at list position 0 and is renamed Kept.
    p->answer<frmMessageBox>([](frmMessageBox& box) { box.cmdActionClick(frmMessageBox::Ok); });
    click(tab->ed().Command35);
    tab->pickMacro(0);
    tab->ed().rtfMacroName.setText("Kept");
    {
        std::optional<FileSizeLimit> full;
        // A 20-byte file limit fails the write; Ok answers the failure box, and the limit lifts
        // when full leaves scope.
        if (row == "unwritable") {
            full.emplace(20);
            p->reply(frmMessageBox::Ok);
        }
        click(tab->ed().Command36);
    }
    Quit(*p);
    start();
    EXPECT_EQ(itemsOf(tab->pickers().Combo5), QStringList{"Kept"});
    // itemData gives the slot behind list position 0; Kept keeps Moved's View.Player line.
    EXPECT_EQ(tab->storedLines(tab->pickers().Combo5.itemData(0)).value(0), "View.Player");
    EXPECT_EQ(folder.lines("Data/Macro/a.mcr.deleted"), QStringList{"the user's own file"});
    EXPECT_TRUE(folder.exists("Data/Macro/a.mcr.deleted.2") &&
                folder.exists("Data/Macro/b.mcr.deleted"));
}

INSTANTIATE_TEST_SUITE_P(Rows, PluginRows, ::testing::Values("read", "stored", "unwritable"));

TEST_F(PluginTest, TooManyLinesStopsReadingWithAMessage) {
    // The header plus 200 lines: with the name on a slot's first line, only 199 lines fit.
    QStringList tooLong = {"4.00:=Long"};
    for (int i = 0; i < 200; ++i)
        tooLong << "View.Editor";
    plugin("a.mcr", tooLong);
    plugin("b.mcr", {"4.00:=Later", "View.Player"});
    p = std::make_unique<ProgramOn>(folder.path());
    Message seen;
    // The reply is queued before load, because the plug-ins are read during load.
    p->reply(frmMessageBox::Ok, &seen);
    p->main().load();
    tab = std::make_unique<MacroTab>(*p);
    EXPECT_EQ(seen.title, "Plugin Error");
    EXPECT_TRUE(seen.text.contains("a.mcr")) << seen.text.toStdString();
    EXPECT_EQ(tab->pickers().Combo5.listCount(), 0) << "no later plug-in is read";
}

class ExportTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so folder exists before p starts on it, and tab
    // wraps p.
    ExportTest() : p(folder.path()), tab(p) { p.main().load(); }
    ~ExportTest() override { Quit(p); }

    // Exports with the chooser answered: the proposed name is kept in
    // *proposed, `typed` typed in its place, Ok pressed.
    void exportAs(const QString& typed, QString* proposed = nullptr, const QString& inFolder = {}) {
        // The handler runs when the chooser opens for the Label17 click below.
        p.answer<frmFile>([=](frmFile& f) {
            if (proposed) *proposed = f.txtFilename.text();
            if (!inFolder.isEmpty()) f.ShowFolder(inFolder);
            f.txtFilename.setText(typed);
            f.cmdActionClick(frmFile::Ok);
        });
        click(tab.ed().Label17);
    }
    ProgramFolder folder;
    ProgramOn p;
    MacroTab tab;
};

TEST_F(ExportTest, WritesHeaderCommentAndLinesUnderTheChosenName) {
    click(tab.ed().Command34);
    tab.ed().rtfMacroName.setText("my first.macro");
    click(tab.ed().Command36);
    tab.add("View", "Editor");
    tab.add("Diagnose", "Go");
    QString proposed;
    exportAs("x.txt", &proposed);
    // The proposed name drops spaces and dots and capitalizes each word: my first.macro becomes
    // MyFirstMacro.
    EXPECT_EQ(proposed, "MyFirstMacro");
    const QStringList lines = folder.lines("Data/Macro/Export/x.mcr");
    // 8 lines: the header, a five-line comment block and the two lines.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], "4.00:=my first.macro");
    EXPECT_EQ(lines[1], "<Comment>");
    EXPECT_TRUE(lines[2].startsWith("  This macro was created by: "));
    EXPECT_TRUE(lines[3].startsWith("  Date: "));
    EXPECT_TRUE(lines[4].startsWith("  Time: "));
    EXPECT_EQ(lines[5], "</Comment>");
    EXPECT_EQ(lines.mid(6), QStringList({"View.Editor", "Diagnose.Go"}));
    // The typed .txt becomes .mcr.
    EXPECT_FALSE(folder.exists("Data/Macro/Export/x.txt"));
}

// With a document loaded, the chooser's full-name line names the file the
// export writes, not the document.
TEST_F(ExportTest, TheFullNameLineNamesTheExportedFile) {
    // A one-entry SubRip document is loaded, giving the chooser a document name it could show.
    mustLoad(*p, folder.write("Data/Files/film.srt", SubRip(1)));
    click(tab.ed().Command34);
    QString line;
    p.answer<frmFile>([&line](frmFile& f) {
        line = f.lblFullName.caption();
        f.cmdActionClick(frmFile::Cancel);
    });
    click(tab.ed().Label17);
    // The default NewMacro1 comes from the name New Macro1.
    EXPECT_TRUE(line.endsWith("/Data/Macro/Export/NewMacro1.mcr")) << line.toStdString();
}

TEST_F(ExportTest, OnlyTheFileNamesExtensionIsReplaced) {
    click(tab.ed().Command34);
    // A folder whose name holds a dot.
    const QString dotted = folder.file("Data/Macro/Export/v1.2");
    QDir().mkpath(dotted);
    exportAs("plain", nullptr, dotted);
    exportAs("two.dots.txt", nullptr, dotted);
    // plain gains .mcr, and only the final .txt of two.dots.txt is replaced; the folder's dot is
    // left alone.
    EXPECT_TRUE(folder.exists("Data/Macro/Export/v1.2/plain.mcr"));
    EXPECT_TRUE(folder.exists("Data/Macro/Export/v1.2/two.dots.mcr"));
    // Six lines: the header and the comment block only.
    EXPECT_EQ(folder.lines("Data/Macro/Export/v1.2/plain.mcr").size(), 6)
        << "no lines, header only";
    EXPECT_FALSE(folder.exists("Data/Macro/Export/v1.mcr"));
}

// An export over a file asks first, as every write through the chooser does.
TEST_F(ExportTest, AFileOfThatNameIsReplacedOnlyWhenTheUserAgrees) {
    click(tab.ed().Command34); // "New Macro1", proposed as NewMacro1
    const QString file = folder.write("Data/Macro/Export/NewMacro1.mcr", "mine");
    // No keeps the file and Yes replaces it; both times the box is titled File exists.
    for (const int answer : {int(frmMessageBox::No), int(frmMessageBox::Yes)}) {
        Message asked;
        p.answer<frmFile>([](frmFile& f) { f.cmdActionClick(frmFile::Ok); });
        p.reply(answer, &asked);
        click(tab.ed().Label17);
        EXPECT_EQ(asked.title, "File exists");
        EXPECT_EQ(readBytes(file) == "mine", answer == frmMessageBox::No);
    }
}

TEST_F(ExportTest, CancelWritesNothingAndAnExportReadsBackAsAPlugin) {
    click(tab.ed().Command34);
    tab.add("Player", "Play");
    p.answer<frmFile>([](frmFile& f) { f.cmdActionClick(frmFile::Cancel); });
    click(tab.ed().Label17);
    // Cancel leaves Export without any .mcr file.
    EXPECT_EQ(QDir(folder.file("Data/Macro/Export")).entryList({"*.mcr"}).size(), 0);
    exportAs("Played");
    // Moved where plug-ins are read, under a name not in use, it comes back.
    QStringList lines = folder.lines("Data/Macro/Export/Played.mcr");
    // Renamed so that it does not clash with New Macro1, which is already in the store.
    lines[0] = "4.00:=Played again";
    folder.write("Data/Macro/Played.mcr", crlf(lines));
    ProgramOn again(folder.path());
    again.main().load();
    MacroTab tab2(again);
    // The first program's macro was saved when it was made: the plug-in comes after it.
    EXPECT_EQ(itemsOf(tab2.pickers().Combo5), QStringList({"New Macro1", "Played again"}));
    EXPECT_EQ(tab2.storedLines(1), QStringList{"Player.Play"});
    Quit(again);
}

TEST(MacroWizardTexts, MarksRebuildTheListsAndAutoSaveStoresEachChange) {
    ProgramFolder folder;
    ProgramOn p(folder.path());
    p.main().load();
    MacroTab tab(p);
    // Four new macros, New Macro1 to New Macro4, in slots 0 to 3.
    for (int i = 0; i < 4; ++i)
        click(tab.ed().Command34);
    tab.pickMacro(3);
    tab.ed().Check5.setValue(1);
    // The wizard list holds only marked macros, in slot order.
    EXPECT_EQ(itemsOf(tab.wizard().List12), QStringList{"New Macro4"});
    EXPECT_EQ(tab.wizard().List12.listIndex(), 0);
    tab.pickMacro(1);
    tab.ed().Check5.setValue(1);
    EXPECT_EQ(itemsOf(tab.wizard().List12), QStringList({"New Macro2", "New Macro4"}));
    EXPECT_EQ(tab.wizard().List12.listIndex(), 1) << "the last marked one";
    tab.pickMacro(3);
    tab.ed().Check5.setValue(0);
    EXPECT_EQ(itemsOf(tab.wizard().List12), QStringList{"New Macro2"});
    EXPECT_EQ(p->macroLibrary.WizardList, QStringList{"New Macro2"});

    MacroWizardPage& w = tab.wizard();
    // Reselecting loads slot 1's text into Text2.
    w.List12.setListIndex(-1);
    w.List12.setListIndex(0);
    w.Text2.setText("typed");
    EXPECT_EQ(p->macroLibrary.WizardTexts[1], "") << "without Auto save only Accept stores";
    // Check6 turns Auto save on, which disables Label71.
    w.Check6.setValue(1);
    EXPECT_FALSE(w.Label71.enabled());
    w.Text2.setText("typed more");
    EXPECT_EQ(p->macroLibrary.WizardTexts[1], "typed more");
    // Index 3 of wizard.sdf is slot 1's text, with its mark at index 2.
    EXPECT_NE(folder.lines("System/wizard.sdf").value(3), "typed more")
        << "not written at each keystroke";
    EXPECT_TRUE(p->macroLibrary.pause.isRunning());
    // A tick of the pause timer writes the typed text.
    p->macroLibrary.pause.tick(); // the typing paused
    EXPECT_EQ(folder.lines("System/wizard.sdf").value(3), "typed more");
    w.Check6.setValue(0);
    EXPECT_TRUE(w.Label71.enabled());
    Quit(p);
}

// A store another Mirel filled: a new macro, or an edit their edit of that macro meets, is refused
// and told (never as kept), none of theirs dropped.
TEST(MacroStoreFiles, AMacroWithoutRoomIsRefusedAndTold) {
    for (const bool edit : {false, true}) {
        ProgramFolder folder;
        QStringList full;
        // Every slot is named and given one line, so no slot is free.
        for (int m = 0; m < MacroLibrary::Macros; ++m)
            full << QString("Other%1").arg(m) << "System.Comment:=theirs"
                 << QStringList(MacroLibrary::Lines - 2, QString());
        // In the edit row the program starts with the full store; in the new row it starts empty.
        if (edit) folder.write("System/Macro.sdf", crlf(full));
        ProgramOn p(folder.path());
        p.main().load();
        full[1] = edit ? "System.Comment:=edited there" : full[1];
        // The file is rewritten full after load; in the edit row slot 0's line differs, so the
        // program's edit clashes with it.
        folder.write("System/Macro.sdf", crlf(full));
        MacroTab tab(p);
        Message told;
        p.reply(frmMessageBox::Ok, &told);
        // Either edit slot 0 by adding a line, or make a new macro.
        edit ? (tab.pickMacro(0), tab.add("View", "Calculator")) : click(tab.ed().Command34);
        EXPECT_TRUE(
            told.text.contains(edit ? "no room for 'Other0 (2)'" : "no room for 'New Macro1'"));
        EXPECT_FALSE(told.text.contains("kept")) << told.text.toStdString();
        // The file is left exactly as the other writer left it.
        EXPECT_EQ(folder.lines("System/Macro.sdf"), full);
    }
}

// Looking is no change: showing a macro whose mark the file holds as 2, recording nothing and
// leaving write no store file; a fresh folder gains none.
TEST(MacroStoreFiles, AStoreNobodyChangedIsNeverWritten) {
    for (const bool fresh : {true, false}) {
        ProgramFolder folder;
        // Marked is slot 0 with mark 1, and Odd is slot 1 with mark 2.
        QStringList store(20000), wizard(200);
        store[0] = "Marked";
        store[200] = "Odd";
        store[201] = "View.Editor";
        wizard[0] = " 1 ";
        wizard[2] = " 2 ";
        if (!fresh) {
            folder.write("System/Macro.sdf", crlf(store));
            folder.write("System/wizard.sdf", crlf(wizard));
        }
        const auto files = [&] {
            // Both files' bytes, compared before and after the run.
            return std::pair(readBytes(folder.file("System/Macro.sdf")),
                             readBytes(folder.file("System/wizard.sdf")));
        };
        const auto before = files();
        ProgramOn p(folder.path());
        p.main().load();
        MacroTab tab(p);
        if (!fresh) {
            tab.pickMacro(1); // the box turns from Marked's tick to Odd's none
            click(tab.ed().Command32[MacroEditor::Record]); // Record.Start
            click(tab.ed().Command32[MacroEditor::Record]); // and Stop, nothing recorded
        }
        Quit(p);
        EXPECT_EQ(files(), before) << (fresh ? "fresh" : "mark 2");
        // A fresh folder still has no Macro.sdf afterwards.
        EXPECT_EQ(fresh, !folder.exists("System/Macro.sdf"));
    }
}

// Macro.sdf carries the marks and texts too: after a kill between it and wizard.sdf the
// store reads back whole, and the older layout (marks in wizard.sdf alone) still reads.
TEST(MacroStoreFiles, OneWriteCarriesAWholeChange) {
    ProgramFolder folder;
    QStringList store(20000), wizard(200);
    store[0] = "Kept";
    wizard[0] = " 0 ";
    // wizard.sdf says slot 0 is unmarked, while the block in Macro.sdf marks it 1 and gives it a
    // text.
    folder.write("System/wizard.sdf", crlf(wizard)); // as a kill left it
    folder.write("System/Macro.sdf",
                 crlf(store + QStringList{"<Wizard>", " 1 ", "marked"} + QStringList(198)));
    ProgramOn p(folder.path());
    p.main().load();
    MacroTab tab(p);
    // The block in Macro.sdf wins over wizard.sdf.
    EXPECT_EQ(tab.ed().Check5.value(), 1);
    EXPECT_EQ(p->macroLibrary.WizardTexts[0], "marked");
    // A new macro forces a write.
    click(tab.ed().Command34);
    const QStringList written = folder.lines("System/Macro.sdf");
    ASSERT_EQ(written.size(), 20201);
    EXPECT_EQ(written.mid(20000, 3), QStringList({"<Wizard>", " 1 ", "marked"}));
    EXPECT_EQ(folder.lines("System/wizard.sdf"), written.mid(20001)) << "for older readers";
    Quit(p);
}

// A write that fails is told at once, kept, and written at the next change of any kind.
TEST(MacroStoreFiles, AFailedWriteIsToldAtOnceAndWrittenAtTheNextChance) {
    ProgramFolder folder;
    ProgramOn p(folder.path());
    p.main().load();
    MacroTab tab(p);
    Message told;
    {
        // A 20-byte limit fails the write of the new macro.
        FileSizeLimit limit(20);
        ASSERT_TRUE(limit.active());
        p.reply(frmMessageBox::Ok, &told);
        click(tab.ed().Command34);
    }
    EXPECT_TRUE(told.text.contains(folder.file("System/Macro.sdf"))) << told.text.toStdString();
    // Nothing was written, not even in part.
    EXPECT_FALSE(folder.exists("System/Macro.sdf"));
    click(tab.ed().Command32[MacroEditor::Record]); // no change of its own
    // The first Record click starts recording and writes the store that was held back.
    EXPECT_EQ(folder.lines("System/Macro.sdf").value(0), "New Macro1");
    // The second click stops recording.
    click(tab.ed().Command32[MacroEditor::Record]);
    Quit(p);
}

} // namespace
