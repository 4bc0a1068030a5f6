#include "platform/textcodec.h"

#include <cstring>

namespace talvane::platform {

QString fromLocal(std::string_view bytes)
{
    return QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size()));
}

QByteArray toLocal(const QString &text)
{
    return text.toLocal8Bit();
}

QString fromUtf16Le(const void *data, std::size_t size)
{
    const auto *p = static_cast<const unsigned char *>(data);
    QString result;
    const std::size_t units = size / 2;
    result.reserve(qsizetype(units));
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t u = char16_t(p[2 * i] | (p[2 * i + 1] << 8));
        if (u == 0)
            break;
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 < units) {
                const char16_t low = char16_t(p[2 * i + 2] | (p[2 * i + 3] << 8));
                if (QChar::isLowSurrogate(low)) {
                    result.append(QChar(u));
                    result.append(QChar(low));
                    ++i;
                }
            }
            continue;
        }
        if (QChar::isLowSurrogate(u))
            continue;
        result.append(QChar(u));
    }
    return result;
}

std::size_t toUtf16Le(const QString &text, void *out, std::size_t size)
{
    auto *p = static_cast<unsigned char *>(out);
    if (size == 0)
        return 0;
    std::memset(p, 0, size);
    const std::size_t room = size >= 2 ? (size - 2) / 2 : 0; // code units before the terminator
    std::size_t n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        const bool pair = QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const std::size_t need = pair ? 2 : 1;
        if (n + need > room)
            break;
        if (!pair && (QChar::isHighSurrogate(u) || QChar::isLowSurrogate(u)))
            continue;
        for (std::size_t k = 0; k < need; ++k) {
            const char16_t c = text.at(i + qsizetype(k)).unicode();
            p[2 * n] = static_cast<unsigned char>(c & 0xff);
            p[2 * n + 1] = static_cast<unsigned char>(c >> 8);
            ++n;
        }
        if (pair)
            ++i;
    }
    return 2 * n;
}

std::size_t cutLength(std::string_view bytes, std::size_t maxBytes)
{
    if (bytes.size() <= maxBytes)
        return bytes.size();
    auto continuation = [&](std::size_t i) { return (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80; };
    // Step back over at most three continuation bytes to the start of the character that
    // straddles the cut.
    std::size_t n = maxBytes;
    while (n > 0 && maxBytes - n < 3 && continuation(n))
        --n;
    const auto lead = static_cast<unsigned char>(bytes[n]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Only a lead byte whose character passes the cut moves it; bytes that are not UTF-8 are
    // cut where asked.
    return lead >= 0xC0 && n + length > maxBytes ? n : maxBytes;
}

QByteArray cutToBytes(const QByteArray &bytes, std::size_t maxBytes)
{
    const std::size_t n = cutLength(std::string_view(bytes.constData(), std::size_t(bytes.size())), maxBytes);
    return bytes.left(qsizetype(n));
}

void copyToField(char *field, std::size_t size, std::string_view text)
{
    if (size == 0)
        return;
    std::memset(field, 0, size);
    const std::size_t n = cutLength(text, size - 1);
    if (n > 0)
        std::memcpy(field, text.data(), n);
}

} // namespace talvane::platform
