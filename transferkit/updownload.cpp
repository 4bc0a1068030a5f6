#include "transferkit/updownload.h"

#include "transferkit/handsetclient.h"
#include "transferkit/handsetjob.h"
#include "transferkit/logging.h"
#include "transferkit/serialline.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

using namespace talvane::transferkit;

namespace {

std::atomic<void (*)(int)> g_progress{nullptr};
thread_local QByteArray t_lastError;

QString noHandsetOn(int port)
{
    return QStringLiteral("no handset answers on COM%1").arg(port);
}

int leave(int result, const QString &error)
{
    t_lastError = result == TransferOk ? QByteArray() : error.toUtf8();
    if (result != TransferOk)
        qCWarning(lcTransfer) << "result" << result << error;
    return result;
}

} // namespace

bool SetDataTypePath(tag_DataType &type, std::int32_t code, const char *path)
{
    type.nDataType = code;
    const std::size_t n = path ? std::strlen(path) : 0;
    if (n >= sizeof type.szPath) {
        type.szPath[0] = '\0';
        return false;
    }
    std::memcpy(type.szPath, path ? path : "", n + 1);
    return true;
}

void SetProgressFunc(void (*progress)(int))
{
    g_progress.store(progress);
}

// The object's layout: the table of virtual functions, twelve records, one integer.
static_assert(sizeof(CUpDownLoad) == (sizeof(void *) + 12 * sizeof(tag_DataType) + 4 + 7) / 8 * 8);

CUpDownLoad::CUpDownLoad() : m_folders{}, m_job{}, m_port(0) {}

CUpDownLoad::~CUpDownLoad() = default;

int CUpDownLoad::SetConnectPort(unsigned int port)
{
    m_port = port <= 255 ? std::int32_t(port) : 0;
    return m_port > 0 ? 1 : 0;
}

int CUpDownLoad::ATInit()
{
    return identifyHandset(m_port, kIdentifyMs) ? 1 : 0;
}

namespace {

// Opens COM port n, asks for up to timeoutMs whether a handset of the family answers there, and
// then runs job, when there is one, with a client on that line; the line is closed afterwards.
talvane::Result<void> onHandset(int port, int timeoutMs, const std::atomic<bool> *cancel,
                                const std::function<void(HandsetClient &)> &job)
{
    if (port <= 0)
        return talvane::failure(QStringLiteral("no port given"));
    SerialLine line;
    if (const auto opened = line.open(port); !opened)
        return opened;
    HandsetClient client(line);
    if (!client.identify(timeoutMs, cancel))
        return talvane::failure(noHandsetOn(port));
    if (job)
        job(client);
    line.close();
    return {};
}

} // namespace

talvane::Result<void> talvane::transferkit::identifyHandset(int port, int timeoutMs,
                                                            const std::atomic<bool> *cancel)
{
    return onHandset(port, timeoutMs, cancel, nullptr);
}

talvane::Result<void> talvane::transferkit::runOnHandset(int port,
                                                         const std::function<void(HandsetClient &)> &job)
{
    return onHandset(port, kIdentifyMs, nullptr, job);
}

void CUpDownLoad::SetDataType(const tag_DataType &type)
{
    m_job = type;
    m_job.szPath[sizeof m_job.szPath - 1] = '\0';
}

const tag_DataType &CUpDownLoad::FolderSummary(int index) const
{
    static const tag_DataType none{};
    return index >= 0 && index < 11 ? m_folders[index] : none;
}

const char *CUpDownLoad::LastError()
{
    return t_lastError.constData();
}

namespace {

template <typename Job>
int runJob(std::int32_t port, tag_DataType (&folders)[11], int &output, Job job)
{
    for (auto &f : folders)
        f = tag_DataType{};
    output = 0;
    auto progress = [](int value) {
        if (auto fn = g_progress.load())
            fn(value);
    };
    TransferOutcome outcome;
    if (const auto ran =
            runOnHandset(port, [&](HandsetClient &client) { outcome = job(client, ProgressFn(progress)); });
        !ran)
        return leave(TransferFailed, ran.error());
    output = outcome.files;
    for (std::size_t i = 0; i < outcome.folders.size() && i < 11; ++i) {
        const auto &c = outcome.folders[i];
        folders[i].nReserved0 = c.files;
        folders[i].nReserved1 = std::int32_t(std::min<qint64>(c.bytes, 0x7FFFFFFF));
        SetDataTypePath(folders[i], 0, c.folder.toUtf8().constData());
    }
    return leave(outcome.result, outcome.error);
}

} // namespace

int CUpDownLoad::StartDownload(int &output)
{
    const QString path = QFile::decodeName(m_job.szPath);
    if (path.isEmpty())
        return leave(TransferFailed, QStringLiteral("no file given"));
    MpdContent content;
    switch (m_job.nDataType) {
    case FileDataAllFolders:
        content = MpdContent::AllFolders;
        break;
    case FileDataContacts:
        content = MpdContent::Contacts;
        break;
    default:
        output = 0;
        return leave(TransferFailed,
                     QStringLiteral("this kind of data does not go from the handset to the PC"));
    }
    // Known before the handset spends minutes sending what could not be kept.
    if (const auto target = checkBackupTarget(path); !target)
        return leave(TransferFailed, target.error());
    return runJob(m_port, m_folders, output, [&](HandsetClient &client, const ProgressFn &progress) {
        return client.backup(content, path, progress);
    });
}

int CUpDownLoad::StartUpload(int &output)
{
    const QString path = QFile::decodeName(m_job.szPath);
    output = 0;
    if (path.isEmpty())
        return leave(TransferFailed, QStringLiteral("no file given"));
    switch (m_job.nDataType) {
    case FileDataAllFolders: {
        // The whole backup is checked before the port is even opened.
        const auto backup = readMpdFile(path);
        if (!backup)
            return leave(TransferFailed, backup.error());
        return StartRestore(*backup, output);
    }
    case FileDataJava:
        if (const auto checked = checkJavaApplication(path); !checked)
            return leave(TransferFailed, checked.error());
        return runJob(m_port, m_folders, output, [&](HandsetClient &client, const ProgressFn &progress) {
            return sendJavaApplication(client, path, progress);
        });
    default:
        return leave(TransferFailed,
                     QStringLiteral("this kind of data does not go from the PC to the handset"));
    }
}

int CUpDownLoad::StartRestore(const MpdArchive &backup, int &output)
{
    output = 0;
    return runJob(m_port, m_folders, output, [&](HandsetClient &client, const ProgressFn &progress) {
        return client.upload(backup.files, progress);
    });
}

int talvane::transferkit::firstAnsweringPort(const std::vector<int> &ports)
{
    enum : int
    {
        Asking,
        Answered,
        Silent
    };
    std::vector<std::atomic<int>> state(ports.size());
    std::atomic<bool> cancel{false};
    std::vector<std::thread> askers;
    askers.reserve(ports.size());
    for (std::size_t i = 0; i < ports.size(); ++i)
        askers.emplace_back(
            [&, i] { state[i] = identifyHandset(ports[i], kIdentifyMs, &cancel) ? Answered : Silent; });
    // A port answers for itself only once every port before it has been given up.
    int found = -1;
    for (std::size_t i = 0; i < ports.size() && found < 0; ++i) {
        while (state[i].load() == Asking)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (state[i].load() == Answered)
            found = ports[i];
    }
    cancel = true;
    for (auto &t : askers)
        t.join();
    return found;
}

int talvane::transferkit::probeHandsetPort(CUpDownLoad &transfer, int first)
{
    int found = -1;
    if (first > 0 && first <= 255 && identifyHandset(first, kIdentifyMs)) {
        found = first;
    } else {
        std::vector<int> scan;
        for (int port = 2; port <= 16; ++port)
            if (port != first)
                scan.push_back(port);
        found = firstAnsweringPort(scan);
    }
    if (found > 0)
        transfer.SetConnectPort(unsigned(found));
    return found;
}
