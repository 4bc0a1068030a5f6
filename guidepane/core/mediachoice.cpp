#include "guidepane/core/mediachoice.h"

#include "guidepane/core/guidetask.h"
#include "hub/core/cmediafolders.h"
#include "platform/atomicfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace talvane::guidepane {

using transferkit::MediaFormat;

namespace {

// Larger files are no handset media; reading them would only take time.
constexpr qint64 kMaxMediaBytes = qint64(32) << 20;

} // namespace

QString favoriteFolder(int task)
{
    const TaskRow *row = taskRow(task);
    if (!row)
        return {};
    hub::CMediaFolders folders;
    if (folders.readStoredRecord())
        return folders.folderPath(row->favoriteKind);
    const char *leaf = row->favoriteKind == hub::CMediaFolders::Ring        ? "Ring/"
                       : row->favoriteKind == hub::CMediaFolders::Animation ? "Animation/"
                                                                            : "Photo/";
    return hub::CMediaFolders::documentsBase() + QStringLiteral("My Favorite/") + QLatin1String(leaf);
}

MediaCandidate inspectCandidate(int task, const QString &path)
{
    MediaCandidate c;
    c.path = path;
    const QFileInfo file(path);
    c.name = file.fileName();
    const TaskRow *row = taskRow(task);
    c.bytes = file.size();
    if (!row) {
        c.problem = QStringLiteral("No task takes %1.").arg(c.name);
        return c;
    }
    if (c.bytes > kMaxMediaBytes) {
        c.problem = QStringLiteral("%1 is too large for a handset.").arg(c.name);
        return c;
    }
    const auto data = platform::readRegularFile(path, kMaxMediaBytes);
    if (!data) {
        c.problem = QStringLiteral("Cannot read %1.").arg(c.name);
        return c;
    }
    c.info = transferkit::inspectMedia(*data);
    if (row->sound) {
        if (!c.info.isSound())
            c.problem =
                QStringLiteral("%1 is no ring tone the handset plays (MIDI, MP3, AMR or WAV).").arg(c.name);
    } else if (!c.info.isPicture()) {
        c.problem = QStringLiteral("%1 is no picture the handset shows (JPEG, PNG or GIF).").arg(c.name);
    } else if (c.info.damaged) {
        c.problem = QStringLiteral("%1 is damaged: its picture cannot be read.").arg(c.name);
    } else if (row->animation && c.info.format != MediaFormat::Gif) {
        c.problem =
            QStringLiteral("%1 is no animation: the start-up animation takes a GIF file.").arg(c.name);
    }
    return c;
}

Result<MediaCandidate> checkCandidate(int task, const QString &path)
{
    MediaCandidate c = inspectCandidate(task, path);
    if (!c.usable())
        return failure(c.problem);
    return c;
}

std::vector<MediaCandidate> favoriteCandidates(int task)
{
    std::vector<MediaCandidate> out;
    const QString folder = favoriteFolder(task);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return out;
    QDirIterator it(folder, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.push_back(inspectCandidate(task, it.next()));
    std::sort(out.begin(), out.end(), [](const MediaCandidate &a, const MediaCandidate &b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return out;
}

bool desktopHandles(const QString &mimeType)
{
    if (mimeType.isEmpty())
        return false;
    QStringList files;
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files << dir + QStringLiteral("/mimeapps.list");
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        files << dir + QStringLiteral("/applications/mimeapps.list")
              << dir + QStringLiteral("/applications/mimeinfo.cache");
    const QByteArray key = mimeType.toUtf8() + '=';
    for (const QString &path : files) {
        const auto text = platform::readRegularFile(path, 4 << 20);
        if (!text)
            continue;
        bool removed = false;
        for (const QByteArray &raw : text->split('\n')) {
            const QByteArray line = raw.trimmed();
            if (line.startsWith('['))
                removed = line == "[Removed Associations]";
            else if (!removed && line.startsWith(key) && !line.mid(key.size()).trimmed().isEmpty())
                return true;
        }
    }
    return false;
}

} // namespace talvane::guidepane
