#include "hub/core/backupname.h"

#include <QFileInfo>

namespace talvane::hub {

QString backupFileName(const QString &chosen)
{
    if (QFileInfo(chosen).suffix().toLower() == QLatin1String("mpd"))
        return chosen;
    return chosen + QStringLiteral(".mpd");
}

} // namespace talvane::hub
