#include "borderkit/core/wallpapersend.h"

#include "guidepane/core/sendjob.h"

namespace talvane::borderkit {

Result<QString> sendAsWallpaper(const QString &name, const QByteArray &jpeg,
                                const transferkit::ProgressFn &progress, int port)
{
    if (port <= 0)
        port = guidepane::findHandsetPort();
    if (port <= 0)
        return failure(QStringLiteral("no handset answers on the COM ports"));
    // The send step gives the composite a name its folder does not hold yet.
    const guidepane::PreparedMedia prepared{QStringLiteral("Pictures"), name, jpeg, QString()};
    const guidepane::SendResult sent =
        guidepane::sendAndAssign(port, prepared, transferkit::MediaRole::MainWallpaper, progress);
    if (sent.verdict != guidepane::SendVerdict::Done)
        return failure(sent.words);
    return sent.handsetName;
}

} // namespace talvane::borderkit
