#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

namespace talvane::transferkit {

// What a handset uses a file of its folders for. The start-up role takes an animation on the
// models that play one when switched on, a still picture on the others.
enum class MediaRole
{
    MainWallpaper,
    SubWallpaper,
    RingTone,
    Startup,
};

inline constexpr MediaRole kMediaRoles[] = {MediaRole::MainWallpaper, MediaRole::SubWallpaper,
                                            MediaRole::RingTone, MediaRole::Startup};

// The role's word on the line and on the command line: MAIN, SUB, RING, STARTUP (read without
// regard to case).
QByteArray roleWireName(MediaRole role);
std::optional<MediaRole> roleFromWireName(const QByteArray &name);
// For people: "main wallpaper", "sub-wallpaper", "ring tone", "start-up picture or animation".
QString roleWords(MediaRole role);

// The handset's refusals, carried as +TKERR: <code>. Each has its own code so that the PC can
// say what went wrong in words.
enum HandsetRefusal
{
    RefusedMemoryFull = 2,  // the files do not fit the handset's memory
    RefusedNoFolder = 3,    // the handset has no folder of that name
    RefusedNoFile = 4,      // no file of that name in the folder
    RefusedWrongType = 5,   // the file is not of a kind the role takes
    RefusedTooLarge = 6,    // the picture or animation is larger than the role's screen
    RefusedStillOnly = 7,   // this model shows a still picture at start-up, not an animation
    RefusedUnknownRole = 8, // no such role
    RefusedBadName = 9,     // a name the handset cannot take
    RefusedDamaged = 10,    // the file is damaged: its kind is known but it cannot be read
};
// "handset memory full", "no such folder on the handset", ...; a code the PC does not know is
// said with its number.
QString refusalText(int code);

// One file of a handset folder.
struct HandsetFileInfo
{
    QString name;
    qint64 size = 0;
};

// What a role uses now: a file of a folder, or the handset's own default (empty folder and name).
struct MediaAssignment
{
    MediaRole role = MediaRole::MainWallpaper;
    QString folder;
    QString name;
    bool isDefault() const { return name.isEmpty(); }
};

// The screen a role's picture fills on a model: main 128x160 on every model, the sub screen
// 96x96 (Kestrel, Tansy), 64x96 (Plover), 128x128 (Sorrel), start-up on the main screen. An
// invalid size for a ring tone or an unknown model.
QSize roleScreen(const QString &model, MediaRole role);
// Whether the model plays an animation when switched on (all but the Kestrel).
bool modelPlaysStartupAnimation(const QString &model);
// The models by their index as [Port] module keeps it: Kestrel, Plover, Sorrel, Tansy.
QString modelName(int index);

// A folder and file name as the line carries them: "<folder>/<name>" in double quotes, with
// '"', '\' and control characters written as \hh (two hex digits).
QByteArray quotedPath(const QString &folder, const QString &name);
QByteArray quotedText(const QString &text);
// Reads a quoted string from the start of `in`; nothing when it is not one. `rest` receives
// what follows the closing quote.
std::optional<QString> unquote(const QByteArray &in, QByteArray *rest = nullptr);
// "Pictures/sky.jpg" -> {"Pictures", "sky.jpg"}: the folder up to the first '/'.
std::optional<std::pair<QString, QString>> splitHandsetPath(const QString &path);

} // namespace talvane::transferkit
