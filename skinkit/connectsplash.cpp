#include "skinkit/connectsplash.h"
#include "platform/checks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QWindow>

namespace talvane::skinkit {

ConnectSplash::ConnectSplash(const QString &title, const QString &picture, const Look &look, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_look(look)
{
    if (!picture.isEmpty())
        m_picture.load(picture);
    setWindowTitle(title);
    setFixedSize(kSize);
    setCursor(Qt::WaitCursor);
    if (const QRect screen = platform::screenWorkArea(); !screen.isEmpty())
        move(screen.center() - rect().center());
}

void ConnectSplash::showNow()
{
    show();
    raise();
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    repaint();
}

void ConnectSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), m_look.background);
    p.setPen(QPen(m_look.border, 1));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const QRect place(20, (height() - kPicture) / 2, kPicture, kPicture);
    if (!m_picture.isNull()) {
        QSize size = m_picture.size();
        if (size.width() > kPicture || size.height() > kPicture)
            size.scale(place.size(), Qt::KeepAspectRatio);
        QRect at(QPoint(), size);
        at.moveCenter(place.center());
        p.drawImage(at, m_picture);
    }
    QFont title = font();
    title.setPixelSize(18);
    title.setBold(true);
    p.setFont(title);
    p.setPen(m_look.text);
    p.drawText(QRect(place.right() + 16, 0, width() - place.right() - 32, height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, windowTitle());
}

} // namespace talvane::skinkit
