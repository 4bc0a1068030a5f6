#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

namespace talvane::lensroom {

// What a file holds, by its name: it decides the thumbnail or icon and the roles it may take.
enum class MediaKind
{
    Picture,
    Animation,
    Sound,
    Other,
};

MediaKind mediaKindOf(const QString &fileName);

// One file of a folder, on the PC or on the handset.
struct MediaEntry
{
    QString name;
    qint64 size = 0;
    QDateTime modified; // invalid when the side does not say
    MediaKind kind = MediaKind::Other;
};

using MediaList = std::vector<MediaEntry>;

// "12 KB", "1.4 MB": a size as the lists show it.
QString sizeText(qint64 bytes);

} // namespace talvane::lensroom
