#include "cardsync/ui/transferprogressdialog.h"

#include "cardsync/core/cardtexts.h"
#include "cardsync/core/logging.h"
#include "cardsync/core/phonebinding.h"
#include "cardsync/ui/cardbutton.h"
#include "cardsync/ui/cardskin.h"
#include "platform/prompt.h"
#include "skinkit/cprogressctrlex.h"
#include "skinkit/cstaticex.h"
#include "skinkit/texttable.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QThread>
#include <system_error>

namespace talvane::cardsync {

std::atomic<TransferProgressDialog *> TransferProgressDialog::s_open{nullptr};

namespace {

// The draw flags the bar's text is given (one centred line).
constexpr unsigned kBarTextFlags = 256;

// What the worker posts when its call has returned, with the call's result.
class CompletionEvent : public QEvent
{
public:
    explicit CompletionEvent(int result)
        : QEvent(QEvent::Type(TransferProgressDialog::kCompletionMessage)), m_result(result)
    {
    }
    int result() const { return m_result; }

private:
    int m_result;
};

} // namespace

std::thread startWorkerThread(std::function<void()> work)
{
    return std::thread(std::move(work));
}

TransferProgressDialog::TransferProgressDialog(TransferJob &job, const skinkit::TextTable &texts,
                                               const CardSkin &skin, QWidget *parent, WorkerStart startWorker)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_job(job), m_texts(texts),
      m_startWorker(std::move(startWorker))
{
    setModal(true);
    setWindowTitle(texts.text(TxtCaption));
    skin.applyPanel(*this);
    setFixedSize(340, 110);

    m_status = new skinkit::CStaticEx(this);
    m_status->setGeometry(20, 16, 300, 22);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    skin.applyLabel(*m_status);
    m_status->SetWindowText(texts.text(transferStatusText(job.kind)));

    m_bar = new skinkit::CProgressCtrlEx(this);
    m_bar->setGeometry(20, 50, 300, 24);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setBarColor(QColor(0, 0, 255));
    m_bar->setTextVisible(true);
    m_bar->SetTextFormat(QStringLiteral("%d%%"), kBarTextFlags);

    // The template's own buttons stay hidden and disabled: the window closes only by itself.
    m_start = new CardButton(texts.text(TxtStart), this);
    m_exit = new CardButton(texts.text(TxtProgressExit), this);
    for (CardButton *b : {m_start, m_exit}) {
        b->EnableWindow(false);
        b->hide();
    }
}

TransferProgressDialog::~TransferProgressDialog()
{
    if (m_worker.joinable())
        m_worker.join();
    TransferProgressDialog *self = this;
    if (s_open.compare_exchange_strong(self, nullptr) && m_link.setProgressFunc)
        m_link.setProgressFunc(nullptr);
}

int TransferProgressDialog::exec()
{
    if (const auto bound = bindPhoneLink(m_link, BindingUse::ProgressWindow); !bound) {
        qCWarning(lcCardSync) << "the progress window cannot run its job:" << bound.error();
        m_job.result = -1;
        return QDialog::Rejected;
    }
    s_open.store(this);
    m_link.setProgressFunc(&TransferProgressDialog::onProgress);
    try {
        m_worker = m_startWorker([this] { work(); });
    } catch (const std::system_error &e) {
        qCWarning(lcCardSync) << "no worker for the progress window:" << e.what();
        platform::showMessage(kWorkerFailed, kProgramName, platform::PromptButtons::Ok);
        m_job.result = -1;
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

int TransferProgressDialog::onProgress(int percent)
{
    TransferProgressDialog *dialog = s_open.load();
    if (!dialog)
        return 0;
    if (QThread::currentThread() == dialog->thread())
        return dialog->moveBar(percent);
    int previous = 0;
    QMetaObject::invokeMethod(
        dialog, [dialog, percent, &previous] { previous = dialog->moveBar(percent); },
        Qt::BlockingQueuedConnection);
    return previous;
}

int TransferProgressDialog::moveBar(int percent)
{
    const int previous = m_bar->value();
    m_bar->setValue(qBound(0, percent, 100));
    m_bar->repaint();
    return previous;
}

void TransferProgressDialog::work()
{
    const int result = runTransferCall(m_link, m_job);
    if (m_job.kind == TransferJob::Delete && m_job.store == TransferJob::HandsetContacts && result == -1)
        showFromWorker(kDeleteFailed);
    QCoreApplication::postEvent(this, new CompletionEvent(result));
}

void TransferProgressDialog::showFromWorker(const QString &text)
{
    QMetaObject::invokeMethod(
        this, [text] { platform::showMessage(text, kProgramName, platform::PromptButtons::Ok); },
        Qt::BlockingQueuedConnection);
}

bool TransferProgressDialog::event(QEvent *event)
{
    if (event->type() != QEvent::Type(kCompletionMessage))
        return QDialog::event(event);
    if (m_worker.joinable())
        m_worker.join();
    m_job.result = static_cast<CompletionEvent *>(event)->result();
    m_done = true;
    accept();
    return true;
}

void TransferProgressDialog::reject()
{
    if (m_done)
        QDialog::reject();
}

void TransferProgressDialog::closeEvent(QCloseEvent *event)
{
    if (!m_done)
        event->ignore();
}

} // namespace talvane::cardsync
