#include "borderkit/core/wallpapersend.h"

#include "guidepane/core/sendjob.h"
#include "transferkit/handsetjob.h"

#include <QFileInfo>
#include <QSet>

namespace talvane::borderkit {

namespace {

const QString kFolder = QStringLiteral("Pictures");

// The handset replaces a file of the same name, so a composite takes "<base>(n).jpg" when the
// folder holds its name already (names compared without regard to case, as a handset may).
Result<QString> freeHandsetName(int port, const QString &name)
{
    std::optional<Result<std::vector<transferkit::HandsetFileInfo>>> listed;
    const Result<void> line = transferkit::runOnHandset(
        port, [&](transferkit::HandsetClient &c) { listed = c.listFolder(kFolder); });
    if (!line)
        return failure(line.error());
    if (!listed || !*listed)
        return failure(listed ? listed->error() : QStringLiteral("the handset did not answer"));
    QSet<QString> taken;
    for (const transferkit::HandsetFileInfo &f : listed->value())
        taken.insert(f.name.toLower());
    const QFileInfo info(name);
    QString candidate = name;
    for (int n = 1; taken.contains(candidate.toLower()); ++n)
        candidate = QStringLiteral("%1(%2).%3").arg(info.completeBaseName()).arg(n).arg(info.suffix());
    return candidate;
}

} // namespace

Result<QString> sendAsWallpaper(const QString &name, const QByteArray &jpeg,
                                const transferkit::ProgressFn &progress, int port)
{
    if (port <= 0)
        port = guidepane::findHandsetPort();
    if (port <= 0)
        return failure(QStringLiteral("no handset answers on the COM ports"));
    const Result<QString> free = freeHandsetName(port, name);
    if (!free)
        return failure(free.error());
    const guidepane::PreparedMedia prepared{kFolder, *free, jpeg, QString()};
    const guidepane::SendResult sent =
        guidepane::sendAndAssign(port, prepared, transferkit::MediaRole::MainWallpaper, progress);
    if (sent.verdict != guidepane::SendVerdict::Done)
        return failure(sent.words);
    return *free;
}

} // namespace talvane::borderkit
