#include "hub/ui/transferdialog.h"

#include "hub/core/hubpaths.h"
#include "hub/core/hubtexts.h"
#include "hub/core/logging.h"
#include "platform/checks.h"
#include "skinkit/cprogressctrlex.h"
#include "skinkit/crescalebutton.h"
#include "skinkit/cstaticex.h"
#include "skinkit/settings.h"
#include "skinkit/texttable.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>

namespace talvane::hub {

std::atomic<TransferDialog *> TransferDialog::s_current{nullptr};

namespace {

const QColor kSurface(220, 225, 238);
const QColor kAccent(11, 79, 149);
// The progress bar's colour value: blue.
constexpr std::uint32_t kBarColour = 16711680;
constexpr unsigned kBarTextFlags = 256;

} // namespace

TransferDialog::TransferDialog(bool toPc, int code, const QString &path, const skinkit::TextTable &texts,
                               QWidget *parent)
    : QDialog(parent), m_toPc(toPc), m_texts(texts), m_code(code), m_path(path)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_progress = new skinkit::CProgressCtrlEx(this);
    m_progress->setGeometry(16, 48, 288, 22);
    m_label = new skinkit::CStaticEx(this);
    m_label->setGeometry(16, 14, 288, 24);
    m_start = new skinkit::CRescaleButton(this);
    m_stop = new skinkit::CRescaleButton(this);
    m_stop->setText(QStringLiteral("Stop"));
    m_close = new skinkit::CRescaleButton(this);
    m_close->setText(QStringLiteral("Close"));
    connect(m_stop, &skinkit::CRescaleButton::clicked, this, [this] { onCommand(kCmdStop); });
    connect(m_close, &skinkit::CRescaleButton::clicked, this, [this] { onCommand(kCmdClose); });
    resize(320, 90);
    s_current.store(this);
}

TransferDialog::~TransferDialog()
{
    TransferDialog *self = this;
    s_current.compare_exchange_strong(self, nullptr);
    m_thread.wait(-1);
}

void TransferDialog::place(const QByteArray &panelKey)
{
    const QString skin = skinFile(QStringLiteral("Wizard/Upload.ini"));
    const auto panel = skinkit::settingRect(skin, "panel", panelKey);
    if (!panel)
        return;
    const QRect area = panel->toQRect();
    resize(area.size());
    move(area.topLeft());
    if (const auto bar = skinkit::settingRect(skin, "Progress", "rect"))
        m_progress->setGeometry(bar->toQRect());
    if (const auto text = skinkit::settingRect(skin, "CountText", "rect"))
        m_label->setGeometry(text->toQRect());
    m_start->hide();
    m_stop->hide();
    m_close->hide();
}

void TransferDialog::layOut()
{
    place(firstPlacementKey());
    // Without rectDirect the first placement stands.
    place("rectDirect");
    m_start->hide();
    m_stop->hide();
    m_close->hide();

    const QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    QRect around = over ? over->frameGeometry() : QRect();
    if (around.isEmpty())
        around = platform::screenWorkArea();
    if (!around.isEmpty())
        move(around.center() - QPoint(width() / 2, height() / 2));

    m_progress->setBarColor(skinkit::colorFromValue(kBarColour));
    m_progress->setTextVisible(true);
    m_progress->SetTextFormat(QStringLiteral("%d%%"), kBarTextFlags);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_label->SetBrushColor(kSurface);
    m_label->SetTextColor(&kAccent);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    setWindowTitle(titleText());
    const QString text = labelText();
    m_label->SetWindowText(controlText(text));
    m_label->setVisible(!text.isEmpty());
}

void TransferDialog::showEvent(QShowEvent *event)
{
    if (!m_opened) {
        m_opened = true;
        layOut();
        unsetCursor();
        // Started once the dialog is on screen.
        QTimer::singleShot(0, this, &TransferDialog::startTransfer);
    }
    QDialog::showEvent(event);
}

void TransferDialog::startTransfer()
{
    if (m_started)
        return;
    m_start->EnableWindow(false);
    SetProgressFunc(&TransferDialog::progressCallback);
    tag_DataType type{};
    if (!SetDataTypePath(type, m_code, QFile::encodeName(m_path).constData()))
        qCWarning(lcHub) << "the file name is too long for a transfer:" << m_path;
    m_transfer.SetDataType(type);
    m_started = m_thread.start(
        [this] {
            int output = 0;
            const int result = m_toPc ? m_transfer.StartDownload(output) : m_transfer.StartUpload(output);
            // The result goes to the dialog on its own thread, as its command 20002.
            QMetaObject::invokeMethod(
                this,
                [this, result, output] {
                    m_result = result;
                    m_output = output;
                    onCommand(kCmdResult);
                },
                Qt::QueuedConnection);
        },
        kWaitForWorkerMs);
}

void TransferDialog::progressCallback(int value)
{
    TransferDialog *dialog = s_current.load();
    if (!dialog)
        return;
    QMetaObject::invokeMethod(
        dialog, [dialog, value] { dialog->m_progress->setValue(value); }, Qt::QueuedConnection);
}

void TransferDialog::onCommand(int command)
{
    switch (command) {
    case kCmdResult:
        showResult(m_result);
        break;
    case kCmdClose:
        closeRequest();
        break;
    case kCmdStop:
    default:
        break;
    }
}

void TransferDialog::showResult(int result)
{
    SetProgressFunc(nullptr);
    const unsigned text = result == 1    ? kTextTransferSucceeded
                          : result == -2 ? kTextMemoryFull
                                         : failureText();
    inform(m_texts.text(text));
    done(result == 1 ? 1 : 2);
}

void TransferDialog::closeRequest()
{
    if (m_started)
        return;
    done(2);
}

void TransferDialog::closeEvent(QCloseEvent *event)
{
    event->ignore();
    closeRequest();
}

void TransferDialog::reject()
{
    closeRequest();
}

void TransferDialog::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), kSurface);
}

} // namespace talvane::hub
