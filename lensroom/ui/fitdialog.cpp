#include "lensroom/ui/fitdialog.h"

#include "guidepane/ui/fitview.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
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
    m_view = new guidepane::FitView(this);
    m_zoom = new QSlider(Qt::Horizontal, this);
    m_zoom->setRange(int(std::ceil(m_fit.minZoom() * kZoomSteps)),
                     int(guidepane::PictureFit::kMaxZoom * kZoomSteps));
    m_zoom->setValue(kZoomSteps);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(words);
    layout->addWidget(m_view, 0, Qt::AlignHCenter);
    layout->addWidget(m_zoom);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_zoom, &QSlider::valueChanged, this, [this](int value) {
        m_fit.setZoom(double(value) / kZoomSteps);
        redraw();
    });
    connect(m_view, &guidepane::FitView::fitChanged, this, [this](const guidepane::PictureFit &fit) {
        m_fit = fit;
        m_zoom->blockSignals(true);
        m_zoom->setValue(int(std::lround(fit.zoom() * kZoomSteps)));
        m_zoom->blockSignals(false);
        redraw();
    });
    redraw();
}

void FitDialog::redraw()
{
    m_shown = guidepane::renderFit(m_picture, m_fit);
    m_view->setFit(m_fit, kEnlarge);
    m_view->setScreenPicture(m_shown);
}

} // namespace talvane::lensroom
