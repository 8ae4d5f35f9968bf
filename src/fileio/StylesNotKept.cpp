/*
 * Shows one information notice after a file is written in a format that holds no bold or italic.
 * TellStylesNotKept looks through the font specs of rows 1 to lastRow for the current style words,
 * gathers the bold rows and the italic rows, and names the file, the lost styles with their rows,
 * and the format.
 */
#include "fileio/StylesNotKept.h"

#include "document/FontSpec.h"
#include "document/Formats.h"
#include "document/MessageWindow.h"
#include "document/ReaderFrame.h"
#include "shell/Program.h"

#include <QFileInfo>
#include <vector>

void TellStylesNotKept(Program& p, const QString& path, int format, int lastRow) {
    // These two formats keep bold and italic, so nothing is lost.
    if (format == Format::SubRip || format == Format::JacoSub) return;
    const TextTables& t = p.texts;
    const StyleWords words = StyleWords::of(t);
    std::vector<int> bold, italic;
    for (int r = 1; r <= lastRow; ++r) {
        const QString font = p.doc.lstFont.value(r);
        // An empty style word is never looked for, since every font text contains the empty
        // string.
        if (!words.bold.isEmpty() && font.contains(words.bold)) bold.push_back(r);
        if (!words.italic.isEmpty() && font.contains(words.italic)) italic.push_back(r);
    }
    if (bold.empty() && italic.empty()) return;
    QStringList lost;
    if (bold.size() == 1) lost << t.Say("the bold of 1 row (%1)", RowList(t, bold));
    if (bold.size() > 1) lost << t.Say("the bold of %1 rows (%2)", bold.size(), RowList(t, bold));
    if (italic.size() == 1) lost << t.Say("the italic of 1 row (%1)", RowList(t, italic));
    if (italic.size() > 1)
        lost << t.Say("the italic of %1 rows (%2)", italic.size(), RowList(t, italic));
    // Both lists cannot be empty here, so lost holds one or two entries; with two, e.g. bold of 3
    // rows and italic of 1 row, they are joined by "and".
    const QString what = lost.size() == 1 ? lost[0] : t.Say("%1 and %2", lost[0], lost[1]);
    p.messages.ShowMessage(t.Say("%1 was written without %2: %3 keeps no bold or italic. The "
                                 "document keeps them.",
                                 MessageWindow::Verbatim(QFileInfo(path).fileName()), what,
                                 formats::Name(format)),
                           KindInformation, QStringLiteral("ok"), QStringLiteral("Not kept"), false,
                           {path, Question::Notice});
}
