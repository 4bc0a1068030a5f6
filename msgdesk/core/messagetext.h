#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace talvane::msgdesk {

// The PC's 8-bit text (a record's fields, the receivers text) as the windows show it, and back.
QString fromPcText(const QByteArray &text);
QByteArray toPcText(const QString &text);

// A message's text fields hold at most this many characters. Counted in characters rather than
// bytes, so that a whole message of the handset (160 characters of the GSM alphabet, or 70 of
// UCS-2, up to 320 bytes of UTF-8) is never cut.
inline constexpr int kMaxFieldCharacters = 259;

// `text` cut to kMaxFieldCharacters characters, never inside a character.
QByteArray limitField(const QByteArray &text);

// The handset's 14-character time stamp (YYMMDDhhmmss and two more) as the list and the reader show
// it: "2004-12-15 13:45:30". Any other text is returned unchanged.
QByteArray displayTime(const QByteArray &time);

// The time stamp of a message made on the PC: "%Y/%m/%d  %H:%M:%S", two blanks in the middle.
QByteArray pcTimeStamp(const QDateTime &local);

// How line breaks inside a message's text are kept out of the one-line entries of a folder file.
enum class ContentRule
{
    WholeFolder, // a folder written whole: CR and LF each become a blank
    Sent,        // a message appended after sending: CR dropped, LF becomes a blank
    Draft,       // a message appended to the Draft folder: CR and LF each become a blank
};
QByteArray applyContentRule(const QByteArray &content, ContentRule rule);

// Any other value of an entry line: CR and LF become blanks, so that a value can never start a
// new line of the file.
QByteArray oneLineValue(const QByteArray &value);

} // namespace talvane::msgdesk
