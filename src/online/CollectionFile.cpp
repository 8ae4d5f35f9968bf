/*
 * Writes and reads .dbs collection files. Each file holds a header with version, title and an item
 * table of each item's first and last line, name and index mark; then the numbered subtitle lines
 * between <Subs> and </Subs>; then an optional <Ids> line. DocumentLines builds one from the
 * editor grid, and CollectionLines builds one from a window's item table and line buffer,
 * compacting them unless all lines are kept. CollectionRecords turns collections into records
 * keyed by item id, rereads the disk file as records and writes merged records back. SaveDbsFile
 * picks the source, writes, and reports failures.
 */
#include "online/CollectionFile.h"

#include "document/MessageWindow.h"
#include "document/NodeTable.h"
#include "document/TimeCode.h"
#include "online/frmDbase.h"
#include "platform/Grid.h"
#include "runtime/Numbers.h"
#include "runtime/Strings.h"
#include "runtime/TextFile.h"
#include "shell/Program.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace collection {

namespace {

const QString ZeroTime = QStringLiteral("00:00:00,000");

// Pads to at least four digits with zeros: 7 gives "0007", while 12345 keeps its five digits.
QString Padded(int number) {
    return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

// Entry lines run from entry 0, the whole collection, to entry Count, so Count+1 of them follow
// the count line; the list ends open at "<Subs>".
QStringList Header(const QString& version, const QString& title, const NodeTable& t) {
    QStringList lines = {version,
                         QStringLiteral("<File>"),
                         runtime::OneLineValue(title),
                         QStringLiteral("</File>"),
                         QStringLiteral("<Data>"),
                         runtime::TrimStr(t.Count())};
    for (int i = 0; i <= t.Count(); ++i)
        lines << EntryLine(t, i);
    lines << QStringLiteral("</Data>") << QStringLiteral("<Subs>");
    return lines;
}

// The line with its number field (up to the first "|") set to `number`.
QString Renumbered(const QString& line, int number) {
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    return bar < 0 ? line : Padded(number) + line.mid(bar);
}

// Items 1..Count with their lines gathered in item order: each item gets the
// places its lines now take. An item whose lines are not in the buffer is
// left with none (0,0).
void Compact(NodeTable& items, QStringList& buffer) {
    QStringList kept;
    for (int k = 1; k <= items.Count(); ++k) {
        const int first = std::max(items.FirstRow(k), 1);
        const int last = std::min(items.LastRow(k), static_cast<int>(buffer.size()));
        const int start = static_cast<int>(kept.size()) + 1;
        for (int line = first; line <= last; ++line)
            kept << Renumbered(buffer.at(line - 1), static_cast<int>(kept.size()) + 1);
        const bool any = last >= first;
        items.setFirstRow(k, any ? start : 0);
        items.setLastRow(k, any ? static_cast<int>(kept.size()) : 0);
    }
    items.setFirstRow(0, kept.isEmpty() ? 0 : 1);
    items.setLastRow(0, static_cast<int>(kept.size()));
    buffer = kept;
}

} // namespace

QString FileNameFor(const QString& subtitleName) {
    // Every dot becomes "(", so "a.srt" gives "a(srt).dbs"; a name already ending in ").dbs" is
    // returned as it is.
    if (subtitleName.endsWith(QLatin1String(").dbs"))) return subtitleName;
    return QString(subtitleName).replace(QLatin1Char('.'), QLatin1Char('(')) +
           QStringLiteral(").dbs");
}

QString EntryLine(const NodeTable& t, int i) {
    // Gives "first,last:name" with the in-index mark, 1 or 0, right after the name, e.g.
    // "1,12:Intro1".
    return runtime::TrimStr(t.FirstRow(i)) + QLatin1Char(',') + runtime::TrimStr(t.LastRow(i)) +
           QLatin1Char(':') + runtime::OneLineValue(t.Name(i)) +
           (t.InIndex(i) ? QLatin1Char('1') : QLatin1Char('0'));
}

QString SubtitleLine(Program& p, int row, const QString& base) {
    const platform::Grid& grid = p.doc.grid();
    auto cell = [&](int col) { return runtime::Trim(grid.textMatrix(row, col)); };
    const QString minus = QStringLiteral("-");
    // The row number comes first, then columns 1 and 2 passed through TimeCalc with the item's
    // base and "-", then columns 3 to 5 trimmed, all joined by "|".
    return QStringList{Padded(row),
                       TimeCalc(cell(1), base, minus),
                       TimeCalc(cell(2), base, minus),
                       cell(3),
                       cell(4),
                       cell(5)}
        .join(QLatin1Char('|'));
}

QStringList DocumentLines(Program& p) {
    const NodeTable& parts = p.doc.FileNodes;
    QStringList lines = Header(p.shell.ProgramVersion, p.files.CurFileName, parts);
    const platform::Grid& grid = p.doc.grid();
    // k is the item being written and base its starting time; when row r ends item k, column 2 of
    // that row becomes the next item's base.
    int k = 1;
    QString base = ZeroTime;
    for (int r = 1; r <= p.doc.lineCount(); ++r) {
        lines << SubtitleLine(p, r, base);
        // The next item's times run from the end of this one's last line.
        if (r == parts.LastRow(k)) {
            ++k;
            base = runtime::Trim(grid.textMatrix(r, 2));
        }
    }
    lines << QStringLiteral("</Subs>");
    return lines;
}

QStringList CollectionLines(const QString& version, NodeTable& items, QStringList& buffer,
                            bool allLines) {
    // Compaction changes the caller's item table and buffer in place, not only the lines returned.
    if (!allLines) Compact(items, buffer);
    QStringList lines = Header(version, items.Name(0), items);
    lines += buffer;
    lines << QStringLiteral("</Subs>");
    return lines;
}

namespace {

const QString TitleRecord = QStringLiteral("title");
const QString ItemRecord = QStringLiteral("item ");
const QString IdsStart = QStringLiteral("<Ids>"), IdsEnd = QStringLiteral("</Ids>");

// A subtitle line without its number (up to the first "|").
QString Unnumbered(const QString& line) {
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    return bar < 0 ? line : line.mid(bar);
}

// Item k (from 1) as a record: its name, its in-index mark and its lines.
runtime::StoreRecords RecordsOf(const NodeTable& items, const QStringList& buffer,
                                const QList<int>& ids) {
    const auto flag = [&items](int k) {
        return items.InIndex(k) ? QStringLiteral("1") : QString();
    };
    // A mark is "1" or empty text, which WriteRecords reads back through an empty test; the title
    // record carries item 0's name and mark.
    runtime::StoreRecords records{{TitleRecord, {items.Name(0), flag(0)}}};
    for (int k = 1; k <= items.Count(); ++k) {
        QStringList content{items.Name(k), flag(k)};
        for (int line = std::max(items.FirstRow(k), 1);
             line <= std::min(items.LastRow(k), static_cast<int>(buffer.size())); ++line)
            content << Unnumbered(buffer.at(line - 1));
        // Item k's id is ids[k-1], or k itself where the list is shorter.
        records.push_back({ItemRecord + QString::number(ids.value(k - 1, k)), content});
    }
    return records;
}

QList<int> Positions(int count) {
    QList<int> ids;
    for (int k = 1; k <= count; ++k)
        ids << k;
    return ids;
}

// The ids line after "</Subs>" ("<Ids>1,3,4</Ids>"): an item's identity,
// which its place is not once an item before it was deleted. Without one
// (a file no item was deleted from, or written by an older Mirel) each item
// is known by its place. Empty when the line is there but does not parse.
std::optional<QList<int>> IdsOf(const QStringList& lines, int count) {
    const qsizetype end = lines.lastIndexOf(QStringLiteral("</Subs>"));
    const QString line = lines.value(end + 1);
    if (end < 0 || end + 1 == lines.size()) return Positions(count);
    // Anything other than exactly one line after the last "</Subs>", starting with <Ids> and
    // ending with </Ids>, is no ids line.
    if (end + 2 != lines.size() || !line.startsWith(IdsStart) || !line.endsWith(IdsEnd))
        return std::nullopt;
    QList<int> ids;
    for (const QString& id : line.mid(IdsStart.size()).chopped(IdsEnd.size()).split(u','))
        if (const int n = id.toInt(); n > 0 && !ids.contains(n)) ids << n;
    // Only positive, parsed, first-seen ids are kept: "<Ids>1,1,4</Ids>" for three items keeps 1
    // and 4, which is too few, so no ids result.
    if (ids.size() != count) return std::nullopt;
    return ids;
}

// How a collection file read whole by the reader is not of a shape Mirel
// writes: its foreign lines, no end mark, ids that do not parse, an item
// whose lines lie outside the section, a line without its number.
QString Damage(const runtime::TextFileContent& file, const NodeTable& items,
               const QStringList& buffer) {
    // Checks run in this order and the first failure is the one reported; empty text means the
    // file is whole.
    if (QString foreign = runtime::ForeignLinesDamage(file); !foreign.isEmpty()) return foreign;
    if (!file.lines.contains(QStringLiteral("</Subs>")))
        return runtime::English("its end mark \"</Subs>\" is missing");
    if (!IdsOf(file.lines, items.Count()))
        return runtime::English("the lines after \"</Subs>\" are not its item ids");
    // An item is outside the section when its last row lies past the buffer, or when it has lines
    // but its first row is below 1.
    for (int k = 1; k <= items.Count(); ++k)
        if (items.LastRow(k) > buffer.size() || (items.LastRow(k) > 0 && items.FirstRow(k) < 1))
            return runtime::English("item %1's lines are not in the file").arg(k);
    for (qsizetype i = 0; i < buffer.size(); ++i)
        if (runtime::Val(buffer[i].section(QLatin1Char('|'), 0, 0)) < 1)
            return runtime::English("subtitle line %1 holds \"%2\"").arg(i + 1).arg(buffer[i]);
    return {};
}

} // namespace

void CollectionRecords::Read(const QString& fileName) {
    file = fileName;
    const QStringList lines =
        runtime::ReadStoreFile(p_.folder.path(runtime::Place::FilesFolder, file)).lines;
    // Ids that do not parse or do not match the held item count fall back to places, so every held
    // item still has an id.
    ids = IdsOf(lines, items_.Count()).value_or(Positions(items_.Count()));
    TakeBase();
}

QString CollectionRecords::StorePath() const {
    return p_.folder.path(runtime::Place::FilesFolder, file);
}

runtime::StoreRecords CollectionRecords::HeldRecords() const {
    return RecordsOf(items_, buffer_, ids);
}

CollectionRecords::FileShape CollectionRecords::FileRecords(runtime::StoreRecords& records,
                                                            QString* why) const {
    NodeTable items;
    QStringList buffer;
    QString name = file;
    // The disk file is loaded into local tables here; the held items_ and buffer_ are not touched.
    const runtime::TextFileContent read = runtime::ReadStoreFile(StorePath());
    if (!read.ok) {
        if (why) *why = runtime::English("it was deleted or cannot be read since it was read");
        return FileShape::Unreadable;
    }
    // LoadDbsFile is tried only when the first line equals this program's version.
    const bool loaded = read.lines.value(0) == p_.shell.ProgramVersion &&
                        p_.files.LoadDbsFile(name, 1, items, buffer);
    const QString damage = loaded ? Damage(read, items, buffer)
                                  : runtime::English("it is not laid out as a collection");
    if (!damage.isEmpty()) {
        if (why) *why = damage;
        return FileShape::Damaged;
    }
    // Damage has already ruled out an unparsable ids line, so IdsOf holds a value here.
    records = RecordsOf(items, buffer, *IdsOf(read.lines, items.Count()));
    return FileShape::Whole;
}

// The items in their merged order, each with its own lines, numbered anew;
// their ids follow the section once they are not their places.
bool CollectionRecords::WriteRecords(const runtime::StoreRecords& merged, QString* error) {
    NodeTable items;
    QStringList buffer;
    QList<int> written;
    int k = 0;
    for (const runtime::StoreRecord& r : merged) {
        if (r.name == TitleRecord) {
            items.setName(0, r.content.value(0));
            items.setInIndex(0, !r.content.value(1).isEmpty());
            continue;
        }
        // k is raised before the test, so after a break it is MaxCount+1; the min below holds the
        // count at MaxCount, and the records after the limit are dropped.
        if (++k > NodeTable::MaxCount) break;
        written << r.name.mid(ItemRecord.size()).toInt();
        const QStringList lines = r.content.mid(2);
        // An item without lines gets rows 0,0. Lines beginning with "|" had their numbers cut off
        // by RecordsOf and get their new buffer place, so the fifth line written becomes
        // "0005|..."; other lines are kept as they are.
        items.setFirstRow(k, lines.isEmpty() ? 0 : static_cast<int>(buffer.size()) + 1);
        for (const QString& line : lines)
            buffer << (line.startsWith(QLatin1Char('|'))
                           ? Padded(static_cast<int>(buffer.size()) + 1) + line
                           : line);
        items.setLastRow(k, lines.isEmpty() ? 0 : static_cast<int>(buffer.size()));
        items.setName(k, r.content.value(0));
        items.setInIndex(k, !r.content.value(1).isEmpty());
    }
    items.setCount(std::min(k, NodeTable::MaxCount));
    items.setFirstRow(0, buffer.isEmpty() ? 0 : 1);
    items.setLastRow(0, static_cast<int>(buffer.size()));
    // allLines is true because these lines are already consecutive, so there is nothing to
    // compact.
    QStringList lines = CollectionLines(p_.shell.ProgramVersion, items, buffer, true);
    // Records with ids 1,3,4 differ from places 1,2,3, so "<Ids>1,3,4</Ids>" is written; ids 1,2,3
    // write no ids line. An id that is not a number after "item " reads as 0.
    if (written != Positions(items.Count())) {
        QStringList numbers;
        for (const int id : written)
            numbers << QString::number(id);
        lines << IdsStart + numbers.join(u',') + IdsEnd;
    }
    return runtime::WriteTextFile(StorePath(), lines, error);
}

} // namespace collection

namespace {

// Always returns false, so callers can return its result directly.
bool ReportNotWritten(Program& p, const QString& path, const QString& why) {
    p.messages.ShowMessage(p.texts.Say("The collection file %1 was not written (%2).\r\nAny file "
                                       "of that name is left as it was.",
                                       MessageWindow::Verbatim(path),
                                       MessageWindow::Verbatim(p.texts.Told(why))),
                           KindExclamation, QStringLiteral("ok"), p.texts.TextTable(9, 13));
    return false;
}

} // namespace

bool SaveDbsFile(Program& p, const QString& name, int source, bool allLines,
                 Files::DiskState* agreed) {
    using namespace collection;
    if (source != FromEditor && source != FromCollection)
        return ReportNotWritten(p, name, QStringLiteral("no collection to write"));
    const QString fileName = source == FromEditor ? FileNameFor(name) : name;
    const QString path = p.folder.path(runtime::Place::FilesFolder, fileName);
    if (name.isEmpty() || path.isEmpty())
        return ReportNotWritten(p, fileName, QStringLiteral("not a file name"));
    p.host.screen.setMousePointer(platform::Screen::PointerHourglass);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    bool written = false;
    if (source == FromEditor) {
        const QStringList lines = DocumentLines(p);
        // With agreed, Files::WriteAgreed writes the bytes against the file's disk state; without
        // it, WriteTextFile writes the lines.
        written = agreed ? p.files.WriteAgreed(path, runtime::TextFileBytes(lines), *agreed, &error)
                         : runtime::WriteTextFile(path, lines, &error);
    } else {
        frmDbase& window = p.dbase();
        // Called for its compaction, which rewrites the window's item rows and line buffer before
        // records.Save runs.
        if (!allLines)
            CollectionLines(p.shell.ProgramVersion, window.CollectionItems, window.lstBuff,
                            false); // the deleted item's lines go
        QStringList told;
        written = window.records.Save(told, &error);
        p.messages.ShowTold(told, QStringLiteral("Collection"));
    }
    // The collection window's list is refreshed and the pointer restored whether or not the write
    // succeeded.
    if (p.hasDbase()) p.dbase().List1.refresh();
    p.host.screen.setMousePointer(platform::Screen::PointerDefault);
    if (!written && agreed && error.isEmpty()) return false; // No to the file's new state
    return written || ReportNotWritten(p, path, error);
}
