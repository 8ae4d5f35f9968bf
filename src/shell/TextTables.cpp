/*
 * Fills and reads the interface's texts: two fixed tables of captions and descriptions, a list of
 * the program's own texts, and a map from English texts to a language pack's words.
 * SetDefaultTexts copies the built-in English from the constant arrays below into the tables and
 * the own texts, and the setters then let a pack overwrite single entries. Said looks up a whole
 * English text by its key (trimmed, with line breaks as "/n") and puts back the blanks the English
 * had around it. Told also takes apart a text that was built from a "%N" template and tells each
 * filled-in part again where the pack holds it too.
 */
#include "shell/TextTables.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <iterator>

namespace {

// One built-in entry: where it goes in the two tables, its short text and an optional description.
// Every row used below stays under 42 and every column under 10, so each entry falls inside the
// table.
struct BuiltInText {
    int col;
    int row;
    const char* text;
    const char* desc; // nullptr: no description
};

// The English texts the program starts with.
constexpr BuiltInText BuiltInTexts[] = {
    {0, 0, "Preview", "Show preview of subtitle file"},
    {0, 1, "Preview.Exit", "Exit preview of subtitle file"},
    {1, 0, "Copy.To.A", "Copy item to calculator field 'A'"},
    {1, 1, "Copy.To.First", "Copy item to 'First' field"},
    {1, 2, "Copy.To.Start", "Copy item to 'Start' field"},
    {1, 3, "Copy.To.Duration", "Copy item to 'Duration'"},
    {1, 4, "Copy.To.Spreadsheet", "Copy item to 'Spreadsheet'"},
    {1, 5, "Copy.To.Partitionlist", "Copy item to 'Partition List'"},
    {2, 0, "Copy.To.B", "Copy item to calculator field 'B'"},
    {2, 1, "Copy.To.Last", "Copy item to 'Last' field"},
    {2, 2, "Copy.To.End", "Copy item to 'End' field"},
    {3, 0, "Running", nullptr},
    {3, 1, "Stopped", nullptr},
    {3, 2, "Paused", nullptr},
    {3, 3, "Updating file info. Please wait", nullptr},
    {3, 4, "Media Player", nullptr},
    {4, 0, "Row", nullptr},
    {4, 1, "Col", nullptr},
    {4, 2, "functions left", nullptr},
    {4, 3, "Execute list", nullptr},
    {4, 4, "updated", nullptr},
    {4, 5, "file(s)", nullptr},
    {4, 6, "Closing", nullptr},
    {4, 7, "Closed", nullptr},
    {4, 8, "Chatting with", nullptr},
    {4, 9, "Waiting for call on address", nullptr},
    {4, 10, "Start", nullptr},
    {4, 11, "End", nullptr},
    {4, 12, "Text", nullptr},
    {4, 13, "Beginning", nullptr},
    {4, 14, "Filename", nullptr},
    {4, 15, "File Time", nullptr},
    {4, 16, "Original Name", nullptr},
    {4, 17, "FTP Name", nullptr},
    {4, 18, "Format", nullptr},
    {4, 19, "Language", nullptr},
    {4, 20, "Editor", nullptr},
    {4, 21, "Function", nullptr},
    {4, 22, "Timecode", nullptr},
    {4, 23, "Value", nullptr},
    {4, 24, "Convert", nullptr},
    {4, 25, "Regular", nullptr},
    {4, 26, "Bold", nullptr},
    {4, 27, "Italic", nullptr},
    {4, 28, "All Formats", nullptr},
    {4, 29, "All Languages", nullptr},
    {4, 30, "No Action", nullptr},
    {4, 31, "Scanning Database", nullptr},
    {4, 32, "Record.Start", nullptr},
    {4, 33, "Record.Stop", nullptr},
    {4, 34, "Recording macro", nullptr},
    {4, 35,
     "This will permanently delete the selected item./nAre you sure you want to continue?    ",
     nullptr},
    {4, 36,
     "This will only remove the selected item from the index./nYou can restore the item with "
     "the 'Restore' function./nAre you sure you want to continue?",
     nullptr},
    {4, 37, "Delete Item", nullptr},
    {4, 38, "Remove Item", nullptr},
    {4, 39, "Ready", nullptr},
    {4, 40, "Error loading languagefile.", nullptr},
    {4, 41, "Language file error", nullptr},
    {5, 0, "Please enter a Nickname before connecting.", nullptr},
    {5, 1, "Failed to load copy file.", nullptr},
    {5, 2, "Enter at least 3 characters.", nullptr},
    {6, 0, "Load a file.", nullptr},
    {6, 1, "Save subtitle file.", nullptr},
    {7, 0, "Defined Variables:", nullptr},
    {8, 1, "Language pack:", nullptr},
    {8, 2, "Author:", nullptr},
    {8, 3, "Programmed by", nullptr},
    {8, 4, "Build", nullptr},
    {9, 0, "Media analiser started ... ", nullptr},
    {9, 1, "File opened: ", nullptr},
    {9, 2, "Started reading:", nullptr},
    {9, 3, "Script analiser started ... ", nullptr},
    {9, 4, "Format:", nullptr},
    {9, 5, "Lines counted:", nullptr},
    {9, 6, "Please wait. Analising and configuring read data ...", nullptr},
    {9, 7, "File has corrupted information. Don't know what to do with this line.", nullptr},
    {9, 8, "Display this window on each error?", nullptr},
    {9, 9, "Reading succesfull but with errors.", nullptr},
    {9, 10, "Unknown subtitle format or data encountered.", nullptr},
    {9, 11, "Could not determine proper format.", nullptr},
    {9, 12, "Please re-select format to force reading this file.", nullptr},
    {9, 13, "Error", nullptr},
    {9, 14, "Reading failure.", nullptr},
    {9, 15, "Reading finished.", nullptr},
    {9, 16, "File closed.", nullptr},
    {9, 17, "Succesfull reading", nullptr},
    {9, 18, "The maximum amount of 99 files is reached./nCan not add the file.", nullptr},
    {9, 19, "Not Supported", nullptr},
    {9, 20, "Supported", nullptr},
};

// The English of the own texts, in the order of OwnText.
constexpr const char* OwnTexts[] = {"File",
                                    "Scan",
                                    "Summary",
                                    "Solutions",
                                    "Lines",
                                    "Words",
                                    "Multi Lines",
                                    "Date",
                                    "Time",
                                    "Duration",
                                    "Count",
                                    "Frames",
                                    "Node",
                                    "Line",
                                    "Detected",
                                    "Fixed",
                                    "Remaining",
                                    " to ",
                                    "No server is set: nothing is fetched."};
// The build stops if the enum and the English list differ in count; SetDefaultTexts indexes
// OwnTexts by each position of own_ without any other check.
static_assert(std::size(OwnTexts) == static_cast<std::size_t>(OwnText::Count));

} // namespace

// Column-fastest: (3, 2) gives 3 + 10 * 2 = 23. Any coordinate out of range, such as column 10 or
// row 51, gives -1, which every caller turns into "" or false.
int TextTables::position(int col, int row) {
    if (col < 0 || col >= Columns || row < 0 || row >= Rows) return -1;
    return col + Columns * row;
}

QString TextTables::TextTable(int col, int row) const {
    const int at = position(col, row);
    return at < 0 ? QString() : text_[at];
}

QString TextTables::TextDescTable(int col, int row) const {
    const int at = position(col, row);
    return at < 0 ? QString() : desc_[at];
}

bool TextTables::setTextTable(int col, int row, const QString& text) {
    const int at = position(col, row);
    if (at < 0) return false;
    text_[at] = text;
    return true;
}

bool TextTables::setTextDescTable(int col, int row, const QString& text) {
    const int at = position(col, row);
    if (at < 0) return false;
    desc_[at] = text;
    return true;
}

bool TextTables::setOwn(int index, const QString& text) {
    if (index < 0 || index >= static_cast<int>(own_.size())) return false;
    own_[static_cast<std::size_t>(index)] = text;
    return true;
}

void TextTables::SetDefaultTexts() {
    // An entry without a description leaves its description slot as it was, so a pack's tool tip
    // written before this call is kept.
    for (const BuiltInText& t : BuiltInTexts) {
        setTextTable(t.col, t.row, QString::fromUtf8(t.text));
        if (t.desc) setTextDescTable(t.col, t.row, QString::fromUtf8(t.desc));
    }
    for (std::size_t i = 0; i < own_.size(); ++i)
        own_[i] = QString::fromUtf8(OwnTexts[i]);
}

namespace {

// A pack keeps each text on one line, so a real CR LF in the English is stored as the two
// characters "/n".
const QString CrLf = QStringLiteral("\r\n");
const QString PackBreak = QStringLiteral("/n");

// The key of an English text: trimmed (a pack line is), its CR LF as "/n" (a
// pack line holds no line break).
QString SaidKey(const QString& english) {
    // Example: " Line one\r\nLine two " becomes "Line one/nLine two". The same key is used whether
    // a pack sets the words or a lookup asks for them.
    QString key = english.trimmed();
    return key.replace(CrLf, PackBreak);
}

// The words as the English stood: its blanks around the text and its kind of
// line break stay.
QString AsTheEnglishStood(const QString& english, QString words) {
    // Example: english "  Ready " gives lead 2 and trail 1, so the result is "  " + words + " ".
    qsizetype lead = 0, trail = 0;
    while (lead < english.size() && english.at(lead).isSpace())
        ++lead;
    // Trailing blanks are counted only past the leading ones, so a text of nothing but blanks is
    // not counted twice and left() plus right() never overlap.
    while (trail < english.size() - lead && english.at(english.size() - 1 - trail).isSpace())
        ++trail;
    // The pack's "/n" goes back to CR LF only when the English used CR LF; otherwise it stays as
    // "/n" for the message window.
    if (english.contains(CrLf)) words.replace(PackBreak, CrLf);
    return english.left(lead) + words + english.right(trail);
}

// One digit from 1 to 9 after "%", captured so that its number picks the part.
const QRegularExpression FilledIn(QStringLiteral("%([1-9])"));

// The English with a group for each "%1" to "%9", and which each group is.
QRegularExpression Template(const QString& english, QList<int>& parts) {
    // Example: "Cannot write %1: %2" becomes the anchored pattern for "Cannot write ", a lazy
    // group, ": ", and a lazy group, with parts [1, 2]. Each stretch of literal text is escaped,
    // so dots or brackets in the English match only themselves.
    QString pattern = QStringLiteral("^");
    qsizetype from = 0;
    for (auto it = FilledIn.globalMatch(english); it.hasNext();) {
        const auto m = it.next();
        pattern += QRegularExpression::escape(english.mid(from, m.capturedStart() - from)) +
                   QStringLiteral("(.+?)");
        parts << m.captured(1).toInt();
        from = m.capturedEnd();
    }
    pattern += QRegularExpression::escape(english.mid(from)) + u'$';
    // With DotMatchesEverythingOption a filled-in part may span line breaks.
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

// The words with each "%N" filled in, in one pass.
QString Filled(const QString& words, const QStringList& parts) {
    // A number with no part gives "" through QStringList::value. Text that is put in is never
    // scanned again, so a "%2" inside a file name is left as it is.
    QString out;
    qsizetype from = 0;
    for (auto it = FilledIn.globalMatch(words); it.hasNext();) {
        const auto m = it.next();
        out += words.mid(from, m.capturedStart() - from) + parts.value(m.captured(1).toInt() - 1);
        from = m.capturedEnd();
    }
    return out + words.mid(from);
}

} // namespace

// This uses the default QLocale, so the digit grouping follows the locale the program runs under.
QString TextTables::Number(qint64 n) {
    return QLocale().toString(n);
}

QString TextTables::Said(const QString& english) const {
    const auto it = said_.constFind(SaidKey(english));
    // A text the pack does not hold is returned exactly as given, blanks included.
    return it == said_.constEnd() ? english : AsTheEnglishStood(english, *it);
}

QString TextTables::Told(const QString& text) const {
    QString words;
    // When nothing matches, the original text is returned untouched, not its trimmed key.
    return tell(SaidKey(text), false, words) ? AsTheEnglishStood(text, words) : text;
}

// Of the English texts the key matches, the one with the most words of its
// own. A part is told by an English text only where that text begins with
// words of its own: "%1 on %2" is no reason to tell a file name.
bool TextTables::tell(const QString& key, bool part, QString& words) const {
    // An exact match wins at once; the template search runs only when there is none.
    if (const auto it = said_.constFind(key); it != said_.constEnd()) {
        words = *it;
        return true;
    }
    qsizetype most = 0;
    for (auto it = said_.constBegin(); it != said_.constEnd(); ++it) {
        const QString& english = it.key();
        // The number of English characters left once the "%N" markers are removed. A longer match
        // replaces a shorter one, so "Cannot write %1: %2" wins over "%1: %2" for the same key.
        const qsizetype own = QString(english).remove(FilledIn).size();
        // Entries without markers cannot match anything other than exactly, and an entry with no
        // characters of its own (own 0) can never beat most 0. While telling a part, templates
        // that begin with a marker are skipped.
        if (own <= most || !english.contains(FilledIn) || (part && english.startsWith(u'%')))
            continue;
        QList<int> parts;
        const auto m = Template(english, parts).match(key);
        if (!m.hasMatch()) continue;
        // Nine slots, one for each of %1 to %9, indexed by number minus one. Every template has at
        // least one literal character, so each captured part is shorter than the key, and the
        // recursion ends.
        QStringList filled(9);
        for (qsizetype k = 0; k < parts.size(); ++k) {
            const QString shown = m.captured(int(k) + 1);
            // Example: for "Cannot write a.txt: Access denied", "a.txt" matches no pack text and
            // is kept as it is, while "Access denied" is replaced by the pack's words when the
            // pack holds it.
            if (!tell(shown, true, filled[parts[k] - 1])) filled[parts[k] - 1] = shown;
        }
        // The pack's words for this template, with the parts filled in. A later, longer match
        // overwrites this result.
        words = Filled(*it, filled);
        most = own;
    }
    return most > 0;
}

bool TextTables::Holds(const QString& english) const {
    return said_.contains(SaidKey(english));
}

void TextTables::setSaid(const QString& english, const QString& words) {
    const QString key = SaidKey(english);
    // A text that is empty or only blanks is never stored. A second pack line for the same English
    // replaces the first.
    if (!key.isEmpty()) said_.insert(key, words);
}
