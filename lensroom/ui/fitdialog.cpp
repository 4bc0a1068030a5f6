#include "lensroom/ui/fitdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace talvane::lensroom {

namespace {
constexpr int kEnlarge = 2;
constexpr int kZoomSteps = 20; // slider steps per unit of zoom
} // namespace

FitDialog::FitDialog(const QImage &picture, QSize screen, const QString &heading, QWidget *parent)
    : QDialog(parent), m_picture(picture), m_fit(picture.size(), screen)
{
    setWindowTitle(heading);
    auto *words = new QLabel(heading, this);
    words->setWordWrap(true);
    m_preview = new QLabel(this);
    m_preview->setFixedSize(screen * kEnlarge);
    m_preview->setCursor(Qt::OpenHandCursor);
    m_preview->installEventFilter(this);
    m_zoom = new QSlider(Qt::Horizontal, this);
    m_zoom->setRange(int(std::ceil(m_fit.minZoom() * kZoomSteps)),
                     int(guidepane::PictureFit::kMaxZoom * kZoomSteps));
    m_zoom->setValue(kZoomSteps);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(words);
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);
    layout->addWidget(m_zoom);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_zoom, &QSlider::valueChanged, this, [this](int value) {
        m_fit.setZoom(double(value) / kZoomSteps);
        redraw();
    });
    redraw();
}

void FitDialog::redraw()
{
    m_shown = guidepane::renderFit(m_picture, m_fit);
    m_preview->setPixmap(QPixmap::fromImage(m_shown.scaled(m_shown.size() * kEnlarge)));
}

bool FitDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_preview)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_dragging = true;
        m_last = static_cast<QMouseEvent *>(event)->position();
        return true;
    case QEvent::MouseMove:
        if (m_dragging) {
            const QPointF at = static_cast<QMouseEvent *>(event)->position();
            m_fit.moveBy((at - m_last) / double(kEnlarge));
            m_last = at;
            redraw();
        }
        return true;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        return true;
    case QEvent::Wheel:
        m_zoom->setValue(m_zoom->value() + static_cast<QWheelEvent *>(event)->angleDelta().y() / 24);
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

} // namespace talvane::lensroom
