#include "lensroom/ui/mediabrowser.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

namespace talvane::lensroom {

namespace {

struct Favorite
{
    const char *name;
    const char *label;
};
constexpr Favorite kFavorites[] = {
    {"Photo", "Photos"},
    {"Ring", "Ring tones"},
    {"Frame", "Frames"},
    {"Animation", "Animations"},
};

constexpr int kThumb = 96;

// A thumbnail: the picture scaled into the square, or a note symbol for a tone.
QIcon thumbnail(const QFileInfo &file)
{
    QImage square(kThumb, kThumb, QImage::Format_ARGB32_Premultiplied);
    square.fill(QColor(255, 255, 255));
    QPainter p(&square);
    p.setRenderHint(QPainter::Antialiasing);
    QImageReader reader(file.absoluteFilePath());
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (reader.canRead() && size.isValid()) {
        reader.setScaledSize(size.scaled(kThumb - 8, kThumb - 8, Qt::KeepAspectRatio));
        const QImage picture = reader.read();
        p.drawImage(QPoint((kThumb - picture.width()) / 2, (kThumb - picture.height()) / 2), picture);
    } else {
        p.setPen(QPen(QColor(11, 79, 149), 3));
        p.setBrush(QColor(11, 79, 149));
        p.drawLine(52, 26, 52, 62);
        p.drawLine(52, 26, 68, 32);
        p.drawEllipse(QPointF(45, 63), 8, 6);
    }
    p.setPen(QColor(180, 194, 214));
    p.setBrush(Qt::NoBrush);
    p.drawRect(square.rect().adjusted(0, 0, -1, -1));
    return QIcon(QPixmap::fromImage(square));
}

} // namespace

MediaBrowser::MediaBrowser(const QString &favoriteTree, int folder, QWidget *parent)
    : QWidget(parent), m_root(favoriteTree)
{
    setWindowTitle(QStringLiteral("LensRoom - Media Manager"));
    setStyleSheet(QStringLiteral("QWidget { background: rgb(212,222,234); color: rgb(51,51,51); font-family: "
                                 "'DejaVu Sans'; font-size: 13px; }"
                                 "QListWidget { background: white; border: 1px solid rgb(146,164,190); }"
                                 "QListWidget::item { padding: 4px 6px; }"
                                 "QListWidget::item:selected { background: rgb(47,128,209); color: white; }"
                                 "QLabel#status { color: rgb(111,111,111); }"));
    m_folders = new QListWidget(this);
    m_folders->setFixedWidth(170);
    for (const Favorite &f : kFavorites)
        m_folders->addItem(QString::fromUtf8(f.label));
    m_items = new QListWidget(this);
    m_items->setViewMode(QListView::IconMode);
    m_items->setIconSize(QSize(kThumb, kThumb));
    m_items->setGridSize(QSize(kThumb + 48, kThumb + 36));
    m_items->setResizeMode(QListView::Adjust);
    m_items->setMovement(QListView::Static);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));

    auto *right = new QVBoxLayout;
    right->addWidget(m_items);
    right->addWidget(m_status);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_folders);
    layout->addLayout(right);
    connect(m_folders, &QListWidget::currentRowChanged, this, &MediaBrowser::showFolder);
    m_folders->setCurrentRow(folder >= 0 && folder < int(std::size(kFavorites)) ? folder : 0);
    resize(760, 520);
}

void MediaBrowser::showFolder(int index)
{
    m_items->clear();
    if (index < 0 || index >= int(std::size(kFavorites)))
        return;
    const QString dir = m_root + QString::fromLatin1(kFavorites[index].name);
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString &path : files) {
        const QFileInfo info(path);
        auto *item = new QListWidgetItem(thumbnail(info), info.fileName(), m_items);
        item->setToolTip(path);
    }
    m_status->setText(files.isEmpty() ? QStringLiteral("Nothing in %1 yet.").arg(dir)
                                      : QStringLiteral("%1 files in %2").arg(files.size()).arg(dir));
}

} // namespace talvane::lensroom
