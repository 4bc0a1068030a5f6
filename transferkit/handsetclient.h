#pragma once

#include "transferkit/filestream.h"
#include "transferkit/line.h"
#include "transferkit/linktiming.h"
#include "transferkit/mediarole.h"
#include "transferkit/mpdarchive.h"

#include "platform/result.h"

#include <QString>
#include <QStringList>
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
    int refusal = 0; // the handset's refusal (HandsetRefusal), 0 when it gave none
};

using ProgressFn = std::function<void(int)>;

// The handset's refusal code in a "+TKERR: <n>" line; 0 for any other line.
int refusalCode(const QByteArray &line);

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

    // The media commands. A refusal of the handset comes back as TransferFailed (or
    // TransferMemoryFull) with its code in `refusal` and its words in `error`.

    // The files of one handset folder, with their sizes, in the handset's order.
    Result<std::vector<HandsetFileInfo>> listFolder(const QString &folder);
    // One file of a folder, handset to PC; data receives it only when it arrived intact.
    TransferOutcome fetchFile(const QString &folder, const QString &name, QByteArray &data,
                              const ProgressFn &progress);
    // Deletes one file; a role that used it goes back to the handset's own default.
    TransferOutcome deleteFile(const QString &folder, const QString &name);
    // Gives a role a file already in a folder. The handset checks the file exists, is of a kind
    // the role takes, fits the role's screen (pictures and animations) and, for the start-up
    // role of a model without start-up animations, is a still picture.
    TransferOutcome assign(MediaRole role, const QString &folder, const QString &name);
    // What every role uses now.
    Result<std::vector<MediaAssignment>> assignments();

private:
    // What receiveFiles does with each file that arrived intact: keeps it, or says why not (and
    // the transfer fails).
    using FileSink = std::function<QString(const FileEntry &, const QByteArray &)>;
    // A command that makes the handset send files (+TKGET), to its end; `what` names it in errors.
    TransferOutcome receiveFiles(const QByteArray &cmd, const QString &what, const FileSink &keep,
                                 const ProgressFn &progress);
    // A command whose answer is some lines and OK: the lines that start with prefix; a refusal
    // (+TKERR) or ERROR as its failure. timeoutMs counts from the last line heard.
    TransferOutcome lines(const QByteArray &cmd, const QByteArray &prefix, std::vector<QByteArray> &out,
                          int timeoutMs = 2000);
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

// Sends files into one handset folder (what AT+TKPUT does), the way the PC's side names them:
// each file's base name; refused before the handset is asked when a file cannot be read or has a
// name the handset cannot take.
TransferOutcome sendFilesToFolder(HandsetClient &client, const QString &folder, const QStringList &paths,
                                  const ProgressFn &progress);

// The JAR that belongs to a JAD: <folder>/<base name>.jar, the exact name first, else a
// name that differs only in case.
std::optional<QString> jarBesideJad(const QString &jadPath);
// Whether a Java application can be sent: "no such JAD file", "no JAR beside the JAD".
Result<void> checkJavaApplication(const QString &jadPath);
// Whether a backup can be written at path once it has arrived: its folder must exist.
Result<void> checkBackupTarget(const QString &path);

} // namespace talvane::transferkit
