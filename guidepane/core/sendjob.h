#pragma once

#include "guidepane/core/picturefit.h"
#include "transferkit/handsetclient.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace talvane::guidepane {

// A file made ready for the handset: the bytes it takes, the name and folder it goes to, and
// the copy kept on the PC when it had to be converted.
struct PreparedMedia
{
    QString handsetFolder;
    QString handsetName;
    QByteArray data;
    QString keptCopy; // the converted file in My Favorite; empty when the picked file is sent as it is
};

// Makes the file the task sends: pictures become a baseline JPEG of the screen's size as the fit
// shows them; an animation that fits the screen goes as it is, one that does not is cut and scaled
// frame by frame and written as GIF; ring tones go as they are. The picked file is never changed;
// a converted one is kept in `keepFolder` under a name that overwrites nothing.
Result<PreparedMedia> prepareMedia(int task, int model, const QString &source, const PictureFit &fit,
                                   const QString &keepFolder);

// A name in `folder` that no file has yet: "<base>.<suffix>", else "<base> (2).<suffix>", ...
QString freeFileName(const QString &folder, const QString &base, const QString &suffix);

// How the send step ended, for the result page.
enum class SendVerdict
{
    Done,
    MemoryFull,
    NoHandset,
    Refused, // the handset refused the file or the role: `refusal` and `words` say why
    Failed,  // the line or the transfer failed
};

struct SendResult
{
    SendVerdict verdict = SendVerdict::Failed;
    int port = -1;       // where the handset answered
    int refusal = 0;     // the handset's refusal code, when it gave one
    QString handsetName; // the name the file was sent under (free in its folder)
    QString words;       // what happened, in a sentence for the user
};

// The send step's words (whole sentences) as a reason to follow a colon in another program's
// sentence: without their last full stop.
QString asClause(QString words);

// Finds the handset as the hub's port check does: the port in Port.ini, then COM2 to COM16 and the
// USB serial devices; a port found by searching is written to Port.ini. -1 when none answers.
int findHandsetPort();

// `name`, or when a file of `files` has it (in any case) the next free name (freeName).
QString freeHandsetName(const std::vector<transferkit::HandsetFileInfo> &files, const QString &name);

// Sends the prepared file into its handset folder on `port` under a name no file there has (a file
// already there is never replaced) and gives it the role. progress gets
// 0 to 100 on the calling thread.
SendResult sendAndAssign(int port, const PreparedMedia &media, transferkit::MediaRole role,
                         const transferkit::ProgressFn &progress);

// The whole send step: find the handset, send, assign.
SendResult sendToHandset(const PreparedMedia &media, transferkit::MediaRole role,
                         const transferkit::ProgressFn &progress);

// The send step on a worker thread of its own: progress and finished arrive on the thread that
// owns the job (queued), so a window can show them. The job outlives its worker: the destructor
// waits for it.
class SendJob : public QObject
{
    Q_OBJECT

public:
    explicit SendJob(QObject *parent = nullptr);
    ~SendJob() override;
    // Starts the worker; false while one runs.
    bool start(const PreparedMedia &media, transferkit::MediaRole role);
    bool isRunning() const { return m_running.load(); }

signals:
    void progress(int percent);
    void finished(const talvane::guidepane::SendResult &result);

private:
    std::atomic<bool> m_running{false};
    std::unique_ptr<std::thread> m_worker;
};

} // namespace talvane::guidepane
