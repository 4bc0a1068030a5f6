// The media commands of HandsetClient: list, fetch, delete, assign and the assignments.
#include "transferkit/handsetclient.h"
#include "transferkit/logging.h"
#include "transferkit/serialline.h"
#include "transferkit/updownload.h"

#include "platform/atomicfile.h"
#include "platform/clock.h"

#include <QFileInfo>

namespace talvane::transferkit {

namespace {

TransferOutcome refused(int code, const QString &fallback)
{
    TransferOutcome o;
    o.result = code == RefusedMemoryFull ? TransferMemoryFull : TransferFailed;
    o.refusal = code;
    o.error = code ? refusalText(code) : fallback;
    qCWarning(lcTransfer) << "media command failed:" << o.error;
    return o;
}

TransferOutcome done()
{
    TransferOutcome o;
    o.result = TransferOk;
    return o;
}

// A folder and name the handset can take, checked before anything is sent.
bool sendable(const QString &folder, const QString &name)
{
    return isSafeName(folder) && isSafeName(name);
}

} // namespace

TransferOutcome HandsetClient::lines(const QByteArray &cmd, const QByteArray &prefix,
                                     std::vector<QByteArray> &out, int timeoutMs)
{
    out.clear();
    if (!m_line.write(cmd + '\r'))
        return refused(0, QStringLiteral("the line failed"));
    // The time allowed runs from the last line heard: a long list takes as long as it takes.
    qint64 deadline = platform::steadyMs() + timeoutMs;
    while (auto line = readLine(deadline)) {
        deadline = platform::steadyMs() + timeoutMs;
        if (*line == "OK")
            return done();
        if (*line == "ERROR")
            return refused(0, QStringLiteral("the handset does not know the command"));
        if (line->startsWith("+TKERR:"))
            return refused(refusalCode(*line),
                           QStringLiteral("the handset refused: ") + QString::fromUtf8(*line));
        if (!prefix.isEmpty() && line->startsWith(prefix))
            out.push_back(line->mid(prefix.size()).trimmed());
    }
    return refused(0, QStringLiteral("the handset did not answer"));
}

Result<std::vector<HandsetFileInfo>> HandsetClient::listFolder(const QString &folder)
{
    if (!isSafeName(folder))
        return failure(refusalText(RefusedBadName));
    std::vector<QByteArray> answer;
    const TransferOutcome o = lines("AT+TKLIST=" + quotedText(folder), "+TKLIST:", answer);
    if (o.result != TransferOk)
        return failure(o.error);
    std::vector<HandsetFileInfo> files;
    for (const QByteArray &a : answer) {
        QByteArray rest;
        const auto name = unquote(a, &rest);
        bool ok = false;
        const qint64 size = rest.startsWith(',') ? rest.mid(1).trimmed().toLongLong(&ok) : 0;
        if (!name || !ok || size < 0)
            return failure(QStringLiteral("the handset's list cannot be read: ") + QString::fromUtf8(a));
        files.push_back({*name, size});
    }
    return files;
}

TransferOutcome HandsetClient::fetchFile(const QString &folder, const QString &name, QByteArray &data,
                                         const ProgressFn &progress)
{
    data.clear();
    if (!sendable(folder, name))
        return refused(RefusedBadName, {});
    QByteArray got;
    bool seen = false;
    TransferOutcome o = receiveFiles(
        "AT+TKGET=FILE," + quotedPath(folder, name), QStringLiteral("file"),
        [&](const FileEntry &file, const QByteArray &bytes) {
            if (seen || file.folder != folder || file.name != name)
                return QStringLiteral("the handset sent another file than the one asked for");
            seen = true;
            got = bytes;
            return QString();
        },
        progress);
    if (o.result == TransferOk && !seen)
        return refused(0, QStringLiteral("the handset sent no file"));
    if (o.result == TransferOk) {
        data = std::move(got);
        report(progress, 1, 1);
    }
    return o;
}

TransferOutcome HandsetClient::deleteFile(const QString &folder, const QString &name)
{
    if (!sendable(folder, name))
        return refused(RefusedBadName, {});
    std::vector<QByteArray> answer;
    return lines("AT+TKDEL=" + quotedPath(folder, name), {}, answer);
}

TransferOutcome HandsetClient::assign(MediaRole role, const QString &folder, const QString &name)
{
    if (!sendable(folder, name))
        return refused(RefusedBadName, {});
    std::vector<QByteArray> answer;
    return lines("AT+TKSET=" + roleWireName(role) + ',' + quotedPath(folder, name), {}, answer);
}

Result<std::vector<MediaAssignment>> HandsetClient::assignments()
{
    std::vector<QByteArray> answer;
    const TransferOutcome o = lines("AT+TKSET?", "+TKSET:", answer);
    if (o.result != TransferOk)
        return failure(o.error);
    std::vector<MediaAssignment> out;
    for (const QByteArray &a : answer) {
        const qsizetype comma = a.indexOf(',');
        const auto role = roleFromWireName(a.left(comma).trimmed());
        const auto path = comma > 0 ? unquote(a.mid(comma + 1).trimmed()) : std::nullopt;
        if (!role || !path)
            return failure(QStringLiteral("the handset's assignments cannot be read: ") +
                           QString::fromUtf8(a));
        MediaAssignment m;
        m.role = *role;
        if (!path->isEmpty()) {
            const auto parts = splitHandsetPath(*path);
            if (!parts)
                return failure(QStringLiteral("the handset's assignments cannot be read: ") +
                               QString::fromUtf8(a));
            m.folder = parts->first;
            m.name = parts->second;
        }
        out.push_back(m);
    }
    return out;
}

TransferOutcome sendFilesToFolder(HandsetClient &client, const QString &folder, const QStringList &paths,
                                  const ProgressFn &progress)
{
    if (!isSafeName(folder))
        return refused(RefusedBadName, {});
    std::vector<MpdFile> files;
    for (const QString &p : paths) {
        const QFileInfo info(p);
        const auto data = platform::readRegularFile(p, kMaxMpdSize);
        if (!data)
            return refused(0, data.error());
        if (!isSafeName(info.fileName()))
            return refused(0, QStringLiteral("a file name the handset cannot take: ") + info.fileName());
        for (const MpdFile &f : files)
            if (f.name == info.fileName())
                return refused(0, QStringLiteral("two files named ") + info.fileName());
        files.push_back({folder, info.fileName(), *data});
    }
    if (files.empty())
        return refused(0, QStringLiteral("no file given"));
    // A folder the handset does not have would refuse the whole stream only at its end.
    if (const auto there = client.listFolder(folder); !there)
        return refused(0, there.error());
    return client.upload(files, progress);
}

} // namespace talvane::transferkit
