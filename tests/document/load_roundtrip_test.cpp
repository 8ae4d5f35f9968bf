// Every format Mirel writes loads again: a document of the most lines a
// document holds, saved through File > Save in each of the sixteen formats and
// opened again through File > Open, comes back with every row. What a file
// holds that a save drops is told when it is opened.

#include "document/Formats.h"
#include "document/TimeCode.h"
#include "document/frmMessageBox.h"
#include "document/readers/Readers.h"
#include "fileio/Files.h"
#include "platform/Grid.h"
#include "support/ChooserAnswers.h"
#include "support/GridSetup.h"
#include "support/Printing.h"

#include <QFile>
#include <QTime>
#include <cmath>

namespace {

// Fixture parameterised by a format number; each format in 1..FormatCount gets a fresh fixture and
// so a fresh TestProgram.
class FullDocumentRoundTrip : public ::testing::TestWithParam<int> {
protected:
    TestProgram t;
    // Reads one grid cell by row and column, with rows counted from 1 as the test uses them;
    // column 1 holds a row's start time and column 3 its first text line.
    QString cell(int r, int c) { return t->doc.grid().textMatrix(r, c); }
};

// Row r starts at 2r seconds, lasts a second and says "Line r".
std::vector<Line> FullDocument() {
    std::vector<Line> lines;
    // Reserving MaxLines up front fits the loop below, which fills the document to exactly that
    // many rows.
    lines.reserve(Document::MaxLines);
    for (int r = 1; r <= Document::MaxLines; ++r) {
        // Row r starts at 2r seconds: row 1 at 00:00:02, and row 9998, the last one the test
        // checks, at 19996 s, which is 05:33:16.
        const QTime at = QTime(0, 0).addSecs(2 * r);
        // The ",000" adds milliseconds in the grid's own "hh:mm:ss,mmm" form; the end is the same
        // instant plus one second.
        const QString start = at.toString("hh:mm:ss") + ",000";
        const QString end = at.addSecs(1).toString("hh:mm:ss") + ",000";
        // Text cells begin with a space, as the readers also store them; the check trims before
        // comparing.
        lines.push_back({start, end, " Line " + QString::number(r)});
    }
    return lines;
}

TEST_P(FullDocumentRoundTrip, SavedAndOpenedAgainWithEveryRow) {
    // The format number picks the writer, the file extension and the reader used to open the file
    // again.
    const int format = GetParam();
    setLines(t.program(), FullDocument());
    // The path carries the format number and that format's extension, so each format writes a file
    // of its own.
    const QString path =
        t.dataFilesPath("full" + QString::number(format) + Files::SetSubFileExt(format));
    // Queues the answers for the save chooser before the menu command asks for them.
    typeInChooser(t, path, format);
    ASSERT_TRUE(t->fileCommands.MenuSaveSubFile());
    ASSERT_TRUE(QFile::exists(path));

    // Replaces the full document with a single other row, so a load that failed or left the old
    // rows in place fails the row count below.
    setLines(t.program(), {{"00:00:01,000", "00:00:02,000", " Other"}});
    openThroughMenu(t, path, format);
    EXPECT_TRUE(t->loader.LoadOk);
    // Opening must pick the same format that was used to save.
    EXPECT_EQ(t->files.CurFileIndex, format);
    ASSERT_EQ(t->doc.lineCount(), Document::MaxLines);
    // Checks the first rows, one in the middle and the last ones, where a limit or an off-by-one
    // error would show.
    for (int r : {1, 2, 4999, 9997, 9998}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(r, 3).trimmed(), "Line " + QString::number(r));
        // Frame-numbered formats keep a time to within a frame.
        EXPECT_LT(std::fabs(TimeToMs(cell(r, 1)) - 2000.0 * r), 50.0) << cell(r, 1).toStdString();
    }
}

// Range is half-open, so the parameters run from 1 to FormatCount inclusive.
INSTANTIATE_TEST_SUITE_P(EveryFormat, FullDocumentRoundTrip,
                         ::testing::Range(1, formats::FormatCount + 1));

// A save in the file's own format writes only what Mirel keeps: the load
// names each text the save will drop in its one "Not kept" message, the
// saved file is indeed without them, and opened again it tells nothing.
struct Dropped {
    // File name the bytes are written under; it also names the case in test output.
    const char* name;
    // Format used both to load the file and to save it again.
    int format;
    // Exact file content, so line ends, a byte-order mark and sections can be set as a case needs.
    QByteArray bytes;
    const char* named; // what the message says the file held
    QStringList gone;  // texts of the file that the saved file does not hold
    // Lets gtest print a failing case by its file name rather than as a byte dump.
    friend void PrintTo(const Dropped& d, std::ostream* o) { *o << d.name; }
};

class DroppedOnSave : public ::testing::TestWithParam<Dropped> {};

// Loads the case's file and checks the message, then saves in the same format, checks the dropped
// texts are gone and loads the saved file again.
TEST_P(DroppedOnSave, IsNamedWhenTheFileIsOpened) {
    const Dropped d = GetParam();
    TestProgram t;
    Message told;
    // Queues an Ok answer to the first message box and records its title and text in told.
    t.reply(frmMessageBox::Ok, &told);
    // Same flags as the reader tests' interactive load that is not an add, so the "Not kept"
    // message is shown and answered by the queued reply.
    loadSubFile(t.program(), t.writeDataFile(d.name, d.bytes), d.format, false, true);
    ASSERT_TRUE(t->loader.LoadOk);
    EXPECT_EQ(told.title, "Not kept");
    // The named list follows a colon and ends with a full stop, so the check matches the whole
    // list and not only its start.
    EXPECT_TRUE(told.text.contains(QString(": ") + d.named + ".")) << told.text.toStdString();

    const QString saved = t.dataFilesPath(QString("saved") + Files::SetSubFileExt(d.format));
    typeInChooser(t, saved, d.format);
    ASSERT_TRUE(t->fileCommands.MenuSaveSubFile());
    // The saved file is read as raw bytes, so a dropped text is found wherever it stands.
    const QByteArray bytes = readBytes(saved);
    for (const QString& text : d.gone)
        EXPECT_FALSE(bytes.contains(text.toUtf8())) << text.toStdString() << " was kept";
    loadSubFile(t.program(), saved, d.format, false, true); // no message is queued for it
    // The saved file still holds the rows, so it loads.
    EXPECT_TRUE(t->loader.LoadOk);
}

// SSA events header with Marked as the first field; both SSA cases share it.
const QByteArray SsaEvents = "[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, "
                             "MarginR, MarginV, Effect, Text\r\n";
// One ordinary dialogue line, so the file still has a row to load.
const QByteArray SsaLine = "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0,0,0,,A\r\n";

// Builds a Dropped value; the brace list of each case passes straight through.
Dropped Drop(const char* name, int format, const QByteArray& bytes, const char* named,
             const QStringList& gone) {
    return {name, format, bytes, named, gone};
}

// Each case pairs a file with the list the load message must name and the texts the saved file
// must no longer hold; several cases name many kinds of dropped data at once.
INSTANTIATE_TEST_SUITE_P(
    EveryFormat, DroppedOnSave,
    ::testing::Values(
        Drop("sections.ssa", Format::SubStationAlpha,
             "[Fonts]\r\nfontname: a.ttf\r\n[Graphics]\r\nfilename: b.png\r\n" + SsaEvents +
                 SsaLine +
                 "Picture: Marked=0,0:00:03.00,0:00:04.00,Default,,0,0,0,,p.bmp\r\n"
                 "Sound: Marked=0,0:00:03.00,0:00:04.00,Default,,0,0,0,,s.wav\r\n",
             "the sections [Fonts], [Graphics]; the events of the kinds Picture, Sound",
             {"[Fonts]", "a.ttf", "[Graphics]", "b.png", "p.bmp", "s.wav"}),
        Drop("joined.ssa", Format::SubStationAlpha,
             "; first\r\n; second\r\n\xEF\xBB\xBF[Script Info]\r\nTitle: Romeo\r\n[V4 Styles]\r\n"
             "Style: Top,Tahoma,20,0,0,0,0,0,0,1,2,2,8,20,20,10,0,0\r\n" +
                 SsaEvents + "Dialogue: 2,0:00:01.00,0:00:02.00,Default,,0,0,0,,A\r\n",
             "the header value Title; the style Top; 2 comment lines; the layer of 1 row (row 1)",
             {"Romeo", "first", "Top,Tahoma", "Dialogue: 2,"}),
        Drop("header.sub", Format::SubViewer1,
             "[TITLE]\r\nRomeo\r\n[AUTHOR]\r\nWill\r\n[SOURCE]\r\nDVD\r\n[PRG]\r\nEd\r\n"
             "[FILEPATH]\r\nc:\\x\r\n[DELAY]\r\n5\r\n[CD TRACK]\r\n2\r\n[BEGIN]\r\n***\r\n"
             "[00:00:01]\r\nA\r\n[00:00:02]\r\n",
             "the header values TITLE, AUTHOR, SOURCE, PRG, FILEPATH, DELAY, CD TRACK",
             {"Romeo", "Will", "DVD", "Ed", "c:\\x", "\r\n5\r\n", "\r\n2\r\n"}),
        Drop("font.sub", Format::SubViewer2,
             "[INFORMATION]\r\n[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Romeo Sans\r\n"
             "00:00:01.00,00:00:02.00\r\nA\r\n",
             "the header values SIZE, FONT", {"[SIZE]18", "Romeo Sans"}),
        Drop("head.sub", Format::DvdSubtitle,
             "{HEAD\r\nDISCID=42\r\nDVDTITLE=Romeo\r\nCODEPAGE=1252\r\nLANG=EN\r\n}\r\n"
             "{T 00:00:01:00\r\nA\r\n}\r\n{T 00:00:02:00\r\n\r\n}\r\n",
             "the header values DISCID, DVDTITLE, CODEPAGE", {"42", "Romeo", "1252"}),
        Drop("directives.jss", Format::JacoSub,
             "# by hand\r\n#TITLE Romeo\r\n#TIMERES 30\r\n#1 Tahoma 24\r\n"
             "0:00:01.00 0:00:02.00 D {aside} A\r\n",
             "the header values TITLE, TIMERES, 1; 1 comment line; the comments in the text of "
             "1 row (row 1)",
             {"by hand", "Romeo", "TIMERES", "Tahoma", "aside"}),
        Drop("window.rt", Format::RealTime,
             "<window type=\"generic\" bgcolor=\"blue\">\r\n<font size=\"3\">\r\n<!-- by hand "
             "-->\r\n<time begin=\"1\" end=\"2\" /> A\r\n",
             "the header values window type, window bgcolor, font size; 1 comment line",
             {"generic", "blue", "by hand"}),
        Drop("classes.smi", Format::Sami,
             "<SAMI>\r\n<HEAD>\r\n<TITLE>Romeo</TITLE>\r\n<SAMIParam>\r\n  Metrics "
             "{time:ms;}\r\n</SAMIParam>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n.ENUSCC {Name: "
             "English; lang: en-US;}\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n<SYNC "
             "Start=1000><P Class=ENUSCC ID=first>A\r\n<SYNC Start=2000><P>&nbsp;\r\n",
             "the header values TITLE, SAMIParam; the style .ENUSCC; the paragraph's class or "
             "name of 1 row (row 1)",
             {"Romeo", "SAMIParam", "ENUSCC", "first"}),
        Drop("comment.zeg", Format::ZeroG,
             "% Zero G 1.0\r\n% by hand\r\nE 1 0:00:01.00 0:00:02.00 Default NTP A\r\n",
             "1 comment line", {"by hand"})));

} // namespace
