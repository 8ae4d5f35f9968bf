// SubStation Alpha (.ssa, and the .ass event lines): only the "Dialogue:"
// lines of the events section are read. The comma fields of a dialogue line
// are the prefix ("Marked=0" or the .ass layer), start, end, style, name,
// three margins and effect; the text is everything after the ninth comma,
// its lines parted by "\n" or "\N". Override codes stay in the text, styles
// are not read: every row gets the default font. What the script holds
// besides (its info values, styles, comments, other events and sections, the
// dialogue lines' names and layers) is told; a line in the events that is
// none of these is asked about.

#include "document/ReaderFrame.h"
#include "document/readers/Common.h"

#include <array>

namespace {

constexpr int TextCommas = 9; // the text follows the ninth comma

bool IsDialogueLine(QStringView line) {
    return line.startsWith(QLatin1String("dialogue:"), Qt::CaseInsensitive);
}

// The positions of the line's first nine commas; false when it has fewer.
bool FindCommas(QStringView line, std::array<qsizetype, TextCommas>& commas) {
    qsizetype at = -1;
    for (qsizetype& comma : commas) {
        at = line.indexOf(u',', at + 1);
        if (at < 0) return false;
        comma = at;
    }
    return true;
}

// One dialogue line: a row with its times and text, or a bad line when its
// times or its nine fields are missing. A time field "h:mm:ss.cc" reads as
// a time code: the hour gains a leading zero, the hundredths a trailing one
// (0:01:02.35 is 00:01:02,350); two hour digits and one to three fraction
// digits read too. The text's lines are parted at "\n" or "\N"; what
// follows the third is lost.
void ReadDialogue(ReaderFrame& f, QStringView line) {
    std::array<qsizetype, TextCommas> c{};
    if (!FindCommas(line, c)) return f.badLine();
    const QString start = readers::ClockTimeCode(line.mid(c[0] + 1, c[1] - c[0] - 1));
    const QString end = readers::ClockTimeCode(line.mid(c[1] + 1, c[2] - c[1] - 1));
    if (!readers::StartTimedRow(f, start, end)) return;
    readers::AddTextLines(f, line.mid(c[TextCommas - 1] + 1), u"\\n", Qt::CaseInsensitive);
    if (!line.mid(c[3] + 1, c[4] - c[3] - 1).trimmed().isEmpty())
        f.notKept(ReaderFrame::NotKept::SpeakerName);
    // An .ass layer other than the first: Mirel writes "Marked=0" there.
    const QStringView prefix = line.sliced(9, c[0] - 9).trimmed();
    bool number = false;
    if (prefix.toLongLong(&number) != 0 && number) f.notKept(ReaderFrame::NotKept::Layer);
}

// A "Name: value" line of the script's info that Mirel does not keep: one
// with a value other than Mirel's own header gives it. The script type is
// the format's, which the writer gives.
void NoteInfoLine(ReaderFrame& f, QStringView line) {
    static const QLatin1String written[] = {QLatin1String("Synch Point: Side 1 0m00s"),
                                            QLatin1String("Collisions: Normal"),
                                            QLatin1String("Timer: 100.0000")};
    const qsizetype colon = line.indexOf(u':');
    if (colon <= 0) return f.notKept(ReaderFrame::NotKept::OtherLine);
    if (line.mid(colon + 1).trimmed().isEmpty()) return;
    const QStringView name = line.left(colon).trimmed();
    if (name.compare(QLatin1String("ScriptType"), Qt::CaseInsensitive) == 0) return;
    if (name.compare(QLatin1String("Timer"), Qt::CaseInsensitive) == 0) {
        // "100,0000" is the speed Mirel writes as "100.0000": nothing is lost.
        bool number = false;
        const double speed =
            line.mid(colon + 1).trimmed().toString().replace(u',', u'.').toDouble(&number);
        if (number && speed == 100) return;
    }
    for (QLatin1String own : written)
        if (line.trimmed() == own) return;
    f.notKept(ReaderFrame::NotKept::HeaderValue, name.toString());
}

// The sections of a script; any other is told as not kept, with its lines.
enum class Section { None, Info, Styles, Events, Other };

Section SectionOf(QStringView header) {
    const QStringView name = header.trimmed();
    if (name.compare(QLatin1String("[Script Info]"), Qt::CaseInsensitive) == 0)
        return Section::Info;
    if (name.compare(QLatin1String("[V4 Styles]"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("[V4+ Styles]"), Qt::CaseInsensitive) == 0)
        return Section::Styles;
    if (name.compare(QLatin1String("[Events]"), Qt::CaseInsensitive) == 0) return Section::Events;
    return Section::Other;
}

// Events that are no subtitles: Mirel writes none, so each kind is told.
bool IsOtherEvent(QStringView line, QStringView& kind) {
    for (QLatin1String name : {QLatin1String("Picture"), QLatin1String("Sound"),
                               QLatin1String("Movie"), QLatin1String("Command")})
        if (line.startsWith(name, Qt::CaseInsensitive) && line.mid(name.size()).startsWith(u':')) {
            kind = line.left(name.size());
            return true;
        }
    return false;
}

// A style other than the one Mirel writes is told by its name.
void NoteStyle(ReaderFrame& f, QStringView line) {
    static const QLatin1String written(
        "Style: Default,Arial,26,253436,0,16777215,0,-1,0,1,2,2,2,20,20,10,0,0");
    if (line.trimmed() == written) return;
    const QStringView fields = line.mid(line.indexOf(u':') + 1);
    f.notKept(ReaderFrame::NotKept::Style, fields.left(fields.indexOf(u',')));
}

// A line of the styles section: its format line is the section's, its
// styles are told; anything else is a line Mirel does not read.
void NoteStylesLine(ReaderFrame& f, QStringView line) {
    if (line.startsWith(QLatin1String("style:"), Qt::CaseInsensitive))
        NoteStyle(f, line);
    else if (!line.startsWith(QLatin1String("format:"), Qt::CaseInsensitive))
        f.notKept(ReaderFrame::NotKept::OtherLine);
}

// A line that is no dialogue, comment or section: what it is depends on
// the section it stands in. In the events (or before any section) a line
// that is none of the script's lines is asked about: it may be text.
void ReadSectionLine(ReaderFrame& f, QStringView line, Section section) {
    QStringView kind;
    if (IsOtherEvent(line, kind))
        f.notKept(ReaderFrame::NotKept::EventKind, kind);
    else if (section == Section::Info)
        NoteInfoLine(f, line);
    else if (section == Section::Styles)
        NoteStylesLine(f, line);
    else if (section != Section::Other &&
             !line.startsWith(QLatin1String("format:"), Qt::CaseInsensitive))
        f.badLine();
}

ReadOutcome Parse(ReaderFrame& f) {
    Section section = Section::None;
    while (!f.atEnd()) {
        // Lines indented by blanks (as some scripts are) read as the others;
        // a byte-order mark where a second file was joined on is no text.
        QStringView line = f.nextLine();
        while (line.startsWith(u' ') || line.startsWith(QChar(0xFEFF)))
            line = line.mid(1);
        if (line.trimmed().isEmpty()) continue;
        if (IsDialogueLine(line)) {
            ReadDialogue(f, line);
        } else if (line.startsWith(u';')) {
            f.notKept(ReaderFrame::NotKept::CommentLine);
        } else if (line.startsWith(QLatin1String("comment:"), Qt::CaseInsensitive)) {
            f.notKept(ReaderFrame::NotKept::CommentEvent);
        } else if (line.startsWith(u'[')) {
            section = SectionOf(line);
            if (section == Section::Other) f.notKept(ReaderFrame::NotKept::Section, line.trimmed());
        } else {
            ReadSectionLine(f, line, section);
        }
    }
    return ReadOutcome::Finished;
}

} // namespace

const SubtitleReader readers::SubStationAlpha{
    {false, false, false}, &readers::CountsLineHolding<"dialogue">, &Parse};
