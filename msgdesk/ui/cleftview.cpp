#include "msgdesk/ui/cleftview.h"

#include "msgdesk/core/msgtexts.h"
#include "msgdesk/core/skinfiles.h"
#include "msgdesk/core/startup.h"
#include "msgdesk/ui/cmsgdeskview.h"
#include "msgdesk/ui/foldernodedelegate.h"
#include "msgdesk/ui/skinui.h"
#include "skinkit/waitcursor.h"

#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace talvane::msgdesk {

namespace {

// A skin picture as a tree icon: 55 x 55, over opaque white.
QIcon folderIcon(const QByteArray &section)
{
    const auto path = skinPicture(section, "image");
    QImage picture;
    if (!path || !picture.load(*path))
        return QIcon();
    const int side = CLeftView::kIconSize;
    QImage icon(side, side, QImage::Format_RGB32);
    icon.fill(Qt::white);
    QPainter p(&icon);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, side, side), picture);
    p.end();
    // A node looks the same chosen or not.
    QIcon both;
    both.addPixmap(QPixmap::fromImage(icon), QIcon::Normal);
    both.addPixmap(QPixmap::fromImage(icon), QIcon::Selected);
    return both;
}

} // namespace

CLeftView::CLeftView(const skinkit::TextTable &texts, QWidget *parent)
    : QTreeWidget(parent), m_texts(texts), m_store(texts)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(kIconSize, kIconSize));
    // A drop target only: nodes are never dragged.
    setDragEnabled(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setDropIndicatorShown(false);
    // Rows are not marked as a whole: the nodes' delegate marks the label alone.
    setItemDelegate(new FolderNodeDelegate(selectionModel(), this));
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, Qt::transparent);
    setPalette(colours);

    m_mobile = addNode(nullptr, m_texts.text(text::Mobile), "Mobile", -1);
    m_folders[0] = addNode(m_mobile, QString(), "MInbox", folderNumber(FolderId::MInbox));
    m_folders[1] = addNode(m_mobile, QString(), "MOutbox", folderNumber(FolderId::MOutbox));
    m_pc = addNode(nullptr, m_texts.text(text::Pc), "PC", -1);
    m_folders[2] = addNode(m_pc, QString(), "PInbox", folderNumber(FolderId::PInbox));
    m_folders[3] = addNode(m_pc, QString(), "PSent", folderNumber(FolderId::PSent));
    m_folders[4] = addNode(m_pc, QString(), "PDraft", folderNumber(FolderId::PDraft));
    updateLabels();
    m_mobile->setExpanded(true);
    m_pc->setExpanded(true);

    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { showNode(current); });
}

CLeftView::~CLeftView()
{
    m_store.freeAll();
}

QTreeWidgetItem *CLeftView::addNode(QTreeWidgetItem *parent, const QString &label,
                                    const QByteArray &iconSection, int folder)
{
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    node->setText(0, label);
    node->setIcon(0, folderIcon(iconSection));
    node->setData(0, kFolderRole, folder);
    node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
    return node;
}

std::optional<FolderId> CLeftView::folderOf(const QTreeWidgetItem *node) const
{
    if (!node)
        return std::nullopt;
    const int folder = node->data(0, kFolderRole).toInt();
    if (folder < 0 || folder >= kFolderCount)
        return std::nullopt;
    return static_cast<FolderId>(folder);
}

std::optional<FolderId> CLeftView::currentFolder() const
{
    return folderOf(currentItem());
}

QTreeWidgetItem *CLeftView::folderNode(FolderId folder) const
{
    return m_folders[std::size_t(folderNumber(folder))];
}

void CLeftView::updateLabel(FolderId folder)
{
    folderNode(folder)->setText(
        0, QStringLiteral("%1(%2)").arg(m_texts.text(folderTextId(folder))).arg(m_store.count(folder)));
}

void CLeftView::updateLabels()
{
    for (FolderId folder : kAllFolders)
        updateLabel(folder);
}

void CLeftView::selectFolder(FolderId folder)
{
    if (currentItem() == folderNode(folder))
        showCurrentFolder();
    else
        setCurrentItem(folderNode(folder));
}

void CLeftView::showNode(QTreeWidgetItem *node)
{
    if (!node || !m_list)
        return;
    const auto folder = folderOf(node);
    if (folder && m_firstClickDone)
        m_list->adjustColumns(*folder);
    showCurrentFolder();
}

void CLeftView::showCurrentFolder()
{
    if (!m_list)
        return;
    m_list->clear();
    const auto folder = currentFolder();
    if (folder && m_store.count(*folder) != 0) {
        skinkit::WaitCursor wait;
        m_list->showRecords(m_store.folder(*folder));
    }
    emit folderChanged();
}

void CLeftView::reloadFolders(std::initializer_list<FolderId> folders)
{
    for (FolderId folder : folders) {
        m_store.LoadFolder(folder);
        updateLabel(folder);
        if (currentFolder() == folder)
            showCurrentFolder();
    }
}

void CLeftView::handsetLinkLost()
{
    if (m_list)
        m_list->clear();
    m_store.freeFolder(FolderId::MInbox);
    m_store.freeFolder(FolderId::MOutbox);
    emit folderChanged();
}

void CLeftView::refresh(HandsetLink &link, const ReadingShown &shown)
{
    if (m_list)
        m_list->clear();
    const auto read = [&](const HandsetLink::ReadProgress &progress) {
        return refreshAll(link, m_store, progress);
    };
    HandsetReading reading = HandsetReading::Whole;
    if (shown) {
        reading = shown(read);
    } else {
        skinkit::WaitCursor wait;
        reading = read(nullptr);
    }
    const bool connected = reading != HandsetReading::NotConnected;
    // Without the link the handset folders were not read, and their labels keep the last counts.
    for (FolderId folder : kAllFolders) {
        if (connected || isPcFolder(folder))
            updateLabel(folder);
    }
    showCurrentFolder();
}

int CLeftView::dropRows(QTreeWidgetItem *target)
{
    const auto targetFolder = folderOf(target);
    const auto source = m_list ? m_list->dragSource() : std::nullopt;
    if (!targetFolder || !source)
        return 0;
    const MessageStore::Transfer kind = MessageStore::transferKind(*source, *targetFolder);
    const int taken = m_store.TransferMessages(*source, *targetFolder, m_list->selectedPositions());
    if (taken == 0)
        return 0;
    updateLabel(*source);
    updateLabel(*targetFolder);
    const auto shown = currentFolder();
    if (shown == targetFolder || (kind == MessageStore::Transfer::Move && shown == source))
        showCurrentFolder();
    return taken;
}

void CLeftView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        m_firstClickDone = true;
}

bool CLeftView::carriesRows(const QMimeData *data) const
{
    return m_list && m_list->carriesOwnDrag(data);
}

void CLeftView::setDropHighlight(QTreeWidgetItem *node)
{
    if (node == m_dropHighlight)
        return;
    if (m_dropHighlight) {
        m_dropHighlight->setData(0, Qt::BackgroundRole, QVariant());
        m_dropHighlight->setData(0, Qt::ForegroundRole, QVariant());
    }
    m_dropHighlight = node;
    if (node) {
        node->setBackground(0, kMarkColour);
        node->setForeground(0, QColor(Qt::white));
    }
}

void CLeftView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!carriesRows(event->mimeData())) {
        event->ignore();
        return;
    }
    setDropHighlight(itemAt(event->position().toPoint()));
    event->acceptProposedAction();
}

void CLeftView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!carriesRows(event->mimeData())) {
        event->ignore();
        return;
    }
    if (QTreeWidgetItem *node = itemAt(event->position().toPoint()))
        setDropHighlight(node);
    event->acceptProposedAction();
}

void CLeftView::dragLeaveEvent(QDragLeaveEvent *event)
{
    setDropHighlight(nullptr);
    event->accept();
}

void CLeftView::dropEvent(QDropEvent *event)
{
    if (!carriesRows(event->mimeData())) {
        event->ignore();
        return;
    }
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    if (!target)
        target = m_dropHighlight;
    setDropHighlight(nullptr);
    event->acceptProposedAction();
    dropRows(target);
}

} // namespace talvane::msgdesk
