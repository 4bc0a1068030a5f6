#include "lensroom/core/mediaentry.h"

#include <QFileInfo>

namespace talvane::lensroom {

MediaKind mediaKindOf(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    static const QStringList pictures = {"jpg", "jpeg", "png", "bmp", "wbmp"};
    static const QStringList animations = {"gif", "ani"};
    static const QStringList sounds = {"imy", "mid", "midi", "mmf", "amr", "wav", "mp3", "aac"};
    if (pictures.contains(suffix))
        return MediaKind::Picture;
    if (animations.contains(suffix))
        return MediaKind::Animation;
    if (sounds.contains(suffix))
        return MediaKind::Sound;
    return MediaKind::Other;
}

QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

} // namespace talvane::lensroom
