// The SubStation Alpha reader through LoadSubFile: dialogue lines of the .ssa
// and .ass kinds, times, text fields and their line breaks, lines that are
// not events, bad lines, the sample scripts of tests/data/ssa and the round
// trip through the writer.

#include "document/FormatDetection.h"
#include "document/Loader.h"
#include "document/frmMessageBox.h"
#include "support/ReaderFixture.h"

namespace {

class SsaReader : public ReaderFixture {
protected:
    // Every test in this suite reads through the SubStationAlpha format with the "ssa" extension.
    // Calls to read that give only the file and no format still expect this format's rows.
    SsaReader() : ReaderFixture(Format::SubStationAlpha, "ssa") {}
};

// The exact message the held-texts test expects, with %1 replaced by the list of what was dropped.
// It is compared whole, so its wording must match the reader's message word for word.
const QString Held = QStringLiteral(
    "The file held texts that Mirel does not keep: %1. Saved, the file is written without them.");

// One list entry that holds two lines joined by CRLF: the [Events] section and its Format line. In
// this field order the text is the tenth field, so it follows the ninth comma.
const QString Header = QStringLiteral("[Events]\r\nFormat: Marked, Start, End, Style, Name, "
                                      "MarginL, MarginR, MarginV, Effect, Text");

TEST_F(SsaReader, ADialogueLineBecomesARowWithTheDefaultFont) {
    // In C++, "\\n" is the two characters backslash and n, the soft break, so "World" goes into
    // the second text column. Times are in hundredths, so 0:00:01.50 reads as 00:00:01,500.
    read({Header, "Dialogue: Marked=0,0:00:01.50,0:00:04.00,Default,,0000,0000,0000,!Effect,"
                  "Hello\\nWorld"});
    ASSERT_EQ(lines(), 1);
    EXPECT_EQ(row(1), QStringList({"1", "00:00:01,500", "00:00:04,000", " Hello", " World", ""}));
    EXPECT_EQ(t->doc.lstFont.value(1), "Arial;Western;Regular;16");
    expectFontTab(false, false, false);

    // The third argument makes this read an add. The same dialogue line comes again without a
    // header, and its times move by the last end, 4 s: 1.5 + 4 = 5.5 and 4 + 4 = 8.
    read({"Dialogue: Marked=0,0:00:01.50,0:00:04.00,Default,,0000,0000,0000,!Effect,Hello"},
         Format::SubStationAlpha, true);
    ASSERT_EQ(lines(), 2);
    EXPECT_EQ(row(2), QStringList({"2", "00:00:05,500", "00:00:08,000", " Hello", "", ""}))
        << "an add starts after the document's last end time";
}

TEST_F(SsaReader, TimesAreTheSecondAndThirdFieldsInEitherKindOfEventLine) {
    // "dialogue:" and "DIALOGUE:" both count as event lines. The three-decimal time 00:00:03.766
    // keeps its thousandths, while 00:00:10.5 becomes 00:00:10,500.
    read({"dialogue: Marked=1,0:01:02.35,9:59:59.99,*Default,NTP,0000,0000,0000,,a",
          "DIALOGUE: 0,00:00:03.766,00:00:10.5,Default,,0,0,0,,b",
          "  Dialogue: 2, 0:00:11.00 , 0:00:12.00 ,Default,,0,0,0,,c",
          "Dialogue: Marked=0,-0:00:01.47,0:00:00.95,Default,,0000,0000,0000,,d"});
    ASSERT_EQ(lines(), 4);
    EXPECT_EQ(row(1), QStringList({"1", "00:01:02,350", "09:59:59,990", " a", "", ""}));
    EXPECT_EQ(row(2), QStringList({"2", "00:00:03,766", "00:00:10,500", " b", "", ""}))
        << "the .ass layer number in place of Marked=";
    EXPECT_EQ(row(3), QStringList({"3", "00:00:11,000", "00:00:12,000", " c", "", ""}))
        << "indented lines and blanks around the fields";
    // The expected row shows -0:00:01.47 written as minus one hour plus 1:59:58.530. The two add
    // up to -1.47 s: -3600 + 7198.53.
    EXPECT_EQ(row(4)[1], "-1:59:58,530") << "a time before zero in the program's own form";
}

TEST_F(SsaReader, TheTextFollowsTheNinthCommaAndBreaksAtEitherNewLine) {
    // Each line after the first changes one thing: override codes, both break marks, an empty text
    // field and a \h code.
    read({"Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,One, two, \"three\"",
          "Dialogue: Marked=0,0:00:02.00,0:00:03.00,Default,,0,0,0,,{\\i1}a{\\i0}\\Nb\\nc\\nd",
          "Dialogue: Marked=0,0:00:03.00,0:00:04.00,Default,,0000,0000,0000,,",
          "Dialogue: Marked=0,0:00:04.00,0:00:05.00,Default,,0,0,0,,{\\pos(400,570)}x\\h|y"});
    ASSERT_EQ(lines(), 4);
    EXPECT_EQ(row(1)[3], " One, two, \"three\"") << "commas after the ninth belong to the text";
    // Both \N and \n break the text. "a", "b", "c" and "d" make four pieces, but a row has only
    // three text columns, so "d" is dropped.
    EXPECT_EQ(row(2).mid(3), QStringList({" {\\i1}a{\\i0}", " b", " c"}))
        << "override codes stay; a fourth line is lost";
    // An empty text field still makes a row. Its first text column is a single blank.
    EXPECT_EQ(row(3).mid(3), QStringList({" ", "", ""}));
    EXPECT_EQ(row(4)[3], " {\\pos(400,570)}x\\h|y");
}

TEST_F(SsaReader, OnlyDialogueLinesAddRows) {
    // The "; Dialogue:" comment line, the style line and the "Comment:" event add no row. Only the
    // last Dialogue line becomes row 1.
    read({"[Script Info]", "; Dialogue: in a comment", "Title: dialogue test", "", "[V4 Styles]",
          "Style: Default,Arial,26,253436,0,16777215,0,-1,0,2,2,2,20,20,10,0,0", "", Header,
          "Comment: Marked=0,0:00:01.00,0:00:02.00,Default,,0,0,0,,no",
          "Dialogue: Marked=0,0:00:03.00,0:00:04.00,Default,,0,0,0,,yes"});
    ASSERT_EQ(lines(), 1);
    EXPECT_EQ(row(1)[3], " yes");

    // A file with no event lines reports LoadOk false. The one row from the previous read is left
    // in place.
    read({"[Script Info]", "Title: no events"});
    EXPECT_FALSE(t->loader.LoadOk) << "no subtitle: not loaded";
    EXPECT_EQ(lines(), 1) << "the document stays";
}

TEST_F(SsaReader, LinesWithoutTimesOrFieldsAreBadLinesAndReadingGoesOn) {
    const QStringList file = {"Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0,0,0,,first",
                              "Dialogue: Marked=0,0:00:03.00,0:00:04.00,only four fields",
                              "Dialogue: Marked=0,soon,later,Default,,0,0,0,,no times",
                              "Dialogue: Marked=0,0:00:05.00,0:00:06.00,Default,,0,0,0,,last",
                              "",
                              "2",
                              "00:00:07,000 --> 00:00:08,000",
                              "A SubRip block"};
    QStringList asked;
    // Five questions are expected: one for each of the two broken Dialogue lines, and one for each
    // of the SubRip block's lines "2", the arrow line and the text. The empty line between them is
    // not asked about.
    for (int i = 0; i < 5; ++i)
        answerMessage(frmMessageBox::Yes, &asked);
    // The fourth argument makes the read ask about bad lines. Each question takes one of the
    // queued Yes answers and is recorded in asked.
    read(file, Format::SubStationAlpha, false, true);
    ASSERT_EQ(asked.size(), 5);
    EXPECT_TRUE(asked[0].contains("only four fields")) << asked[0].toStdString();
    EXPECT_TRUE(asked[1].contains("no times")) << asked[1].toStdString();
    EXPECT_TRUE(asked[4].contains("= 'A SubRip block'")) << "no text goes unasked";
    EXPECT_TRUE(t->loader.LoadOk);
    // The two bad Dialogue lines take no row numbers. The last good line is therefore row 2, with
    // its own times.
    ASSERT_EQ(lines(), 2);
    EXPECT_EQ(row(2), QStringList({"2", "00:00:05,000", "00:00:06,000", " last", "", ""}));

    read(file); // not interactive: no question
    EXPECT_EQ(lines(), 2);
}

// A script whose info holds `n` names, each twice in another letter case.
QStringList ManyNames(int n) {
    QStringList file{"[Script Info]"};
    // Each name appears once as NameN and once as NAMEN. The expected message lists each name only
    // once, under its first spelling.
    for (int i = 0; i < n; ++i)
        file << QString("Name%1: v").arg(i) << QString("NAME%1: w").arg(i);
    // The header and one dialogue line follow, so the script loads and the message is about its
    // info section only.
    return file << Header << "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a";
}

// What the script holds besides its dialogue's times and texts is told once:
// info values other than those of Mirel's own header, comments, comment
// events and the dialogue lines' names.
TEST_F(SsaReader, WhatMirelDoesNotKeepIsTold) {
    const struct {
        QStringList file;
        // When this is empty, no message may be shown, and the text captured stays empty.
        const char* told; // "": no message
    } cases[] = {
        {{"[Script Info]", "ScriptType: v4.00+", "Synch Point: Side 1 0m00s", "Collisions: Normal",
          "Timer: 100,0000", "Title:", "", "[V4 Styles]", // the speed in another form
          "Style: Default,Arial,26,253436,0,16777215,0,-1,0,1,2,2,2,20,20,10,0,0", "", Header,
          "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default, ,0000,0000,0000,,a"},
         ""},
        {{"[Script Info]", "; made by hand", "Title: A title", " ; again", "Collisions: Reverse",
          "A line without a colon", "", Header,
          "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,Bob,0,0,0,,a",
          "Comment: Marked=0,0:00:02.00,0:00:03.00,Default,,0000,0000,0000,,A comment event",
          "Dialogue: Marked=0,0:00:03.00,0:00:04.00,Default,,0,0,0,,b",
          "Dialogue: Marked=0,0:00:05.00,0:00:06.00,Default,Ann,0,0,0,,c"},
         "the header values Title, Collisions; 2 comment lines; 1 comment event; 1 line that "
         "Mirel does not read; the speakers' names of 2 rows (rows 1 and 3)"},
        {ManyNames(30), "the header values Name0, Name1, Name2, Name3, Name4, Name5, Name6, "
                        "Name7 and 22 more"}, // a count and the first few, each once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        QString told;
        // An Ok answer is queued only when a message is expected. Otherwise told stays empty, and
        // the check below confirms that nothing was said.
        if (*c.told) answerMessage(frmMessageBox::Ok, &told);
        read(c.file, Format::SubStationAlpha, false, true);
        EXPECT_EQ(told, *c.told ? Held.arg(c.told) : QString());
    }
}

// ---- Sample files -------------------------------------------------------------------

struct Sample {
    const char* file;
    // The row count, which is also the index of the last row.
    int lines;
    // An empty last means only the first row is checked, as for the one-row samples.
    QStringList first, last;
};

TEST_F(SsaReader, SampleScriptsLoadWithTheirLinesTimesAndTexts) {
    const Sample samples[] = {
        {"subsrt_sample.ssa",
         1,
         {"1", "00:00:01,180", "00:00:06,850", " {\\pos(400,570)}Like an angel with pity on nobody",
          "", ""},
         {}},
        {"subsrt_sample.ass",
         1,
         {"1", "00:00:01,180", "00:00:06,850", " {\\pos(400,570)}Like an Angel with pity on nobody",
          " The second line in subtitle", ""},
         {}},
        {"astisub_example-in.ssa",
         6,
         {"1", "00:01:39,000", "00:01:41,040", " {\\pos(400,570)}(deep rumbling)", "", ""},
         {"6", "00:02:31,400", "00:02:33,440", " (computer playing", " electronic melody)", ""}},
        {"astisub_example-in-carriage-return.ssa",
         3,
         {"1", "00:00:00,000", "00:00:03,766",
          " {\\pos(400,570)}Did one of the last stories strike you as",
          " more interesting than the other?", ""},
         {"3", "00:00:10,733", "00:00:14,066", " at a busy bus stop or anywhere",
          " else for that matter.", ""}},
        {"gaupol_ssa.ssa",
         10,
         {"1", "-1:59:53,160", "-1:59:57,150", " I always wanted to leave my country",
          " and go somewhere else.", ""},
         {"10", "00:00:32,560", "00:00:35,900", " Obviously, it was a big shock.", "", ""}},
        {"se_seconv_test.ssa",
         3,
         {"1", "00:00:01,000", "00:00:04,000", " Hello, World!", "", ""},
         {"3", "00:00:10,000", "00:00:13,000", " Testing SeConv subtitle converter.", "", ""}},
    };
    const QString dir = QStringLiteral(MIREL_SAMPLES_DIR) + "/ssa/";
    for (const Sample& s : samples) {
        // Each sample, .ass files included, must come back as SubStationAlpha.
        EXPECT_EQ(load(dir + s.file, 0), Format::SubStationAlpha) << s.file;
        EXPECT_TRUE(t->loader.LoadOk) << s.file;
        ASSERT_EQ(lines(), s.lines) << s.file;
        EXPECT_EQ(row(1), s.first) << s.file;
        if (!s.last.isEmpty()) {
            EXPECT_EQ(row(s.lines), s.last) << s.file;
        }
    }
    // After the loop the document holds the last sample, se_seconv_test.ssa, so this checks that
    // file's middle row.
    EXPECT_EQ(row(2)[3], " This is a test subtitle.");
}

// ---- Round trip ---------------------------------------------------------------------

// Writes the document as a script, reads it back and writes it again.
TEST_F(SsaReader, WhatMirelWritesReadsBackAndWritesTheSame) {
    const QStringList original[] = {
        {"00:00:01,000", "00:00:02,500", " Hello", " world", ""},
        {"00:00:05,129", "00:01:00,007", " Say, \"yes\" | no [br]", "", " third"},
        {"09:59:58,990", "09:59:59,999", " {\\i1}late{\\i0}", " two", " three"},
    };
    // The rows are given an italic font before writing.
    setRows(original, "Arial;Western;Italic;16");
    roundTrip();
    ASSERT_EQ(lines(), 3);
    EXPECT_EQ(row(1), QStringList({"1", "00:00:01,000", "00:00:02,500", " Hello", " world", ""}));
    // The writer keeps hundredths and drops the thousandths digit instead of rounding. So 05,129
    // comes back as 05,120, and 00:01:00,007 as 00:01:00,000.
    EXPECT_EQ(row(2), QStringList({"2", "00:00:05,120", "00:01:00,000", " Say, \"yes\" | no [br]",
                                   " third", ""}))
        << "hundredths kept; the empty middle line closes up";
    // 09:59:59,999 comes back as 09:59:59,990, not 10:00:00,000, so the digit is cut, not rounded.
    EXPECT_EQ(row(3), QStringList({"3", "09:59:58,990", "09:59:59,990", " {\\i1}late{\\i0}", " two",
                                   " three"}));
}

} // namespace
