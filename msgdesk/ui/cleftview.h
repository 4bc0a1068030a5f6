#pragma once

#include "msgdesk/core/folderid.h"
#include "msgdesk/core/messagestore.h"
#include "msgdesk/core/startup.h"
#include "skinkit/texttable.h"

#include <functional>

#include <QTreeWidget>
#include <initializer_list>
#include <optional>

namespace talvane::msgdesk {

class CMsgDeskView;

// The folder tree: "Mobile" with the handset's Inbox and Outbox, "PC" with Inbox, Sent and Draft,
// each labelled with its message count. Owns the message store for the life of the main window,
// shows the chosen folder in the message list and takes rows dropped from the list.
class CLeftView : public QTreeWidget
{
    Q_OBJECT

public:
    static constexpr int kFolderRole = Qt::UserRole; // the folder's number; -1 on the two root nodes
    static constexpr int kIconSize = 55;

    // `texts` outlives the tree.
    explicit CLeftView(const skinkit::TextTable &texts, QWidget *parent = nullptr);
    ~CLeftView() override;

    MessageStore &store() { return m_store; }
    void setListView(CMsgDeskView *list) { m_list = list; }

    // The folder the list shows; nothing while a root node is chosen.
    std::optional<FolderId> currentFolder() const;
    std::optional<FolderId> folderOf(const QTreeWidgetItem *node) const;
    QTreeWidgetItem *folderNode(FolderId folder) const;
    QTreeWidgetItem *mobileNode() const { return m_mobile; }
    QTreeWidgetItem *pcNode() const { return m_pc; }

    // Sets a folder's label to its name and count, "Inbox(3)".
    void updateLabel(FolderId folder);
    void updateLabels();
    void selectFolder(FolderId folder);
    // Lists the current folder's messages again.
    void showCurrentFolder();
    // Reads PC folders from their files again, with their labels and, when shown, their rows.
    void reloadFolders(std::initializer_list<FolderId> folders);
    // After the link could not be reopened: the handset folders are emptied (their labels keep
    // the last counts) and so is the list.
    void handsetLinkLost();
    // The Refresh command: every folder is read again, the handset through `shown`, which shows
    // the reading under way (CMainFrame::showReading).
    using ReadingShown = std::function<HandsetReading(
        const std::function<HandsetReading(const HandsetLink::ReadProgress &)> &read)>;
    void refresh(HandsetLink &link, const ReadingShown &shown = nullptr);

    // Transfers the list's selected rows to the folder of `target` (copy from the handset, move
    // between PC folders); returns how many were taken.
    int dropRows(QTreeWidgetItem *target);
    // The node marked as the drop target while rows are dragged over the tree.
    QTreeWidgetItem *dropHighlight() const { return m_dropHighlight; }

signals:
    // Another folder is shown, or the shown folder changed.
    void folderChanged();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &label, const QByteArray &iconSection,
                             int folder);
    void showNode(QTreeWidgetItem *node);
    void setDropHighlight(QTreeWidgetItem *node);
    bool carriesRows(const QMimeData *data) const;

    const skinkit::TextTable &m_texts;
    MessageStore m_store;
    CMsgDeskView *m_list = nullptr;
    QTreeWidgetItem *m_mobile = nullptr;
    QTreeWidgetItem *m_pc = nullptr;
    std::array<QTreeWidgetItem *, kFolderCount> m_folders{};
    QTreeWidgetItem *m_dropHighlight = nullptr;
    // Columns follow the folder only once the user's first click in the tree has ended.
    bool m_firstClickDone = false;
};

} // namespace talvane::msgdesk
