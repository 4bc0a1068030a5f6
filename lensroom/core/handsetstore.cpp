#include "lensroom/core/handsetstore.h"

#include "lensroom/core/freename.h"
#include "lensroom/core/logging.h"
#include "platform/atomicfile.h"
#include "transferkit/handsetjob.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

namespace talvane::lensroom {

using transferkit::HandsetClient;
using transferkit::TransferOutcome;

namespace {

StoreOutcome outcomeOf(const TransferOutcome &t)
{
    StoreOutcome out;
    if (t.result == transferkit::TransferOk) {
        out.status = StoreStatus::Done;
        return out;
    }
    out.status = t.result == transferkit::TransferMemoryFull || t.refusal == transferkit::RefusedMemoryFull
                     ? StoreStatus::Full
                     : StoreStatus::Failed;
    // A refusal is said in the handset's words; anything else broke the line off in the middle.
    if (t.refusal != 0)
        out.error = transferkit::refusalText(t.refusal);
    else if (out.status == StoreStatus::Full)
        out.error = transferkit::refusalText(transferkit::RefusedMemoryFull);
    else
        out.error = QStringLiteral("the handset stopped answering (%1)")
                        .arg(t.error.isEmpty() ? QStringLiteral("no answer") : t.error);
    return out;
}

StoreOutcome lineFailed(const Result<void> &line)
{
    StoreOutcome out;
    out.status = StoreStatus::Failed;
    out.error = line.error();
    return out;
}

void forward(const ByteProgress &progress, qint64 total, int percent)
{
    if (progress)
        progress(total * percent / 100, total);
}

// Runs one command that answers with a transfer outcome; the failure says why in words.
Result<void> command(int port, const std::function<TransferOutcome(HandsetClient &)> &run)
{
    TransferOutcome t;
    const Result<void> line = transferkit::runOnHandset(port, [&](HandsetClient &c) { t = run(c); });
    if (!line)
        return line;
    const StoreOutcome out = outcomeOf(t);
    if (!out.ok())
        return failure(out.error);
    return {};
}

} // namespace

HandsetStore::HandsetStore(int port, QString stagingFolder)
    : m_port(port), m_staging(std::move(stagingFolder))
{
}

QStringList HandsetStore::folders()
{
    return {QStringLiteral("Pictures"), QStringLiteral("Ringtones"), QStringLiteral("Animations"),
            QStringLiteral("Frames")};
}

Result<MediaList> HandsetStore::list(const QString &folder)
{
    std::optional<Result<std::vector<transferkit::HandsetFileInfo>>> files;
    const Result<void> line =
        transferkit::runOnHandset(m_port, [&](HandsetClient &c) { files = c.listFolder(folder); });
    if (!line)
        return failure(line.error());
    if (!files)
        return failure(QStringLiteral("the handset did not answer"));
    if (!*files)
        return failure(files->error());
    MediaList entries;
    for (const transferkit::HandsetFileInfo &f : files->value())
        entries.push_back({f.name, f.size, QDateTime(), mediaKindOf(f.name)});
    return entries;
}

StoreOutcome HandsetStore::fetch(const QString &folder, const QString &name, const ByteProgress &progress,
                                 const std::atomic<bool> &cancel)
{
    StoreOutcome out;
    if (cancel.load()) {
        out.status = StoreStatus::Cancelled;
        return out;
    }
    QByteArray data;
    TransferOutcome t;
    const Result<void> line = transferkit::runOnHandset(m_port, [&](HandsetClient &c) {
        t = c.fetchFile(folder, name, data, [&](int percent) { forward(progress, 100, percent); });
    });
    if (!line)
        return lineFailed(line);
    out = outcomeOf(t);
    if (out.ok()) {
        out.name = name;
        out.bytes = std::move(data);
    }
    return out;
}

StoreOutcome HandsetStore::store(const QString &folder, const QString &name, const QByteArray &data,
                                 const ByteProgress &progress, const std::atomic<bool> &cancel)
{
    StoreOutcome out;
    if (!isPlainFileName(name)) {
        out.error = QStringLiteral("\"%1\" is no file name").arg(name);
        return out;
    }
    // The file goes by its own name, so it is written under the name it takes on the handset in a
    // folder of its own below the staging folder, which goes again afterwards.
    QDir().mkpath(m_staging);
    QTemporaryDir stage(QDir(m_staging).filePath(QStringLiteral("send-XXXXXX")));
    if (!stage.isValid()) {
        out.error = QStringLiteral("no room to prepare the file in %1").arg(m_staging);
        return out;
    }
    TransferOutcome t;
    QString chosen;
    QString why;
    const Result<void> line = transferkit::runOnHandset(m_port, [&](HandsetClient &c) {
        Result<std::vector<transferkit::HandsetFileInfo>> present = c.listFolder(folder);
        if (!present) {
            why = present.error();
            return;
        }
        // The handset may match names without regard to case: such a name counts as taken too.
        QSet<QString> taken;
        for (const transferkit::HandsetFileInfo &f : present.value())
            taken.insert(f.name.toLower());
        chosen = freeName(name, [&](const QString &n) { return taken.contains(n.toLower()); });
        const QString path = stage.filePath(chosen);
        const Result<void> written =
            platform::createFileAtomically(path, data, platform::FileAccess::OwnerOnly);
        if (!written) {
            why = written.error();
            return;
        }
        if (cancel.load())
            return;
        t = transferkit::sendFilesToFolder(c, folder, {path},
                                           [&](int percent) { forward(progress, data.size(), percent); });
    });
    if (!line)
        return lineFailed(line);
    if (!why.isEmpty()) {
        out.error = why;
        return out;
    }
    if (cancel.load() && t.result != transferkit::TransferOk && t.error.isEmpty()) {
        out.status = StoreStatus::Cancelled;
        return out;
    }
    out = outcomeOf(t);
    if (out.ok())
        out.name = chosen;
    return out;
}

Result<void> HandsetStore::remove(const QString &folder, const QString &name)
{
    return command(m_port, [&](HandsetClient &c) { return c.deleteFile(folder, name); });
}

Result<void> HandsetStore::assign(transferkit::MediaRole role, const QString &folder, const QString &name)
{
    return command(m_port, [&](HandsetClient &c) { return c.assign(role, folder, name); });
}

Result<std::vector<transferkit::MediaAssignment>> HandsetStore::assignments()
{
    std::optional<Result<std::vector<transferkit::MediaAssignment>>> got;
    const Result<void> line =
        transferkit::runOnHandset(m_port, [&](HandsetClient &c) { got = c.assignments(); });
    if (!line)
        return failure(line.error());
    if (!got)
        return failure(QStringLiteral("the handset did not answer"));
    return std::move(*got);
}

} // namespace talvane::lensroom
