/*
 * Turns a state-file line into a rounded 16-bit integer, or checks with a pattern that the line
 * holds only blanks around one whole number.
 */
#include "shell/FileNumbers.h"

#include "runtime/Numbers.h"

#include <QRegularExpression>
#include <cmath>

std::optional<int> FileInteger(const QString& line) {
    const double value = std::nearbyint(runtime::Val(line)); // the default rounding: halves to even
    // Checked after rounding: 32767.6 rounds to 32768 and is refused, as are NaN and infinities.
    if (!std::isfinite(value) || value < -32768.0 || value > 32767.0) return std::nullopt;
    return static_cast<int>(value);
}

bool IsNumberLine(const QString& line) {
    static const QRegularExpression number(QStringLiteral("^ *-?[0-9]+ *$"));
    return number.match(line).hasMatch();
}
