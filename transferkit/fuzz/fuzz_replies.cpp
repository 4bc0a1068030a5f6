// Plays arbitrary bytes as the handset's side of a TransferKit command: the identification
// (+TKINFO), a backup (+TKGET and its sizes, the blocks, the closing line) or an upload (+TKPUT,
// the acknowledgements, the closing line). The first byte picks the command, the second how the
// bytes are cut into reads. The time is the target's own: a read that finds nothing moves it on
// by its whole wait, so every wait of the client passes at once.
//
// Whatever the bytes, the client ends; it reports an identification only after an
// identification's answer, memory full only when the handset said so, files kept only after the
// handset's READY, and a backup only once it wrote a file that reads back whole.

#include "transferkit/handsetclient.h"
#include "transferkit/mpdarchive.h"

#include "platform/clock.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

using namespace talvane::transferkit;

std::int64_t g_now = 0;
std::int64_t fuzzNow()
{
    return g_now;
}

class FuzzLine : public Line
{
public:
    FuzzLine(const QByteArray &bytes, qsizetype piece) : m_bytes(bytes), m_piece(piece) {}
    bool write(const QByteArray &) override { return true; }
    bool read(QByteArray &out, int timeoutMs) override
    {
        out.clear();
        if (m_pos < m_bytes.size()) {
            out = m_bytes.mid(m_pos, m_piece);
            m_pos += out.size();
            ++g_now;
            return true;
        }
        // An hour: the client never gave up.
        if (g_now > 3600 * 1000)
            std::abort();
        g_now += std::max(timeoutMs, 1);
        return true;
    }

private:
    QByteArray m_bytes;
    qsizetype m_piece;
    qsizetype m_pos = 0;
};

QString backupPath()
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("fuzz_replies-%1.mpd").arg(qint64(::getpid())));
    return path;
}

bool validResult(int result)
{
    return result == TransferOk || result == TransferFailed || result == TransferMemoryFull;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("talvane.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    talvane::platform::setSteadyClock(fuzzNow);
    g_now = 0;
    const QByteArray handset(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    FuzzLine line(handset, (qsizetype(data[1]) + 1) * 16);
    HandsetClient client(line);
    switch (data[0] % 4) {
    case 0:
        if (client.identify(2000) && !(handset.contains("+TKINFO: 1,") && handset.contains("OK")))
            std::abort();
        break;
    case 1:
    case 2: {
        const QString path = backupPath();
        QFile::remove(path);
        const auto content = data[0] % 4 == 1 ? MpdContent::AllFolders : MpdContent::Contacts;
        const TransferOutcome o = client.backup(content, path, {});
        if (!validResult(o.result) || (o.result == TransferMemoryFull && !handset.contains("+TKERR: 2")))
            std::abort();
        if (o.result == TransferOk) {
            const auto written = readMpdFile(path);
            if (!written || qsizetype(written->files.size()) != o.files)
                std::abort();
        } else if (QFile::exists(path)) {
            std::abort();
        }
        QFile::remove(path);
        break;
    }
    default: {
        const std::vector<MpdFile> files{
            {QStringLiteral("Pictures"), QStringLiteral("a.jpg"), QByteArray(5000, 'a')},
            {QStringLiteral("Ringtones"), QStringLiteral("b.mid"), "tune"}};
        const TransferOutcome o = client.upload(files, {});
        if (!validResult(o.result) || (o.result == TransferOk && !handset.contains("+TKPUT: READY")))
            std::abort();
        break;
    }
    }
    talvane::platform::setSteadyClock(nullptr);
    return 0;
}
