#include "skinkit/settings.h"

#include "platform/caselookup.h"
#include "platform/checks.h"
#include "platform/overlay.h"
#include "platform/paths.h"
#include "platform/textcodec.h"
#include "skinkit/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cstring>
#include <string_view>
#include <sys/stat.h>

namespace talvane::skinkit {

namespace {

QString pathFrom(const char *file)
{
    return file ? platform::fromLocal(file) : QString();
}

QByteArray bytesFrom(const char *text)
{
    return text ? QByteArray(text) : QByteArray();
}

// Up to `count` comma-separated integers; scanning stops at the first text that is not a
// number, and the numbers not reached stay 0.
template <int Count>
std::array<int, Count> scanIntegers(const QByteArray &value)
{
    std::array<int, Count> numbers{};
    qsizetype pos = 0;
    for (int i = 0; i < Count; ++i) {
        qsizetype end = pos;
        numbers[std::size_t(i)] = parseDecimal(value, pos, &end);
        if (end == pos)
            break;
        pos = end;
        while (pos < value.size() && (value.at(pos) == ' ' || value.at(pos) == '\t'))
            ++pos;
        if (pos >= value.size() || value.at(pos) != ',')
            break;
        ++pos;
    }
    return numbers;
}

std::int32_t saturatedSum(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    return std::int32_t(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// The text (cut to fit the buffer size the operations assume) and its terminator, nothing past
// them.
void writeOut(char *out, std::string_view text)
{
    if (!out)
        return;
    const std::size_t n = platform::cutLength(text, kSettingBufferSize - 1);
    if (n > 0)
        std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

std::string_view view(const QByteArray &b)
{
    return std::string_view(b.constData(), std::size_t(b.size()));
}

// The file-name part of a path, either separator counting.
std::string_view fileNamePart(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

std::optional<QByteArray> settingString(const QString &file, const QByteArray &section, const QByteArray &key)
{
    auto value = iniValue(file, section, key);
    if (!value || value->isEmpty())
        return std::nullopt;
    return value;
}

std::optional<QString> settingText(const QString &file, const QByteArray &section, const QByteArray &key)
{
    const auto value = settingString(file, section, key);
    if (!value)
        return std::nullopt;
    return platform::fromLocal(view(*value));
}

std::optional<int> settingInt(const QString &file, const QByteArray &section, const QByteArray &key)
{
    const auto value = settingString(file, section, key);
    if (!value)
        return std::nullopt;
    return parseDecimal(*value);
}

std::optional<int> configuredComPort()
{
    return settingInt(platform::programFileForRead(QStringLiteral("Port.ini")), "Port", "Com");
}

SkinRect parseRect(const QByteArray &value)
{
    const auto n = scanIntegers<4>(value);
    return SkinRect{n[0], n[1], saturatedSum(n[0], n[2]), saturatedSum(n[1], n[3])};
}

std::uint32_t parseColor(const QByteArray &value)
{
    const auto n = scanIntegers<3>(value);
    return colorValue(n[0], n[1], n[2]);
}

QPoint parsePoint(const QByteArray &value)
{
    const auto n = scanIntegers<2>(value);
    return QPoint(n[0], n[1]);
}

std::uint32_t colorValue(int red, int green, int blue)
{
    return (std::uint32_t(red) & 0xff) | ((std::uint32_t(green) & 0xff) << 8) |
           ((std::uint32_t(blue) & 0xff) << 16);
}

QColor colorFromValue(std::uint32_t value)
{
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

std::optional<SkinRect> settingRect(const QString &file, const QByteArray &section, const QByteArray &key)
{
    const auto value = settingString(file, section, key);
    if (!value)
        return std::nullopt;
    return parseRect(*value);
}

std::optional<std::uint32_t> settingColor(const QString &file, const QByteArray &section,
                                          const QByteArray &key)
{
    const auto value = settingString(file, section, key);
    if (!value)
        return std::nullopt;
    return parseColor(*value);
}

std::optional<QPoint> settingPoint(const QString &file, const QByteArray &section, const QByteArray &key)
{
    const auto value = settingString(file, section, key);
    if (!value)
        return std::nullopt;
    return parsePoint(*value);
}

} // namespace talvane::skinkit

using namespace talvane;
using namespace talvane::skinkit;

int vl_GetSettingString(const char *section, const char *key, const char *file, char *out)
{
    const auto value = settingString(pathFrom(file), bytesFrom(section), bytesFrom(key));
    if (!value || !out)
        return 0;
    writeOut(out, view(*value));
    return 1;
}

int vl_GetSettingInt(const char *section, const char *key, const char *file, std::int32_t *out)
{
    const auto value = settingInt(pathFrom(file), bytesFrom(section), bytesFrom(key));
    if (!value || !out)
        return 0;
    *out = *value;
    return 1;
}

int vl_GetSettingRect(const char *section, const char *key, const char *file, talvane::skinkit::SkinRect *out)
{
    const auto value = settingRect(pathFrom(file), bytesFrom(section), bytesFrom(key));
    if (!value || !out)
        return 0;
    *out = *value;
    return 1;
}

int vl_GetSettingColor(const char *section, const char *key, const char *file, std::uint32_t *out)
{
    const auto value = settingColor(pathFrom(file), bytesFrom(section), bytesFrom(key));
    if (!value || !out)
        return 0;
    *out = *value;
    return 1;
}

void vl_GetModulePath(const void *module, char *out)
{
    writeOut(out, view(platform::toLocal(platform::moduleDir(module))));
}

void vl_GetExt(const char *path, char *out)
{
    const std::string_view name = fileNamePart(path ? path : "");
    const std::size_t dot = name.rfind('.');
    writeOut(out, dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1));
}

void vl_GetName(const char *path, char *out)
{
    const std::string_view name = fileNamePart(path ? path : "");
    const std::size_t dot = name.rfind('.');
    writeOut(out, dot == std::string_view::npos ? name : name.substr(0, dot));
}

void vl_GetFileName(const char *path, char *out)
{
    writeOut(out, fileNamePart(path ? path : ""));
}

void vl_SplitPath(const char *path, char *out, int part, char separator)
{
    (void)separator; // both separators count whichever one the caller names
    const std::string_view p = path ? path : "";
    if (part != 0) {
        writeOut(out, std::string_view());
        return;
    }
    const std::size_t slash = p.find_last_of("/\\");
    writeOut(out, slash == std::string_view::npos ? std::string_view() : p.substr(0, slash + 1));
}

int vl_IsFileExist(const char *path)
{
    if (!path || !*path)
        return 0;
    const QString resolved = platform::resolveCaseInsensitive(platform::fromLocal(path));
    struct stat st;
    if (::stat(QFile::encodeName(resolved).constData(), &st) != 0)
        return 0;
    return S_ISDIR(st.st_mode) ? 0 : 1;
}

int vl_GetFileVersion(const char *path, int *major, int *minor, int *patch, int *build)
{
    const auto version = readFileVersion(pathFrom(path));
    if (!version)
        return 0;
    if (major)
        *major = version->major;
    if (minor)
        *minor = version->minor;
    if (patch)
        *patch = version->patch;
    if (build)
        *build = version->build;
    return 1;
}

int vl_GetDXVersion()
{
    return platform::multimediaRuntimePresent() ? 9 : 0;
}
