#pragma once

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

// The settings operations every program uses on skin and settings files. Strings are 8-bit
// text in the locale's character set. Every read returns nonzero when the key was found with a
// non-empty value and 0 otherwise; on 0 the output is left exactly as it was, so a caller
// presets its default. Files are found without regard to the case of their path.

namespace talvane::skinkit {

// A rectangle as the settings hand it over: written x,y,w,h, read as left, top, right, bottom.
struct SkinRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    QRect toQRect() const { return QRect(QPoint(left, top), QSize(right - left, bottom - top)); }
    bool operator==(const SkinRect &) const = default;
};
static_assert(sizeof(SkinRect) == 16);

// The buffer size every string output of these operations assumes (value, path).
inline constexpr int kSettingBufferSize = 260;

} // namespace talvane::skinkit

// Copies the value (at most 259 bytes) and its terminator into `out` (at least 260 bytes).
int vl_GetSettingString(const char *section, const char *key, const char *file, char *out);
int vl_GetSettingInt(const char *section, const char *key, const char *file, std::int32_t *out);
int vl_GetSettingRect(const char *section, const char *key, const char *file,
                      talvane::skinkit::SkinRect *out);
// r,g,b as one value: red in the lowest byte, green in the second, blue in the third.
int vl_GetSettingColor(const char *section, const char *key, const char *file, std::uint32_t *out);

// The folder (with trailing '/') of the module that holds `module` (any address inside a shared
// object or the program); nullptr means the running program. Writes at most 260 bytes.
void vl_GetModulePath(const void *module, char *out);
// The extension without its dot (empty when there is none).
void vl_GetExt(const char *path, char *out);
// The file name without folder and without extension.
void vl_GetName(const char *path, char *out);
// The file name without folder.
void vl_GetFileName(const char *path, char *out);
// Selector 0 with any separator: the folder part of the path including its last separator ('/' or
// '\'; both count as separators). Other parts write an empty text.
void vl_SplitPath(const char *path, char *out, int part, char separator);
// Nonzero when a file (not a folder) exists at the path.
int vl_IsFileExist(const char *path);
// The four parts of an executable's or library's version, most significant first; nonzero on success.
int vl_GetFileVersion(const char *path, int *major, int *minor, int *patch, int *build);
// Nonzero when the multimedia runtime is present.
int vl_GetDXVersion();

namespace talvane::skinkit {

// The same reads in Qt form; nothing when the key is missing or its value empty.
std::optional<QByteArray> settingString(const QString &file, const QByteArray &section,
                                        const QByteArray &key);
std::optional<QString> settingText(const QString &file, const QByteArray &section, const QByteArray &key);
std::optional<int> settingInt(const QString &file, const QByteArray &section, const QByteArray &key);
std::optional<SkinRect> settingRect(const QString &file, const QByteArray &section, const QByteArray &key);
std::optional<std::uint32_t> settingColor(const QString &file, const QByteArray &section,
                                          const QByteArray &key);
// "a,b": two integers (a shadow offset); missing numbers read as 0.
std::optional<QPoint> settingPoint(const QString &file, const QByteArray &section, const QByteArray &key);

// [Port] Com of Port.ini in the program directory: the COM port every program of the suite opens.
// Nothing when the file, the key or its value is missing; each caller keeps its own answer for that.
std::optional<int> configuredComPort();

// The conversions behind the reads, for values that come from elsewhere.
SkinRect parseRect(const QByteArray &value);
std::uint32_t parseColor(const QByteArray &value);
QPoint parsePoint(const QByteArray &value);

// A colour value (red in the lowest byte) as a QColor, and back.
QColor colorFromValue(std::uint32_t value);
std::uint32_t colorValue(int red, int green, int blue);

// The four version parts of an executable or library, read from its .fileversion ELF section.
struct FileVersion
{
    int major = 0, minor = 0, patch = 0, build = 0;
    bool operator==(const FileVersion &) const = default;
};
std::optional<FileVersion> readFileVersion(const QString &path);

} // namespace talvane::skinkit
