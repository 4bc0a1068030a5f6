#include "hub/core/hubpaths.h"

#include "platform/caselookup.h"
#include "platform/overlay.h"
#include "platform/paths.h"

namespace talvane::hub {

namespace {
const QString kPortIni = QStringLiteral("Port.ini");
}

QString programDir()
{
    return platform::programDir();
}

QString skinDir()
{
    return platform::resolveCaseInsensitive(programDir(), QStringLiteral("skin/default")) + QLatin1Char('/');
}

QString skinFile(const QString &relative)
{
    return platform::resolveCaseInsensitive(skinDir(), platform::fromSkinPath(relative));
}

QString programFile(const QString &relative)
{
    return platform::resolveCaseInsensitive(programDir(), platform::fromSkinPath(relative));
}

QString portIniForRead()
{
    return platform::programFileForRead(kPortIni);
}

QString portIniForWrite()
{
    return platform::programFileForWrite(kPortIni);
}

} // namespace talvane::hub
