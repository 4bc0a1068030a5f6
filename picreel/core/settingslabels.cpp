#include "picreel/core/settingslabels.h"

namespace talvane::picreel {

QString holdTimeLabel(int seconds)
{
    const int minutes = seconds / 60;
    if (minutes > 0)
        return QStringLiteral("%1 min %2 sec").arg(minutes).arg(seconds % 60);
    return QStringLiteral("%1 sec").arg(seconds % 60);
}

QString sizeLabel(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

} // namespace talvane::picreel
