#pragma once

#include "cardsync/core/transferjob.h"
#include "phonelink/phonelinkbinder.h"

#include <QDialog>
#include <atomic>
#include <functional>
#include <thread>

namespace talvane::skinkit {
class CProgressCtrlEx;
class CStaticEx;
class TextTable;
} // namespace talvane::skinkit

namespace talvane::cardsync {

class CardButton;
class CardSkin;

// Starts the worker that makes a progress window's library call. It throws std::system_error when
// the system gives no thread; a test hands in one that does.
using WorkerStart = std::function<std::thread(std::function<void()> work)>;
std::thread startWorkerThread(std::function<void()> work);

// The modal progress window of one batch call (dialog 136). It binds PhoneLink2 for itself, runs
// the job's one library call on a worker thread and closes when the worker reports back; the
// library's progress callback moves the bar, waiting until the window has shown the step. The
// user cannot dismiss it. When a name is missing or the worker cannot start, it closes at once
// and the job's result is -1.
class TransferProgressDialog : public QDialog
{
    Q_OBJECT

public:
    TransferProgressDialog(TransferJob &job, const skinkit::TextTable &texts, const CardSkin &skin,
                           QWidget *parent = nullptr, WorkerStart startWorker = startWorkerThread);
    ~TransferProgressDialog() override;

    // Binds, installs the progress callback, starts the worker and waits until it is done.
    int exec() override;

    // The event the worker posts the window when its call has returned.
    static constexpr int kCompletionMessage = 1024 + 6000;

    skinkit::CProgressCtrlEx *progressBar() const { return m_bar; }

public slots:
    void reject() override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    static int onProgress(int percent);
    int moveBar(int percent);
    void work();
    void showFromWorker(const QString &text);

    TransferJob &m_job;
    const skinkit::TextTable &m_texts;
    phonelink::PhoneLinkBinder m_link;
    skinkit::CStaticEx *m_status = nullptr;
    skinkit::CProgressCtrlEx *m_bar = nullptr;
    CardButton *m_start = nullptr;
    CardButton *m_exit = nullptr;
    WorkerStart m_startWorker;
    std::thread m_worker;
    bool m_done = false;

    static std::atomic<TransferProgressDialog *> s_open;
};

} // namespace talvane::cardsync
