#include "guidepane/core/sendjob.h"

#include "guidepane/core/freename.h"
#include "guidepane/core/gifanimation.h"
#include "guidepane/core/guidetask.h"
#include "guidepane/core/logging.h"
#include "hub/core/cphonesettings.h"
#include "platform/atomicfile.h"
#include "transferkit/filestream.h"
#include "transferkit/handsetjob.h"
#include "transferkit/mediainfo.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>

namespace talvane::guidepane {

using transferkit::MediaRole;

namespace {

constexpr qint64 kMaxSourceBytes = qint64(32) << 20;

// A handset name made from the picked file's base name and the suffix of what is sent, cut to the
// 100 bytes a name may have.
QString handsetName(const QString &base, const QString &suffix)
{
    QString stem = base.isEmpty() ? QStringLiteral("picture") : base;
    while (!stem.isEmpty() && (stem + QLatin1Char('.') + suffix).toUtf8().size() > 100)
        stem.chop(1);
    QString name = stem + QLatin1Char('.') + suffix;
    // Characters a name may not carry become blanks.
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return transferkit::isSafeName(name) ? name : QStringLiteral("picture.") + suffix;
}

// Keeps a converted file beside the user's own under a name nobody has, never replacing one.
Result<QString> keepCopy(const QString &folder, const QString &base, const QString &suffix,
                         const QByteArray &data)
{
    if (!QDir().mkpath(folder))
        return failure(QStringLiteral("cannot make the folder %1").arg(folder));
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString path = QDir(folder).filePath(freeFileName(folder, base, suffix));
        if (platform::createFileAtomically(path, data, platform::FileAccess::OwnerOnly))
            return path;
        // Taken between the look and the write: look again.
    }
    return failure(QStringLiteral("cannot keep the converted file in %1").arg(folder));
}

SendResult ended(SendVerdict verdict, const QString &words, int port = -1, int refusal = 0)
{
    SendResult r;
    r.verdict = verdict;
    r.words = words;
    r.port = port;
    r.refusal = refusal;
    if (verdict != SendVerdict::Done)
        qCWarning(lcGuide) << "send step ended:" << words;
    return r;
}

// The role as the user knows it: the start-up screen takes a picture or an animation.
QString useWords(MediaRole role, const PreparedMedia &media)
{
    if (role == MediaRole::Startup)
        return transferkit::inspectMedia(media.data).frames > 1 ? QStringLiteral("start-up animation")
                                                                : QStringLiteral("start-up picture");
    return transferkit::roleWords(role);
}

} // namespace

QString freeFileName(const QString &folder, const QString &base, const QString &suffix)
{
    const QDir dir(folder);
    const auto taken = [&](const QString &name) {
        const QFileInfo f(dir.filePath(name));
        return f.exists() || f.isSymLink();
    };
    QString name = base + QLatin1Char('.') + suffix;
    for (int n = 2; taken(name); ++n)
        name = QStringLiteral("%1 (%2).%3").arg(base).arg(n).arg(suffix);
    return name;
}

Result<PreparedMedia> prepareMedia(int task, int model, const QString &source, const PictureFit &fit,
                                   const QString &keepFolder)
{
    const TaskRow *row = taskRow(task);
    if (!row)
        return failure(QStringLiteral("no such task"));
    const QFileInfo file(source);
    const auto data = platform::readRegularFile(source, kMaxSourceBytes);
    if (!data)
        return failure(QStringLiteral("Cannot read %1.").arg(file.fileName()));
    const transferkit::MediaInfo info = transferkit::inspectMedia(*data);
    PreparedMedia out;
    out.handsetFolder = QString::fromLatin1(row->handsetFolder);
    if (row->sound) {
        if (!info.isSound())
            return failure(QStringLiteral("%1 is no ring tone the handset plays.").arg(file.fileName()));
        out.handsetName = handsetName(file.completeBaseName(), file.suffix().toLower());
        out.data = *data;
        return out;
    }
    const QSize screen = taskScreen(task, model);
    if (!screen.isValid())
        return failure(QStringLiteral("no screen for this task on this handset"));
    const QString base = file.completeBaseName();
    const QString sized = QStringLiteral("%1 %2x%3").arg(base).arg(screen.width()).arg(screen.height());

    if (row->animation) {
        auto animation = readGifAnimation(*data);
        if (!animation)
            return failure(QStringLiteral("%1: %2.").arg(file.fileName(), animation.error()));
        out.handsetName = handsetName(base, QStringLiteral("gif"));
        // An animation made for this screen, shown whole, goes as it is.
        const bool asItIs = animation->size == screen && fit.zoom() == 1.0;
        if (asItIs) {
            out.data = *data;
            return out;
        }
        PictureFit f = fit;
        if (f.picture() != animation->size || f.screen() != screen)
            f = PictureFit(animation->size, screen);
        auto written = writeGifAnimation(fitAnimation(*animation, f));
        if (!written)
            return failure(written.error());
        out.data = *written;
    } else {
        auto picture = loadPicture(source);
        if (!picture)
            return failure(picture.error());
        PictureFit f = fit;
        if (f.picture() != picture->size() || f.screen() != screen)
            f = PictureFit(picture->size(), screen);
        auto jpeg = encodeBaselineJpeg(renderFit(*picture, f));
        if (!jpeg)
            return failure(jpeg.error());
        out.handsetName = handsetName(base, QStringLiteral("jpg"));
        out.data = *jpeg;
    }
    const QString suffix = row->animation ? QStringLiteral("gif") : QStringLiteral("jpg");
    auto kept = keepCopy(keepFolder, sized, suffix, out.data);
    if (!kept)
        return failure(kept.error());
    out.keptCopy = *kept;
    return out;
}

QString asClause(QString words)
{
    if (words.endsWith(QLatin1Char('.')))
        words.chop(1);
    return words;
}

int findHandsetPort()
{
    hub::CPhoneSettings settings;
    return settings.probePhonePort();
}

QString freeHandsetName(const std::vector<transferkit::HandsetFileInfo> &files, const QString &name)
{
    return freeName(name, [&](const QString &candidate) {
        return std::any_of(files.begin(), files.end(), [&](const transferkit::HandsetFileInfo &f) {
            return f.name.compare(candidate, Qt::CaseInsensitive) == 0;
        });
    });
}

SendResult sendAndAssign(int port, const PreparedMedia &prepared, MediaRole role,
                         const transferkit::ProgressFn &progress)
{
    using namespace transferkit;
    SendResult result;
    result.port = port;
    result.words = QStringLiteral("Nothing was sent.");
    PreparedMedia media = prepared;
    const auto ran = runOnHandset(port, [&](HandsetClient &client) {
        const auto folder = client.listFolder(media.handsetFolder);
        if (!folder) {
            result = ended(
                SendVerdict::Refused,
                QStringLiteral("The handset would not take %1: %2.").arg(media.handsetName, folder.error()),
                port);
            return;
        }
        // The handset replaces a file of the same name: a file already there keeps its name and
        // this one takes a free one.
        media.handsetName = freeHandsetName(*folder, media.handsetName);
        const TransferOutcome sent =
            client.upload({{media.handsetFolder, media.handsetName, media.data}}, progress);
        if (sent.result == TransferMemoryFull) {
            result =
                ended(SendVerdict::MemoryFull,
                      QStringLiteral("Mobile memory full. Delete pictures or tones on the handset to make "
                                     "room for %1 (%2 KB).")
                          .arg(media.handsetName)
                          .arg((media.data.size() + 1023) / 1024),
                      port, RefusedMemoryFull);
            return;
        }
        if (sent.result != TransferOk) {
            result =
                sent.refusal
                    ? ended(SendVerdict::Refused,
                            QStringLiteral("The handset would not take %1: %2.")
                                .arg(media.handsetName, sent.error),
                            port, sent.refusal)
                    : ended(SendVerdict::Failed,
                            QStringLiteral("%1 could not be sent: %2.").arg(media.handsetName, sent.error),
                            port);
            return;
        }
        const TransferOutcome set = client.assign(role, media.handsetFolder, media.handsetName);
        if (set.result != TransferOk) {
            result =
                ended(set.refusal ? SendVerdict::Refused : SendVerdict::Failed,
                      QStringLiteral("%1 is on the handset, in %2, but the handset would not use it as its "
                                     "%3: %4.")
                          .arg(media.handsetName, media.handsetFolder, useWords(role, media), set.error),
                      port, set.refusal);
            return;
        }
        result = ended(SendVerdict::Done,
                       QStringLiteral("Done. The handset now uses %1 as its %2.")
                           .arg(media.handsetName, useWords(role, media)),
                       port);
    });
    if (!ran)
        return ended(
            SendVerdict::NoHandset,
            QStringLiteral("No handset answers on COM%1 (%2). Check the cable and that the handset is "
                           "switched on, then send again.")
                .arg(port)
                .arg(ran.error()),
            port);
    result.handsetName = media.handsetName;
    return result;
}

SendResult sendToHandset(const PreparedMedia &media, MediaRole role, const transferkit::ProgressFn &progress)
{
    const int port = findHandsetPort();
    if (port < 0)
        return ended(
            SendVerdict::NoHandset,
            QStringLiteral("No handset answers. Check the cable and that the handset is switched on, then "
                           "send again."));
    return sendAndAssign(port, media, role, progress);
}

SendJob::SendJob(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<talvane::guidepane::SendResult>();
}

SendJob::~SendJob()
{
    if (m_worker && m_worker->joinable())
        m_worker->join();
}

bool SendJob::start(const PreparedMedia &media, MediaRole role)
{
    if (m_running.exchange(true))
        return false;
    if (m_worker && m_worker->joinable())
        m_worker->join();
    m_worker = std::make_unique<std::thread>([this, media, role] {
        const SendResult result = sendToHandset(media, role, [this](int percent) {
            QMetaObject::invokeMethod(
                this, [this, percent] { emit progress(percent); }, Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(
            this,
            [this, result] {
                m_running = false;
                emit finished(result);
            },
            Qt::QueuedConnection);
    });
    return true;
}

} // namespace talvane::guidepane
