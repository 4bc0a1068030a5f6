#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace talvane::phonelink {

// The GSM default alphabet and its extension table. Septets are kept one to a byte (0..127);
// a character of the extension table takes two: the escape 0x1B, then its code.
namespace gsm {

inline constexpr char kEscape = 0x1B;

// The septets for a text, or nothing when a character has no form in the alphabet.
std::optional<QByteArray> encode(const QString &text);
// The text of unpacked septets. An unknown extension code reads as its base character, and an
// escape at the very end as a space.
QString decode(const QByteArray &septets);
// How many septets the text takes, -1 when it cannot be written in the alphabet.
int septetCount(const QString &text);

// Packs septets into octets, starting after fillBits zero bits (the padding that aligns the
// text after a user-data header).
QByteArray pack(const QByteArray &septets, int fillBits = 0);
// Unpacks `count` septets; nothing when the octets are too few to hold them.
std::optional<QByteArray> unpack(const QByteArray &octets, int count, int fillBits = 0);

} // namespace gsm
} // namespace talvane::phonelink
