#include "skinkit/inifile.h"

#include "platform/caselookup.h"
#include "platform/textcodec.h"
#include "skinkit/logging.h"

#include <QFileInfo>
#include <climits>

namespace talvane::skinkit {

using platform::IniDocument;

IniDocument loadIni(const QString &file)
{
    if (file.isEmpty())
        return IniDocument();
    const auto bytes =
        platform::readRegularFile(platform::resolveCaseInsensitive(file), IniDocument::kMaxFileBytes);
    return bytes ? IniDocument(*bytes) : IniDocument();
}

std::optional<QByteArray> iniValue(const QString &file, const QByteArray &section, const QByteArray &key)
{
    auto value = loadIni(file).value(section, key);
    if (value)
        *value = platform::cutToBytes(*value, kMaxValueBytes);
    return value;
}

QByteArray iniString(const QString &file, const QByteArray &section, const QByteArray &key,
                     const QByteArray &fallback)
{
    const auto value = iniValue(file, section, key);
    return value && !value->isEmpty() ? *value : fallback;
}

int parseDecimal(const QByteArray &text, qsizetype from, qsizetype *end)
{
    qsizetype i = from;
    const qsizetype n = text.size();
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < n && space(text.at(i)))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == '+' || text.at(i) == '-')) {
        negative = text.at(i) == '-';
        ++i;
    }
    const qsizetype digitsFrom = i;
    long long value = 0;
    while (i < n && text.at(i) >= '0' && text.at(i) <= '9') {
        if (value <= LLONG_MAX / 16)
            value = value * 10 + (text.at(i) - '0');
        ++i;
    }
    if (i == digitsFrom) {
        if (end)
            *end = from;
        return 0;
    }
    if (end)
        *end = i;
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

int iniInt(const QString &file, const QByteArray &section, const QByteArray &key, int fallback)
{
    const auto value = iniValue(file, section, key);
    if (!value || value->isEmpty())
        return fallback;
    return parseDecimal(*value);
}

std::vector<IniDocument::Entry> iniSection(const QString &file, const QByteArray &section,
                                           std::size_t byteLimit)
{
    return loadIni(file).entries(section, byteLimit);
}

Result<void> iniWrite(const QString &file, const QByteArray &section, const QByteArray &key,
                      const QByteArray &value)
{
    const QString path = platform::resolveCaseInsensitive(file);
    IniDocument doc;
    if (const auto bytes = platform::readRegularFile(path, IniDocument::kMaxFileBytes)) {
        doc = IniDocument(*bytes);
    } else if (QFileInfo::exists(path)) {
        // Never replace a file whose lines could not be kept.
        const QString refused = QStringLiteral("cannot read %1 to change it").arg(path);
        qCWarning(lcSkinkit) << "settings not written:" << refused;
        return failure(refused);
    }
    doc.setValue(section, key, value);
    Result<void> result = platform::writeFileAtomically(path, doc.toBytes());
    if (!result)
        qCWarning(lcSkinkit) << "settings not written:" << result.error();
    return result;
}

} // namespace talvane::skinkit
