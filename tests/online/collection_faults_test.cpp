// What the collection window does with files it cannot trust: another
// version, a damaged index, a file gone behind its back, an item whose lines
// are missing or lie after the section's end, a file it cannot write, an
// extract that would replace a file, and commands given numbers that are not
// in its lists. Each is told, and nothing is lost.

#include "collection_fixture.h"
#include "support/FileSizeLimit.h"

using namespace collectiontest;

namespace {

QStringList CollectionFile(const QString& version, const QString& count, const QStringList& entries,
                           const QStringList& subs) {
    return QStringList{version, "<File>", "Title", "</File>", "<Data>", count} + entries +
           QStringList{"</Data>", "<Subs>"} + subs + QStringList{"</Subs>"};
}

const QStringList TwoItems = {"1,3:t1", "1,1:First1", "2,3:Second1"};
const QStringList ThreeLines = {"0001|00:00:01,000|00:00:02,000|one||",
                                "0002|00:00:00,000|00:00:01,000|two||",
                                "0003|00:00:01,000|00:00:03,000|three||"};

} // namespace

TEST_F(Collections, FilesOfAnotherVersionOrWithADamagedIndexAreToldAndLeftAlone) {
    ASSERT_TRUE(runtime::WriteTextFile(path("bad(srt).dbs"),
                                       CollectionFile("4.00", "500", TwoItems, ThreeLines)));
    ASSERT_TRUE(runtime::WriteTextFile(path("old(srt).dbs"),
                                       CollectionFile("3.00", "2", TwoItems, ThreeLines)));
    const QByteArray bad = readBytes(path("bad(srt).dbs")), old = readBytes(path("old(srt).dbs"));
    Message listing, damaged, selected;
    answer(AnswerOk, &listing); // listing reads old(srt).dbs
    answer(AnswerOk, &damaged); // bad(srt).dbs, selected first
    withWindow([&](frmDbase& w) {
        EXPECT_EQ(itemsOf(w.List1), QStringList({"bad(srt).dbs", "old(srt).dbs"}))
            << "unreadable files are listed by their names";
        EXPECT_EQ(w.List2.listCount(), 0);
        EXPECT_FALSE(w.Command14.enabled());
        EXPECT_FALSE(w.Label15.enabled());
        EXPECT_TRUE(w.Label10.enabled()) << "a damaged file can still be deleted";
        answer(AnswerOk, &selected);
        w.List1.setListIndex(1);
        typeAndEnter(w.txtFile, "Overwritten?");
        click(w.Command14);
        w.DBRestore();
    });
    EXPECT_EQ(listing.title, "Version Mismatch");
    EXPECT_TRUE(listing.text.contains("old(srt).dbs")) << listing.text.toStdString();
    EXPECT_EQ(damaged.title, "Error");
    EXPECT_TRUE(damaged.text.contains("at most 99 items")) << damaged.text.toStdString();
    EXPECT_EQ(selected.title, "Version Mismatch");
    EXPECT_EQ(readBytes(path("bad(srt).dbs")), bad);
    EXPECT_EQ(readBytes(path("old(srt).dbs")), old);
}

TEST_F(Collections, ACollectionFileGoneSinceTheListingIsTold) {
    loadThreeParts();
    Message gone;
    withWindow([&](frmDbase& w) {
        createCollection(w);
        ASSERT_TRUE(QFile::remove(path("a(srt).dbs")));
        answer(AnswerOk, &gone);
        w.List1.setListIndex(-1);
        w.List1.setListIndex(0);
        EXPECT_EQ(w.List2.listCount(), 0);
        typeAndEnter(w.txtFile, "Nothing to rename");
    });
    EXPECT_TRUE(gone.text.contains("could not be read")) << gone.text.toStdString();
    EXPECT_FALSE(QFile::exists(path("a(srt).dbs"))) << "nothing is written in its place";
}

TEST_F(Collections, AnItemWhoseLinesAreMissingLeavesTheDocumentAlone) {
    // Item 2 points past the section; its lines stand after "</Subs>".
    QStringList lines =
        CollectionFile("4.00", "2", {"1,3:t1", "1,1:First1", "4,5:Second1"}, ThreeLines);
    lines << "0004|00:00:01,000|00:00:02,000|after the end||"
          << "0005|00:00:01,000|00:00:02,000|after the end||";
    ASSERT_TRUE(runtime::WriteTextFile(path("cut(srt).dbs"), lines));
    loadFile("a.srt");
    const QStringList before = DocumentLines(t.program());
    Message missing;
    withWindow([&](frmDbase& w) {
        EXPECT_EQ(w.lstBuff.size(), 3) << "reading stops at the section's end";
        pickEntry(w.List2, "Second");
        answer(AnswerOk, &missing);
        click(w.Label6);
        EXPECT_EQ(DocumentLines(t.program()), before);
        pickEntry(w.List2, "First");
        click(w.Label6);
        EXPECT_EQ(DocumentLines(t.program()), QStringList{"00:00:01,000|00:00:02,000|one||"});
    });
    EXPECT_EQ(missing.title, "Extract Item");
    EXPECT_TRUE(missing.text.contains("'Second' was not found whole"))
        << missing.text.toStdString();
    EXPECT_EQ(t->files.CurFileName, path("t_First.srt"));
}

// No to the overwrite question leaves the editor as it was before Extract:
// its document, its name and whether it was changed; Yes writes the item.
TEST_F(Collections, ExtractAsksBeforeItReplacesAFile) {
    ASSERT_TRUE(runtime::WriteTextFile(path("x(srt).dbs"),
                                       CollectionFile("4.00", "2", TwoItems, ThreeLines)));
    t.writeDataFile("t_Second.srt", "kept\r\n");
    loadFile("a.srt");
    const QStringList before = DocumentLines(t.program());
    withWindow([&](frmDbase& w) {
        pickEntry(w.List2, "Second");
        Message seen;
        answer(AnswerNo, &seen);
        click(w.Label6);
        EXPECT_EQ(seen.title, "File exists");
        EXPECT_EQ(readBytes(path("t_Second.srt")), QByteArray("kept\r\n"));
        EXPECT_EQ(DocumentLines(t.program()), before);
        EXPECT_EQ(t->files.CurFileName, path("a.srt"));
        EXPECT_FALSE(t->doc.FileChanged) << "the document is still its file";
        // Another program writes the file while the question is open: the
        // write asks about that change, and No keeps it.
        Message again;
        t.reply(AnswerYes, nullptr, [&] { t.writeDataFile("t_Second.srt", "theirs\r\n"); });
        t.reply(AnswerNo, &again);
        click(w.Label6);
        EXPECT_EQ(again.title, "File changed on disk");
        EXPECT_EQ(readBytes(path("t_Second.srt")), QByteArray("theirs\r\n"));
        EXPECT_TRUE(t->doc.FileChanged) << "the item is not in its file";
        t->doc.FileChanged = false;
        answer(AnswerYes);
        click(w.Label6);
        EXPECT_FALSE(t->doc.FileChanged);
        EXPECT_EQ(DocumentLines(t.program()).size(), 2);
    });
    EXPECT_EQ(t->files.CurFileName, path("t_Second.srt"));
    EXPECT_NE(readBytes(path("t_Second.srt")), QByteArray("kept\r\n"));
}

TEST_F(Collections, ACollectionThatCannotBeWrittenIsToldAndNotListed) {
    loadThreeParts();
    ASSERT_TRUE(QDir().mkpath(path("a(srt).dbs"))); // a folder holds the name
    Message seen;
    withWindow([&](frmDbase& w) {
        answer(AnswerOk, &seen);
        click(w.Label5);
        EXPECT_EQ(w.List1.listCount(), 0);
    });
    EXPECT_TRUE(seen.text.contains("was not written")) << seen.text.toStdString();
    EXPECT_TRUE(QFileInfo(path("a(srt).dbs")).isDir());
}

// A change the file cannot take stays in the window and goes with the next change; one still
// unwritten is named when the window closes and at the exit.
TEST_F(Collections, AChangeThatCannotBeWrittenStaysUntilItIsWritten) {
    loadThreeParts();
    Message notWritten, atClose, atExit;
    const auto rename = [&](frmDbase& w, int entry, const QString& name) {
        w.List2.setListIndex(entry);
        typeAndEnter(w.txtItem, name);
    };
    std::optional<FileSizeLimit> limit;
    withWindow([&](frmDbase& w) {
        createCollection(w);
        {
            FileSizeLimit full(20);
            ASSERT_TRUE(full.active());
            answer(AnswerOk, &notWritten);
            rename(w, 0, "Renamed");
        }
        EXPECT_EQ(itemsOf(w.List2), QStringList({"Renamed", "Part_2", "Part_3"}));
        rename(w, 1, "Second");
        EXPECT_EQ(FileLines(path("a(srt).dbs")).mid(7, 2),
                  QStringList({"1,3:Renamed1", "4,5:Second1"}));
        limit.emplace(20); // from here to the exit
        answer(AnswerOk);
        rename(w, 2, "Third");
        answer(AnswerOk, &atClose);
    });
    if (t->doc.FileChanged) answer(AnswerNo);
    answer(AnswerOk, &atExit);
    main().mnuExit.click();
    EXPECT_TRUE(notWritten.text.contains("was not written")) << notWritten.text.toStdString();
    EXPECT_TRUE(atClose.text.contains(path("a(srt).dbs"))) << atClose.text.toStdString();
    EXPECT_TRUE(atExit.text.contains(path("a(srt).dbs"))) << atExit.text.toStdString();
}

// A collection line is one record: a CR in the document's name is written as a blank, and a
// "|" in a subtitle's text (the separator of a line's fields) is refused with a message.
TEST_F(Collections, NoNameOrTextSplitsARecord) {
    t.writeDataFile("cr\rname.srt", FileA());
    t.writeDataFile("bar.srt", SubRip({{"00:00:01,000", "00:00:02,000", "Charlie | bar"}}));
    loadFile("cr\rname.srt");
    addFile("b.srt");
    withWindow([&](frmDbase& w) { createCollection(w); });
    const QStringList made = FileLines(path("cr\rname(srt).dbs"));
    EXPECT_EQ(made.mid(2, 3), QStringList({path("cr name.srt"), "</File>", "<Data>"}));
    pick("bar.srt");
    if (t->doc.FileChanged) answer(AnswerNo); // the parts need no saving
    t->fileCommands.MenuLoadFile();
    addFile("b.srt");
    Message refused;
    withWindow([&](frmDbase& w) {
        answer(AnswerOk, &refused);
        createCollection(w);
    });
    EXPECT_TRUE(refused.text.contains("Line 1 holds \"|\"")) << refused.text.toStdString();
    EXPECT_FALSE(QFile::exists(path("bar(srt).dbs")));
}

TEST_F(Collections, ExtractNamesStayInTheFilesFolder) {
    struct Case {
        const char* title;
        const char* item;
        int format;
        const char* name;
    } cases[] = {
        {"/home/me/films/movie.srt", "Part_2", Format::SubRip, "movie_Part_2.srt"},
        {"C:\\Films\\movie.sub", "Part_1", Format::SubRip, "movie_Part_1.srt"},
        {"../../etc/passwd", "../x", Format::SubRip, "passwd__x.srt"},
        {"..", "", Format::SubRip, "Collection_Item.srt"},
        {"Season 1. Episode 2", "a:b*c?", Format::SubRip, "Season 1. Episode 2_a_b_c_.srt"},
        {"my.movie.en.srt", "line\nbreak", Format::SubRip, "my.movie.en_line_break.srt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmDbase::ExtractName(c.title, c.item, c.format), c.name) << c.title;
}

TEST_F(Collections, CommandsTellNumbersThatAreNotInTheirLists) {
    loadThreeParts();
    withWindow([&](frmDbase& w) { createCollection(w); });
    CommandRegistry& c = t->commands;
    for (const char* name :
         {"Menu.Collection.Manage", "Collection.Select", "Collection.Item.Select",
          "Collection.Format", "Collection.Title.Change", "Collection.Item.Change",
          "Collection.Create", "Collection.Delete", "Collection.Item.Delete",
          "Collection.Item.Remove", "Collection.Restore", "Collection.Extract", "Collection.Close"})
        EXPECT_NE(c.find(name), nullptr) << name;
    Message seen;
    for (const char* data : {"3", "-1", "1.5", "x", ""}) {
        answer(AnswerOk, &seen);
        c.run("Collection.Item.Select", data);
        EXPECT_TRUE(seen.text.startsWith("There is no item number")) << data;
    }
    c.run("Collection.Select", "0");
    c.run("Collection.Item.Select", "2");
    c.run("Collection.Item.Change", "By\r\nmacro"); // one line of the file
    EXPECT_EQ(FileLines(path("a(srt).dbs")).value(9), "6,9:By macro1");
}
