/*
 * Reads a subtitle file's lines into rows of the document grid for one request, offering row,
 * cell, time, text and font steps that a SubtitleReader's parse calls as it goes. A caller first
 * runs CountPass to learn how many rows come, then Read, which prepares the font tab, log and font
 * list, parses, and afterwards gives open rows an end time and tells the user, once each, what was
 * rewritten or not kept. FindsASubtitle runs the same parse as a quiet trial that writes nothing
 * and stops at the first time found. startRow_ is the next row to write, and the font list keeps
 * one item per grid row throughout.
 */
#include "document/ReaderFrame.h"

#include "document/MessageWindow.h"
#include "document/TimeCode.h"
#include "platform/ComboBox.h"
#include "platform/Grid.h"
#include "runtime/Numbers.h"
#include "runtime/Strings.h"
#include "shell/Program.h"
#include "shell/frmControl.h"
#include "shell/frmMain.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace {
using runtime::CrLf;
// Text lines go in columns 3 to 5; textColumn_ starts at 2 on each new row, so the first addText
// writes column 3 and a fourth text line counts as a bad line.
constexpr int FirstTextColumn = 3, LastTextColumn = 5;

QString Today() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}
QString Now() {
    return QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat);
}

// hh:mm:ss,fff with digits only, minutes and seconds below 60.
bool IsPlainTimeCode(const QString& t) {
    // The length and the separators come first, e.g. "01:02:03,456" has ':' at 2 and 5 and ',' at
    // 8.
    if (t.size() != 12 || t[2] != u':' || t[5] != u':' || t[8] != u',') return false;
    for (int i : {0, 1, 3, 4, 6, 7, 9, 10, 11})
        if (t[i] < u'0' || t[i] > u'9') return false;
    // Hours may be any two digits; only the tens of minutes and of seconds are bounded, so
    // "00:59:59,999" passes and "00:60:00,000" does not.
    return t[3] < u'6' && t[6] < u'6';
}
} // namespace

// rowCounter_ and startRow_ both begin at the first row of the read; CountPass later moves
// rowCounter_ to one past the last row expected.
ReaderFrame::ReaderFrame(Program& p, LineSource& source, const ReadRequest& request)
    : p_(p), source_(source), request_(request), rowCounter_(request.firstRow),
      startRow_(request.firstRow) {
    // An add continues the timeline after the document's last end time.
    appendOffset_ = request.firstRow > 1 ? p_.doc.LatestTime() : QStringLiteral("00:00:00,000");
    // Cached so shifted can skip TimeCalc on a load, where nothing is added.
    offsetIsZero_ = appendOffset_ == QLatin1String("00:00:00,000");
    defaultFont_ = p_.doc.DefaultFontSpec();
}

double ReaderFrame::frameRate() {
    // Parsed from the shell's text on first use only, then kept for the rest of the read.
    if (!frameRate_) frameRate_ = runtime::Val(p_.shell.FrameRateText);
    return *frameRate_;
}

QString ReaderFrame::text(int col, int row) const {
    return p_.texts.TextTable(col, row);
}

// ---- Count pass and reading limit ---------------------------------------------

void ReaderFrame::CountPass(const SubtitleReader& reader) {
    const QStringList& lines = source_.lines();
    // A reader either counts its entries itself or names a per-line test; e.g. a load (first row
    // 1) of a file with 250 entries gives rowCounter_ 251, so rowCounter_ - 1 is the line count
    // the log and the limit text report.
    const qsizetype counted = reader.countEntries
                                  ? reader.countEntries(lines)
                                  : std::count_if(lines.begin(), lines.end(), reader.countsLine);
    rowCounter_ = request_.firstRow + static_cast<int>(counted);
}

bool ReaderFrame::FindsASubtitle(Program& p, LineSource& source, const ReadRequest& request,
                                 const SubtitleReader& reader) {
    // The trial shows no progress and asks or tells nothing.
    ReadRequest quiet = request;
    quiet.showProgress = quiet.interactive = false;
    ReaderFrame trial(p, source, quiet);
    // In a trial, addRow only advances startRow_ and setCell only notes a time, so the grid and
    // font list stay as they were.
    trial.trial_ = true;
    const QString fontName = p.shell.CurFontName; // some readers note the font they read
    // Rewound before so the parse starts at the first line, and after so the real read that
    // follows starts there too; the font name is put back because a reader may change it while
    // parsing.
    source.rewind();
    reader.parse(trial);
    source.rewind();
    p.shell.CurFontName = fontName;
    // True when any row received a non-empty start or end time before the parse ended.
    return trial.foundTime_;
}

// The limit named is the most lines a document holds.
QString ReaderFrame::ReadingLimitText() const {
    return p_.texts.Say(
        "File '%1' reached limit of%2 lines. File contains%3 lines. Select 'Cancel' to exit.",
        MessageWindow::Verbatim(request_.fileName), runtime::Str(MaxLines),
        runtime::Str(rowCounter_ - 1));
}

// ---- The read -----------------------------------------------------------------

ReadOutcome ReaderFrame::Read(const SubtitleReader& reader) {
    // The count pass told how many rows come: the grid takes room for them at once.
    p_.doc.grid().reserveRows(std::min(rowCounter_, MaxLines) + 2);
    // The order matters: the font list must match the first row before parse appends to it, and
    // the end times are filled before the messages so those see the finished rows.
    setFontTab(reader.fontTab);
    openingLog();
    matchFontList();
    source_.rewind();
    ReadOutcome outcome = reader.parse(*this);
    endOpenRows();
    tellRewrittenMarkup();
    tellNotKept();
    // refuseRow and fail set failed_, which overrides whatever the parser returned; the closing
    // log line is written only for a finished read.
    if (failed_) outcome = ReadOutcome::Failed;
    if (outcome == ReadOutcome::Finished) closingLog();
    return outcome;
}

// The font list holds one item per grid row (item 0 for the header), so the
// read's first row appends at the right place.
void ReaderFrame::matchFontList() {
    QStringList& fonts = p_.doc.lstFont;
    // E.g. a first row of 40 with 45 items: the list is cut to 40 items (0 to 39), so addRow's
    // append for row 40 lands at index 40.
    while (fonts.size() > request_.firstRow)
        fonts.removeLast();
    // Item 0 belongs to the header row and is added before any row's font.
    if (fonts.isEmpty()) fonts.append(QString());
    // A list shorter than the first row is padded with the default font.
    while (fonts.size() < request_.firstRow)
        fonts.append(defaultFont_);
}

void ReaderFrame::setFontTab(const FontTabSupport& support) {
    FontTab& tab = p_.main().editor.font;
    tab.Command42.setEnabled(support.goButton);
    tab.Combo9[0].setEnabled(support.fontNames);
    tab.Label20.setEnabled(support.fontNames);
    tab.Combo9[1].setEnabled(support.styles);
    tab.Label44.setEnabled(support.styles);
    // The caption comes from text table row 20 when the format supports the field and row 19 when
    // it does not.
    tab.Label48[0].setCaption(text(9, support.fontNames ? 20 : 19));
    tab.Label48[1].setCaption(text(9, support.styles ? 20 : 19));
}

void ReaderFrame::appendLog(const QString& line) {
    platform::RichTextBox& log = p_.control().Text1;
    log.setText(log.text() + line);
    log.refresh();
}

void ReaderFrame::setStatus(int textRow) {
    if (request_.showProgress) p_.control().lblEnd.setCaption(text(9, textRow));
}

void ReaderFrame::openingLog() {
    if (!request_.showProgress) return;
    // The combo's entries are indexed from 0 while format numbers here start at 1.
    const QString formatName = p_.main().partition.combo3.list(request_.format - 1);
    appendLog(text(9, 3) + CrLf + text(9, 1) + Today() + QStringLiteral(", ") + Now() + CrLf +
              text(9, 2) + CrLf + request_.fileName + CrLf + text(9, 4) + formatName + CrLf +
              text(9, 5) + runtime::Str(rowCounter_ - 1) + CrLf);
}

void ReaderFrame::closingLog() {
    if (request_.showProgress) appendLog(text(9, 6));
}

// ---- Lines ----------------------------------------------------------------------

const QString& ReaderFrame::nextLine() {
    const QString& line = source_.nextLine();
    // Kept for badLine's message, which shows the line being read.
    currentFileLine_ = &line; // the source's lines stay for the whole read
    return line;
}

void ReaderFrame::setCurrentFileLine(const QString& line) {
    // A copy is kept so badLine shows the line as the reader rewrote it; the pointer then refers
    // to that member.
    changedFileLine_ = line;
    currentFileLine_ = &changedFileLine_;
}

// ---- Row steps ------------------------------------------------------------------

bool ReaderFrame::addRow() {
    // Once stopped, no row is added and the caller's step writes nothing.
    if (stopped_) return false;
    // A trial only counts rows, without touching the grid or the font list.
    if (trial_) {
        ++startRow_;
        textColumn_ = FirstTextColumn - 1;
        return true;
    }
    // startRow_ is the row about to be written, so with a limit of MaxLines the row after row
    // MaxLines is refused.
    if (startRow_ > MaxLines) {
        refuseRow();
        return false;
    }
    platform::Grid& grid = p_.doc.grid();
    // The grid grows by one row, the row's number goes in column 0, and one font item is appended,
    // keeping one item per row.
    grid.setRows(grid.rows() + 1);
    grid.setTextMatrix(startRow_, 0, QString::number(startRow_));
    ++startRow_;
    p_.doc.lstFont.append(defaultFont_);
    textColumn_ = FirstTextColumn - 1;
    return true;
}

// The document is full: reading stops with what it has.
void ReaderFrame::refuseRow() {
    // stopped_ blocks further writes; failed_ makes Read return Failed.
    stopped_ = failed_ = true;
    if (request_.interactive)
        p_.messages.ShowMessage(
            p_.texts.Say("File '%1' reached limit of%2 lines. Reading stopped after line%2.",
                         MessageWindow::Verbatim(request_.fileName), runtime::Str(MaxLines)),
            KindExclamation, QStringLiteral("ok"), QStringLiteral("Reading limit"));
    setStatus(14);
}

void ReaderFrame::ensureRow() {
    // Readers may set a cell or text before any explicit addRow; a row is added when hasRow
    // reports none.
    if (!hasRow()) addRow();
}

void ReaderFrame::progress() {
    // Counted even without a progress window: badLine names the line by this number.
    ++entryNumber_;
    if (!request_.showProgress) return;
    // span is the number of entries the count pass expected; no entries expected shows 100%.
    const int span = rowCounter_ - request_.firstRow;
    // E.g. a span of 200 at entry 50 gives 25%.
    const double percent = span > 0 ? std::clamp(100.0 * entryNumber_ / span, 0.0, 100.0) : 100.0;
    // The bar moves (and repaints) only when the whole percent moves, at
    // most every RepaintMs, and at the end: a large file shows its progress
    // smoothly, a small one loads without waiting for the screen.
    constexpr int RepaintMs = 40;
    const int whole = static_cast<int>(std::floor(percent));
    if (whole == shownPercent_) return;
    // The clock is read every few entries only: reading it is not free either.
    constexpr int ClockEvery = 16;
    // The first update (clock not yet started) and 100% always show; otherwise only every 16th
    // entry, and only when 40 ms have passed, e.g. entry 48 at 50 ms moves the bar while entry 49
    // does not.
    if (sinceRepaint_.isValid() && whole != 100 &&
        (entryNumber_ % ClockEvery != 0 || sinceRepaint_.elapsed() < RepaintMs))
        return;
    shownPercent_ = whole;
    platform::ProgressBar& bar = p_.control().ProgressBar1;
    bar.setValue(whole);
    bar.refresh();
    sinceRepaint_.start();
}

void ReaderFrame::setCell(int column, const QString& value) {
    ensureRow();
    // Checked again because addRow may have refused the row at the limit.
    if (!hasRow() || stopped_) return;
    if (trial_) { // the first time found ends the trial
        // Only the time columns 1 and 2 end a trial; setting stopped_ makes every later step a
        // no-op for the rest of the parse.
        if ((column == 1 || column == 2) && !value.isEmpty()) foundTime_ = stopped_ = true;
        return;
    }
    p_.doc.grid().setTextMatrix(currentRow(), column, value);
}

// The time plus the append offset. Adding nothing to a time code whose
// fields are all in range gives the time code itself.
QString ReaderFrame::shifted(const QString& time) const {
    // A time with a field out of range, e.g. "00:75:00,000", still goes through TimeCalc even when
    // nothing is added.
    if (offsetIsZero_ && IsPlainTimeCode(time)) return time;
    return TimeCalc(time, appendOffset_, QStringLiteral("+"));
}

void ReaderFrame::setStartTime(const QString& time) {
    setCell(1, shifted(time));
}

void ReaderFrame::setEndTime(const QString& time) {
    setCell(2, shifted(time));
}

void ReaderFrame::setTimes(const QString& start, const QString& end) {
    setStartTime(start);
    setEndTime(end);
}

void ReaderFrame::setEndTimeAfterStart(const QString& time, int row) {
    // In a trial this still lets an end time end the trial.
    if (trial_ || !hasRow()) return setEndTime(time);
    // A row outside those this read wrote falls back to the current row.
    if (row < request_.firstRow || row > currentRow()) row = currentRow();
    const QString end = shifted(time);
    platform::Grid& grid = p_.doc.grid();
    const QString start = grid.textMatrix(row, 1);
    // The end is written unless both times are valid and the end is before the start: e.g. start
    // 00:00:05,000 and end 00:00:04,000 leave the cell as it was, while an equal end is written.
    if (!IsValidTimeCode(start) || !IsValidTimeCode(end) || TimeToMs(end) >= TimeToMs(start))
        grid.setTextMatrix(row, 2, end);
}

bool ReaderFrame::addText(QStringView line) {
    ensureRow();
    if (!hasRow() || stopped_) return false;
    // A row already holding text in column 5 takes no more; the line is reported as bad.
    if (textColumn_ >= LastTextColumn) {
        badLine();
        return false;
    }
    ++textColumn_;
    line = runtime::TrimView(line);
    QString cell;
    cell.reserve(line.size() + 1);
    // Each text cell holds a leading space and the trimmed line, e.g. "  Hello " becomes " Hello".
    cell.append(QLatin1Char(' ')).append(line);
    setCell(textColumn_, cell);
    return true;
}

void ReaderFrame::setFontSpec(const QString& font) {
    ensureRow();
    if (!hasRow() || stopped_ || trial_) return;
    const int row = currentRow();
    // A row beyond the font list's end is not written.
    if (row >= 0 && row < p_.doc.lstFont.size()) p_.doc.lstFont[row] = font;
}

void ReaderFrame::setFontSpec(const FontSpec& font) {
    auto known = std::find_if(fontTexts_.begin(), fontTexts_.end(),
                              [&font](const auto& entry) { return entry.first == font; });
    if (known == fontTexts_.end()) {
        // Up to 8 fonts and their text are cached so each font's text is built once; a ninth
        // distinct font empties the cache and starts it again.
        if (fontTexts_.size() >= 8) fontTexts_.clear(); // a file of many fonts
        known = fontTexts_.insert(fontTexts_.end(), {font, font.text()});
    }
    setFontSpec(known->second);
}

// ---- Rows without an end time ----------------------------------------------------

namespace {
// The start plus OpenRowSeconds; a start so late that the sum would pass
// the last time a file holds ends at that time.
QString EndAfter(const QString& start) {
    // OpenRowSeconds is added to the start by TimeCalc.
    const QString end =
        TimeCalc(start, QStringLiteral("00:00:0%1,000").arg(ReaderFrame::OpenRowSeconds),
                 QStringLiteral("+"));
    // A sum equal to the start is taken as the sum passing the last time, so the row ends at the
    // last time instead.
    return end == start ? QStringLiteral("99:59:59,999") : end;
}
} // namespace

// Names up to 12 rows and then how many more, joining the last with "and": rows {3, 7} give "rows
// 3 and 7", one row gives "row 3", and 15 rows name the first 12 and "3 more".
QString RowList(const TextTables& t, const std::vector<int>& rows) {
    constexpr std::size_t Named = 12;
    QStringList numbers;
    for (std::size_t i = 0; i < rows.size() && i < Named; ++i)
        numbers << QString::number(rows[i]);
    if (rows.size() > Named) numbers << t.Say("%1 more", t.Number(rows.size() - Named));
    const QString last = numbers.takeLast();
    if (numbers.isEmpty()) return t.Say("row %1", last);
    return t.Say("rows %1 and %2", numbers.join(QStringLiteral(", ")), last);
}

// Rows that start together (the languages of one moment) end together: a
// row without an end time ends where the first row after it that starts
// later starts, unless a row before that one starts earlier.
void ReaderFrame::endOpenRows() {
    if (trial_) return;
    platform::Grid& grid = p_.doc.grid();
    std::vector<int> atNextStart, afterStart;
    QString next; // the start that ends the rows of the same start as row r + 1
    // Walked from the last row written upward, so next always holds the nearest later start below
    // the current row.
    for (int r = startRow_ - 1; r >= request_.firstRow; --r) {
        // The last row has no following row, so next is empty there.
        const QString following = r + 1 < startRow_ ? grid.textMatrix(r + 1, 1) : QString();
        const QString start = grid.textMatrix(r, 1);
        // next moves only where the start changes: e.g. rows 10 and 11 start at 00:01:00 and row
        // 12 at 00:01:04; at row 11 next becomes 00:01:04, and at row 10 it stays, so both rows
        // end at 00:01:04.
        if (following != start) next = following; // a time a read gives has one form
        // Rows that have an end time, or no valid start, are left as read.
        if (!grid.textMatrix(r, 2).isEmpty() || !IsValidTimeCode(start)) continue;
        // A later start ends the row; an empty, invalid or not later one gives the fixed length
        // instead.
        if (IsValidTimeCode(next) && TimeToMs(next) > TimeToMs(start)) {
            grid.setTextMatrix(r, 2, next);
            atNextStart.push_back(r);
        } else {
            grid.setTextMatrix(r, 2, EndAfter(start));
            afterStart.push_back(r);
        }
    }
    // The lists were built from the bottom row up.
    std::reverse(atNextStart.begin(), atNextStart.end()); // told from the first row on
    std::reverse(afterStart.begin(), afterStart.end());
    if (request_.interactive && (!atNextStart.empty() || !afterStart.empty()))
        tellOpenRows(atNextStart, afterStart);
}

// Said once, after the read: how many rows, and for each way which ones.
void ReaderFrame::tellOpenRows(const std::vector<int>& atNextStart,
                               const std::vector<int>& afterStart) {
    const std::size_t count = atNextStart.size() + afterStart.size();
    const bool one = count == 1;
    const QString seconds = QString::number(OpenRowSeconds) + QStringLiteral(" s");
    const TextTables& t = p_.texts;
    QString text;
    // Three wordings: all rows given the fixed length, all ending at the next start, or both kinds
    // in one sentence with a singular or plural form for each.
    if (atNextStart.empty()) {
        text = one ? t.Say("%1 row had no end time in the file: it now ends %2 after it starts "
                           "(%3).",
                           count, seconds, RowList(t, afterStart))
                   : t.Say("%1 rows had no end time in the file: they now end %2 after they "
                           "start (%3).",
                           count, seconds, RowList(t, afterStart));
    } else if (afterStart.empty()) {
        text = one ? t.Say("%1 row had no end time in the file: it now ends where the next row "
                           "starts (%2).",
                           count, RowList(t, atNextStart))
                   : t.Say("%1 rows had no end time in the file: they now end where the next "
                           "row starts (%2).",
                           count, RowList(t, atNextStart));
    } else {
        const QString at = RowList(t, atNextStart), after = RowList(t, afterStart);
        text = t.Say("%1 rows had no end time in the file: %2, %3", count,
                     atNextStart.size() == 1 ? t.Say("%1 now ends where the next row starts", at)
                                             : t.Say("%1 now end where the next row starts", at),
                     afterStart.size() == 1 ? t.Say("%1 ends %2 after it starts.", after, seconds)
                                            : t.Say("%1 end %2 after they start.", after, seconds));
    }
    p_.messages.ShowMessage(text, KindInformation, QStringLiteral("ok"),
                            QStringLiteral("No end time"));
}

void ReaderFrame::markupRewritten() {
    // A row is listed once however many of its tags were rewritten.
    if (trial_ || !hasRow()) return;
    // Rows only grow during a read, so comparing with the last entry is enough to avoid repeats.
    if (rewrittenMarkup_.empty() || rewrittenMarkup_.back() != currentRow())
        rewrittenMarkup_.push_back(currentRow());
}

// Said once, after the read, like the rows given an end time.
void ReaderFrame::tellRewrittenMarkup() {
    if (!request_.interactive || rewrittenMarkup_.empty()) return;
    const QString rows = RowList(p_.texts, rewrittenMarkup_);
    const QString text =
        rewrittenMarkup_.size() == 1
            ? p_.texts.Say("1 row had styling tags that Mirel keeps as the style of the whole "
                           "row: saved, its tags are written in that form (%1).",
                           rows)
            : p_.texts.Say("%1 rows had styling tags that Mirel keeps as the style of the whole "
                           "row: saved, their tags are written in that form (%2).",
                           rewrittenMarkup_.size(), rows);
    p_.messages.ShowMessage(text, KindInformation, QStringLiteral("ok"),
                            QStringLiteral("Styling tags"));
}

void ReaderFrame::notKept(NotKept what, QStringView name) {
    if (trial_) return;
    const int kind = static_cast<int>(what);
    // The kinds are numbered in three bands, named first, then counted, then those listed by row;
    // the bands index their own arrays.
    if (kind < NamedKinds) {
        NotKeptNames& names = namesNotKept_[kind];
        // Names are trimmed, and a blank name is not recorded.
        const QString spelled = name.trimmed().toString();
        if (spelled.isEmpty()) return;
        const qsizetype before = names.seen.size();
        // The set is case-folded so "Default" and "default" count once; the first NamesTold names
        // are kept as spelled, for the message.
        names.seen.insert(spelled.toCaseFolded());
        if (names.seen.size() > before && names.first.size() < NamesTold) names.first << spelled;
    } else if (kind < NamedKinds + CountedKinds) {
        ++countsNotKept_[kind - NamedKinds];
    } else if (hasRow()) {
        std::vector<int>& rows = rowsNotKept_[kind - NamedKinds - CountedKinds];
        // A row appears once per kind however often its field was dropped.
        if (rows.empty() || rows.back() != currentRow()) rows.push_back(currentRow());
    }
}

namespace {
// "A, B and C"; a long list names its first few and how many more.
QString NameList(const TextTables& t, const QStringList& first, qsizetype all) {
    // E.g. first "A", "B", "C" out of 5 names gives "A, B, C and 2 more".
    const QString named = first.join(QStringLiteral(", "));
    return all > first.size() ? t.Say("%1 and %2 more", named, t.Number(all - first.size()))
                              : named;
}
} // namespace

// The words for one kind of text not kept, or "" when the file held none:
// a named kind by its names, a counted one by its count, a row's field by
// its rows.
QString ReaderFrame::notKeptPhrase(NotKept what) const {
    const int kind = static_cast<int>(what);
    if (kind < NamedKinds) return namedPhrase(what, namesNotKept_[kind]);
    if (kind < NamedKinds + CountedKinds)
        return countedPhrase(what, countsNotKept_[kind - NamedKinds]);
    return rowsPhrase(what, rowsNotKept_[kind - NamedKinds - CountedKinds]);
}

QString ReaderFrame::namedPhrase(NotKept what, const NotKeptNames& names) const {
    // The set holds every name seen, so its size gives the count even when only the first few are
    // listed.
    if (names.seen.isEmpty()) return {};
    const TextTables& t = p_.texts;
    const bool one = names.seen.size() == 1;
    const QString list = NameList(t, names.first, names.seen.size());
    switch (what) {
    case NotKept::HeaderValue:
        return one ? t.Say("the header value %1", list) : t.Say("the header values %1", list);
    case NotKept::Section:
        return one ? t.Say("the section %1", list) : t.Say("the sections %1", list);
    case NotKept::EventKind:
        return one ? t.Say("the %1 events", list) : t.Say("the events of the kinds %1", list);
    default:
        return one ? t.Say("the style %1", list) : t.Say("the styles %1", list);
    }
}

QString ReaderFrame::countedPhrase(NotKept what, int count) const {
    if (count == 0) return {};
    const TextTables& t = p_.texts;
    const QString n = t.Number(count);
    switch (what) {
    case NotKept::CommentLine:
        return count == 1 ? t.Say("1 comment line") : t.Say("%1 comment lines", n);
    case NotKept::CommentEvent:
        return count == 1 ? t.Say("1 comment event") : t.Say("%1 comment events", n);
    default:
        return count == 1 ? t.Say("1 line that Mirel does not read")
                          : t.Say("%1 lines that Mirel does not read", n);
    }
}

QString ReaderFrame::rowsPhrase(NotKept what, const std::vector<int>& rows) const {
    if (rows.empty()) return {};
    const TextTables& t = p_.texts;
    const QString n = t.Number(rows.size()), list = RowList(t, rows);
    const bool one = rows.size() == 1;
    switch (what) {
    case NotKept::SpeakerName:
        return one ? t.Say("the speaker's name of 1 row (%1)", list)
                   : t.Say("the speakers' names of %1 rows (%2)", n, list);
    case NotKept::Position:
        return one ? t.Say("the position of 1 row (%1)", list)
                   : t.Say("the positions of %1 rows (%2)", n, list);
    case NotKept::Layer:
        return one ? t.Say("the layer of 1 row (%1)", list)
                   : t.Say("the layers of %1 rows (%2)", n, list);
    case NotKept::InlineComment:
        return one ? t.Say("the comments in the text of 1 row (%1)", list)
                   : t.Say("the comments in the texts of %1 rows (%2)", n, list);
    default:
        return one ? t.Say("the paragraph's class or name of 1 row (%1)", list)
                   : t.Say("the paragraphs' classes or names of %1 rows (%2)", n, list);
    }
}

// Said once, after the read, in one message of every kind the file held.
void ReaderFrame::tellNotKept() {
    if (!request_.interactive) return;
    QStringList held;
    // Every kind is asked in band order; kinds the file did not hold give an empty phrase and are
    // left out, and the rest are joined with "; ".
    for (int kind = 0; kind < NamedKinds + CountedKinds + RowKinds; ++kind)
        if (QString phrase = notKeptPhrase(static_cast<NotKept>(kind)); !phrase.isEmpty())
            held << phrase;
    if (held.isEmpty()) return;
    const TextTables& t = p_.texts;
    p_.messages.ShowMessage(t.Say("The file held texts that Mirel does not keep: %1. Saved, the "
                                  "file is written without them.",
                                  held.join(QStringLiteral("; "))),
                            KindInformation, QStringLiteral("ok"), QStringLiteral("Not kept"));
}

// ---- Errors -----------------------------------------------------------------------

void ReaderFrame::badLine() {
    if (trial_) return;
    // Once the user answers No, later bad lines of this read pass without a question; any other
    // answer keeps asking.
    if (errorAnswer_ != AnswerNo && request_.interactive) {
        errorAnswer_ = p_.messages.ShowMessage(
            text(9, 7) + CrLf +
                p_.texts.Say("Line #%1 = '%2'", runtime::TrimStr(entryNumber_),
                             MessageWindow::Verbatim(*currentFileLine_)) +
                CrLf + CrLf + text(9, 8),
            KindStop, QStringLiteral("yesno"), text(9, 13), false,
            {request_.fileName, Question::Routine, QStringLiteral("Bad line")});
        setStatus(9);
    }
    // Repaints only: a click or key made meanwhile runs after the load.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

ReadOutcome ReaderFrame::fail() {
    // A trial that fails just ends, without marking the read failed or telling anything.
    if (trial_) stopped_ = true;
    // Only the first failure tells the user and sets the status; later calls return Failed
    // quietly.
    if (!stopped_) {
        stopped_ = failed_ = true;
        if (request_.interactive)
            p_.messages.ShowMessage(text(9, 6) + CrLf + text(9, 7) + CrLf + text(9, 8),
                                    KindExclamation, QStringLiteral("ok"), text(9, 9));
        p_.edit.ShowCurrentLine();
        setStatus(14);
    }
    return ReadOutcome::Failed;
}
