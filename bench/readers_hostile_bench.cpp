// Loading a file of about 1 MB that holds one hostile line (or run of lines),
// or feeds a list the readers build as they read (the names, counts and rows
// a load tells of, the lines it asks about), as File > Open does once the chooser has answered: the
// main window shown on the Editor tab, the progress log on, then the line list and the edit area,
// up to the window drawn with the new document. Each must load in under half
// a second (release build) whatever it holds. Run by hand:
//   build/release/bench/mirel_bench --benchmark_filter=LoadHostile

#include "document/FormatDetection.h"
#include "document/Loader.h"
#include "shell/Program.h"
#include "shell/frmControl.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Hostile {
    const char* fileName;
    int format;
    QByteArray bytes;
};

// `count` lines made by `line` from their number.
template <typename Line> QByteArray Lines(int count, Line line) {
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += line(i) + "\r\n";
    return out;
}

// A name of letters only (tags and directives take no digits): 0 is "a".
QByteArray Letters(int n) {
    QByteArray name;
    do {
        name += char('a' + n % 26);
        n /= 26;
    } while (n > 0);
    return name;
}

QByteArray N(int i) {
    return QByteArray::number(i);
}

// hh:mm:ss,fff of a row's start, a second and a half apart.
QByteArray Time(int row, const char* fraction = ",") {
    const int ms = row * 1500;
    return QString::asprintf("%02d:%02d:%02d%s%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                             fraction, ms % 1000)
        .toLatin1();
}

const QByteArray SsaEvents = "[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, "
                             "MarginR, MarginV, Effect, Text\r\n";
const QByteArray SsaDialogue = "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0,0,0,,x\r\n";

Hostile Case(int which) {
    switch (which) {
    case 0: // comments after a directive word
        return {"comments.jss", Format::JacoSub,
                "0:00:01.00 0:00:02.00 D " + QByteArray(400000, ' ').replace(" ", "{}") + "x\r\n"};
    case 1: // a text of tabs
        return {"tabs.srt", Format::SubRip,
                "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + QByteArray(430000, '\t') + "\r\n"};
    case 2: // a text carried on over many lines that end in ">"
        return {"carried.rt", Format::RealTime,
                "<time begin=\"1\"/>x\r\n" + QByteArray(250000, '.').replace(".", "a>\r\n")};
    case 3: // paragraph openings that no ">" closes
        return {"paragraphs.smi", Format::Sami,
                "<SAMI>\r\n<BODY>\r\n<SYNC Start=1000>" +
                    QByteArray(330000, '.').replace(".", "<pa") + "\r\n"};
    case 4: // a text that is one word
        return {"word.srt", Format::SubRip,
                "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + QByteArray(1000000, 'x') + "\r\n"};
    case 5: // a line of dashes where a time belongs
        return {"dashes.tts", Format::TurboTitler,
                QByteArray(1000000, '-') + ",NTP x\r\n0:00:01.00,0:00:02.00,NTP kept\r\n"};
    case 6: // header names, each another
        return {"names.ssa", Format::SubStationAlpha,
                "[Script Info]\r\n" + Lines(90000, [](int i) { return "Name" + N(i) + ": v"; }) +
                    SsaEvents + SsaDialogue};
    case 7: // one tag name, repeated along a font line
        return {"font.sub", Format::SubViewer2,
                "[INFORMATION]\r\n[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial" +
                    QByteArray(125000, '.').replace(".", ",[FONT]a") +
                    "\r\n00:00:01.00,00:00:02.00\r\nx\r\n"};
    case 8: // tag names, each another, along a font line
        return {
            "tags.sub", Format::SubViewer2,
            "[INFORMATION]\r\n[COLF]&HFFFFFF" +
                Lines(100000, [](int i) { return ",[" + Letters(i) + "]v"; }).replace("\r\n", "") +
                "\r\n00:00:01.00,00:00:02.00\r\nx\r\n"};
    case 9: // a speaker on every row
        return {"speakers.ssa", Format::SubStationAlpha,
                SsaEvents + Lines(9998, [](int i) {
                    return "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,Speaker" + N(i) +
                           ",0,0,0,,Where the devil should this Romeo be? Came he not home?";
                })};
    case 10: // comment lines
        return {"comments.ssa", Format::SubStationAlpha,
                "[Script Info]\r\n" + Lines(80000, [](int i) { return "; comment " + N(i); }) +
                    SsaEvents + SsaDialogue};
    case 11: // lines asked about (the load asks nothing here)
        return {"bad.sub", Format::SubViewer2,
                "00:00:01.00,00:00:02.00\r\nx\r\n\r\n" +
                    Lines(90000, [](int i) { return "not a time " + N(i); })};
    case 12: // positions on every row
        return {"positions.srt", Format::SubRip, Lines(9998, [](int i) {
                    return N(i + 1) + "\r\n" + Time(i) + " --> " + Time(i + 1) +
                           " X1:100 X2:600 Y1:400 Y2:450\r\nWhere the devil should this Romeo "
                           "be?\r\nCame he not home to-night?\r\n";
                })};
    case 13: // styles: tags that span a row's lines
        return {"styles.srt", Format::SubRip, Lines(9998, [](int i) {
                    return N(i + 1) + "\r\n" + Time(i) + " --> " + Time(i + 1) +
                           "\r\n<i>Where the devil should this Romeo be?\r\nCame he not home "
                           "to-night? Not to his father's</i>\r\n";
                })};
    case 14: // style classes, each another
        return {"classes.smi", Format::Sami,
                "<SAMI>\r\n<HEAD>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n" +
                    Lines(40000, [](int i) { return ".Class" + N(i) + " {Name: x; Lang: en;}"; }) +
                    "-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n<SYNC Start=1000><P>x\r\n"};
    case 15: // directives, each another
        return {"directives.jss", Format::JacoSub, Lines(90000, [](int i) {
                                                       return "#" + Letters(i) + " value";
                                                   }) + "0:00:01.00 0:00:02.00 {NTP} x\r\n"};
    case 16: // comments in the text of every row
        return {"inline.jss", Format::JacoSub, Lines(9998, [](int i) {
                    return "0:00:01.00 0:00:02.00 D {note " + N(i) +
                           "} Where the devil should this Romeo be? {aside} Came he not home?"
                           " {and} more {and} more";
                })};
    case 17: // header keys, each another
        return {"head.sub", Format::DvdSubtitle, "{HEAD\r\n" + Lines(90000, [](int i) {
                                                     return "KEY" + N(i) + "=v";
                                                 }) + "}\r\n{T 00:00:01:00\r\nx\r\n}\r\n"};
    case 18: // attributes of the window tag, each another
        return {"window.rt", Format::RealTime,
                "<Window" + Lines(90000, [](int i) { return " a" + N(i) + "=\"1\""; }) +
                    ">\r\n<Time begin=\"1\" end=\"2\" /><clear/> x\r\n"};
    default: // a paragraph's class on every row
        return {"paragraph.smi", Format::Sami,
                "<SAMI>\r\n<BODY>\r\n" + Lines(9998, [](int i) {
                    return "<SYNC Start=" + N(i * 1000 + 1000) + "><P Class=ENUSCC ID=p" + N(i) +
                           ">Where the devil should this Romeo be? Came he not home to-night?";
                })};
    }
}
constexpr int Cases = 20;

void LoadHostile(benchmark::State& state) {
    const Hostile hostile = Case(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(hostile.fileName));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(hostile.bytes) < 0) {
        state.SkipWithError("cannot write the file");
        return;
    }
    file.close();
    Program p(dir.path());
    p.main().show();
    p.main().tabMain.setTab(frmMain::TabEditor);
    QApplication::processEvents();
    for (auto _ : state) {
        QString name = path;
        int format = hostile.format, row = 1;
        p.loader.LoadSubFile(name, format, row, false, true, false);
        QApplication::processEvents(); // the grid and the edit area drawn
        if (!p.loader.LoadOk || p.doc.lineCount() < 1) state.SkipWithError("not loaded");
    }
    p.control().hide();
    p.main().hide();
    state.counters["bytes"] = static_cast<double>(hostile.bytes.size());
}
BENCHMARK(LoadHostile)
    ->ArgName("case")
    ->DenseRange(0, Cases - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
