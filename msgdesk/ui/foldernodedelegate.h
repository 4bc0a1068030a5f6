#pragma once

#include <QStyledItemDelegate>

class QItemSelectionModel;

namespace talvane::msgdesk {

// Draws a node of the folder tree as a tree view of the desktop does: the icon as it is, and only
// the label marked when the node is chosen or is the target of a drop.
class FolderNodeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    FolderNodeDelegate(QItemSelectionModel *selection, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QItemSelectionModel *m_selection;
};

} // namespace talvane::msgdesk
