#include "borderkit/core/wallpapersend.h"

#include "guidepane/core/sendjob.h"

namespace talvane::borderkit {

Result<void> sendAsWallpaper(const QString &name, const QByteArray &jpeg,
                             const transferkit::ProgressFn &progress, int port)
{
    const guidepane::PreparedMedia prepared{QStringLiteral("Pictures"), name, jpeg, QString()};
    const guidepane::SendResult sent =
        port > 0 ? guidepane::sendAndAssign(port, prepared, transferkit::MediaRole::MainWallpaper, progress)
                 : guidepane::sendToHandset(prepared, transferkit::MediaRole::MainWallpaper, progress);
    if (sent.verdict != guidepane::SendVerdict::Done)
        return failure(sent.words);
    return {};
}

} // namespace talvane::borderkit
