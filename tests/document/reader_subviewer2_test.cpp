// The SubViewer 2.0 reader through LoadSubFile: the header and its font
// tags, the three-line groups and the variations other programs write (no
// blank line after the header, text on several lines, times before zero),
// bad lines, the samples of tests/data/subviewer2 and the round trip
// through the writer.

#include "document/FormatDetection.h"
#include "document/Loader.h"
#include "document/frmMessageBox.h"
#include "shell/frmMain.h"
#include "support/ReaderFixture.h"

namespace {

// Runs every case through the reader fixture set to SubViewer 2.0 with the "sub" extension, so
// read, load and roundTrip all go through that format.
class SubViewer2Reader : public ReaderFixture {
protected:
    SubViewer2Reader() : ReaderFixture(Format::SubViewer2, "sub") {}
};

// The expected message text; %1 is filled with the list of header names, in the order the file
// gives them.
const QString Held = QStringLiteral(
    "The file held texts that Mirel does not keep: %1. Saved, the file is written without them.");

const QStringList Header = {"[INFORMATION]", "[TITLE]", "[END INFORMATION]", "[SUBTITLE]"};

TEST_F(SubViewer2Reader, AGroupBecomesARow) {
    read(Header + QStringList{"00:00:01.50,00:00:04.00", "First line[br]Second line", ""});
    ASSERT_EQ(lines(), 1);
    EXPECT_EQ(row(1), QStringList({"1", "00:00:01,500", "00:00:04,000", " First line",
                                   " Second line", ""}));
    // With no font tags, the header gives Arial, regular, size 16.
    EXPECT_EQ(font(1), "Arial;Western;Regular;16");
    expectFontTab(false, true, false);

    // The third argument adds the file to the rows already read. Its times move by the end of row
    // 1 (4.00 s), so 1.50 and 4.00 become 5.50 and 8.00.
    read({"00:00:01.50,00:00:04.00", "Added", ""}, Format::SubViewer2, true);
    EXPECT_EQ(row(2), QStringList({"2", "00:00:05,500", "00:00:08,000", " Added", "", ""}));
}

// Font tags are read without regard to case, and each tag overrides the one before it. A tag that
// is missing or empty leaves the earlier value in place.
TEST_F(SubViewer2Reader, TheHeaderNamesTheFontOfEveryRow) {
    const struct {
        const char* line;
        const char* font;
    } cases[] = {
        {"[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial", "Arial;Western;Regular;18"},
        {"[colf]&HFFFFFF,[style]no,[size]18,[font]Arial", "Arial;Western;Regular;18"},
        {"[FONT]Times New Roman,[SIZE]12", "Times New Roman;Western;Regular;12"},
        {"[SIZE]8,", "Early;Western;Regular;8"}, // the last tag read wins
        {"[SIZE]x", "Early;Western;Regular;"},
        {"[SIZE]29, [Font]", "Early;Western;Regular;29"}, // Mirel's header with no font chosen
    };
    for (const auto& c : cases) {
        // The second header line sets a base font ("Early", size 40), so each case shows which
        // parts its own line changes. For example, "[SIZE]8," keeps the font and sets the size to
        // 8.
        read({"[INFORMATION]", "[SIZE]40,[FONT]Early", c.line, "00:00:01.00,00:00:02.00", "x", "",
              "00:00:03.00,00:00:04.00", "y"});
        ASSERT_EQ(lines(), 2) << c.line;
        EXPECT_EQ(font(2), c.font) << c.line;
    }
}

// Only lower-case [br] splits a text line, and a row holds three text lines. Upper-case [BR],
// bars, commas and quotes stay in the text.
TEST_F(SubViewer2Reader, TextLinesAreCutAtLowerCaseBreaksOnly) {
    read(Header + QStringList{"00:00:01.00,00:00:02.00", "a[br]b[br]c[br]d", "",
                              "00:00:03.00,00:00:04.00", "One[BR]line | and, \"more\"", "",
                              "00:00:05.00,00:00:06.00", "", "", "00:00:07.00,00:00:08.00",
                              "last, no blank line after it"});
    ASSERT_EQ(lines(), 4);
    EXPECT_EQ(row(1).mid(3), QStringList({" a", " b", " c"})) << "a fourth piece is lost";
    EXPECT_EQ(row(2)[3], " One[BR]line | and, \"more\"");
    // An empty text line still fills the first slot with the leading space.
    EXPECT_EQ(row(3).mid(3), QStringList({" ", "", ""})) << "an empty text line";
    EXPECT_EQ(row(4)[3], " last, no blank line after it");
    EXPECT_TRUE(t->loader.LoadOk);
}

TEST_F(SubViewer2Reader, OtherLayoutsReadLineByLine) {
    // This file has no [END INFORMATION] and no blank line before the first group. Text runs over
    // several lines and may mix with [br] splits. A blank line is not needed between groups.
    read({"[INFORMATION]", "", "", "00:00:01.00,00:00:02.00", "one", "two[br]three", "four", "", "",
          "-00:00:01.50 , 00:00:00.5", "before zero", "10:00:00.00,10:00:01.99", "ten hours"});
    ASSERT_EQ(lines(), 3);
    EXPECT_EQ(row(1).mid(3), QStringList({" one", " two", " three"}));
    // Spaces around the comma are accepted. A one-digit fraction counts as tenths (".5" becomes
    // 500 ms), and a start before zero is shown as written here.
    EXPECT_EQ(row(2), QStringList({"2", "-1:59:58,500", "00:00:00,500", " before zero", "", ""}));
    EXPECT_EQ(row(3), QStringList({"3", "10:00:00,000", "10:00:01,990", " ten hours", "", ""}));
}

TEST_F(SubViewer2Reader, LinesOutOfPlaceAreBadLines) {
    const QStringList file =
        Header + QStringList{"00:00:01.00,00:00:02.00", "a",   "b", "c", "d", "", "stray text", "",
                             "00:00:03.00,00:00:04.00", "kept"};
    QStringList asked;
    // Answering No to the first bad-line question stops the rest, so "stray text" is never asked
    // about.
    answerMessage(frmMessageBox::No, &asked); // no further questions in this load
    read(file, Format::SubViewer2, false, true);
    ASSERT_EQ(asked.size(), 1);
    // The question quotes the bad line: here the fourth text line, which has no slot left.
    EXPECT_TRUE(asked[0].contains("= 'd'")) << asked[0].toStdString();
    ASSERT_EQ(lines(), 2);
    EXPECT_EQ(row(1).mid(3), QStringList({" a", " b", " c"}));
    EXPECT_EQ(row(2), QStringList({"2", "00:00:03,000", "00:00:04,000", " kept", "", ""}));
}

TEST_F(SubViewer2Reader, SampleFilesLoad) {
    const QString dir = QStringLiteral(MIREL_SAMPLES_DIR) + "/subviewer2/";
    // The second argument is passed as 0, and the call returns the detected format.
    EXPECT_EQ(load(dir + "gaupol_subviewer2.sub", 0), Format::SubViewer2);
    ASSERT_EQ(lines(), 10);
    EXPECT_EQ(row(1),
              QStringList({"1", "-1:59:53,160", "-1:59:57,150",
                           " I always wanted to leave my country", " and go somewhere else.", ""}));
    EXPECT_EQ(row(8).mid(3),
              QStringList({" <i>For me, people were</i>", " <i>the way they were.</i>", ""}));
    EXPECT_EQ(row(10), QStringList({"10", "00:00:32,560", "00:00:35,900",
                                    " Obviously, it was a big shock.", "", ""}));
    EXPECT_EQ(font(10), "Sans;Western;Regular;18");

    EXPECT_EQ(load(dir + "jubler_subviewer_info_header.sub", 0), Format::SubViewer2);
    ASSERT_EQ(lines(), 3);
    EXPECT_EQ(row(1), QStringList({"1", "00:00:00,000", "00:00:01,230", " First at zero", "", ""}));
    EXPECT_EQ(row(2).mid(3), QStringList({" Two lines", " second line", ""}));
    EXPECT_EQ(row(3), QStringList({"3", "10:00:00,000", "10:00:01,990",
                                   QString::fromUtf8(" ten hours Ελληνικά"), "", ""}));
    EXPECT_EQ(font(3), "Arial;Western;Regular;18");
}

// Header values Mirel keeps nowhere are told once, by their names; empty
// ones, the font and the values Mirel's own header writes are not.
TEST_F(SubViewer2Reader, HeaderValuesMirelDoesNotKeepAreTold) {
    // The font a save writes is the Font tab's; a size other than 29 is lost.
    const QString written = t->main().editor.font.Combo9[0].text();
    // Header names are told with their case as in the file. Empty values, such as "[AUTHOR]", are
    // left out.
    const struct {
        QStringList file;
        const char* told; // "": no message
    } cases[] = {
        {{"[INFORMATION]", "[AUTHOR]", "[SOURCE]", "[PRG]", "[DELAY]0", "[CD TRACK]0", "[COMMENT]",
          "[END INFORMATION]", "[SUBTITLE]", "[COLF]&HFFFFFF,[STYLE]no,[SIZE]29, [Font]" + written},
         ""},
        {{"[TITLE]A [big] day", "[DELAY]250", "[colf]&HFF0000,[style]no,[size]18,[font]Arial"},
         "the header values TITLE, DELAY, colf, size, font"},
        {{"[COLF]&HFFFFFF,[STYLE]no,[SIZE]16, [Font]" + written}, "the header value SIZE"},
        {{"[PRG]Other", "[SUBTITLE]"}, "the header value PRG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        QString told;
        // An answer is set up only when a message is expected, so told stays empty when none
        // comes.
        if (*c.told) answerMessage(frmMessageBox::Ok, &told);
        read(c.file + QStringList{"00:00:01.00,00:00:02.00", "x"}, Format::SubViewer2, false, true);
        EXPECT_EQ(told, *c.told ? Held.arg(c.told) : QString());
    }
    QString told;
    answerMessage(frmMessageBox::Ok, &told);
    // The sample's header is read with the same rules, and one message names all its kept-out
    // values.
    load(QStringLiteral(MIREL_SAMPLES_DIR) + "/subviewer2/jubler_subviewer_info_header.sub", 0,
         false, true);
    EXPECT_EQ(told,
              Held.arg("the header values TITLE, AUTHOR, SOURCE, COMMENT, STYLE, SIZE, FONT"));
}

// ---- Round trip ---------------------------------------------------------------------

TEST_F(SubViewer2Reader, WhatMirelWritesReadsBackAndWritesTheSame) {
    const QStringList original[] = {
        {"00:00:01,000", "00:00:02,500", " Hello", " world", ""},
        {"00:00:05,129", "00:01:00,007", " Say, \"yes\" | no [BR] \\n", "", " third"},
        {"12:34:56,789", "23:59:59,999", " <i>late</i>", " two", " three"},
    };
    // The rows carry an italic size-16 font. The round trip shows that style and size are not
    // kept.
    setRows(original, "Arial;Western;Italic;16");
    platform::ComboBox& fonts = t.main().editor.font.Combo9[0];
    // Adding Tahoma and picking the last list entry makes it the font the save writes.
    fonts.addItem("Tahoma");
    fonts.setListIndex(fonts.listCount() - 1);
    roundTrip();
    ASSERT_EQ(lines(), 3);
    EXPECT_EQ(row(1), QStringList({"1", "00:00:01,000", "00:00:02,500", " Hello", " world", ""}));
    // Times keep only hundredths, so 05,129 becomes 05,120 and 00,007 becomes 00,000. An empty
    // text line is dropped, and the lines below move up.
    EXPECT_EQ(row(2), QStringList({"2", "00:00:05,120", "00:01:00,000",
                                   " Say, \"yes\" | no [BR] \\n", " third", ""}))
        << "hundredths kept; the empty middle line closes up";
    EXPECT_EQ(row(3),
              QStringList({"3", "12:34:56,780", "23:59:59,990", " <i>late</i>", " two", " three"}));
    // The written header names the Font tab's font at size 29, regular. The italic style does not
    // survive.
    EXPECT_EQ(font(3), "Tahoma;Western;Regular;29") << "the font Mirel's header names";
}

} // namespace
