#pragma once

#include <QByteArray>
#include <QString>

namespace talvane::cardsync {

// Contacts and calendars exported by older Windows programs are in the system's code page and name
// no character set; such a file (one that is not UTF-8) is read as Windows-1252, the Western code
// page. Its bytes 0x80 to 0x9F are the code page's characters (the euro sign, quotes, dashes ...),
// the five it leaves undefined stand for themselves, as Windows converts them.
bool isUtf8(const QByteArray &bytes);
QString fromWindows1252(const QByteArray &bytes);

// The file's text as UTF-8: as it stands when it is UTF-8, else converted from Windows-1252.
QByteArray utf8OrWindows1252(const QByteArray &bytes);

} // namespace talvane::cardsync
