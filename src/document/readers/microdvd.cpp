// MicroDVD (.sub): one subtitle per line, the start and the end frame each in
// braces, then the text with "|" between its lines:
//     {1200}{1350}Hello|World
// Frames become times at the frame rate chosen for the open file (the file
// names none). Codes in braces after the second group, such as {y:i}, are
// part of the text.

#include "document/ReaderFrame.h"
#include "document/readers/Common.h"
#include "runtime/Strings.h"

#include <algorithm>
#include <optional>

namespace {

// A frame group holds a frame number: digits (a "-" before them, a fraction
// after a ".", blanks around them), or nothing. "00:00:01" is no frame: such
// a line is another format's, and is asked about.
bool IsFrameNumber(QStringView group) {
    group = group.trimmed();
    if (group.startsWith(u'-')) group = group.mid(1);
    const qsizetype point = group.indexOf(u'.');
    return std::all_of(group.begin(), group.end(), readers::IsDigit) ||
           (point >= 0 && std::all_of(group.begin(), group.begin() + point, readers::IsDigit) &&
            std::all_of(group.begin() + point + 1, group.end(), readers::IsDigit));
}

// "{start}{end}text": each group runs from the character after its opener to
// its "}". A line with fewer than two closing braces, with a "}" where a
// group's opener stands, or with a group that is no frame number, does not
// fit.
std::optional<readers::FrameLine> SplitLine(const QString& read) {
    const QStringView v = runtime::TrimView(read); // the braces stand at its ends
    const qsizetype first = v.indexOf(QLatin1Char('}'));
    if (first < 1) return std::nullopt;
    const qsizetype second = v.indexOf(QLatin1Char('}'), first + 1);
    if (second < first + 2) return std::nullopt;
    const readers::FrameLine line{v.mid(1, first - 1), v.mid(first + 2, second - first - 2),
                                  v.mid(second + 1)};
    if (!IsFrameNumber(line.start) || !IsFrameNumber(line.end)) return std::nullopt;
    return line;
}

ReadOutcome Parse(ReaderFrame& f) {
    return readers::ReadFrameLines(f, &SplitLine);
}

} // namespace

const SubtitleReader readers::MicroDvd{{false, false, false}, &readers::CountsNonBlankLine, &Parse};
