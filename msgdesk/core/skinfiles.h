#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace talvane::msgdesk {

// MsgDesk's skin: skin.ini and its pictures in Skin/Default/SMS under the program directory,
// folder and file names matched without regard to case.
QString skinFolder(); // with a trailing '/'
QString skinFile();
// A picture the skin file names by a path relative to the skin folder ('\' allowed); nothing when
// the key is missing or empty.
std::optional<QString> skinPicture(const QByteArray &section, const QByteArray &key);

// The face and size every skinned button of the program takes, read once at start-up from the
// skin file's Font section; a missing key leaves the face empty or the size 0.
struct SkinFontInfo
{
    QByteArray faceName;
    int size = 0;
};
void readSkinFont();
SkinFontInfo skinFontInfo();

} // namespace talvane::msgdesk
