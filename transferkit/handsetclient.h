#pragma once

#include "transferkit/line.h"
#include "transferkit/linktiming.h"
#include "transferkit/mpdarchive.h"

#include "platform/result.h"

#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace talvane::transferkit {

// Results as the hub reads them.
enum TransferResult
{
    TransferOk = 1,
    TransferFailed = -1,
    TransferMemoryFull = -2
};

struct FolderCount
{
    QString folder;
    int files = 0;
    qint64 bytes = 0;
};

struct TransferOutcome
{
    int result = TransferFailed;
    QString error;                    // one line, for the log and the command line
    std::vector<FolderCount> folders; // what was carried, by folder
    int files = 0;
};

using ProgressFn = std::function<void(int)>;

// The PC's side of the transfer commands (docs/transfer-protocol.md) over a line that is
// already open. Each call is one command from start to end.
class HandsetClient
{
public:
    explicit HandsetClient(Line &line, const LinkTiming &timing = {});

    // True when a handset of the family answers the identification within timeoutMs. The
    // question is asked again every kIdentifyRepeatMs, so a handset still settling from an
    // earlier job, which drops what it hears meanwhile, is found too. A search that no longer
    // needs the answer sets `cancel`; the asking ends by the next repetition.
    bool identify(int timeoutMs, const std::atomic<bool> *cancel = nullptr);
    static constexpr int kIdentifyRepeatMs = 250;

    // Handset to PC: every file of every folder (AllFolders) or the contacts, into a
    // backup file at path, which is written only when everything arrived intact.
    TransferOutcome backup(MpdContent content, const QString &path, const ProgressFn &progress);

    // PC to handset: the files, which the handset keeps only when all of them arrived
    // intact and fit.
    TransferOutcome upload(const std::vector<MpdFile> &files, const ProgressFn &progress);

    // Both transfers return only once the handset has closed the command with its final line
    // and takes commands again.

private:
    std::optional<QByteArray> readLine(qint64 deadline);
    bool awaitClosingLine(qint64 deadline);
    std::optional<QByteArray> command(const QByteArray &cmd, const QByteArray &answerPrefix, int timeoutMs);
    void report(const ProgressFn &progress, qint64 done, qint64 total);

    Line &m_line;
    LinkTiming m_timing;
    QByteArray m_in; // bytes read and not yet used
    int m_lastProgress = -1;
};

// A Java application: the JAD and the JAR beside it (same folder, same base name, .jar),
// into the handset's Applications folder. Refused before the handset is asked when the
// JAR is missing.
TransferOutcome sendJavaApplication(HandsetClient &client, const QString &jadPath,
                                    const ProgressFn &progress);

// The JAR that belongs to a JAD: <folder>/<base name>.jar, the exact name first, else a
// name that differs only in case.
std::optional<QString> jarBesideJad(const QString &jadPath);
// Whether a Java application can be sent: "no such JAD file", "no JAR beside the JAD".
Result<void> checkJavaApplication(const QString &jadPath);
// Whether a backup can be written at path once it has arrived: its folder must exist.
Result<void> checkBackupTarget(const QString &path);

} // namespace talvane::transferkit
