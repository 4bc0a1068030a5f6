#include "borderkit/ui/frameeditorwindow.h"

#include "borderkit/core/borderkittexts.h"
#include "guidepane/ui/fitview.h"
#include "hub/core/phonemodel.h"
#include "platform/prompt.h"
#include "skinkit/texttable.h"
#include "skinkit/thumbnail.h"
#include "skinkit/toolstyle.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace talvane::borderkit {

namespace {

// The labels of this window, over the tool windows' common style.
const char kLabelStyle[] = "QLabel#heading { color: rgb(11,79,149); font-size: 16px; font-weight: bold; }"
                           "QLabel#caption, QLabel#status { color: rgb(111,111,111); }";

constexpr int kThumb = 72;
constexpr int kFactor = 2;
// The zoom slider runs in steps of a twentieth.
constexpr int kZoomSteps = 20;

// A list tile: the picture scaled into the square, a frame over a chequer that shows its
// transparent parts; no path gives the bare chequer (no frame).
QIcon tile(const QString &path, bool chequer)
{
    QImage square(kThumb, kThumb, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::white);
    QPainter p(&square);
    if (chequer) {
        for (int y = 0; y < kThumb; y += 8)
            for (int x = 0; x < kThumb; x += 8)
                if (((x + y) / 8) % 2)
                    p.fillRect(x, y, 8, 8, QColor(214, 220, 230));
    }
    if (!path.isEmpty()) {
        const QImage picture = skinkit::readThumbnail(path, kThumb - 4);
        p.drawImage(QPoint((kThumb - picture.width()) / 2, (kThumb - picture.height()) / 2), picture);
    }
    p.setPen(QColor(180, 194, 214));
    p.drawRect(square.rect().adjusted(0, 0, -1, -1));
    p.end();
    return QIcon(QPixmap::fromImage(square));
}

QListWidget *tileList(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(kThumb, kThumb));
    list->setGridSize(QSize(kThumb + 28, kThumb + 34));
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setWordWrap(true);
    list->setFixedWidth(2 * (kThumb + 28) + 24);
    return list;
}

QLabel *labelled(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

FrameEditorWindow::FrameEditorWindow(const skinkit::TextTable &texts, FrameEditorSetup setup, QWidget *parent)
    : QWidget(parent), m_texts(texts), m_setup(std::move(setup)), m_composition(QSize(128, 160))
{
    setWindowTitle(m_texts.text(TxtTitle));
    setStyleSheet(skinkit::toolWindowStyle() + QLatin1String(kLabelStyle));
    const int model = m_setup.model ? m_setup.model() : hub::kDefaultModel;
    const QSize screen = mainScreenOf(model).isValid() ? mainScreenOf(model) : QSize(128, 160);
    m_composition.setScreen(screen);

    m_photos = tileList(this);
    m_other = new QPushButton(m_texts.text(TxtOtherPhoto), this);
    auto *left = new QVBoxLayout;
    left->addWidget(labelled(m_texts.text(TxtPhotos), "heading", this));
    left->addWidget(m_photos, 1);
    left->addWidget(m_other);

    m_frames = tileList(this);
    auto *right = new QVBoxLayout;
    right->addWidget(labelled(m_texts.text(TxtFrames), "heading", this));
    right->addWidget(m_frames, 1);

    m_enlarged = new guidepane::FitView(this);
    m_enlarged->setFit(m_composition.fit(), kFactor);
    m_real = new QLabel(this);
    m_real->setFixedSize(screen + QSize(2, 2));
    m_real->setAlignment(Qt::AlignCenter);
    m_real->setStyleSheet(QStringLiteral("border: 1px solid rgb(146,164,190);"));
    m_screenLabel = labelled(
        m_texts.text(TxtScreen).arg(QString::fromUtf8(hub::phoneModel(model).displayName),
                                    QString::number(screen.width()), QString::number(screen.height())),
        "caption", this);
    m_zoom = new QSlider(Qt::Horizontal, this);
    m_zoom->setRange(kZoomSteps, int(guidepane::PictureFit::kMaxZoom * kZoomSteps));
    m_zoom->setValue(kZoomSteps);
    auto *zoomRow = new QHBoxLayout;
    zoomRow->addWidget(new QLabel(m_texts.text(TxtZoom), this));
    zoomRow->addWidget(m_zoom, 1);
    auto *hint = labelled(m_texts.text(TxtHint), "caption", this);
    hint->setWordWrap(true);

    auto *previews = new QGridLayout;
    previews->addWidget(labelled(m_texts.text(TxtEnlarged).arg(kFactor), "caption", this), 0, 0);
    previews->addWidget(labelled(m_texts.text(TxtRealSize), "caption", this), 0, 1);
    previews->addWidget(m_enlarged, 1, 0, Qt::AlignTop | Qt::AlignHCenter);
    previews->addWidget(m_real, 1, 1, Qt::AlignTop | Qt::AlignHCenter);
    previews->setColumnStretch(0, 1);
    auto *middle = new QVBoxLayout;
    middle->addWidget(m_screenLabel);
    middle->addLayout(previews);
    middle->addLayout(zoomRow);
    middle->addWidget(hint);
    middle->addStretch(1);

    m_status = labelled(QString(), "status", this);
    m_status->setWordWrap(true);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setFixedWidth(200);
    m_progress->setVisible(false);
    m_save = new QPushButton(m_texts.text(TxtSave), this);
    m_send = new QPushButton(m_texts.text(TxtSend), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_progress);
    bottom->addWidget(m_save);
    bottom->addWidget(m_send);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle, 1);
    columns->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    for (const QString &path : picturesBelow(m_setup.photoFolder)) {
        auto *item = new QListWidgetItem(tile(path, false), QFileInfo(path).completeBaseName(), m_photos);
        item->setData(Qt::UserRole, path);
        item->setToolTip(path);
    }
    auto *none = new QListWidgetItem(tile(QString(), true), m_texts.text(TxtNoFrame), m_frames);
    none->setData(Qt::UserRole, QString());
    for (const QString &path : picturesBelow(m_setup.frameFolder)) {
        auto *item = new QListWidgetItem(tile(path, true), QFileInfo(path).completeBaseName(), m_frames);
        item->setData(Qt::UserRole, path);
        item->setToolTip(path);
    }

    connect(m_photos, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            choosePhoto(item->data(Qt::UserRole).toString());
    });
    connect(m_frames, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (!item)
            return;
        m_framePath = item->data(Qt::UserRole).toString();
        const Result<void> loaded = m_composition.loadFrame(m_framePath);
        if (!loaded)
            m_status->setText(loaded.error());
        recompose();
    });
    // A drag or a wheel turn on the enlarged screen places the photo anew; the slider follows the zoom.
    connect(m_enlarged, &guidepane::FitView::fitChanged, this, [this](const guidepane::PictureFit &fit) {
        m_composition.fit() = fit;
        m_zoom->blockSignals(true);
        m_zoom->setValue(int(std::lround(fit.zoom() * kZoomSteps)));
        m_zoom->blockSignals(false);
        recompose();
    });
    connect(m_zoom, &QSlider::valueChanged, this, [this](int value) {
        m_composition.fit().setZoom(double(value) / kZoomSteps);
        recompose();
    });
    connect(m_other, &QPushButton::clicked, this, &FrameEditorWindow::chooseOtherPhoto);
    connect(m_save, &QPushButton::clicked, this, &FrameEditorWindow::save);
    connect(m_send, &QPushButton::clicked, this, &FrameEditorWindow::send);

    if (m_photos->count() > 0)
        m_photos->setCurrentRow(0);
    else
        m_status->setText(m_texts.text(TxtNoPhotos));
    m_frames->setCurrentRow(m_frames->count() > 1 ? 1 : 0);
    recompose();
    resize(880, 560);
}

FrameEditorWindow::~FrameEditorWindow()
{
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

void FrameEditorWindow::choosePhoto(const QString &path)
{
    const Result<void> loaded = m_composition.loadPhoto(path);
    if (!loaded) {
        platform::showMessage(m_texts.text(TxtPhotoFailed).arg(loaded.error()), m_texts.text(TxtTitle),
                              platform::PromptButtons::Ok, platform::PromptIcon::Warning);
        return;
    }
    m_photoPath = path;
    // From the whole photo inside the screen to the largest zoom; a new photo starts covering it.
    m_zoom->blockSignals(true);
    m_zoom->setRange(int(std::ceil(m_composition.fit().minZoom() * kZoomSteps)),
                     int(guidepane::PictureFit::kMaxZoom * kZoomSteps));
    m_zoom->setValue(kZoomSteps);
    m_zoom->blockSignals(false);
    m_status->clear();
    recompose();
}

void FrameEditorWindow::chooseOtherPhoto()
{
    platform::FileRequest request;
    request.kind = platform::FileDialogKind::Open;
    request.caption = m_texts.text(TxtOpenCaption);
    request.directory = m_setup.photoFolder;
    request.filter = QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif)");
    const std::optional<QString> chosen = platform::prompt().file(request);
    if (chosen) {
        m_photos->clearSelection();
        choosePhoto(*chosen);
    }
}

void FrameEditorWindow::recompose()
{
    const QImage composite = m_composition.render();
    m_enlarged->setFit(m_composition.fit(), kFactor);
    m_enlarged->setScreenPicture(composite);
    m_real->setPixmap(QPixmap::fromImage(composite));
    const bool ready = !m_composition.photo().isNull();
    m_save->setEnabled(ready);
    m_send->setEnabled(ready && !m_worker && m_setup.send);
}

QString FrameEditorWindow::compositeBase() const
{
    const QString photo = QFileInfo(m_photoPath).completeBaseName();
    const QString frame = QFileInfo(m_framePath).completeBaseName();
    return frame.isEmpty() ? photo : photo + QLatin1Char('-') + frame;
}

void FrameEditorWindow::save()
{
    if (m_composition.photo().isNull())
        return;
    const Result<QString> saved = saveComposite(m_composition.render(), m_setup.photoFolder, compositeBase());
    if (!saved) {
        platform::showMessage(m_texts.text(TxtSaveFailed).arg(saved.error()), m_texts.text(TxtTitle),
                              platform::PromptButtons::Ok, platform::PromptIcon::Warning);
        return;
    }
    m_status->setText(m_texts.text(TxtSaved).arg(QFileInfo(*saved).fileName()));
    auto *item = new QListWidgetItem(tile(*saved, false), QFileInfo(*saved).completeBaseName(), m_photos);
    item->setData(Qt::UserRole, *saved);
    item->setToolTip(*saved);
}

void FrameEditorWindow::send()
{
    if (m_composition.photo().isNull() || m_worker || !m_setup.send)
        return;
    Result<QByteArray> jpeg = guidepane::encodeBaselineJpeg(m_composition.render());
    if (!jpeg) {
        m_status->setText(m_texts.text(TxtSendFailed).arg(jpeg.error()));
        return;
    }
    const QString name = compositeBase() + QStringLiteral(".jpg");
    const QByteArray data = *jpeg;
    auto result = std::make_shared<std::optional<Result<QString>>>();
    auto sendFn = m_setup.send;
    m_status->setText(m_texts.text(TxtSending));
    m_progress->setValue(0);
    m_progress->setVisible(true);
    m_worker = QThread::create([this, sendFn, name, data, result] {
        *result = sendFn(name, data, [this](int percent) {
            QMetaObject::invokeMethod(
                this, [this, percent] { m_progress->setValue(percent); }, Qt::QueuedConnection);
        });
    });
    connect(m_worker, &QThread::finished, this, [this, result] {
        m_worker->deleteLater();
        m_worker = nullptr;
        m_progress->setVisible(false);
        const bool ok = *result && **result;
        const QString words = ok ? m_texts.text(TxtSent).arg(***result)
                                 : m_texts.text(TxtSendFailed).arg(*result ? (*result)->error() : QString());
        m_status->setText(words);
        recompose();
        if (!ok)
            platform::showMessage(words, m_texts.text(TxtTitle), platform::PromptButtons::Ok,
                                  platform::PromptIcon::Warning);
        emit sendEnded(ok, words);
    });
    m_worker->start();
    recompose();
}

} // namespace talvane::borderkit
