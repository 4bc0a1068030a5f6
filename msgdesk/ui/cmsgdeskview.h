#pragma once

#include "msgdesk/core/folderid.h"
#include "msgdesk/core/messagerecord.h"
#include "skinkit/texttable.h"

#include <QTreeWidget>
#include <optional>
#include <vector>

class QMimeData;

namespace talvane::msgdesk {

class CLeftView;

// The message list: one row per message of the folder chosen in the tree, with the columns
// Content, Sender (or Receiver) and Time. Each row keeps the table position of its message, so
// rows and records stay matched when a handset folder is sorted. Carries the commands on selected
// messages (export, delete, delete all), opens the reader on a double click, sorts by a clicked
// column and lets rows be dragged onto a folder of the tree.
class CMsgDeskView : public QTreeWidget
{
    Q_OBJECT

public:
    static constexpr int kPositionRole = Qt::UserRole;
    // What a drag of list rows carries; the rows themselves are the list's selection.
    static constexpr char kRowsMimeType[] = "application/x-talvane-msgdesk-rows";

    // `texts` outlives the list.
    explicit CMsgDeskView(const skinkit::TextTable &texts, QWidget *parent = nullptr);
    void setTree(CLeftView *tree) { m_tree = tree; }

    // Empties the list and shows one row per record, in table order.
    void showRecords(const std::vector<MessageRecord> &records);
    // The columns a folder shows: Sender or Receiver, and Time hidden for MOutbox.
    void adjustColumns(FolderId folder);
    // The table positions of the selected rows, highest row first.
    std::vector<int> selectedPositions() const;
    // The table position of the first selected row, or -1.
    int firstSelectedPosition() const;
    // Sorts the rows by a column's text, ascending and without regard to case; a PC folder takes
    // the new order over.
    void sortRows(int column);

    bool canSave() const;
    bool canDelete() const;
    bool canDeleteAll() const;
    void onSave();
    void onDelete();
    void onDeleteAll();
    void openReader(int position);

    // The folder whose rows are being dragged.
    std::optional<FolderId> dragSource() const { return m_dragSource; }
    // Begins a drag of the selected rows: remembers the current folder as the drag's source and
    // makes what the drag carries; nothing when no row is selected.
    QMimeData *beginDrag();
    // The drag is over, wherever it ended.
    void endDrag();
    // Whether `data` carries the rows of this list's drag under way: rows dragged from another
    // window, or left from an earlier drag, are not this list's selection.
    bool carriesOwnDrag(const QMimeData *data) const;

signals:
    // The selection, the rows or the folder changed: the commands' enabled states may differ.
    void commandsChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    std::optional<FolderId> currentFolder() const;
    QTreeWidgetItem *makeRow(const MessageRecord &record, int position) const;

    const skinkit::TextTable &m_texts;
    CLeftView *m_tree = nullptr;
    std::optional<FolderId> m_dragSource;
    QByteArray m_dragToken; // what the drag under way carries; empty when there is none
    int m_rowHeight = 0;
};

} // namespace talvane::msgdesk
