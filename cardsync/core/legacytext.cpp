#include "cardsync/core/legacytext.h"

#include <QStringDecoder>

namespace talvane::cardsync {

namespace {

// Windows-1252's bytes 0x80 to 0x9F; the rest of the code page is ISO 8859-1.
constexpr char16_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder(bytes);
    return !decoder.hasError();
}

QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = b >= 0x80 && b <= 0x9F ? QChar(kHighControls[b - 0x80]) : QChar(b);
    }
    return text;
}

QByteArray utf8OrWindows1252(const QByteArray &bytes)
{
    return isUtf8(bytes) ? bytes : fromWindows1252(bytes).toUtf8();
}

} // namespace talvane::cardsync
