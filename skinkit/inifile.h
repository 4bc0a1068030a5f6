#pragma once

#include "platform/atomicfile.h"
#include "platform/inidocument.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace talvane::skinkit {

// The INI reader and writer every program uses for skin and settings files. Files are found
// without regard to the case of their path (Port.ini / port.ini); the reading rules are those
// of platform::IniDocument. A missing, unreadable or non-regular file reads as empty.

// The longest value a reader returns, in bytes; longer values are cut on a character boundary.
inline constexpr int kMaxValueBytes = 259;

// The value of `key`, cut to kMaxValueBytes; nothing when the file, section or key is missing.
// An empty value is returned as empty.
std::optional<QByteArray> iniValue(const QString &file, const QByteArray &section, const QByteArray &key);
// The value, or `fallback` when it is missing or empty.
QByteArray iniString(const QString &file, const QByteArray &section, const QByteArray &key,
                     const QByteArray &fallback = QByteArray());
// `fallback` when missing or empty, else the leading decimal number (text without one gives 0).
int iniInt(const QString &file, const QByteArray &section, const QByteArray &key, int fallback);
// The section's entries in file order, up to `byteLimit` bytes of "key=value" text plus one
// terminating byte per entry.
std::vector<platform::IniDocument::Entry> iniSection(const QString &file, const QByteArray &section,
                                                     std::size_t byteLimit);

// Sets `key` in `section`: changed in place, or added to its section, or added with a new
// section; every other line stays. The file is created when missing and replaced crash-safe.
Result<void> iniWrite(const QString &file, const QByteArray &section, const QByteArray &key,
                      const QByteArray &value);

// Reads a whole file as an INI document (empty for a missing or unreadable file).
platform::IniDocument loadIni(const QString &file);

// Decimal text to integer the way the settings files mean it: leading white space skipped,
// an optional sign, digits up to the first non-digit; no number gives 0; out-of-range
// numbers stop at the 32-bit limits. `end` receives the position after the number.
int parseDecimal(const QByteArray &text, qsizetype from = 0, qsizetype *end = nullptr);

} // namespace talvane::skinkit
