#include "transferkit/handsetclient.h"

#include "transferkit/blockreceiver.h"
#include "transferkit/blocksender.h"
#include "transferkit/crc32.h"
#include "transferkit/filestream.h"
#include "transferkit/logging.h"

#include "platform/atomicfile.h"
#include "platform/clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

Q_LOGGING_CATEGORY(lcTransfer, "talvane.transferkit")

namespace talvane::transferkit {

namespace {

const QString kApplications = QStringLiteral("Applications");

TransferOutcome failed(const QString &why, int result = TransferFailed)
{
    TransferOutcome o;
    o.result = result;
    o.error = why;
    qCWarning(lcTransfer) << "transfer failed:" << why;
    return o;
}

void count(std::vector<FolderCount> &folders, const QString &folder, qint64 bytes)
{
    for (auto &f : folders)
        if (f.folder == folder) {
            ++f.files;
            f.bytes += bytes;
            return;
        }
    folders.push_back({folder, 1, bytes});
}

// "+TKGET: 3,1200" -> {3, 1200}
std::optional<std::pair<qint64, qint64>> twoNumbers(const QByteArray &line, const QByteArray &prefix)
{
    const QList<QByteArray> parts = line.mid(prefix.size()).trimmed().split(',');
    if (parts.size() < 2)
        return std::nullopt;
    bool ok1 = false, ok2 = false;
    const qint64 a = parts[0].trimmed().toLongLong(&ok1);
    const qint64 b = parts[1].trimmed().toLongLong(&ok2);
    if (!ok1 || !ok2 || a < 0 || b < 0)
        return std::nullopt;
    return std::make_pair(a, b);
}

int errorResult(const QByteArray &line)
{
    return line.startsWith("+TKERR: 2") ? TransferMemoryFull : TransferFailed;
}

} // namespace

// "+TKERR: 4" -> 4; 0 for any other line.
int refusalCode(const QByteArray &line)
{
    if (!line.startsWith("+TKERR:"))
        return 0;
    bool ok = false;
    const int code = line.mid(7).trimmed().toInt(&ok);
    return ok && code > 0 ? code : 0;
}

HandsetClient::HandsetClient(Line &line, const LinkTiming &timing) : m_line(line), m_timing(timing) {}

void HandsetClient::report(const ProgressFn &progress, qint64 done, qint64 total)
{
    if (!progress)
        return;
    const int value = total <= 0 ? 100 : int(std::clamp<qint64>(done * 100 / total, 0, 100));
    if (value != m_lastProgress) {
        m_lastProgress = value;
        progress(value);
    }
}

std::optional<QByteArray> HandsetClient::readLine(qint64 deadline)
{
    for (;;) {
        const qsizetype nl = m_in.indexOf('\n');
        if (nl >= 0) {
            QByteArray line = m_in.left(nl).trimmed();
            m_in.remove(0, nl + 1);
            if (!line.isEmpty())
                return line;
            continue;
        }
        const qint64 left = deadline - platform::steadyMs();
        if (left <= 0)
            return std::nullopt;
        QByteArray chunk;
        if (!m_line.read(chunk, int(left)))
            return std::nullopt;
        m_in += chunk;
    }
}

// Sends a command and waits for the line that starts with answerPrefix, or an error.
// The echo of the command and unrelated lines are skipped.
std::optional<QByteArray> HandsetClient::command(const QByteArray &cmd, const QByteArray &answerPrefix,
                                                 int timeoutMs)
{
    if (!m_line.write(cmd + '\r'))
        return std::nullopt;
    const qint64 deadline = platform::steadyMs() + timeoutMs;
    while (auto line = readLine(deadline)) {
        if (line->startsWith(answerPrefix) || *line == "ERROR" || line->startsWith("+TKERR:"))
            return line;
    }
    return std::nullopt;
}

bool HandsetClient::identify(int timeoutMs, const std::atomic<bool> *cancel)
{
    m_line.discardInput();
    m_in.clear();
    const qint64 deadline = platform::steadyMs() + timeoutMs;
    // An answer to any of the questions counts: a slow handset answers the first one late.
    bool identified = false;
    while (platform::steadyMs() < deadline && !(cancel && cancel->load())) {
        // The CR ends whatever line the handset holds half-read (what a PC that died in a transfer
        // sent last), which would otherwise swallow the question.
        if (!m_line.write("\rAT+TKINFO?\r"))
            return false;
        const qint64 again = std::min<qint64>(deadline, platform::steadyMs() + kIdentifyRepeatMs);
        while (auto l = readLine(again)) {
            if (l->startsWith("+TKINFO: 1,"))
                identified = true;
            else if (*l == "OK" && identified)
                return true;
        }
    }
    return false;
}

// The line that ends a transfer command; true when it came before the deadline.
bool HandsetClient::awaitClosingLine(qint64 deadline)
{
    while (auto l = readLine(deadline))
        if (*l == "OK" || *l == "ERROR" || l->startsWith("+TKERR:"))
            return true;
    return false;
}

TransferOutcome HandsetClient::receiveFiles(const QByteArray &cmd, const QString &what, const FileSink &keep,
                                            const ProgressFn &progress)
{
    m_lastProgress = -1;
    report(progress, 0, 1);
    const auto answer = command(cmd, "+TKGET:", 2000);
    if (!answer)
        return failed(QStringLiteral("the handset did not answer"));
    const auto sizes = twoNumbers(*answer, "+TKGET:");
    if (!sizes) {
        TransferOutcome refused =
            failed(QStringLiteral("the handset refused the ") + what, errorResult(*answer));
        refused.refusal = refusalCode(*answer);
        if (refused.refusal)
            refused.error = refusalText(refused.refusal);
        return refused;
    }
    if (sizes->second > kMaxMpdSize) {
        // Tell the handset to stop at once rather than let it send into the void.
        m_line.write(encodeFrame({FrameType::Abort, 0, QByteArray(1, char(LinkStatus::Failed))}));
        return failed(QStringLiteral("the ") + what + QStringLiteral(" would be too large"));
    }
    const qint64 total = sizes->second;

    // Once End is acknowledged the PC keeps answering repeats of it until the handset closes the
    // command: an acknowledgement lost on the way must not leave the handset behind, repeating End.
    LinkTiming timing = m_timing;
    timing.lingerMs = m_timing.silenceMs + m_timing.windowDrainMs();
    BlockReceiver receiver(timing, platform::steadyMs());
    FileStreamParser parser;
    TransferOutcome outcome;
    FileEntry current;
    QByteArray data;
    qint64 received = 0;
    QString streamError;
    bool closed = false;
    QByteArray afterEnd;

    QByteArray input;
    input.swap(m_in);
    for (;;) {
        const qint64 now = platform::steadyMs();
        receiver.onBytes(input, now);
        parser.feed(receiver.takeData());
        FileStreamParser::Event e;
        while (parser.next(e)) {
            switch (e.kind) {
            case FileStreamParser::Event::Kind::FileBegin:
                current = e.entry;
                data.clear();
                break;
            case FileStreamParser::Event::Kind::FileData:
                data += e.data;
                received += e.data.size();
                if (received > kMaxMpdSize && streamError.isEmpty())
                    streamError = QStringLiteral("the ") + what + QStringLiteral(" would be too large");
                break;
            case FileStreamParser::Event::Kind::FileEnd:
                if (const QString refused = keep(current, data); !refused.isEmpty() && streamError.isEmpty())
                    streamError = refused;
                count(outcome.folders, current.folder, data.size());
                ++outcome.files;
                data.clear();
                break;
            case FileStreamParser::Event::Kind::End:
                break;
            case FileStreamParser::Event::Kind::Error:
                if (streamError.isEmpty())
                    streamError = e.error;
                break;
            }
        }
        if (!streamError.isEmpty() && receiver.state() == BlockReceiver::State::Receiving)
            receiver.abort(LinkStatus::Failed);
        if (receiver.state() == BlockReceiver::State::EndReceived) {
            if (!parser.finished() && streamError.isEmpty())
                streamError = QStringLiteral("the file stream ended early");
            if (streamError.isEmpty())
                receiver.acceptEnd(LinkStatus::Ok, now);
            else
                receiver.abort(LinkStatus::Failed);
        }
        const QByteArray stray = receiver.takeStrayBytes();
        if (receiver.state() == BlockReceiver::State::Lingering) {
            // The handset has our acknowledgement; everything it sent arrived intact.
            afterEnd += stray;
            closed = afterEnd.contains("\r\nOK\r\n") || afterEnd.contains("\r\nERROR\r\n");
        }
        const QByteArray out = receiver.takeOutput(now);
        if (!out.isEmpty() && !m_line.write(out))
            return failed(QStringLiteral("the line failed"));
        if (receiver.state() == BlockReceiver::State::Failed) {
            // Told to give up, the handset closes the command soon; the next job finds it ready.
            m_in = receiver.takeStrayBytes();
            awaitClosingLine(platform::steadyMs() + m_timing.silenceMs);
            return failed(streamError.isEmpty() ? receiver.error() : streamError);
        }
        if (receiver.state() == BlockReceiver::State::Done || closed)
            break;
        report(progress, received, std::max<qint64>(total, 1) * 100 / 99); // 100 only once saved
        const qint64 wait = std::clamp<qint64>(receiver.nextDeadline() - platform::steadyMs(), 1, 200);
        input.clear();
        if (!m_line.read(input, int(wait)))
            return failed(QStringLiteral("the line was cut"));
    }

    outcome.result = TransferOk;
    return outcome;
}

TransferOutcome HandsetClient::backup(MpdContent content, const QString &path, const ProgressFn &progress)
{
    const QByteArray cmd = content == MpdContent::Contacts ? "AT+TKGET=CONTACTS" : "AT+TKGET=ALL";
    MpdWriter writer(content, QDateTime::currentSecsSinceEpoch());
    TransferOutcome outcome = receiveFiles(
        cmd, QStringLiteral("backup"),
        [&](const FileEntry &file, const QByteArray &data) {
            return writer.add(file.folder, file.name, data) ? QString()
                                                            : QStringLiteral("the handset sent a file twice");
        },
        progress);
    if (outcome.result != TransferOk)
        return outcome;
    // A backup holds the user's contacts and files: readable by its owner only.
    if (const auto saved =
            platform::writeFileAtomically(path, writer.finish(), platform::FileAccess::OwnerOnly);
        !saved)
        return failed(QStringLiteral("cannot write the backup file: ") + saved.error());
    report(progress, 1, 1);
    return outcome;
}

TransferOutcome HandsetClient::upload(const std::vector<MpdFile> &files, const ProgressFn &progress)
{
    m_lastProgress = -1;
    report(progress, 0, 1);
    qint64 total = 0;
    for (const auto &f : files)
        total += f.data.size();
    const QByteArray cmd =
        "AT+TKPUT=" + QByteArray::number(qsizetype(files.size())) + ',' + QByteArray::number(total);
    const auto answer = command(cmd, "+TKPUT:", 2000);
    if (!answer)
        return failed(QStringLiteral("the handset did not answer"));
    if (!answer->startsWith("+TKPUT: READY")) {
        TransferOutcome refused = failed(errorResult(*answer) == TransferMemoryFull
                                             ? QStringLiteral("handset memory full")
                                             : QStringLiteral("the handset refused the files"),
                                         errorResult(*answer));
        refused.refusal = refusalCode(*answer);
        return refused;
    }

    // The whole stream is small next to the PC's memory; build it once.
    TransferOutcome outcome;
    for (const auto &f : files) {
        count(outcome.folders, f.folder, f.data.size());
        ++outcome.files;
    }
    const QByteArray stream = encodeFileStream(files);

    BlockSender sender(m_timing, platform::steadyMs());
    sender.onBytes(m_in, platform::steadyMs()); // what came with the answer
    m_in.clear();
    const qint64 scale = std::max<qsizetype>(stream.size(), 1) * 100 / 99; // 100 only once kept
    // The handset ends the command with a line once its side is over; that line is its
    // verdict when the acknowledgement of End did not arrive.
    int closing = TransferFailed;
    const auto answered = [&](const QByteArray &text) {
        if (text.contains("\r\nOK\r\n"))
            closing = TransferOk;
        else if (text.contains("\r\n+TKERR: 2\r\n"))
            closing = TransferMemoryFull;
        else if (!text.contains("\r\nERROR\r\n"))
            return false;
        return true;
    };
    const PumpEnd end = pumpStream(
        sender, stream, m_line, [&](qint64 acked) { report(progress, acked, scale); }, answered);
    if (end == PumpEnd::Delivered) {
        // The verdict is here: telling the handset so lets it close the command at once rather
        // than keep answering repeats of End that will not come.
        const auto endSeq = std::uint32_t((stream.size() + m_timing.blockSize - 1) / m_timing.blockSize);
        m_line.write(encodeFrame({FrameType::Ack, endSeq + 1, {}}));
    }
    if (end == PumpEnd::Delivered || end == PumpEnd::Failed) {
        // The handset answers repeats of End for a while and then closes the command; only
        // then does it take commands again.
        m_in = sender.takeStrayBytes();
        awaitClosingLine(platform::steadyMs() + m_timing.lingerMs + m_timing.silenceMs);
    }
    switch (end) {
    case PumpEnd::Delivered:
        break;
    case PumpEnd::Answered:
        if (closing == TransferMemoryFull)
            return failed(QStringLiteral("handset memory full"), TransferMemoryFull);
        if (closing != TransferOk)
            return failed(QStringLiteral("the handset could not keep the files"));
        break;
    case PumpEnd::LineLost:
        return failed(QStringLiteral("the line was cut"));
    case PumpEnd::Failed:
        return failed(sender.peerStatus() == LinkStatus::MemoryFull ? QStringLiteral("handset memory full")
                                                                    : sender.error(),
                      sender.peerStatus() == LinkStatus::MemoryFull ? TransferMemoryFull : TransferFailed);
    }
    switch (sender.peerStatus()) {
    case LinkStatus::Ok:
        break;
    case LinkStatus::MemoryFull:
        return failed(QStringLiteral("handset memory full"), TransferMemoryFull);
    case LinkStatus::Failed:
        return failed(QStringLiteral("the handset could not keep the files"));
    }
    report(progress, 1, 1);
    outcome.result = TransferOk;
    return outcome;
}

std::optional<QString> jarBesideJad(const QString &jadPath)
{
    const QFileInfo jad(jadPath);
    const QString wanted = jad.completeBaseName() + QStringLiteral(".jar");
    const QDir dir = jad.absoluteDir();
    if (QFileInfo(dir.filePath(wanted)).isFile())
        return dir.filePath(wanted);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &e : entries)
        if (e.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return std::nullopt;
}

Result<void> checkJavaApplication(const QString &jadPath)
{
    if (!QFileInfo(jadPath).isFile())
        return failure(QStringLiteral("no such JAD file"));
    if (!jarBesideJad(jadPath))
        return failure(QStringLiteral("no JAR beside the JAD"));
    return {};
}

Result<void> checkBackupTarget(const QString &path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        return failure(QStringLiteral("no such folder: ") + folder.filePath());
    return {};
}

TransferOutcome sendJavaApplication(HandsetClient &client, const QString &jadPath, const ProgressFn &progress)
{
    if (const auto checked = checkJavaApplication(jadPath); !checked)
        return failed(checked.error());
    const auto jarPath = jarBesideJad(jadPath);
    if (!jarPath)
        return failed(QStringLiteral("no JAR beside the JAD"));
    std::vector<MpdFile> files;
    for (const QString &p : {jadPath, *jarPath}) {
        QFile f(p);
        const QFileInfo info(p);
        if (info.size() > kMaxMpdSize || !f.open(QIODevice::ReadOnly))
            return failed(QStringLiteral("cannot read ") + info.fileName());
        MpdFile m{kApplications, info.fileName(), f.readAll()};
        if (!isSafeName(m.name))
            return failed(QStringLiteral("a file name the handset cannot take"));
        files.push_back(std::move(m));
    }
    return client.upload(files, progress);
}

} // namespace talvane::transferkit
