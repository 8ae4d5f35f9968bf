// The subtitle writer's runs: partition writes (parts following one another,
// re-based times, part file names, the written-file list, the current file),
// previews in the scratch folder, the overwrite and negative-time questions,
// and failures: numbers that do not fit their fields and targets that cannot
// be written, reported without touching the old file.

#include "document/frmMessageBox.h"
#include "fileio/frmFile.h"
#include "platform/Grid.h"
#include "shell/frmControl.h"
#include "support/FileBytes.h"
#include "support/GridSetup.h"
#include "support/ListItems.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <vector>

namespace {

using Box = frmMessageBox;

// The Partition List: one (name, length) per part, then the spare row.
void setParts(TestProgram& t, const std::vector<std::pair<QString, QString>>& parts) {
    // The Partition List grid of the main window, filled as the user would fill it.
    platform::Grid& g = t.main().partition.grid;
    // Row 0 is the header and one spare row follows the parts, hence size plus two: two parts give
    // four rows, with the parts on rows 1 and 2 and the spare row on 3.
    g.setRows(static_cast<int>(parts.size()) + 2);
    int r = 1;
    for (const auto& [name, length] : parts) {
        // Column 0 numbers the part as its row does, column 1 holds the name its file is made
        // from, and column 2 its length as a time code; each part starts where the one before it
        // ends.
        g.setTextMatrix(r, 0, QString::number(r));
        g.setTextMatrix(r, 1, name);
        g.setTextMatrix(r, 2, length);
        ++r;
    }
}

// The current file lives in Data/Files, so part files go there.
void openCurrentFile(TestProgram& t) {
    // Only the folder is made, not current.srt: part files are written beside the current file's
    // path, and the tests compare CurFileName afterwards to show a partition run leaves it as it
    // was.
    QDir().mkpath(t.folder() + "/Data/Files");
    t->files.CurFileName = t.dataFilesPath("current.srt");
}

bool partitionWrite(TestProgram& t, int format, bool preview = false) {
    // Passes true as the second argument, as every partition run here does, over rows 1 to the
    // document's last row.
    return t->files.CreateSubFile(preview, true, format, 1, t->doc.lineCount(), false);
}

TEST(WriterParts, PartsFollowOneAnotherWithReBasedTimes) {
    TestProgram t;
    openCurrentFile(t);
    setLines(t.program(), {{"00:00:05,000", "00:00:06,000", "a"},
                           {"00:09:59,000", "00:10:01,000", "b"},
                           {"00:10:30,000", "00:10:31,000", "c"},
                           {"00:15:00,000", "00:15:01,000", "d"}});
    // The first part covers 00:00:00 up to 00:10:00 and the second 00:10:00 up to 00:15:00; a name
    // is cut at its first dot and given the format's extension, so with format 9 "movie.part1.txt"
    // is written as movie.srt.
    setParts(t, {{"movie.part1.txt", "00:10:00,000"}, {"second", "00:05:00,000"}});
    // A leftover entry, to show that the run clears the written-file list before filling it.
    t.main().partition.List2.addItem("from an earlier run");

    Message told;
    // Replies are queued before the call and taken in order by the boxes it shows; this Ok closes
    // the notice about row 4.
    t.reply(Box::Ok, &told);
    EXPECT_TRUE(partitionWrite(t, 9));
    // Row 4 starts at 00:15:00,000, exactly where the second part ends (10:00 plus 5:00), so a
    // part's end lies outside it.
    EXPECT_EQ(told.text, "Row 4 is in no part: the last part ends at 00:15:00,000.");
    // Row b starts in the first part and keeps its end, 00:10:01, past that part's end: a row is
    // placed by its start time and its times are not cut.
    EXPECT_EQ(readBytes(t.dataFilesPath("movie.srt")),
              crlf({"1", "00:00:05,000 --> 00:00:06,000", "a", "", "2",
                    "00:09:59,000 --> 00:10:01,000", "b", ""}));
    // Row c at 00:10:30 minus the second part's start 00:10:00 gives 00:00:30, and numbering
    // starts again at 1 in each part.
    EXPECT_EQ(readBytes(t.dataFilesPath("second.srt")),
              crlf({"1", "00:00:30,000 --> 00:00:31,000", "c", ""}));
    EXPECT_EQ(itemsOf(t.main().partition.List2), QStringList({"movie.srt", "second.srt"}));
    EXPECT_EQ(t->files.CurFileName, t.dataFilesPath("current.srt")) << "the document stays whole";
    // The Partition List's cursor is left on row 2, column 2: the last part's length cell.
    EXPECT_EQ(t.main().partition.grid.row(), 2);
    EXPECT_EQ(t.main().partition.grid.col(), 2);
}

// A part starting at 00:00:10,000 and an italic row at 00:00:11,000: the first
// part gets no row but still its file.
TEST(WriterParts, ALaterPartWritesItsRowsFromItsOwnStart) {
    TestProgram t;
    openCurrentFile(t);
    setLines(t.program(), {{"00:00:11,000", "00:00:12,500", "Hello"}});
    // Column 4 is the row's second text line; SubRip writes it on a line of its own, the frame
    // format below joins it with "|".
    t->doc.grid().setTextMatrix(1, 4, "world");
    // An Italic font entry makes SubRip wrap each text line in <i> tags; the frame format writes
    // the text without them.
    t->doc.lstFont[1] = "Arial;Western;Italic;16";
    // The row at 00:00:11 lies past the first part's 10 seconds, so it goes to the second part,
    // re-based to 00:00:01 and ending at 00:00:02,500.
    setParts(t, {{"first", "00:00:10,000"}, {"second", "00:01:00,000"}});
    EXPECT_TRUE(partitionWrite(t, 9));
    EXPECT_EQ(readBytes(t.dataFilesPath("first.srt")), QByteArray());
    EXPECT_EQ(readBytes(t.dataFilesPath("second.srt")),
              crlf({"1", "00:00:01,000 --> 00:00:02,500", "<i>Hello</i>", "<i>world</i>", ""}));
    t->shell.FrameRateText = "25.000";
    EXPECT_TRUE(partitionWrite(t, 3));
    // At 25 frames a second, 1 second gives frame 25 and 2.5 seconds give 62.5, written as 62.
    EXPECT_EQ(readBytes(t.dataFilesPath("second.sub")), crlf({"{25}{62}Hello|world"}));
}

TEST(WriterParts, PreviewsGoToTheScratchFolderWithoutQuestions) {
    TestProgram t;
    openCurrentFile(t);
    QDir(t.folder() + "/Data/Temporarily").removeRecursively();
    setLines(t.program(),
             {{"00:00:01,000", "00:00:02,000", "a"}, {"00:01:01,000", "00:01:02,000", "b"}});
    setParts(t, {{"one", "00:01:00,000"}, {"two", "00:01:00,000"}});
    t.main().partition.List2.addItem("stale");
    for (int run = 0; run < 2; ++run) { // the second run replaces the previews unasked
        // No reply is queued, so the second run replaces Splitprv.001 and .002 without a question.
        EXPECT_TRUE(partitionWrite(t, 13, true));
        // Previews are named Splitprv. plus the part's number in three digits; part two's row b at
        // 00:01:01 is re-based to 00:00:01 as in a real run.
        const QString scratch = t->folder.path(runtime::Place::ScratchFolder) + "/Splitprv.";
        EXPECT_EQ(readBytes(scratch + "001"), crlf({"00:00:01,0=a", "00:00:02,0="}));
        EXPECT_EQ(readBytes(scratch + "002"), crlf({"00:00:01,0=b", "00:00:02,0="}));
    }
    EXPECT_EQ(t->files.CurFileName, t.dataFilesPath("current.srt"));
    // The stale entry is removed and previews add none.
    EXPECT_EQ(t.main().partition.List2.listCount(), 0);
    EXPECT_FALSE(QFile::exists(t.dataFilesPath("one.txt")));

    // The Preview command's single preview.
    EXPECT_TRUE(t->files.CreateSubFile(true, false, 15, 1, t->doc.lineCount(), false));
    EXPECT_EQ(readBytes(t->folder.path(runtime::Place::ScratchFolder) + "/Splitprv.001"),
              crlf({"{* VIPLAY SUBTITLE FILE *}", "00:00:01,000-00:00:02,000=a",
                    "00:01:01,000-00:01:02,000=b"}));
}

TEST(WriterParts, AnEmptyPartitionListWritesNothing) {
    TestProgram t;
    openCurrentFile(t);
    setLines(t.program(), {{"00:00:01,000", "00:00:02,000", "a"}});
    setParts(t, {});
    EXPECT_TRUE(partitionWrite(t, 9));
    // The folder exists from openCurrentFile, so an empty listing shows that no file at all was
    // written.
    EXPECT_TRUE(QDir(t.folder() + "/Data/Files").entryList(QDir::Files).isEmpty());
    EXPECT_EQ(t->files.CurFileName, t.dataFilesPath("current.srt"));
}

// Rows out of time order: the third row starts before its part.
std::vector<Line> outOfOrder() {
    // With one-minute parts, row c at 00:00:20 comes while part two (00:01:00 to 00:02:00) is
    // written, and 00:00:20 minus 00:01:00 gives -00:00:40.
    return {{"00:00:10,000", "00:00:11,000", "a"},
            {"00:01:10,000", "00:01:11,000", "b"},
            {"00:00:20,000", "00:00:21,000", "c"},
            {"00:02:30,000", "00:02:31,000", "d"}};
}

TEST(WriterParts, NoToANegativeTimeDropsTheRowAndEndsThePart) {
    TestProgram t;
    openCurrentFile(t);
    setLines(t.program(), outOfOrder());
    setParts(t, {{"one", "00:01:00,000"}, {"two", "00:01:00,000"}, {"three", "00:01:00,000"}});
    Message asked;
    // No drops row c and ends part two; writing goes on with part three.
    t.reply(Box::No, &asked);
    EXPECT_TRUE(partitionWrite(t, 9));
    // Outside a preview the question names the part file being written.
    EXPECT_EQ(asked.text, "Error creating " + t.dataFilesPath("two.srt") +
                              ". Negative time calculated during Partitioning.\r\n"
                              "Please do not partition in subtitle display time. Continue?");
    EXPECT_EQ(asked.title, "Error");
    EXPECT_EQ(readBytes(t.dataFilesPath("two.srt")),
              crlf({"1", "00:00:10,000 --> 00:00:11,000", "b", ""}));
    // Row d at 00:02:30 minus part three's start 00:02:00 gives 00:00:30.
    EXPECT_EQ(readBytes(t.dataFilesPath("three.srt")),
              crlf({"1", "00:00:30,000 --> 00:00:31,000", "d", ""}));
}

TEST(WriterParts, YesToANegativeTimeWritesTheRowAsItFalls) {
    TestProgram t;
    openCurrentFile(t);
    setLines(t.program(), outOfOrder());
    setParts(t, {{"one", "00:01:00,000"}, {"two", "00:01:00,000"}, {"three", "00:01:00,000"}});
    Message asked;
    // Yes keeps row c, with the sign in front of each time: -00:00:40 to -00:00:39.
    t.reply(Box::Yes, &asked);
    EXPECT_TRUE(partitionWrite(t, 9, true));
    EXPECT_TRUE(asked.text.startsWith("Error calculating Preview file. Negative time"));
    const QString scratch = t->folder.path(runtime::Place::ScratchFolder) + "/Splitprv.";
    EXPECT_EQ(readBytes(scratch + "002"), crlf({"1", "00:00:10,000 --> 00:00:11,000", "b", "", "2",
                                                "-00:00:40,000 --> -00:00:39,000", "c", ""}));
    EXPECT_EQ(readBytes(scratch + "003"), crlf({"1", "00:00:30,000 --> 00:00:31,000", "d", ""}));
}

TEST(WriterParts, ARefusedOverwriteEndsTheRunAndKeepsTheFile) {
    TestProgram t;
    openCurrentFile(t);
    setLines(t.program(), {{"00:00:01,000", "00:00:02,000", "a"},
                           {"00:01:01,000", "00:01:02,000", "b"},
                           {"00:02:01,000", "00:02:02,000", "c"}});
    setParts(t, {{"one", "00:01:00,000"}, {"two", "00:01:00,000"}, {"three", "00:01:00,000"}});
    t.writeDataFile("two.srt", "old");
    Message asked, told;
    // Replies follow the order of the boxes: first the overwrite question for two.srt, then the
    // run's summary.
    t.reply(Box::No, &asked);
    t.reply(Box::Ok, &told);
    // The refusal ends the run, so three.srt is never reached and the call returns false.
    EXPECT_FALSE(partitionWrite(t, 9));
    EXPECT_EQ(told.text, "Parts written: one.srt. \rParts not written: two.srt, three.srt. \rFiles "
                         "of those names that remain as they were before: two.srt.");
    EXPECT_EQ(asked.text, "File " + t.dataFilesPath("two.srt") +
                              " already exists. \r\n\r\nDo you want to overwrite this file?");
    EXPECT_EQ(asked.title, "File exists");
    EXPECT_EQ(readBytes(t.dataFilesPath("one.srt")),
              crlf({"1", "00:00:01,000 --> 00:00:02,000", "a", ""}));
    EXPECT_EQ(readBytes(t.dataFilesPath("two.srt")), "old");
    EXPECT_FALSE(QFile::exists(t.dataFilesPath("three.srt")));
    EXPECT_EQ(itemsOf(t.main().partition.List2), QStringList({"one.srt"}));
    EXPECT_EQ(t->files.CurFileName, t.dataFilesPath("current.srt"));

    // Yes overwrites.
    t.reply(Box::Yes); // one.srt, written by the run above
    t.reply(Box::Yes); // two.srt
    // three.srt did not exist, so no third question comes.
    EXPECT_TRUE(partitionWrite(t, 9));
    EXPECT_EQ(readBytes(t.dataFilesPath("two.srt")),
              crlf({"1", "00:00:01,000 --> 00:00:02,000", "b", ""}));
}

TEST(WriterParts, APartThatAnEarlierPartWritesIsAskedAbout) {
    TestProgram t;
    openCurrentFile(t);
    setLines(t.program(),
             {{"00:00:01,000", "00:00:02,000", "a"}, {"00:01:01,000", "00:01:02,000", "b"}});
    // Both names are cut at the first dot to "same", so both parts write same.srt.
    setParts(t, {{"same.a", "00:01:00,000"}, {"same.b", "00:01:00,000"}});
    // The single Yes is for part two: when part one writes, same.srt does not exist yet; part two
    // then finds the file part one just wrote.
    t.reply(Box::Yes);
    EXPECT_TRUE(partitionWrite(t, 9));
    // Part two's row b, re-based to 00:00:01, replaced part one's row a.
    EXPECT_EQ(readBytes(t.dataFilesPath("same.srt")),
              crlf({"1", "00:00:01,000 --> 00:00:02,000", "b", ""}));
    EXPECT_EQ(itemsOf(t.main().partition.List2), QStringList({"same.srt", "same.srt"}));
}

TEST(WriterParts, SaveToTheChooserAsksBeforeReplacingAFile) {
    TestProgram t;
    setLines(t.program(), {{"00:00:01,000", "00:00:02,000", "a"}});
    const QString target = t.writeDataFile("movie.srt", "old");
    // Outside a partition run the target is the chooser's full-name caption with its extension
    // replaced by the format's: movie.txt is written as movie.srt.
    t->fileChooser().lblFullName.setCaption(t.dataFilesPath("movie.txt"));
    t->files.CurFileName = "unchanged";
    t.reply(Box::No);
    // After No the call returns false, the file and CurFileName stay, and the mouse pointer is
    // back at 0.
    EXPECT_FALSE(t->files.CreateSubFile(false, false, 9, 1, 1, false));
    EXPECT_EQ(readBytes(target), "old");
    EXPECT_EQ(t->files.CurFileName, "unchanged");
    EXPECT_EQ(t->host.screen.mousePointer(), 0);

    t.reply(Box::Yes);
    EXPECT_TRUE(t->files.CreateSubFile(false, false, 9, 1, 1, false));
    EXPECT_EQ(readBytes(target), crlf({"1", "00:00:01,000 --> 00:00:02,000", "a", ""}));
    // For an absent file FileExist returns 3 and shows no box; no reply is queued for it.
    EXPECT_EQ(t->files.FileExist(t.dataFilesPath("absent.srt")), 3) << "nothing asked";
}

// Reports "Error writing file (...)." and checks that the old file stayed.
void expectReportedFailure(TestProgram& t, const QString& target, bool preview, int format,
                           const char* cause) {
    Message asked;
    t.reply(Box::Ok, &asked);
    // A marker name, so that the check below shows the failing call did not change CurFileName.
    t->files.CurFileName = "unchanged";
    // preview goes into both of the first two arguments, so a failing preview is a partition
    // preview.
    EXPECT_FALSE(t->files.CreateSubFile(preview, preview, format, 1, t->doc.lineCount(), false));
    EXPECT_EQ(asked.text, QString("Error writing file (%1).").arg(cause));
    EXPECT_EQ(asked.title, "Error");
    // An empty target means there is no old file to compare.
    if (!target.isEmpty()) {
        EXPECT_EQ(readBytes(target), "old");
    }
    EXPECT_EQ(t->files.CurFileName, "unchanged");
    EXPECT_EQ(t->host.screen.mousePointer(), 0);
}

TEST(WriterParts, NumbersThatDoNotFitTheirFieldsStopTheRunBeforeWriting) {
    TestProgram t;
    const QString target = t.writeDataFile("big.sub", "old");
    t->fileChooser().lblFullName.setCaption(t.dataFilesPath("big"));

    // 10000 rows; Sonic DVD's four-digit counter stops at 9999.
    std::vector<Line> many(10000, {"00:00:01,000", "00:00:02,000", "x"});
    setLines(t.program(), many);
    // The overwrite question comes before the failure is found, so Yes is queued ahead of the
    // helper's Ok; big.sub still stays "old".
    t.reply(Box::Yes); // overwrite big.sub
    expectReportedFailure(t, target, false, 8,
                          "line 10000 does not fit the four-digit counter of Sonic DVD");

    // 99:00:00 is 356400 seconds, which at 30 frames a second gives frame 10692000, eight digits.
    t->shell.FrameRateText = "30.000";
    setLines(t.program(),
             {{"00:00:01,000", "00:00:02,000", "x"}, {"99:00:00,000", "99:00:01,000", "late"}});
    t.writeDataFile("big.pjs", "old");
    t.reply(Box::Yes);
    expectReportedFailure(t, t.dataFilesPath("big.pjs"), false, 4,
                          "frame 10692000 of line 2 does not fit the 7-digit frame field of "
                          "Phoenix Japanimation");

    QDir(t.folder() + "/Data/Temporarily").removeRecursively();
    // 1000 one-second parts as a preview: names run only to Splitprv.999, so the run fails before
    // writing any, as the check for Splitprv.001 shows.
    std::vector<std::pair<QString, QString>> parts(1000, {"p", "00:00:01,000"});
    setParts(t, parts);
    expectReportedFailure(t, QString(), true, 9,
                          "1000 parts do not fit the three-digit preview file names");
    EXPECT_FALSE(QFile::exists(t->folder.path(runtime::Place::ScratchFolder) + "/Splitprv.001"));
}

TEST(WriterParts, ATargetThatCannotBeWrittenIsReported) {
    TestProgram t;
    setLines(t.program(), {{"00:00:01,000", "00:00:02,000", "a"}});
    const QString target = t.folder() + "/No such folder/movie.srt";
    t->fileChooser().lblFullName.setCaption(target);
    Message asked;
    t.reply(Box::Ok, &asked);
    EXPECT_FALSE(t->files.CreateSubFile(false, false, 9, 1, 1, false));
    // Only the start and end are checked, since the reason after the colon comes from the system.
    EXPECT_TRUE(asked.text.startsWith("Error writing file (Cannot write " + target + ": "))
        << asked.text.toStdString();
    EXPECT_TRUE(asked.text.endsWith(")."));
    EXPECT_FALSE(QFile::exists(target));
}

TEST(WriterParts, ShowsProgressWhileWritingAndHidesItAfter) {
    TestProgram t;
    setLines(t.program(),
             {{"00:00:01,000", "00:00:02,000", "a"}, {"-1:59:59,000", "00:00:00,500", "b"}});
    QDir().mkpath(t.folder() + "/Data/Files");
    t->fileChooser().lblFullName.setCaption(t.dataFilesPath("p.vsf"));
    double shownValue = -1;
    bool shown = false;
    int pointer = -1;
    t.answer<Box>([&](Box& m) {
        shown = t->control().visible();
        shownValue = t->control().ProgressBar1.value();
        pointer = t->host.screen.mousePointer();
        m.cmdActionClick(Box::Yes);
    });
    EXPECT_TRUE(t->files.CreateSubFile(false, false, 15, 1, 2, true));
    EXPECT_TRUE(shown);
    // When the question comes both rows were counted: row 2 of 2 gives 100.
    EXPECT_EQ(shownValue, 100); // the second of two rows
    EXPECT_EQ(pointer, 11);
    // Afterwards the form is hidden, its bar reset to 0 and the pointer back to 0 from the 11 seen
    // during the write.
    EXPECT_FALSE(t->control().visible());
    EXPECT_EQ(t->control().ProgressBar1.value(), 0);
    EXPECT_EQ(t->host.screen.mousePointer(), 0);
    // With Yes, row b's negative start is written as it stands.
    EXPECT_EQ(readBytes(t.dataFilesPath("p.vsf")),
              crlf({"{* VIPLAY SUBTITLE FILE *}", "00:00:01,000-00:00:02,000=a",
                    "-1:59:59,000-00:00:00,500=b"}));
}

} // namespace
