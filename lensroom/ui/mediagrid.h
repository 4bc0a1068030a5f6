#pragma once

#include "lensroom/core/mediaentry.h"

#include <QListWidget>

namespace talvane::lensroom {

// One side's files as tiles (thumbnail or icon, name, size and date in the tooltip), from which
// files are dragged to the other side and onto which files are dropped: from the other side, or
// from any file manager onto the PC side.
class MediaGrid : public QListWidget
{
    Q_OBJECT

public:
    enum Side
    {
        PcSide,
        HandsetSide,
    };
    MediaGrid(Side side, QWidget *parent = nullptr);

    Side side() const { return m_side; }
    // The folder the tiles show, as the side names it.
    QString folder() const { return m_folder; }
    void setFolder(const QString &folder) { m_folder = folder; }

    // Adds a tile; `tile` is the picture it shows.
    QListWidgetItem *addEntry(const MediaEntry &entry, const QImage &tile);
    QStringList selectedNames() const;
    QStringList names() const;

    static constexpr int kTile = 88;
    // What a drag from a grid carries besides the PC's file URLs: the side, the folder, the names.
    static constexpr char kMimeType[] = "application/x-talvane-lensroom-files";
    static QByteArray encodeDrag(Side side, const QString &folder, const QStringList &names);
    struct Drag
    {
        Side side = PcSide;
        QString folder;
        QStringList names;
    };
    static std::optional<Drag> decodeDrag(const QByteArray &bytes);

signals:
    void dropped(const QMimeData *data);

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool accepts(const QMimeData *data) const;

    Side m_side;
    QString m_folder;
};

} // namespace talvane::lensroom
