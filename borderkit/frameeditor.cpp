#include "borderkit/frameeditor.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

namespace talvane::borderkit {

namespace {

// The handset's main screen.
const QSize kScreen(128, 160);
constexpr int kZoom = 2;

// The pictures below a folder, in name order.
QStringList filesIn(const QString &dir, const QStringList &patterns)
{
    QStringList files;
    QDirIterator it(dir, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

FrameEditor::FrameEditor(const QString &favoriteTree, QWidget *parent) : QWidget(parent), m_root(favoriteTree)
{
    setWindowTitle(QStringLiteral("BorderKit - Frame Editor"));
    setStyleSheet(
        QStringLiteral("QWidget { background: rgb(212,222,234); color: rgb(51,51,51); font-family: 'DejaVu "
                       "Sans'; font-size: 13px; }"
                       "QListWidget { background: white; border: 1px solid rgb(146,164,190); }"
                       "QListWidget::item { padding: 4px 6px; }"
                       "QListWidget::item:selected { background: rgb(47,128,209); color: white; }"));
    m_frames = new QListWidget(this);
    m_frames->setFixedWidth(220);
    m_view = new QLabel(this);
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setMinimumSize(kScreen * kZoom + QSize(40, 40));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_frames);
    layout->addWidget(m_view, 1);

    const QStringList photos =
        filesIn(m_root + QStringLiteral("Photo"), {QStringLiteral("*.jpg"), QStringLiteral("*.png")});
    if (!photos.isEmpty())
        m_photo.load(photos.front());
    if (m_photo.isNull()) {
        m_photo = QImage(kScreen, QImage::Format_RGB32);
        m_photo.fill(QColor(160, 184, 214));
    }

    m_framePaths = filesIn(m_root + QStringLiteral("Frame"), {QStringLiteral("*.png")});
    for (const QString &path : m_framePaths)
        m_frames->addItem(QFileInfo(path).completeBaseName());
    connect(m_frames, &QListWidget::currentRowChanged, this, &FrameEditor::choose);
    if (!m_framePaths.isEmpty())
        m_frames->setCurrentRow(0);
    else
        choose(-1);
    resize(640, 420);
}

void FrameEditor::choose(int row)
{
    m_preview = QImage(kScreen, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&m_preview);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage photo = m_photo.scaled(kScreen, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawImage(QPoint((kScreen.width() - photo.width()) / 2, (kScreen.height() - photo.height()) / 2),
                photo);
    if (row >= 0 && row < m_framePaths.size()) {
        const QImage frame(m_framePaths[row]);
        p.drawImage(QRect(QPoint(0, 0), kScreen), frame);
    }
    p.end();
    m_view->setPixmap(
        QPixmap::fromImage(m_preview.scaled(kScreen * kZoom, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace talvane::borderkit
