// Loading files through LoadSubFile as the program's commands do: load and
// add, the reading limit, files that are refused without changing anything,
// the unsaved-document question, the progress log and the state a load
// leaves behind.

#include "calculator/CalculatorTab.h"
#include "document/FormatDetection.h"
#include "document/Loader.h"
#include "document/frmMessageBox.h"
#include "fileio/frmFile.h"
#include "platform/Grid.h"
#include "shell/frmControl.h"
#include "support/FileBytes.h"
#include "support/Printing.h"
#include "support/TestProgram.h"
#include "support/WindowInput.h"

#include <QTimer>

namespace {

// Fixture for whole loads. `load()` goes through the free function loadSubFile, while some tests
// call the program's `LoadSubFile` directly to pass the format and row by reference.
class Load : public ::testing::Test {
protected:
    platform::Grid& grid() { return t->doc.grid(); }
    int lines() { return t->doc.lineCount(); }
    NodeTable& nodes() { return t->doc.FileNodes; }
    QString cell(int r, int c) { return grid().textMatrix(r, c); }

    // Loads (startRow 1) or adds (the spare row) a file; returns the format read.
    int load(const QString& path, int format = 0, bool add = false, bool interactive = false,
             bool progress = false) {
        // `nextRow` is the row after the last one written: 4 after loading 3 lines. It is kept for
        // the test to check.
        const Loaded loaded = loadSubFile(t.program(), path, format, add, interactive, progress);
        lastStartRow = loaded.nextRow;
        return loaded.format;
    }
    QString file(const QString& name, const QByteArray& bytes) {
        // The file is written into the test program's data-files folder, and the path it returns
        // is what the loads open.
        return t.writeDataFile(name, bytes);
    }
    // Everything a refused load must leave alone.
    QStringList state() {
        // A refused load must leave all of these unchanged: the current file, line count, first
        // text cell, part count, first part's name, the changed flag and every font entry.
        QStringList s = {t->files.CurFileName, QString::number(lines()),
                         cell(1, 3),           QString::number(nodes().Count()),
                         nodes().Name(1),      t->doc.FileChanged ? "changed" : "saved"};
        return s + t->doc.lstFont;
    }

    TestProgram t;
    int lastStartRow = 0;
};

TEST_F(Load, LoadThenAddAppendsShiftedRowsAsNewParts) {
    const QString first = file("first.srt", SubRip(3));
    // A plain load returns the detected format and leaves the document unchanged, with 3 lines and
    // the next row at 4.
    EXPECT_EQ(load(first), Format::SubRip);
    EXPECT_TRUE(t->loader.LoadOk);
    EXPECT_EQ(lines(), 3);
    EXPECT_EQ(lastStartRow, 4);
    EXPECT_EQ(t->files.CurFileName, first);
    EXPECT_FALSE(t->doc.FileChanged);
    EXPECT_EQ(nodes().Count(), 1);
    EXPECT_EQ(nodes().Name(1), "first") << "no node file: one part named after the file";

    // Adding starts at the spare row, keeps the old rows and appends the new file's rows after
    // them.
    load(file("second.srt", SubRip(2)), Format::SubRip, true);
    EXPECT_EQ(lines(), 5);
    EXPECT_EQ(cell(4, 0), " { 4") << "the added part is marked";
    EXPECT_EQ(cell(4, 1), "00:00:02,500") << "shifted by the old last end time";
    EXPECT_EQ(cell(5, 2), "00:00:04,000");
    EXPECT_EQ(cell(3, 3), " Line 3") << "the old rows stay";
    EXPECT_EQ(t->files.CurFileName, first) << "an add keeps the current file";
    EXPECT_TRUE(t->doc.FileChanged) << "the document now differs from its files";
    // Five lines give six font entries, counting the header's entry at index 0.
    EXPECT_EQ(t->doc.lstFont.size(), 6);

    // After the third file, part 1 is no longer named after the first file: all three parts carry
    // generic names Part_1..Part_3. Node 0 spans all 6 rows.
    load(file("third.srt", SubRip(1)), Format::SubRip, true);
    ASSERT_EQ(nodes().Count(), 3);
    EXPECT_EQ(nodes().Name(1), "Part_1");
    EXPECT_EQ(nodes().Name(2), "Part_2");
    EXPECT_EQ(nodes().Name(3), "Part_3");
    EXPECT_EQ(nodes().FirstRow(2), 4);
    EXPECT_EQ(nodes().LastRow(2), 5);
    EXPECT_EQ(nodes().FirstRow(3), 6);
    EXPECT_EQ(nodes().LastRow(0), 6);
}

// An add after one whose last row got no times goes on after the latest time.
TEST_F(Load, AnAddAfterADamagedAddGoesOnAfterTheLatestTime) {
    load(file("first.srt", SubRip(3)));
    // The second entry of the added file has a number and text but no time line, so the last added
    // row gets no times.
    load(file("damaged.srt", crlf({"1", "00:00:01,000 --> 00:00:02,000", "x", "", "2", "", "y"})),
         Format::SubRip, true);
    load(file("next.srt", SubRip(1)), Format::SubRip, true);
    // Row 6 is the first row of the third file. Its start is taken after the latest time in the
    // document, not after the untimed row.
    EXPECT_EQ(cell(6, 1), "00:00:04,500");
}

TEST_F(Load, AnAddToADocumentWithoutPartsMakesItsRowsPartOne) {
    load(file("a.srt", SubRip(2)));
    // With the parts cleared, the add cannot append to an existing part list.
    nodes().clear();
    load(file("b.srt", SubRip(2)), Format::SubRip, true);
    // The existing rows 1–2 become part 1 and the added rows 3–4 become part 2.
    ASSERT_EQ(nodes().Count(), 2);
    EXPECT_EQ(nodes().FirstRow(1), 1);
    EXPECT_EQ(nodes().LastRow(1), 2);
    EXPECT_EQ(nodes().FirstRow(2), 3);
    EXPECT_EQ(nodes().LastRow(2), 4);
}

TEST_F(Load, CompletionBringsTheEditorInLine) {
    // The script player is started first, so the check that the load stops its timer means
    // something.
    t.main().scriptPlayer.ScriptPlayerPlayStop(0); // the script player's clock runs
    load(file("done.srt", SubRip(3)));
    EditorTab& ed = t.main().editor;
    EXPECT_EQ(ed.Text1[0].text(), "1");
    EXPECT_EQ(ed.Text1[1].text(), "3");
    EXPECT_EQ(ed.Text1[3].text(), "3");
    EXPECT_EQ(ed.rtfStretchFirst.text(), "00:00:00,000");
    EXPECT_EQ(ed.rtfStretchLast.text(), "00:00:02,000");
    EXPECT_EQ(grid().row(), 1);
    EXPECT_EQ(grid().col(), 3);
    EXPECT_EQ(t.main().player.Combo1.listCount(), 3);
    // The player's list has one entry per line: the start time, a semicolon and the line's text.
    EXPECT_EQ(t.main().player.Combo1.list(1), "00:00:01,000;  Line 2  ");
    EXPECT_TRUE(t->doc.LineListValid);
    EXPECT_FALSE(t->doc.EditorBlocked);
    EXPECT_TRUE(ed.grdSubEdit.enabled());
    EXPECT_TRUE(ed.SSTab2.enabled());
    EXPECT_TRUE(t.main().online.Combo8[1].enabled());
    EXPECT_TRUE(t.main().player.Command49[1].enabled());
    EXPECT_EQ(t->files.CurFileIndex, Format::SubRip);
    // The partition combo's index is one less than the format number.
    EXPECT_EQ(t.main().partition.combo3.listIndex(), Format::SubRip - 1);
    EXPECT_FALSE(t.main().player.timPlayer.enabled()) << "the load stops the script player";
    // SubRip carries styles but not font names.
    EXPECT_TRUE(ed.font.Combo9[1].enabled());
    EXPECT_FALSE(ed.font.Combo9[0].enabled());
    EXPECT_EQ(ed.font.Label48[0].caption(), "Not Supported");
    EXPECT_EQ(ed.font.Label48[1].caption(), "Supported");
    // The recent-file list holds each file once; the tree only where its group is.
    t.main().TV1.add(QString(), "recent", "Recent");
    load(file("done.srt", SubRip(1)));
    load(file("other.srt", SubRip(1)));
    // done.srt, loaded twice, appears once, so the recent list holds 2 files. Only other.srt, new
    // to the list after the group existed, gets a tree node, keyed "lf_" plus its path.
    EXPECT_EQ(t.main().Combo13.listCount(), 2);
    EXPECT_EQ(t.main().TV1.childKeys("recent"),
              QStringList{"lf_" + t.folder() + "/Data/Files/other.srt"});
}

TEST_F(Load, TheReadingLimitIsCheckedBeforeAnythingIsCleared) {
    load(file("kept.srt", SubRip(2)));
    const QStringList before = state();
    Message seen;
    t.reply(frmMessageBox::Cancel, &seen);
    // 9,999 lines exceed the 9,998-line limit. With interactive on, the limit message is shown and
    // answered Cancel.
    load(file("big.srt", SubRip(9999)), 0, false, true);
    EXPECT_FALSE(t->loader.LoadOk);
    EXPECT_EQ(seen.title, "Reading limit");
    EXPECT_TRUE(seen.text.contains("reached limit of 9998 lines. File contains 9999 lines."))
        << seen.text.toStdString();
    // The check comes before the old document is cleared, so everything `state()` captures is
    // untouched.
    EXPECT_EQ(state(), before);

    load(file("max.srt", SubRip(9998)));
    EXPECT_TRUE(t->loader.LoadOk);
    EXPECT_EQ(lines(), 9998);
    EXPECT_EQ(cell(9998, 3), " Line 9998");

    // The rows already in the document count on an add; quietly refused.
    load(file("more.srt", SubRip(1)), Format::SubRip, true);
    EXPECT_FALSE(t->loader.LoadOk);
    EXPECT_EQ(lines(), 9998);
}

TEST_F(Load, RowsBeyondTheLimitAreRefusedWhileTheyAreWritten) {
    // Entries without time lines escape the count pass, which counts times.
    QByteArray bytes = "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n";
    // Entries 2 to 10,005 have only a number and a blank line; just entry 1 has a time line.
    for (int i = 2; i <= 10005; ++i)
        bytes += QByteArray::number(i) + "\r\n\r\n";
    Message seen;
    t.reply(frmMessageBox::Ok, &seen);
    load(file("numbers.srt", bytes), Format::SubRip, false, true);
    EXPECT_FALSE(t->loader.LoadOk);
    // Writing stops at the limit, so the grid keeps exactly 9,998 rows even though the load
    // reports failure.
    EXPECT_EQ(lines(), 9998);
    EXPECT_EQ(seen.title, "Reading limit");
    EXPECT_EQ(nodes().Count(), 1) << "a failed load keeps what it read as one part";
    EXPECT_EQ(nodes().LastRow(1), 9998);
    EXPECT_EQ(nodes().LastRow(0), 9998);
}

TEST_F(Load, UnreadableFilesChangeNothingAndSayWhy) {
    load(file("kept.srt", SubRip(2)));
    // The changed flag is set so that `state()` would show if a refused load cleared it.
    t->doc.FileChanged = true;
    const QStringList before = state();
    struct Refused {
        QString path;
        int format;
        const char* says;
    };
    // The three cases: a file that does not exist, a file in no known format, and a format number
    // the loader cannot read.
    const Refused cases[] = {
        {t.dataFilesPath("absent.srt"), 0, "absent.srt"},
        {file("prose.txt", "Just some\r\nprose.\r\n"), 0, "prose.txt' was not recognised"},
        {file("asked.srt", SubRip(1)), 99, "format 99 files cannot be read"},
    };
    for (const Refused& r : cases) {
        Message seen;
        t.reply(frmMessageBox::Ok, &seen);
        load(r.path, r.format, false, true);
        EXPECT_FALSE(t->loader.LoadOk) << r.says;
        EXPECT_TRUE(seen.text.contains(r.says)) << seen.text.toStdString();
        EXPECT_EQ(state(), before) << r.says;
        // The same refusal without interactive shows nothing, so no reply is queued, and it still
        // changes nothing.
        load(r.path, r.format); // not interactive: no message at all
        EXPECT_EQ(state(), before) << r.says;
    }
}

TEST_F(Load, DetectOnlyAndTheWrongFormatWarning) {
    load(file("kept.srt", SubRip(2)));
    const QStringList before = state();
    QString name = file("movie.sub", "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n");
    int format = Format::MicroDvd, row = 1;
    // With the fourth argument true the call only detects: the format variable comes back as
    // SubRip, although MicroDVD was passed in.
    t->loader.LoadSubFile(name, format, row, true, false, true);
    EXPECT_EQ(format, Format::SubRip);
    EXPECT_EQ(state(), before) << "detecting reads nothing into the document";

    Message seen;
    t.reply(frmMessageBox::Ok, &seen);
    // Asked for MicroDVD, the loader reads the file as SubRip, returns that format and says so
    // first.
    EXPECT_EQ(load(name, Format::MicroDvd), Format::SubRip);
    EXPECT_EQ(seen.title, "Wrong format.");
    EXPECT_EQ(seen.text, "Loading 'SubRip' instead of 'MicroDVD' format.");
    EXPECT_EQ(cell(1, 3), " Hi");
}

TEST_F(Load, AChangedDocumentIsOfferedForSavingBeforeALoadReplacesIt) {
    load(file("mine.srt", SubRip(2)));
    const QString next = file("upcoming.srt", SubRip(5));
    t->doc.FileChanged = true;
    const QStringList before = state();

    Message seen;
    // Cancel on the unsaved-document question stops the load before anything is cleared.
    t.reply(frmMessageBox::Cancel, &seen);
    load(next);
    EXPECT_EQ(seen.title, "Warning: File not saved");
    EXPECT_TRUE(seen.text.contains("upcoming.srt")) << seen.text.toStdString();
    EXPECT_EQ(state(), before);

    t.reply(frmMessageBox::Yes); // the save is cancelled in the chooser: the load stops
    // Yes leads to the save chooser. Cancelling it there stops the load too, and LoadOk turns
    // false.
    t.answer<frmFile>([](frmFile& f) { f.cmdActionClick(frmFile::Cancel); });
    load(next);
    EXPECT_FALSE(t->loader.LoadOk);
    EXPECT_EQ(state(), before);

    load(next, Format::SubRip, true); // adding never asks
    // An add joins the 5 new lines to the 2 already there, so 7 lines, and it does not ask about
    // saving.
    EXPECT_EQ(lines(), 7);

    t.reply(frmMessageBox::No);
    // No discards the changes: the new file replaces the document and it is marked as saved.
    load(next);
    EXPECT_TRUE(t->loader.LoadOk);
    EXPECT_EQ(lines(), 5);
    EXPECT_FALSE(t->doc.FileChanged);
}

TEST_F(Load, TheProgressLogTellsTheLoadAndOnlyWhenAsked) {
    frmControl& control = t->control();
    control.Text1.setText("before");
    // Without the progress flag the control window's log keeps the text put there before.
    load(file("quiet.srt", SubRip(2)));
    EXPECT_EQ(control.Text1.text(), "before") << "no progress asked: the log is untouched";

    load(file("shown.srt", SubRip(2)), 0, false, false, true);
    // With progress on, the log is rewritten from the start, so the earlier text is gone.
    const QString log = control.Text1.text();
    for (const char* expected :
         {"Script analiser started ... ", "File opened: ", "Started reading:", "/shown.srt",
          "Format:SubRip", "Lines counted: 2", "Please wait. Analising and configuring read data",
          "Reading finished.", "File closed."})
        EXPECT_TRUE(log.contains(expected)) << expected << " in " << log.toStdString();
    EXPECT_FALSE(log.contains("before"));
    EXPECT_TRUE(control.visible());
    EXPECT_FALSE(control.ProgressBar1.visible());
    EXPECT_EQ(control.lblEnd.caption(), "Succesfull reading");

    // With the close box ticked, the control window hides itself once the load ends.
    control.chkClose.setValue(platform::CheckBox::Checked);
    load(file("closed.srt", SubRip(1)), 0, false, false, true);
    EXPECT_FALSE(control.visible()) << "closes itself when the box is ticked";

    // Started with a file on the command line, the window stays out of sight.
    control.chkClose.setValue(platform::CheckBox::Unchecked);
    // A non-empty command line keeps the control window hidden even with the box unticked.
    t->shell.CommandLine = "x.srt";
    load(file("cmd.srt", SubRip(1)), 0, false, false, true);
    EXPECT_FALSE(control.visible());
}

TEST_F(Load, NoSecondLoadWhileOneFillsTheGrid) {
    const QString inner = file("inner.srt", SubRip(1));
    bool innerOk = true;
    // A question during the first load gives the user a chance to start another.
    t.answer<frmMessageBox>([&](frmMessageBox& m) {
        EXPECT_TRUE(t->loader.Loading());
        EXPECT_TRUE(t->doc.EditorBlocked);
        QString name = inner;
        int format = 0, row = 1;
        t->loader.LoadSubFile(name, format, row, false, false, false);
        innerOk = t->loader.LoadOk;
        m.cmdActionClick(frmMessageBox::Yes);
    });
    // The entry has four text lines. This brings up a question during the load, and the handler
    // above answers Yes.
    load(file("outer.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\na\r\nb\r\nc\r\nd\r\n"), 0, false,
         true);
    EXPECT_FALSE(innerOk);
    EXPECT_TRUE(t->loader.LoadOk);
    EXPECT_FALSE(t->loader.Loading());
    // Only the outer file's one entry is in the grid, and the title is the outer file's.
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(t->files.CurFileTitle, "outer.srt");
}

// A click made while a load runs is run after the load, however the load
// ends: quietly, on a message, on a question.
TEST_F(Load, AClickMadeDuringALoadRunsAfterIt) {
    const struct {
        const char* ending;
        QByteArray bytes;
        // -1 queues no reply. The other cases queue the answer to the one dialog the load shows.
        int format, answer; // answer -1: nothing is shown
    } cases[] = {
        {"quietly", SubRip(2), 0, -1},
        {"on a message", SubRip(2), Format::MicroDvd, frmMessageBox::Ok}, // "Wrong format."
        {"on a question", "1\r\n00:00:01,000 --> 00:00:02,000\r\na\r\nb\r\nc\r\nd\r\n", 0,
         frmMessageBox::Yes},
    };
    frmMain& w = t.main();
    w.show();
    w.tabMain.setTab(frmMain::TabCalculator);
    CalculatorTab& calc = w.calculator;
    calc.tabCalculator.setTab(CalculatorTab::TabClassic);
    // Each A + B click adds one line to this list, so its count shows when a click has run.
    platform::ListBox& sums = calc.List3; // A + B adds a line
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        const int before = sums.listCount();
        bool madeInside = false;
        // The timer fires inside the load's own event processing, which `madeInside` records, and
        // clicks A + B there.
        QTimer::singleShot(0, [&] {
            madeInside = t->loader.Loading();
            clickOn(w, calc.Command1[CalculatorTab::AplusB]);
        });
        if (c.answer >= 0) t.reply(c.answer);
        load(file(QStringLiteral("during.srt"), c.bytes), c.format, false, true);
        EXPECT_TRUE(madeInside);
        // Right after the load the click has not run yet. `waitFor` then shows it runs later,
        // adding exactly one line.
        EXPECT_EQ(sums.listCount(), before) << "the load ran to its end first";
        EXPECT_TRUE(waitFor([&] { return sums.listCount() == before + 1; }));
    }
}

} // namespace
