#pragma once
// The layout of a history snapshot file: the document (each grid row's cells
// of columns 1 to 5 and its font, and the part table) as lines of text. A
// snapshot holds every row, or only the rows that changed since the snapshot
// it builds on: it keeps that one's first and last rows that are still the
// same and lists the rows between them.
//
//   line 1      the program version, ":=" and R, the grid's rows below the
//               header (the spare row included)
//   line 2      the number of parts
//   line 3      the part the range toggles last chose
//   line 4      empty when the snapshot lists every row; else the number of
//               the snapshot it builds on and how many of that one's rows it
//               keeps from the start and from the end ("0012  3  40")
//   4 per part  for parts 0 to the count: name, first row, last row, "1" when
//               the part is in the index, else "0"
//   6 per row   for each row listed: start, end and the three text lines,
//               each exactly as the grid holds it, and the row's font
//
// Numbers on lines 2 to 4 and the rows are written with a blank in the sign
// position (" 12") and read back whatever blanks surround them.

#include <QString>
#include <QStringList>
#include <vector>

class NodeTable;
namespace platform {
class Grid;
}

struct SnapshotPart {
    QString name;
    int firstRow = 0;
    int lastRow = 0;
    bool inIndex = false;
};

// The columns a snapshot keeps: start, end and three text lines; then the
// row's font: six lines a row.
constexpr int SnapshotFirstCol = 1, SnapshotCols = 5, SnapshotRowLines = SnapshotCols + 1;

struct SnapshotContent {
    int rows = 0; // R: the grid's rows below the header
    int current = 0;
    std::vector<SnapshotPart> parts; // parts 0 to the count
    int base = -1;                   // the snapshot it builds on; -1: it lists every row
    int keptFirst = 0, keptLast = 0; // the base's rows it keeps from its start and end
    QStringList rowLines;            // SnapshotRowLines a row listed, row by row

    int listed() const { return rows - keptFirst - keptLast; }
};

// The whole document as a snapshot holds it. Row r's font is fonts[r].
SnapshotContent DocumentSnapshot(const platform::Grid& grid, const QStringList& fonts,
                                 const NodeTable& parts);
// What a snapshot building on snapshot `baseNumber` (the whole document
// `base`) holds of the whole document `now`: the rows between the longest
// runs of equal rows at the start and at the end.
SnapshotContent ChangesSince(const SnapshotContent& base, int baseNumber,
                             const SnapshotContent& now);
// The whole document that `changes` makes of the whole document `base`.
// False, with `fault`, when the rows it keeps are more than `base` has.
bool ApplyChanges(const SnapshotContent& base, const SnapshotContent& changes,
                  SnapshotContent& whole, QString& fault);

// Writes a snapshot whole or not at all (UTF-8, CR LF line ends): into a file
// beside it, renamed over it once every byte is written. The text goes out in
// small pieces as it is encoded, so a snapshot of ten thousand rows takes no
// buffer of the whole file. A scratch file lives for one run, so it is not
// synced to the disk. False with `error` ("Cannot write <path>: <reason>")
// when it fails; an old file stays then. *failure, where given, receives the
// system's error number (ENOSPC for a full disk, EFBIG for a file-size
// limit), 0 when it gave none.
bool WriteSnapshotFile(const QString& path, const QString& version, const SnapshotContent& content,
                       QString& error, int* failure = nullptr);

// Reads the lines of a snapshot file. False, with `fault` saying what is
// wrong, unless they make one whole snapshot: a row count the grid can hold,
// a part table that fits, row numbers a grid row can have, an earlier
// snapshot to build on, and exactly the lines these call for.
bool ParseSnapshot(const QStringList& lines, int number, SnapshotContent& content, QString& fault);
