#include "picreel/core/pictureextraction.h"

#include "picreel/core/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace talvane::picreel {

void makeFolderLevels(const QString &folder)
{
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return;
    QDir().mkpath(folder);
}

QString freeDestination(const QString &folder, const QString &fileName)
{
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QString name = fileName;
    for (int counter = 0; QFileInfo::exists(base + name); ++counter) {
        if (counter == 0) {
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            name.insert(dot < 0 ? name.size() : dot, QStringLiteral("(0)"));
            continue;
        }
        const qsizetype open = name.lastIndexOf(QLatin1Char('('));
        const qsizetype close = name.lastIndexOf(QLatin1Char(')'));
        name.replace(open + 1, close - open - 1, QString::number(counter));
    }
    return base + name;
}

Result<void> copyWithoutOverwrite(const QString &source, const QString &destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
    QFile out(destination);
    // NewOnly refuses a file that appeared since the name was chosen.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failure(QStringLiteral("cannot create %1: %2").arg(destination, out.errorString()));
    QByteArray block;
    for (;;) {
        block = in.read(1 << 16);
        if (block.isEmpty())
            break;
        if (out.write(block) != block.size())
            break;
    }
    const bool complete = in.error() == QFileDevice::NoError && in.atEnd() && out.flush();
    out.close();
    if (!complete || out.error() != QFileDevice::NoError) {
        const QString why = in.error() != QFileDevice::NoError ? in.errorString() : out.errorString();
        QFile::remove(destination);
        return failure(QStringLiteral("copying %1 failed: %2").arg(source, why));
    }
    return {};
}

ExtractionOutcome extractPictures(const PictureList &pictures, const QString &folder,
                                  ExtractionProgress &progress)
{
    ExtractionOutcome outcome;
    makeFolderLevels(folder);
    const qsizetype count = pictures.count();
    for (qsizetype i = 0; i < count; ++i) {
        if (progress.cancelled()) {
            outcome.cancelled = true;
            break;
        }
        progress.setPosition(int((i + 1) * 100 / count));
        const QString source = pictures.paths().at(i);
        const Result<void> copied =
            copyWithoutOverwrite(source, freeDestination(folder, QFileInfo(source).fileName()));
        if (copied) {
            ++outcome.copied;
        } else {
            ++outcome.failed;
            qCWarning(lcPicReel) << copied.error();
        }
    }
    return outcome;
}

} // namespace talvane::picreel
