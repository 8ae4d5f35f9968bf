/*
 * Expands and evaluates the text of macro lines. An expression is cut at separators, and each
 * piece becomes a system variable's value (sysvar[n]) or a macro variable's value, with unknown
 * names staying as written. A condition is cut at comparison signs and compared as text or as
 * numbers. Bracketed indexes and macro integers are read with runtime::Val and rounded into the
 * 16-bit range, and MacroError is thrown outside that range.
 */
#include "macro/Variables.h"

#include <QLocale>

#include "runtime/Numbers.h"
#include "runtime/Strings.h"
#include "shell/Program.h"

#include <cmath>

namespace {

// With 9, a text yields at most ten tokens; separators met after the ninth cut stay inside the
// last token's text.
constexpr int MaxSplits = 9;
const QString AllSeparators = QStringLiteral(",+-<>=");
const QString Comparisons = QStringLiteral("<>=");
const QString Assign = QStringLiteral(":=");

// Takes the text after the first "[" (the whole text when there is none) up to the next "]", so
// "sysvar[3]x" gives "3"; a missing "]" throws.
QString BracketText(const QString& text) {
    const qsizetype open = text.indexOf(u'[');
    const QString rest = open < 0 ? text : text.mid(open + 1);
    const qsizetype close = rest.indexOf(u']');
    if (close < 0) throw MacroError(runtime::English("the closing ] is missing"));
    return rest.left(close);
}

// NaN fails the range test as well, so it throws just as an out-of-range number does.
int Nearest16(double value) {
    const double n = std::rint(value);
    if (!(n >= -32768.0 && n <= 32767.0))
        throw MacroError(runtime::English("the number %1 is outside -32,768 to 32,767")
                             .arg(QLocale(QLocale::English).toString(value, 'f', 0)));
    return static_cast<int>(n);
}

// An index that is out of range or unreadable leaves the token as written instead of failing the
// whole expression.
QString SysVarToken(const Program& p, const QString& token) {
    try {
        const int n = BracketIndex(token);
        if (n < 0 || n >= SystemVariables::Count) return token;
        return p.sysVars.sysVar[static_cast<std::size_t>(n)];
    } catch (const MacroError&) {
        return token; // left as written
    }
}

// A later variable of the same name wins over an earlier one.
QString McrVarToken(const Program& p, const QString& token) {
    QString result = token;
    const QString wanted = token.toLower();
    for (const QString& entry : p.macro.mcrVar) {
        if (entry.isEmpty()) continue;
        // Names match without regard to case: "name:=value" gives value, a bare "name" gives empty
        // text, and no match returns the token unchanged.
        const qsizetype assign = entry.indexOf(Assign);
        const QString name = assign < 0 ? entry : entry.left(assign);
        if (name.toLower() == wanted) result = assign < 0 ? QString() : entry.mid(assign + 2);
    }
    return result;
}

bool Compare(QChar op, const QString& left, const QString& right) {
    if (op == u'=') return left == right;
    const double a = runtime::Val(left), b = runtime::Val(right);
    return op == u'<' ? a < b : a > b;
}

} // namespace

std::vector<MacroToken> SplitMacroTokens(const QString& text, const QString& separators) {
    std::vector<MacroToken> tokens{{QChar(), QString()}};
    for (const QChar c : text) {
        if (tokens.size() <= MaxSplits && separators.contains(c))
            tokens.push_back({c, QString()});
        else
            tokens.back().text += c;
    }
    return tokens;
}

QString ExpandVars(const Program& p, const QString& expression) {
    QString result;
    for (const MacroToken& t : SplitMacroTokens(expression, AllSeparators)) {
        if (!t.separator.isNull()) result += t.separator;
        if (t.text.left(7).toLower() == QStringLiteral("sysvar["))
            result += SysVarToken(p, t.text);
        else
            result += McrVarToken(p, t.text);
    }
    return result;
}

bool EvalCondition(const QString& condition) {
    const std::vector<MacroToken> tokens = SplitMacroTokens(condition, Comparisons);
    // Without a comparison sign the loop never runs, so the result is false. "=" compares exact
    // text, while "<" and ">" compare runtime::Val values; "5<7" splits into "5" and "<7" and
    // gives true.
    bool result = false;
    const QString right = tokens.size() > 1 ? tokens[1].text : QString();
    for (std::size_t i = 1; i < tokens.size(); ++i)
        result = Compare(tokens[i].separator, tokens[0].text, right);
    return result;
}

int MacroInteger(const QString& data) {
    return Nearest16(runtime::Val(data));
}

int BracketIndex(const QString& text) {
    return Nearest16(runtime::Val(BracketText(text)));
}

int TakeBracketIndex(QString& text) {
    text = BracketText(text);
    return Nearest16(runtime::Val(text));
}
