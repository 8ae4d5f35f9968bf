/*
 * Turns the document into snapshot content and back into text lines, and works out which rows one
 * snapshot changes against an earlier one. DocumentSnapshot reads the grid, fonts and part table
 * into a SnapshotContent. ChangesSince trims the runs of equal rows at both ends against a base,
 * and ApplyChanges rebuilds the whole row list from that base. WriteSnapshotFile streams content
 * through LineWriter into a side file and renames it into place. ParseSnapshot checks the header
 * and the exact line count before it reads the part table and takes the row lines.
 */
#include "tools/HistorySnapshot.h"

#include "document/Document.h"
#include "document/NodeTable.h"
#include "platform/Grid.h"
#include "runtime/Numbers.h"
#include "runtime/Strings.h"

#include <QFile>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

using runtime::Str;
using runtime::TrimStr;

namespace {

// The header takes four lines and each part four more, so the part table always starts on the
// fifth line.
constexpr int HeadLines = 4, LinesPerPart = 4;
// The grid holds the header, MaxLines lines and the spare row.
constexpr int MaxRows = Document::MaxLines + 1;

// A whole number from lo to hi, blanks around it allowed.
bool ReadWhole(const QString& text, int lo, int hi, int& out) {
    // Rejects a value with a fraction or outside the range, so " 12" reads as 12 while "2.5" or lo
    // - 1 fails; out keeps its old value on failure.
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    const double v = runtime::Val(t);
    if (v != std::floor(v) || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

QString LineFault(int line, const QString& what) {
    return QStringLiteral("line %1 should hold %2.").arg(TrimStr(line), what);
}

// Line 4: empty, or the earlier snapshot built on and the rows kept of it.
bool ParseBase(const QString& line, int number, SnapshotContent& c, QString& fault) {
    c.base = -1;
    c.keptFirst = c.keptLast = 0;
    if (line.trimmed().isEmpty()) return true;
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The base must be numbered below this snapshot, and c.rows must already be read, because
    // keptLast is capped at rows - keptFirst so listed() never goes negative: with 50 rows, "0012
    // 3 40" gives base 12 and lists 50 - 3 - 40 = 7 rows.
    if (words.size() != 3 || !ReadWhole(words[0], 0, number - 1, c.base) ||
        !ReadWhole(words[1], 0, c.rows, c.keptFirst) ||
        !ReadWhole(words[2], 0, c.rows - c.keptFirst, c.keptLast)) {
        fault = LineFault(4, QStringLiteral("nothing, or an earlier snapshot's number and two "
                                            "counts of its rows kept"));
        return false;
    }
    return true;
}

bool ParseHead(const QStringList& lines, int number, SnapshotContent& c, int& count,
               QString& fault) {
    if (lines.size() < HeadLines) {
        fault = QStringLiteral("it ends after %1 lines.").arg(TrimStr(lines.size()));
        return false;
    }
    const int mark = lines[0].indexOf(QLatin1String(":="));
    if (mark < 0 || !ReadWhole(lines[0].mid(mark + 2), 1, MaxRows, c.rows)) {
        fault = LineFault(1, QStringLiteral("the version, \":=\" and a row count from 1 to %1")
                                 .arg(TrimStr(MaxRows)));
        return false;
    }
    if (!ReadWhole(lines[1], 0, NodeTable::MaxCount, count)) {
        fault = LineFault(2, QStringLiteral("a part count from 0 to 99"));
        return false;
    }
    if (!ReadWhole(lines[2], 0, NodeTable::MaxCount, c.current)) {
        fault = LineFault(3, QStringLiteral("a part number from 0 to 99"));
        return false;
    }
    return ParseBase(lines[3], number, c, fault);
}

bool ParseParts(const QStringList& lines, int count, SnapshotContent& c, QString& fault) {
    c.parts.clear();
    // Reads count + 1 parts, numbered 0 to count; the indexing does no bound checks and relies on
    // ParseSnapshot having checked the line count first.
    for (int i = 0; i <= count; ++i) {
        const int at = HeadLines + i * LinesPerPart;
        SnapshotPart part;
        part.name = lines[at];
        int flag = 0;
        if (!ReadWhole(lines[at + 1], 0, MaxRows, part.firstRow) ||
            !ReadWhole(lines[at + 2], 0, MaxRows, part.lastRow) ||
            !ReadWhole(lines[at + 3], -32768, 32767, flag)) {
            fault =
                QStringLiteral("part %1 (lines %2 to %3) should hold a name, two row numbers "
                               "from 0 to %4 and a flag.")
                    .arg(TrimStr(i), TrimStr(at + 1), TrimStr(at + LinesPerPart), TrimStr(MaxRows));
            return false;
        }
        part.inIndex = flag != 0;
        c.parts.push_back(part);
    }
    return true;
}

// Encodes lines into a buffer of a few kilobytes and hands it to the file
// each time it fills, so writing a snapshot takes the same small amount of
// memory whatever the document's size.
class LineWriter {
public:
    explicit LineWriter(QFile& file) : file_(file), buffer_(Chunk, Qt::Uninitialized) {}

    void line(QStringView text) {
        // requiredSpace gives an upper bound for the encoded text, and the 2 covers the CR LF. A
        // line that would overrun the buffer flushes it first, and a single line longer than the
        // buffer grows it, so appendToBuffer never writes past the end.
        const qsizetype need = encoder_.requiredSpace(text.size()) + 2;
        if (used_ + need > buffer_.size()) flush();
        if (need > buffer_.size()) buffer_.resize(need);
        char* out = encoder_.appendToBuffer(buffer_.data() + used_, text);
        *out++ = '\r';
        *out++ = '\n';
        used_ = out - buffer_.constData();
    }
    // True when every byte reached the file.
    bool finish() {
        flush();
        return ok_;
    }
    // The system's error number of a failed write, 0 when it gave none.
    int error() const { return error_; }

private:
    static constexpr qsizetype Chunk = 32 * 1024;

    // A file that takes only part of the bytes (a full disk, a file-size
    // limit) is asked for the rest, so that its refusal carries the reason.
    void flush() {
        // Once a write fails ok_ stays false, so later flushes write nothing and finish reports
        // the failure.
        for (qsizetype done = 0; ok_ && done < used_;) {
            // errno is cleared before each write so a stale value from an earlier call is not
            // taken as this write's reason.
            errno = 0;
            const qint64 n = file_.write(buffer_.constData() + done, used_ - done);
            ok_ = n > 0;
            if (!ok_) error_ = errno;
            done += std::max<qint64>(n, 0);
        }
        used_ = 0;
    }

    QFile& file_;
    QStringEncoder encoder_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray buffer_;
    qsizetype used_ = 0;
    bool ok_ = true;
    int error_ = 0;
};

void WriteLines(LineWriter& out, const QString& version, const SnapshotContent& c) {
    out.line(QString(version + QStringLiteral(":=") + TrimStr(c.rows)));
    out.line(Str(int(c.parts.size()) - 1));
    out.line(Str(c.current));
    // The base number is padded with zeros to four digits and followed by a blank before the two
    // kept counts.
    out.line(c.base < 0 ? QString()
                        : QString(QStringLiteral("%1 ").arg(c.base, 4, 10, QLatin1Char('0')) +
                                  Str(c.keptFirst) + Str(c.keptLast)));
    for (const SnapshotPart& part : c.parts) {
        out.line(part.name);
        out.line(Str(part.firstRow));
        out.line(Str(part.lastRow));
        out.line(part.inIndex ? u"1" : u"0");
    }
    for (const QString& line : c.rowLines)
        out.line(line);
}

bool SameRow(const QStringList& a, qsizetype rowA, const QStringList& b, qsizetype rowB) {
    for (qsizetype i = 0; i < SnapshotRowLines; ++i)
        if (a[rowA * SnapshotRowLines + i] != b[rowB * SnapshotRowLines + i]) return false;
    return true;
}

} // namespace

SnapshotContent DocumentSnapshot(const platform::Grid& grid, const QStringList& fonts,
                                 const NodeTable& parts) {
    SnapshotContent c;
    c.rows = grid.rows() - 1;
    c.current = parts.Current();
    for (int i = 0; i <= parts.Count(); ++i)
        c.parts.push_back({parts.Name(i), parts.FirstRow(i), parts.LastRow(i), parts.InIndex(i)});
    c.rowLines.reserve(qsizetype(c.rows) * SnapshotRowLines);
    for (int r = 1; r <= c.rows; ++r) {
        for (int col = SnapshotFirstCol; col < SnapshotFirstCol + SnapshotCols; ++col)
            c.rowLines.append(grid.textMatrix(r, col));
        // fonts.value gives an empty string for a row past the end of fonts, so a short font list
        // still yields six lines a row.
        c.rowLines.append(fonts.value(r));
    }
    return c;
}

SnapshotContent ChangesSince(const SnapshotContent& base, int baseNumber,
                             const SnapshotContent& now) {
    SnapshotContent c = now;
    const int both = std::min(base.rows, now.rows);
    int first = 0, last = 0;
    // Counts equal rows from the start, then from the end, capping the end run at both - first so
    // the two runs never share a row. Example: a base of 10 rows and now 11 rows with one row
    // inserted at index 4 give first 4; the end run stops at its cap of 6, and listed() is 11 - 4
    // - 6 = 1, the inserted row.
    while (first < both && SameRow(base.rowLines, first, now.rowLines, first))
        ++first;
    while (last < both - first &&
           SameRow(base.rowLines, base.rows - 1 - last, now.rowLines, now.rows - 1 - last))
        ++last;
    c.base = baseNumber;
    c.keptFirst = first;
    c.keptLast = last;
    c.rowLines = now.rowLines.mid(qsizetype(first) * SnapshotRowLines,
                                  qsizetype(c.listed()) * SnapshotRowLines);
    return c;
}

bool ApplyChanges(const SnapshotContent& base, const SnapshotContent& changes,
                  SnapshotContent& whole, QString& fault) {
    // Kept rows that add up to more than the base has would make the start and end runs overlap.
    if (changes.keptFirst + changes.keptLast > base.rows) {
        fault = QStringLiteral("it keeps %1 rows of the %2 rows it builds on.")
                    .arg(TrimStr(changes.keptFirst + changes.keptLast), TrimStr(base.rows));
        return false;
    }
    // Joins the base's first keptFirst rows, the listed rows and the base's last keptLast rows;
    // the result lists every row, so its base fields are reset below.
    QStringList rows = base.rowLines.mid(0, qsizetype(changes.keptFirst) * SnapshotRowLines);
    rows.reserve(qsizetype(changes.rows) * SnapshotRowLines);
    rows += changes.rowLines;
    rows += base.rowLines.mid(qsizetype(base.rows - changes.keptLast) * SnapshotRowLines);
    whole = changes;
    whole.base = -1;
    whole.keptFirst = whole.keptLast = 0;
    whole.rowLines = std::move(rows);
    return true;
}

bool WriteSnapshotFile(const QString& path, const QString& version, const SnapshotContent& content,
                       QString& error, int* failure) {
    const QString part = path + QStringLiteral(".part");
    QFile file(part);
    // Every failure path closes and deletes the half-written .part file and returns false, so the
    // caller sees only the error text and number.
    const auto fail = [&](int reason, const QString& why) {
        if (failure) *failure = reason;
        // The system's reason ("File too large"); Qt's text only where errno has none.
        error = runtime::English("Cannot write %1: %2")
                    .arg(path, reason != 0 ? QString::fromLocal8Bit(std::strerror(reason)) : why);
        file.close();
        QFile::remove(part);
        return false;
    };
    // Unbuffered makes QFile pass each of LineWriter's chunks straight to the system instead of
    // holding a second copy.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail(errno, file.errorString());
    LineWriter out(file);
    WriteLines(out, version, content);
    if (!out.finish()) return fail(out.error(), file.errorString());
    file.close();
    // rename() replaces the old file in one step.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(errno, QStringLiteral("the finished file could not take its name"));
    return true;
}

bool ParseSnapshot(const QStringList& lines, int number, SnapshotContent& content, QString& fault) {
    int count = 0;
    if (!ParseHead(lines, number, content, count, fault)) return false;
    // The row lines start after the header and count + 1 parts. With a part count of 2 and 7 rows
    // listed, cellsAt is 4 + 4 * 3 = 16 and wanted is 16 + 6 * 7 = 58.
    const qsizetype cellsAt = HeadLines + LinesPerPart * (count + 1);
    const qsizetype wanted = cellsAt + qsizetype(SnapshotRowLines) * content.listed();
    if (lines.size() < wanted) {
        fault = QStringLiteral("it is cut short: %1 lines of the %2 its row count calls for.")
                    .arg(TrimStr(lines.size()), TrimStr(wanted));
        return false;
    }
    if (lines.size() > wanted) {
        fault = QStringLiteral("it holds %1 lines, more than the %2 its row count calls for.")
                    .arg(TrimStr(lines.size()), TrimStr(wanted));
        return false;
    }
    if (!ParseParts(lines, count, content, fault)) return false;
    content.rowLines = lines.mid(cellsAt);
    return true;
}
