#include "borderkit/core/wallpapersend.h"

#include "guidepane/core/sendjob.h"

namespace talvane::borderkit {

Result<QString> sendAsWallpaper(const QString &name, const QByteArray &jpeg,
                                const transferkit::ProgressFn &progress, int port)
{
    // The send step gives the composite a name its folder does not hold yet.
    const guidepane::PreparedMedia prepared{QStringLiteral("Pictures"), name, jpeg, QString()};
    const transferkit::MediaRole role = transferkit::MediaRole::MainWallpaper;
    const guidepane::SendResult sent = port > 0 ? guidepane::sendAndAssign(port, prepared, role, progress)
                                                : guidepane::sendToHandset(prepared, role, progress);
    // The window puts the reason after a colon and ends the sentence itself.
    if (sent.verdict != guidepane::SendVerdict::Done)
        return failure(guidepane::asClause(sent.words));
    return sent.handsetName;
}

} // namespace talvane::borderkit
