#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <string_view>

namespace talvane::platform {

// The suite keeps 8-bit text in the locale's character set (UTF-8 here) in files, settings and
// records; handset phone-book names arrive as UTF-16LE. Whenever text is cut to a byte count it
// is cut on a character boundary, never inside a character.

// Locale (8-bit) text and QString.
QString fromLocal(std::string_view bytes);
QByteArray toLocal(const QString &text);

// Decodes UTF-16LE from at most `size` bytes, stopping at the first zero code unit.
// An odd last byte and unpaired surrogates are dropped.
QString fromUtf16Le(const void *data, std::size_t size);
// Encodes `text` as UTF-16LE into `out` of `size` bytes, zero-filled after the text, always
// leaving room for a zero terminator; a surrogate pair is never split. Returns the bytes written
// before the terminator.
std::size_t toUtf16Le(const QString &text, void *out, std::size_t size);

// The length of the longest prefix of `bytes` (UTF-8) that fits in `maxBytes` without cutting
// a character.
std::size_t cutLength(std::string_view bytes, std::size_t maxBytes);
// `bytes` cut to at most `maxBytes` on a character boundary.
QByteArray cutToBytes(const QByteArray &bytes, std::size_t maxBytes);
// Copies `text` into a fixed field of `size` bytes: cut to size - 1 bytes on a character
// boundary, zero-terminated and zero-filled. Nothing happens when size is 0.
void copyToField(char *field, std::size_t size, std::string_view text);

} // namespace talvane::platform
