#include "lensroom/ui/mediagrid.h"

#include <QDataStream>
#include <QDir>
#include <QDragEnterEvent>
#include <QLocale>
#include <QMimeData>
#include <QUrl>

namespace talvane::lensroom {

MediaGrid::MediaGrid(Side side, QWidget *parent) : QListWidget(parent), m_side(side)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(kTile, kTile));
    setGridSize(QSize(kTile + 60, kTile + 58));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    // Each line (name, size, date) on one line of its own, shortened in the middle when long.
    setWordWrap(false);
    setTextElideMode(Qt::ElideMiddle);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QListWidgetItem *MediaGrid::addEntry(const MediaEntry &entry, const QImage &tile)
{
    // Under the tile: the name, the size and, where the side keeps one, the date.
    QString text = QStringLiteral("%1\n%2").arg(entry.name, sizeText(entry.size));
    if (entry.modified.isValid())
        text += QLatin1Char('\n') + QLocale().toString(entry.modified.date(), QLocale::ShortFormat);
    auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(tile)), text);
    item->setData(Qt::UserRole, entry.name);
    item->setToolTip(entry.modified.isValid() ? text.section(QLatin1Char('\n'), 0, 1) + QLatin1Char('\n') +
                                                    QLocale().toString(entry.modified, QLocale::ShortFormat)
                                              : text);
    item->setFlags(item->flags() | Qt::ItemIsDragEnabled);
    addItem(item);
    return item;
}

QStringList MediaGrid::selectedNames() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->isSelected())
            names << item(i)->data(Qt::UserRole).toString();
    }
    return names;
}

QStringList MediaGrid::names() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i)
        names << item(i)->data(Qt::UserRole).toString();
    return names;
}

QByteArray MediaGrid::encodeDrag(Side side, const QString &folder, const QStringList &names)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(side) << folder << names;
    return bytes;
}

std::optional<MediaGrid::Drag> MediaGrid::decodeDrag(const QByteArray &bytes)
{
    QDataStream in(bytes);
    qint32 side = -1;
    Drag drag;
    in >> side >> drag.folder >> drag.names;
    if (in.status() != QDataStream::Ok || (side != PcSide && side != HandsetSide))
        return std::nullopt;
    drag.side = Side(side);
    return drag;
}

QStringList MediaGrid::mimeTypes() const
{
    return {QString::fromLatin1(kMimeType), QStringLiteral("text/uri-list")};
}

QMimeData *MediaGrid::mimeData(const QList<QListWidgetItem *> &items) const
{
    auto *data = new QMimeData;
    QStringList names;
    QList<QUrl> urls;
    for (const QListWidgetItem *item : items) {
        const QString name = item->data(Qt::UserRole).toString();
        names << name;
        if (m_side == PcSide)
            urls << QUrl::fromLocalFile(QDir(m_folder).filePath(name));
    }
    data->setData(QString::fromLatin1(kMimeType), encodeDrag(m_side, m_folder, names));
    // The PC's files go to a file manager too.
    if (!urls.isEmpty())
        data->setUrls(urls);
    return data;
}

bool MediaGrid::accepts(const QMimeData *data) const
{
    if (data->hasFormat(QString::fromLatin1(kMimeType))) {
        const std::optional<Drag> drag = decodeDrag(data->data(QString::fromLatin1(kMimeType)));
        // A drag onto its own folder would copy files onto themselves.
        return drag && !(drag->side == m_side && drag->folder == m_folder);
    }
    if (!data->hasUrls())
        return false;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            return false;
    }
    return true;
}

void MediaGrid::dragEnterEvent(QDragEnterEvent *event)
{
    if (accepts(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void MediaGrid::dragMoveEvent(QDragMoveEvent *event)
{
    if (accepts(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void MediaGrid::dropEvent(QDropEvent *event)
{
    if (!accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit dropped(event->mimeData());
}

} // namespace talvane::lensroom
