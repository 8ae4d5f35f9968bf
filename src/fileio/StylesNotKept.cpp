#include "fileio/StylesNotKept.h"

#include "document/FontSpec.h"
#include "document/Formats.h"
#include "document/MessageWindow.h"
#include "shell/Program.h"

#include <QFileInfo>
#include <vector>

namespace {

// "4", "2 and 4", "2, 4 and 7"; a long list names its first rows.
QString Rows(const TextTables& t, const std::vector<int>& rows) {
    constexpr std::size_t Named = 12;
    QStringList numbers;
    for (std::size_t i = 0; i < rows.size() && i < Named; ++i)
        numbers << QString::number(rows[i]);
    if (rows.size() > Named) numbers << t.Say("%1 more", rows.size() - Named);
    const QString last = numbers.takeLast();
    return numbers.isEmpty() ? last : t.Say("%1 and %2", numbers.join(QStringLiteral(", ")), last);
}

} // namespace

void TellStylesNotKept(Program& p, const QString& path, int format, int lastRow) {
    if (format == Format::SubRip || format == Format::JacoSub) return;
    const TextTables& t = p.texts;
    const StyleWords words = StyleWords::of(t);
    std::vector<int> bold, italic;
    for (int r = 1; r <= lastRow; ++r) {
        const QString font = p.doc.lstFont.value(r);
        if (!words.bold.isEmpty() && font.contains(words.bold)) bold.push_back(r);
        if (!words.italic.isEmpty() && font.contains(words.italic)) italic.push_back(r);
    }
    if (bold.empty() && italic.empty()) return;
    QStringList lost;
    if (bold.size() == 1) lost << t.Say("the bold of 1 row (%1)", Rows(t, bold));
    if (bold.size() > 1) lost << t.Say("the bold of %1 rows (%2)", bold.size(), Rows(t, bold));
    if (italic.size() == 1) lost << t.Say("the italic of 1 row (%1)", Rows(t, italic));
    if (italic.size() > 1)
        lost << t.Say("the italic of %1 rows (%2)", italic.size(), Rows(t, italic));
    const QString what = lost.size() == 1 ? lost[0] : t.Say("%1 and %2", lost[0], lost[1]);
    p.messages.ShowMessage(t.Say("%1 was written without %2: %3 keeps no bold or italic. The "
                                 "document keeps them.",
                                 MessageWindow::Verbatim(QFileInfo(path).fileName()), what,
                                 formats::Name(format)),
                           KindInformation, QStringLiteral("ok"), QStringLiteral("Not kept"), false,
                           {path, Question::Notice});
}
