/*
 * Trims only spaces, and turns file names from system bytes into text and back so that bytes that
 * are not UTF-8 survive the round trip. NameOfBytes decodes each valid UTF-8 run and stores every
 * other byte b as the single unit 0xDC00 + b. BytesOfName undoes that, and ShownName swaps those
 * units for U+FFFD.
 */
#include "runtime/Strings.h"

#include <QStringDecoder>

namespace runtime {

// Only U+0020 counts as a blank here, so a leading tab or line break stays.
QString LTrim(const QString& s) {
    qsizetype first = 0;
    while (first < s.size() && s.at(first) == u' ')
        ++first;
    return s.mid(first);
}

QString RTrim(const QString& s) {
    qsizetype last = s.size();
    while (last > 0 && s.at(last - 1) == u' ')
        --last;
    return s.left(last);
}

QString Trim(const QString& s) {
    return LTrim(RTrim(s));
}

// The same rule as Trim, but it moves the view's ends instead of building a new string.
QStringView TrimView(QStringView s) {
    while (s.startsWith(u' '))
        s = s.sliced(1);
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

namespace {

// The length of the UTF-8 sequence at `at`, 0 when it is none: a cut or
// overlong sequence, a surrogate, past U+10FFFF.
qsizetype Utf8Length(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80) return 1;
    // The lead byte gives the length: C0, C1 and F5 upward are refused, since they can only start
    // an overlong or too-large sequence, and a lone continuation byte (80–BF) gives 0.
    const qsizetype n = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
    if (n == 0 || at + n > bytes.size()) return 0;
    // 0x7F >> n keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t code = lead & (0x7F >> n);
    for (qsizetype i = 1; i < n; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    // Each length has a smallest code, which refuses overlong forms: E0 80 80 decodes to 0, below
    // 0x800, so it gives 0.
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

// UTF-8 bytes as text, a leading byte-order mark kept: it is part of the name.
QString FromUtf8(QByteArrayView bytes) {
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decode(bytes);
}

bool IsEscapedByte(QStringView name, qsizetype i) {
    const char16_t c = name[i].unicode();
    // A unit in DC80–DCFF that follows a high surrogate is the second half of a real pair, not an
    // escaped byte.
    return c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !name[i - 1].isHighSurrogate());
}

} // namespace

// Example: the bytes 'a', 0xFF, 'b' give "a", U+DCFF, "b". 0xFF starts no sequence, so the run "a"
// is flushed and the byte is escaped.
QString NameOfBytes(const QByteArray& bytes) {
    QString out;
    qsizetype run = 0, at = 0;
    while (at < bytes.size()) {
        if (const qsizetype n = Utf8Length(bytes, at)) {
            at += n;
            continue;
        }
        // Valid bytes are gathered into a run and decoded at once when a bad byte or the end is
        // reached.
        out += FromUtf8(bytes.sliced(run, at - run));
        out += QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes[at])));
        run = ++at;
    }
    return out + FromUtf8(bytes.sliced(run));
}

QByteArray BytesOfName(const QString& name) {
    QByteArray out;
    qsizetype run = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!IsEscapedByte(name, i)) continue;
        out += QStringView(name).sliced(run, i - run).toUtf8();
        // Subtracting 0xDC00 gives back the raw byte, which always lies in 0x80–0xFF.
        out += static_cast<char>(name[i].unicode() - 0xDC00);
        run = i + 1;
    }
    return out + QStringView(name).sliced(run).toUtf8();
}

QString ShownName(QString name) {
    for (qsizetype i = 0; i < name.size(); ++i)
        if (IsEscapedByte(name, i)) name[i] = QChar::ReplacementCharacter;
    return name;
}

} // namespace runtime
