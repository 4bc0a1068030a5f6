#include "phonelink/gsmalphabet.h"

#include <array>

namespace talvane::phonelink::gsm {

namespace {

// Septet -> Unicode for the default alphabet; 0x1B is the escape and has no character.
constexpr std::array<char16_t, 128> kBase = {
    u'@',      u'\u00A3', u'$',      u'\u00A5', u'\u00E8', u'\u00E9', u'\u00F9', u'\u00EC', u'\u00F2',
    u'\u00C7', u'\n',     u'\u00D8', u'\u00F8', u'\r',     u'\u00C5', u'\u00E5', u'\u0394', u'_',
    u'\u03A6', u'\u0393', u'\u039B', u'\u03A9', u'\u03A0', u'\u03A8', u'\u03A3', u'\u0398', u'\u039E',
    0,         u'\u00C6', u'\u00E6', u'\u00DF', u'\u00C9', u' ',      u'!',      u'"',      u'#',
    u'\u00A4', u'%',      u'&',      u'\'',     u'(',      u')',      u'*',      u'+',      u',',
    u'-',      u'.',      u'/',      u'0',      u'1',      u'2',      u'3',      u'4',      u'5',
    u'6',      u'7',      u'8',      u'9',      u':',      u';',      u'<',      u'=',      u'>',
    u'?',      u'\u00A1', u'A',      u'B',      u'C',      u'D',      u'E',      u'F',      u'G',
    u'H',      u'I',      u'J',      u'K',      u'L',      u'M',      u'N',      u'O',      u'P',
    u'Q',      u'R',      u'S',      u'T',      u'U',      u'V',      u'W',      u'X',      u'Y',
    u'Z',      u'\u00C4', u'\u00D6', u'\u00D1', u'\u00DC', u'\u00A7', u'\u00BF', u'a',      u'b',
    u'c',      u'd',      u'e',      u'f',      u'g',      u'h',      u'i',      u'j',      u'k',
    u'l',      u'm',      u'n',      u'o',      u'p',      u'q',      u'r',      u's',      u't',
    u'u',      u'v',      u'w',      u'x',      u'y',      u'z',      u'\u00E4', u'\u00F6', u'\u00F1',
    u'\u00FC', u'\u00E0',
};

struct Extension
{
    char code;
    char16_t ch;
};
constexpr std::array<Extension, 10> kExtension = {{
    {0x0A, u'\f'},
    {0x14, u'^'},
    {0x28, u'{'},
    {0x29, u'}'},
    {0x2F, u'\\'},
    {0x3C, u'['},
    {0x3D, u'~'},
    {0x3E, u']'},
    {0x40, u'|'},
    {0x65, u'\u20AC'},
}};

// Appends the septets for one UTF-16 unit; false when it has none.
bool encodeUnit(char16_t c, QByteArray &out)
{
    for (int i = 0; i < 128; ++i) {
        if (i != kEscape && kBase[size_t(i)] == c) {
            out.append(char(i));
            return true;
        }
    }
    for (const auto &e : kExtension) {
        if (e.ch == c) {
            out.append(kEscape);
            out.append(e.code);
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<QByteArray> encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!encodeUnit(c.unicode(), out))
            return std::nullopt;
    return out;
}

QString decode(const QByteArray &septets)
{
    QString out;
    out.reserve(septets.size());
    for (qsizetype i = 0; i < septets.size(); ++i) {
        const int s = uchar(septets[i]) & 0x7F;
        if (s != kEscape) {
            out.append(QChar(kBase[size_t(s)]));
            continue;
        }
        if (i + 1 >= septets.size()) {
            out.append(QLatin1Char(' '));
            break;
        }
        const int code = uchar(septets[++i]) & 0x7F;
        char16_t ch = code == kEscape ? u' ' : kBase[size_t(code)];
        for (const auto &e : kExtension)
            if (e.code == code)
                ch = e.ch;
        out.append(QChar(ch));
    }
    return out;
}

int septetCount(const QString &text)
{
    const auto s = encode(text);
    return s ? int(s->size()) : -1;
}

QByteArray pack(const QByteArray &septets, int fillBits)
{
    QByteArray out;
    out.reserve((septets.size() * 7 + fillBits + 7) / 8);
    quint32 acc = 0;
    int bits = fillBits;
    for (char s : septets) {
        acc |= quint32(uchar(s) & 0x7F) << bits;
        bits += 7;
        while (bits >= 8) {
            out.append(char(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        out.append(char(acc & 0xFF));
    return out;
}

std::optional<QByteArray> unpack(const QByteArray &octets, int count, int fillBits)
{
    if (count < 0 || fillBits < 0 || fillBits > 6)
        return std::nullopt;
    const qint64 bitsNeeded = qint64(count) * 7 + fillBits;
    if ((bitsNeeded + 7) / 8 > octets.size())
        return std::nullopt;
    QByteArray out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const qint64 bit = qint64(i) * 7 + fillBits;
        const qsizetype byte = qsizetype(bit / 8);
        const int shift = int(bit % 8);
        quint32 v = uchar(octets[byte]) >> shift;
        if (shift > 1 && byte + 1 < octets.size())
            v |= quint32(uchar(octets[byte + 1])) << (8 - shift);
        out.append(char(v & 0x7F));
    }
    return out;
}

} // namespace talvane::phonelink::gsm
