#pragma once

#include "hub/core/ctransferthread.h"
#include "transferkit/updownload.h"

#include <QDialog>
#include <QString>
#include <atomic>

namespace talvane::skinkit {
class CProgressCtrlEx;
class CRescaleButton;
class CStaticEx;
class TextTable;
} // namespace talvane::skinkit

namespace talvane::hub {

// What the two transfer dialogs share: a small modal window with a progress bar and a label, laid
// out from skin/default/Wizard/Upload.ini, that runs one TransferKit job on a worker as soon as it
// opens, shows the job's progress, reports its result and then closes itself. It cannot be closed
// while the job runs.
class TransferDialog : public QDialog
{
    Q_OBJECT

public:
    ~TransferDialog() override;

    CUpDownLoad &transfer() { return m_transfer; }
    int dataType() const { return m_code; }
    QString path() const { return m_path; }
    // The job's result: 1 success, -2 handset memory full, anything else failure (1 before it ends).
    int transferResult() const { return m_result; }
    bool transferRunning() { return m_thread.running(); }

    skinkit::CProgressCtrlEx *progressBar() const { return m_progress; }
    skinkit::CStaticEx *label() const { return m_label; }
    skinkit::CRescaleButton *startButton() const { return m_start; }
    skinkit::CRescaleButton *stopButton() const { return m_stop; }
    skinkit::CRescaleButton *closeButton() const { return m_close; }

    // The dialog's commands.
    enum Command
    {
        kCmdStop = 20001,
        kCmdResult = 20002,
        kCmdClose = 20010,
    };
    void onCommand(int command);

    // How long a new job waits for an earlier one of the same dialog.
    static constexpr int kWaitForWorkerMs = 1000;

protected:
    // `toPc`: the job runs StartDownload (handset to PC), else StartUpload. `texts` is the hub's
    // table, kept by reference.
    TransferDialog(bool toPc, int code, const QString &path, const skinkit::TextTable &texts,
                   QWidget *parent);

    const skinkit::TextTable &texts() const { return m_texts; }

    // What sets the two dialogs apart.
    virtual QByteArray firstPlacementKey() const = 0;
    virtual QString titleText() const = 0;
    virtual QString labelText() const = 0; // empty: no label
    virtual unsigned failureText() const = 0;

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void reject() override;

private:
    void layOut();
    void place(const QByteArray &panelKey);
    void startTransfer();
    void showResult(int result);
    // A close request ends the dialog only before the transfer starts: once it runs, the dialog
    // ends on its result.
    void closeRequest();
    static void progressCallback(int value);

    bool m_toPc;
    const skinkit::TextTable &m_texts;
    int m_code;
    QString m_path;
    CUpDownLoad m_transfer;
    CTransferThread m_thread;
    int m_result = 1;
    int m_output = 0;
    bool m_opened = false;
    bool m_started = false;
    skinkit::CProgressCtrlEx *m_progress = nullptr;
    skinkit::CStaticEx *m_label = nullptr;
    skinkit::CRescaleButton *m_start = nullptr;
    skinkit::CRescaleButton *m_stop = nullptr;
    skinkit::CRescaleButton *m_close = nullptr;

    // The dialog TransferKit's progress reaches; only one transfer dialog exists at a time.
    static std::atomic<TransferDialog *> s_current;
};

} // namespace talvane::hub
