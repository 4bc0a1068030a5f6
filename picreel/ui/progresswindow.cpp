#include "picreel/ui/progresswindow.h"

#include "picreel/ui/dialoglayout.h"

#include "platform/checks.h"
#include "platform/paths.h"
#include "platform/userstore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

#include <cmath>

namespace talvane::picreel {

namespace {

constexpr int kMargin = 10;

} // namespace

ProgressWindow::ProgressWindow(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCursor(Qt::BusyCursor);
    setFont(QApplication::font("QMessageBox"));
    setAutoFillBackground(true);
    QPalette colours = dialogPalette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);

    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(false);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_cancel = new QPushButton(QStringLiteral(" Cancel "), this);
    connect(m_cancel, &QPushButton::clicked, this, &ProgressWindow::cancel);
    resize(390, 130);
    setWindowTitle(caption(m_title, 0));
    layOut();
}

ProgressWindow::~ProgressWindow()
{
    stopWatchingKeys();
    savePosition();
}

QString ProgressWindow::profilePath()
{
    return platform::talvaneConfigDir() + QStringLiteral("PicReel.ini");
}

void ProgressWindow::setTitle(const QString &title)
{
    m_title = title;
    m_shownPercent = -1;
    setPosition(m_position);
}

void ProgressWindow::setText(const QString &text)
{
    m_text->setText(text);
    layOut();
}

void ProgressWindow::setCancelText(const QString &text)
{
    m_cancel->setText(text);
    layOut();
}

void ProgressWindow::setRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    m_shownPercent = -1;
    setPosition(m_position);
}

void ProgressWindow::setModalToOwner(bool on)
{
    setWindowModality(on ? Qt::WindowModal : Qt::NonModal);
}

void ProgressWindow::layOut()
{
    // The text at the top, Cancel at the right below it, the bar filling the width to its left.
    const QSize text = m_text->sizeHint();
    const QSize button = m_cancel->sizeHint().expandedTo(QSize(80, 0));
    const int width = std::max(text.width(), 300) + 2 * kMargin;
    m_text->setGeometry(kMargin, kMargin, width - 2 * kMargin, text.height());
    const int row = kMargin + text.height() + kMargin;
    m_cancel->setGeometry(width - kMargin - button.width(), row, button.width(), button.height());
    m_bar->setGeometry(kMargin, row + (button.height() - 18) / 2, width - 3 * kMargin - button.width(), 18);
    setFixedSize(width, row + button.height() + kMargin);
}

int ProgressWindow::percentOf(int position, int lower, int upper)
{
    if (upper <= lower)
        return 0;
    return int(std::lround(double(position - lower) * 100.0 / double(upper - lower)));
}

int ProgressWindow::percent() const
{
    return percentOf(m_position, m_lower, m_upper);
}

QString ProgressWindow::caption(const QString &title, int percent)
{
    return QStringLiteral("%1 [%2%]").arg(title).arg(percent);
}

void ProgressWindow::setPosition(int position)
{
    m_position = position;
    const int shown = percent();
    m_bar->setValue(std::clamp(shown, 0, 100));
    if (shown == m_shownPercent)
        return;
    m_shownPercent = shown;
    setWindowTitle(caption(m_title, shown));
}

void ProgressWindow::open()
{
    const QRect screen = platform::screenGeometry();
    bool placed = false;
    if (m_persistent) {
        const platform::UserStore store(profilePath());
        bool xOk = false, yOk = false;
        const int x =
            store.value(QStringLiteral("Settings"), QStringLiteral("X")).value_or(QString()).toInt(&xOk);
        const int y =
            store.value(QStringLiteral("Settings"), QStringLiteral("Y")).value_or(QString()).toInt(&yOk);
        if (xOk && yOk && x >= 0 && x < screen.width() && y >= 0 && y < screen.height()) {
            move(x, y);
            placed = true;
        }
    }
    if (!placed)
        move(screen.center() - QPoint(width() / 2, height() / 2));
    m_saved = false;
    if (!m_watchingKeys) {
        qApp->installEventFilter(this);
        m_watchingKeys = true;
    }
    show();
    activateWindow();
}

bool ProgressWindow::cancelled()
{
    if (!m_cancelled)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_cancelled;
}

void ProgressWindow::cancel()
{
    if (m_cancelled)
        return;
    savePosition();
    m_cancelled = true;
    stopWatchingKeys();
    hide();
}

void ProgressWindow::stopWatchingKeys()
{
    if (m_watchingKeys)
        qApp->removeEventFilter(this);
    m_watchingKeys = false;
}

void ProgressWindow::savePosition()
{
    if (!m_persistent || m_saved || !isVisible())
        return;
    m_saved = true;
    platform::UserStore store(profilePath());
    store.setValue(QStringLiteral("Settings"), QStringLiteral("X"), QString::number(pos().x()));
    store.setValue(QStringLiteral("Settings"), QStringLiteral("Y"), QString::number(pos().y()));
}

bool ProgressWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProgressWindow::closeEvent(QCloseEvent *event)
{
    savePosition();
    stopWatchingKeys();
    QWidget::closeEvent(event);
}

} // namespace talvane::picreel
