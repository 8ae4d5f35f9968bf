/*
 * The hand-written pieces that subtitle readers share. Parsers for clocks and hundredths times
 * turn a file's text into the program's hh:mm:ss,fff time codes, and a time before zero is made by
 * subtracting it from zero with TimeCalc. Tags and words are searched for in any letter case, and
 * an entry's text is cut into at most three text lines. The reading loops drive a ReaderFrame:
 * they pull lines until atEnd(), add rows, count progress and write times and text through it, and
 * report anything that does not fit as badLine().
 */
#include "document/readers/Common.h"

#include "document/ReaderFrame.h"
#include "document/TimeCode.h"
#include "runtime/Numbers.h"
#include "runtime/Strings.h"
#include "shell/Program.h"

namespace {

using readers::IsDigit;

// Up to `most` ASCII digits from position i; their count (0: none there).
int ReadDigits(QStringView t, qsizetype& i, int most, int& value) {
    // Reading stops after `most` digits, so "123" with most 2 gives 12 and leaves i on the "3";
    // ReadClock then finds no ":" there and refuses the clock.
    int count = 0;
    value = 0;
    for (; i < t.size() && count < most && IsDigit(t[i]); ++i, ++count)
        value = value * 10 + (t[i].unicode() - u'0');
    return count;
}

bool DigitsAt(QStringView s, qsizetype from, qsizetype count) {
    // A run that would pass the end of s is refused before any character is read.
    if (from < 0 || from + count > s.size()) return false;
    for (qsizetype i = from; i < from + count; ++i)
        if (!IsDigit(s[i])) return false;
    return true;
}

void SkipSpaces(QStringView t, qsizetype& i) {
    while (i < t.size() && t[i] == u' ')
        ++i;
}

// The program's negative form of a time code: zero less it.
QString Negated(const QString& code) {
    return TimeCalc(QStringLiteral("00:00:00,000"), code, QStringLiteral("-"));
}

// Whether text at `at` starts with the lower-case tag, in any letter case.
// The text's letters are folded one by one as Qt folds them in a search in
// any letter case; an ASCII letter is folded here at once.
bool TagAt(QStringView text, qsizetype at, QLatin1String tag) {
    if (text.size() - at < tag.size()) return false;
    for (qsizetype i = 0; i < tag.size(); ++i) {
        const char16_t c = text[at + i].unicode();
        // The tag's bytes are compared as unsigned values, so a tag matches only when it is
        // written in lower case.
        const char32_t folded = c < 0x80 ? (c >= u'A' && c <= u'Z' ? char32_t(c + 32) : char32_t(c))
                                         : QChar::toCaseFolded(char32_t(c));
        if (folded != static_cast<unsigned char>(tag.data()[i])) return false;
    }
    return true;
}

// "h:mm:ss" with one or two hour digits ("-h" before zero) at pos, as
// hh:mm:ss; pos moves past it. Empty when the characters there are no clock.
QString ClockAt(QStringView t, qsizetype& pos) {
    // The sign takes one of the two hour places: "-1:00:05" reads whole, while "-12:..." leaves m
    // on the "2" and is refused. "5:00:05" gains a leading "0" and gives "05:00:05".
    const qsizetype sign = pos < t.size() && t[pos] == u'-' ? 1 : 0;
    qsizetype hours = sign;
    while (hours < 2 && pos + hours < t.size() && IsDigit(t[pos + hours]))
        ++hours;
    const qsizetype m = pos + hours; // the ":" after the hours
    // hours == sign means no hour digit was read.
    if (hours == sign || m + 6 > t.size() || t[m] != u':' || !DigitsAt(t, m + 1, 2) ||
        t[m + 3] != u':' || !DigitsAt(t, m + 4, 2))
        return {};
    QString hms;
    hms.reserve(8);
    if (hours == 1) hms.append(QLatin1Char('0'));
    hms.append(t.mid(pos, m + 6 - pos));
    pos = m + 6;
    return hms;
}

// "h:mm:ss?cc" at pos without a sign, as HundredthsTime reads it, written
// in place as hh:mm:ss,cc0: a file holds thousands.
QString UnsignedHundredthsTime(QStringView line, qsizetype& pos) {
    // Trace for "1:02:03.45": m is 1 and the result is "01:02:03,450". The character at m + 6 is
    // never checked, so any separator passes.
    qsizetype m = pos; // the ":" after the hours
    while (m < pos + 2 && m < line.size() && IsDigit(line[m]))
        ++m;
    if (m == pos || m + 9 > line.size() || line[m] != u':' || !DigitsAt(line, m + 1, 2) ||
        line[m + 3] != u':' || !DigitsAt(line, m + 4, 2) || !DigitsAt(line, m + 7, 2))
        return {};
    QString code(12, Qt::Uninitialized);
    QChar* out = code.data();
    // With two hour digits, line[pos] is the first and line[m - 1] the second; with one digit, a
    // "0" comes first.
    out[0] = m - pos == 1 ? QChar(u'0') : line[pos];
    out[1] = line[m - 1];
    for (int i = 0; i < 6; ++i)
        out[2 + i] = line[m + i];
    out[8] = QLatin1Char(',');
    out[9] = line[m + 7];
    out[10] = line[m + 8];
    out[11] = QLatin1Char('0');
    pos = m + 9;
    return code;
}

} // namespace

namespace readers {

bool IsBlankLine(QStringView line) {
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' '; });
}

qsizetype FindTag(QStringView text, QLatin1String tag, qsizetype from) {
    const QChar mark = QLatin1Char(tag.front());
    // Only the places holding the tag's first character are compared in full.
    for (qsizetype at = text.indexOf(mark, from); at >= 0; at = text.indexOf(mark, at + 1))
        if (TagAt(text, at, tag)) return at;
    return -1;
}

bool HoldsWord(QStringView line, QLatin1String word) {
    // A non-ASCII character is also handed to TagAt, because its case folding may give the ASCII
    // letter.
    const char16_t first = word.front().unicode();
    const char16_t upper = first >= u'a' && first <= u'z' ? char16_t(first - 32) : first;
    for (qsizetype at = 0; at + word.size() <= line.size(); ++at) {
        const char16_t c = line[at].unicode();
        if ((c == first || c == upper || c >= 0x80) && TagAt(line, at, word)) return true;
    }
    return false;
}

QString TwoDigitSize(const QString& line, qsizetype from) {
    // QString::mid near the end gives fewer than two characters, and then the result may be empty.
    const QString two = line.mid(from, 2);
    qsizetype digits = 0;
    while (digits < two.size() && IsDigit(two[digits]))
        ++digits;
    return two.left(digits);
}

bool CountsNonBlankLine(const QString& line) {
    return !IsBlankLine(line);
}

QString FrameTime(ReaderFrame& frame, double frames) {
    // At 25 frames per second, frame 50 is 2 seconds and gives 00:00:02,000. The range is checked
    // before negation, so SecondsTime is given only a positive number.
    const double rate = frame.frameRate();
    if (rate == 0) return QStringLiteral("00:00:00,000");
    const double seconds = frames / rate;
    if (!WithinDocumentTimes(seconds * 1000)) return {};
    if (seconds < 0) return Negated(SecondsTime(-seconds)); // before the start of the film
    return SecondsTime(seconds);
}

// The first line break from `from`, or -1. Its first character is looked for
// first: a text holds few, and a search in any letter case is slow.
qsizetype FindBreak(QStringView text, QStringView lineBreak, qsizetype from,
                    Qt::CaseSensitivity cs) {
    const QChar first = lineBreak.front();
    for (qsizetype at = text.indexOf(first, from, cs); at >= 0;
         at = text.indexOf(first, at + 1, cs))
        if (text.sliced(at).startsWith(lineBreak, cs)) return at;
    return -1;
}

void TextPastTheRow(ReaderFrame& frame, QStringView rest) {
    if (!rest.trimmed().isEmpty()) frame.badLine();
}

void AddTextLines(ReaderFrame& frame, QStringView text, QStringView lineBreak,
                  Qt::CaseSensitivity cs) {
    qsizetype from = 0;
    // "a|b|c|d" gives a, b and c, and "d" is a bad line. "a|b|c|" leaves an empty rest, which is
    // no bad line.
    for (int pieces = 0; pieces < 3; ++pieces) {
        const qsizetype cut = FindBreak(text, lineBreak, from, cs);
        frame.addText(text.sliced(from, (cut < 0 ? text.size() : cut) - from));
        // With no further break, this piece was the rest of the text.
        if (cut < 0) return;
        from = cut + lineBreak.size();
    }
    TextPastTheRow(frame, text.sliced(from));
}

void BarSplit(ReaderFrame& frame, QStringView text) {
    AddTextLines(frame, text, u"|");
}

bool ReadClock(QStringView t, Clock& c, qsizetype& end, const ClockForm& form) {
    qsizetype i = 0;
    if (form.blanksAround) SkipSpaces(t, i);
    // " -1:2:3.5 " reads as negative, 1 h, 2 min, 3 s and 500 ms.
    c.negative = i < t.size() && t[i] == u'-';
    if (c.negative) ++i;
    if (!ReadDigits(t, i, 2, c.hours) || i >= t.size() || t[i++] != u':') return false;
    if (!ReadDigits(t, i, 2, c.minutes) || i >= t.size() || t[i++] != u':') return false;
    if (!ReadDigits(t, i, 2, c.seconds)) return false;
    c.millis = 0;
    // The mark is taken only when a digit follows it. A lone "." stays unread, so `end` stops
    // before it and ClockTimeCode then refuses the text.
    if (i + 1 < t.size() && form.fractionMarks.contains(t[i]) && IsDigit(t[i + 1])) {
        ++i;
        const int digits = ReadDigits(t, i, 3, c.millis);
        for (int d = digits; d < 3; ++d)
            c.millis *= 10; // hundredths gain a "0": .35 is 350 ms
    }
    if (form.blanksAround) SkipSpaces(t, i);
    end = i;
    return true;
}

QString TimeCodeOf(const Clock& c) {
    // put writes each number from its last digit back, in exactly `width` places.
    QString code(12, Qt::Uninitialized); // written in place: a file holds thousands
    QChar* out = code.data();
    const auto put = [out](qsizetype at, int value, int width) {
        for (qsizetype k = at + width - 1; k >= at; --k, value /= 10)
            out[k] = QChar(u'0' + value % 10);
    };
    put(0, c.hours, 2);
    out[2] = out[5] = QLatin1Char(':');
    put(3, c.minutes, 2);
    put(6, c.seconds, 2);
    out[8] = QLatin1Char(',');
    put(9, c.millis, 3);
    // The positive code is built first; a negative clock becomes that code subtracted from zero.
    return c.negative ? Negated(code) : code;
}

QString ClockTimeCode(QStringView t, const ClockForm& form) {
    Clock c;
    qsizetype end = 0;
    if (!ReadClock(t, c, end, form) || end != t.size()) return {};
    return TimeCodeOf(c);
}

bool WithinDocumentTimes(double ms) {
    // The check is made in double, so a fraction of a millisecond below LatestMillis + 1 still
    // passes.
    return ms >= static_cast<double>(EarliestMillis) && ms < static_cast<double>(LatestMillis + 1);
}

QString MillisTime(long long ms) {
    // The range check keeps hours at or below 99, so the code keeps its 12 characters. For
    // example, 3723004 gives 01:02:03,004.
    if (ms < EarliestMillis || ms > LatestMillis) return {}; // also keeps -ms in range
    const long long away = ms < 0 ? -ms : ms;
    const Clock c{ms < 0, static_cast<int>(away / 3600000), static_cast<int>(away / 60000 % 60),
                  static_cast<int>(away / 1000 % 60), static_cast<int>(away % 1000)};
    return TimeCodeOf(c);
}

QString HundredthsCode(QStringView hms, QStringView hundredths) {
    hms = runtime::TrimView(hms);
    hundredths = runtime::TrimView(hundredths);
    QString code;
    code.reserve(hms.size() + 5);
    code.append(hms).append(QLatin1Char(','));
    // Hundredths of "5" become ",050", and empty hundredths become ",000".
    for (qsizetype pad = hundredths.size(); pad < 2; ++pad)
        code.append(QLatin1Char('0'));
    return code.append(hundredths).append(QLatin1Char('0'));
}

bool ReadClockField(QStringView line, qsizetype& pos, ClockField& field) {
    qsizetype at = pos;
    QString hms = ClockAt(line, at);
    if (hms.isEmpty()) return false;
    field.hms = std::move(hms);
    // The one character after the clock is passed over; mid and min clamp at the line's end, so a
    // short line gives a shorter field and pos never passes the end.
    field.last = line.mid(at + 1, 2);
    pos = std::min(line.size(), at + 3);
    return true;
}

QString HundredthsTime(const QString& line, qsizetype& pos) {
    // One sign at most: a run of "-" is no time, however long.
    const bool negative = pos < line.size() && line[pos] == u'-';
    qsizetype after = negative ? pos + 1 : pos;
    const QString time = UnsignedHundredthsTime(line, after);
    if (time.isEmpty()) return {};
    // pos moves only when a time was read.
    pos = after;
    return negative ? Negated(time) : time;
}

bool StartTimedRow(ReaderFrame& f, const QString& start, const QString& end) {
    // Either time missing means no row is added, so the entry number does not grow.
    if (start.isEmpty() || end.isEmpty()) {
        f.badLine();
        return false;
    }
    return AddTimedRow(f, start, end);
}

bool StartHundredthsRow(ReaderFrame& f, const QString& line, qsizetype& pos,
                        void (*skip)(const QString& line, qsizetype& pos)) {
    const QString start = HundredthsTime(line, pos);
    skip(line, pos);
    // The second time is read only after the first, so after a failure pos stays where `skip` left
    // it.
    const QString end = start.isEmpty() ? QString() : HundredthsTime(line, pos);
    return StartTimedRow(f, start, end);
}

bool ReadsAsTime(QStringView t) {
    // Only the digit places are checked; the separators may be any character.
    if (t.size() != 12 || !(IsDigit(t[0]) || t[0] == u'-')) return false;
    for (int i : {1, 3, 4, 6, 7, 9, 10, 11})
        if (!IsDigit(t[i])) return false;
    return true;
}

namespace {
// The new row and its times: the end only when given.
bool AddRowAt(ReaderFrame& f, const QString& start, const QString* end) {
    // The row and its progress come before the times are checked, so a time that does not read
    // still leaves a row without that time.
    if (!f.addRow()) return false;
    f.progress();
    const bool startRead = start.isEmpty() || ReadsAsTime(start);
    // A null end means no end is written, and the row then ends by the frame's rule for rows
    // without one.
    const bool endRead = !end || end->isEmpty() || ReadsAsTime(*end);
    if (startRead) f.setStartTime(start);
    if (end && endRead) f.setEndTime(*end);
    if (!startRead || !endRead) f.badLine();
    return true;
}
} // namespace

bool AddTimedRow(ReaderFrame& f, const QString& start) {
    return AddRowAt(f, start, nullptr);
}

bool AddTimedRow(ReaderFrame& f, const QString& start, const QString& end) {
    return AddRowAt(f, start, &end);
}

ReadOutcome ReadNonBlankLines(ReaderFrame& f,
                              const std::function<void(const QString& line)>& read) {
    while (!f.atEnd()) {
        const QString& line = f.nextLine(); // the file's lines stay as they are
        if (!IsBlankLine(line)) read(line);
    }
    return ReadOutcome::Finished;
}

ReadOutcome ReadFrameLines(ReaderFrame& f, FrameLineSplit split) {
    return ReadNonBlankLines(f, [&f, split](const QString& line) {
        // Progress is counted here before the line is split, so refused lines also advance the
        // entry number; ReadEntries counts only after addRow.
        f.progress();
        const std::optional<FrameLine> parts = split(line);
        if (!parts) return f.badLine();
        // Each frame part goes through runtime::Val and then FrameTime.
        const QString start = FrameTime(f, runtime::Val(parts->start));
        const QString end = FrameTime(f, runtime::Val(parts->end));
        if (start.isEmpty() || end.isEmpty()) return f.badLine(); // a frame past any time
        // A refused row stops the read; atEnd() is then true and the loop ends.
        if (!f.addRow()) return;
        f.setTimes(start, end);
        BarSplit(f, parts->text);
    });
}

ReadOutcome ReadEntries(ReaderFrame& f, bool (*opensEntry)(const QString& line),
                        const std::function<void(const QString& line)>& readEntry) {
    return ReadNonBlankLines(f, [&f, opensEntry, &readEntry](const QString& line) {
        // readEntry reads the entry's further lines itself through the frame, so the loop sees
        // only the line that opens each entry.
        if (!opensEntry(line)) return f.badLine();
        if (!f.addRow()) return;
        f.progress();
        readEntry(line);
    });
}

} // namespace readers
