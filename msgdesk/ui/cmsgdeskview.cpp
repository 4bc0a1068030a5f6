#include "msgdesk/ui/cmsgdeskview.h"

#include "msgdesk/core/exporter.h"
#include "msgdesk/core/messagetext.h"
#include "msgdesk/core/msgtexts.h"
#include "msgdesk/ui/cleftview.h"
#include "msgdesk/ui/opensmsdialog.h"
#include "msgdesk/ui/skinui.h"
#include "platform/prompt.h"

#include <QCoreApplication>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QResizeEvent>
#include <algorithm>

namespace talvane::msgdesk {

namespace {

// The list shows a message on one line.
QString oneLine(const QByteArray &content)
{
    QString shown = fromPcText(content);
    shown.replace(QLatin1String("\r\n"), QLatin1String(" "));
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return shown;
}

} // namespace

CMsgDeskView::CMsgDeskView(const skinkit::TextTable &texts, QWidget *parent)
    : QTreeWidget(parent), m_texts(texts)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setTextElideMode(Qt::ElideRight);
    m_rowHeight = fontMetrics().height() + 8;

    QPalette colours = palette();
    colours.setColor(QPalette::Base, kListBackground);
    colours.setColor(QPalette::AlternateBase, kListBackground);
    setPalette(colours);

    setColumnCount(3);
    setHeaderLabels({m_texts.text(text::Content), m_texts.text(text::Sender), m_texts.text(text::Time)});
    headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);
    header()->setSectionsMovable(false);
    // The list sorts itself on a heading's click; the view's own sorting is off, which would also
    // make the headings unclickable.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &CMsgDeskView::sortRows);

    connect(this, &QTreeWidget::itemSelectionChanged, this, &CMsgDeskView::commandsChanged);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] {
        const int position = firstSelectedPosition();
        if (position >= 0)
            openReader(position);
    });
}

std::optional<FolderId> CMsgDeskView::currentFolder() const
{
    return m_tree ? m_tree->currentFolder() : std::nullopt;
}

QTreeWidgetItem *CMsgDeskView::makeRow(const MessageRecord &record, int position) const
{
    auto *row = new QTreeWidgetItem;
    row->setText(0, oneLine(record.content));
    row->setText(1, fromPcText(record.phone));
    row->setText(2, fromPcText(displayTime(record.time)));
    row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    row->setData(0, kPositionRole, position);
    row->setSizeHint(0, QSize(0, m_rowHeight));
    return row;
}

void CMsgDeskView::showRecords(const std::vector<MessageRecord> &records)
{
    clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(qsizetype(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i)
        rows.append(makeRow(records[i], int(i)));
    addTopLevelItems(rows);
    emit commandsChanged();
}

void CMsgDeskView::adjustColumns(FolderId folder)
{
    const bool fromSender = folder == FolderId::MInbox || folder == FolderId::PInbox;
    headerItem()->setText(1, m_texts.text(fromSender ? text::Sender : text::Receiver));
    setColumnWidth(1, 200);
    setColumnWidth(2, folder == FolderId::MOutbox ? 0 : 100);
}

void CMsgDeskView::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    const int width = viewport()->width();
    setColumnWidth(0, width / 2);
    setColumnWidth(1, width / 4);
    setColumnWidth(2, width / 4);
}

std::vector<int> CMsgDeskView::selectedPositions() const
{
    std::vector<std::pair<int, int>> rows; // row, table position
    for (QTreeWidgetItem *item : selectedItems())
        rows.emplace_back(indexOfTopLevelItem(item), item->data(0, kPositionRole).toInt());
    std::sort(rows.begin(), rows.end(), std::greater<>());
    std::vector<int> positions;
    positions.reserve(rows.size());
    for (const auto &[row, position] : rows)
        positions.push_back(position);
    return positions;
}

int CMsgDeskView::firstSelectedPosition() const
{
    const std::vector<int> positions = selectedPositions();
    return positions.empty() ? -1 : positions.back();
}

void CMsgDeskView::sortRows(int column)
{
    const auto folder = currentFolder();
    if (!folder || topLevelItemCount() == 0)
        return;
    QList<QTreeWidgetItem *> rows;
    while (topLevelItemCount() > 0)
        rows.append(takeTopLevelItem(0));
    std::stable_sort(rows.begin(), rows.end(), [column](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return a->text(column).compare(b->text(column), Qt::CaseInsensitive) < 0;
    });
    if (isPcFolder(*folder) && m_tree) {
        std::vector<int> order;
        order.reserve(std::size_t(rows.size()));
        for (const QTreeWidgetItem *row : rows)
            order.push_back(row->data(0, kPositionRole).toInt());
        qDeleteAll(rows);
        m_tree->store().ApplyListOrder(*folder, order);
        showRecords(m_tree->store().folder(*folder));
        return;
    }
    addTopLevelItems(rows);
    emit commandsChanged();
}

bool CMsgDeskView::canSave() const
{
    return !selectedItems().isEmpty();
}

bool CMsgDeskView::canDelete() const
{
    const auto folder = currentFolder();
    return folder && isPcFolder(*folder) && !selectedItems().isEmpty();
}

bool CMsgDeskView::canDeleteAll() const
{
    const auto folder = currentFolder();
    return folder && isPcFolder(*folder) && topLevelItemCount() > 0;
}

void CMsgDeskView::onSave()
{
    const auto folder = currentFolder();
    const std::vector<int> positions = selectedPositions();
    if (!folder || positions.empty() || !m_tree)
        return;
    const auto path = platform::prompt().file(exportFileRequest(m_texts));
    if (!path)
        return;
    const std::vector<MessageRecord> &table = m_tree->store().folder(*folder);
    std::vector<MessageRecord> messages;
    for (int p : positions) {
        if (p >= 0 && p < int(table.size()))
            messages.push_back(table[std::size_t(p)]);
    }
    (void)exportMessages(*path, messages);
}

void CMsgDeskView::onDelete()
{
    if (!confirm(m_texts.text(text::DeleteQuestion), m_texts))
        return;
    const auto folder = currentFolder();
    const std::vector<int> positions = selectedPositions();
    if (!folder || !isPcFolder(*folder) || positions.empty() || !m_tree)
        return;
    m_tree->store().DeleteAt(*folder, positions);
    m_tree->updateLabel(*folder);
    showRecords(m_tree->store().folder(*folder));
}

void CMsgDeskView::onDeleteAll()
{
    if (topLevelItemCount() == 0 || !confirm(m_texts.text(text::DeleteAllQuestion), m_texts))
        return;
    const auto folder = currentFolder();
    if (!folder || !isPcFolder(*folder) || !m_tree)
        return;
    m_tree->store().ClearFolder(*folder);
    m_tree->updateLabel(*folder);
    clear();
    emit commandsChanged();
}

void CMsgDeskView::openReader(int position)
{
    const auto folder = currentFolder();
    if (!folder || !m_tree)
        return;
    const std::vector<MessageRecord> &table = m_tree->store().folder(*folder);
    if (position < 0 || position >= int(table.size()))
        return;
    OpenSmsDialog reader(table, position, m_texts, window());
    reader.exec();
}

QMimeData *CMsgDeskView::beginDrag()
{
    endDrag();
    m_dragSource = currentFolder();
    if (!m_dragSource || selectedItems().isEmpty())
        return nullptr;
    // The process and a number of its own tell this drag from any other window's or an earlier one.
    static quint64 drags = 0;
    m_dragToken = QByteArray::number(folderNumber(*m_dragSource)) + ' ' +
                  QByteArray::number(QCoreApplication::applicationPid()) + ' ' + QByteArray::number(++drags);
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kRowsMimeType), m_dragToken);
    return data;
}

void CMsgDeskView::endDrag()
{
    m_dragSource.reset();
    m_dragToken.clear();
}

bool CMsgDeskView::carriesOwnDrag(const QMimeData *data) const
{
    return data && !m_dragToken.isEmpty() && data->data(QString::fromLatin1(kRowsMimeType)) == m_dragToken;
}

void CMsgDeskView::startDrag(Qt::DropActions)
{
    QMimeData *data = beginDrag();
    QTreeWidgetItem *row = currentItem();
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    if (row) {
        // The dragged row's picture, held at its point (8, 8).
        QRect rowRect = visualItemRect(row);
        rowRect.setLeft(0);
        rowRect.setRight(viewport()->width() - 1);
        drag->setPixmap(viewport()->grab(rowRect));
        drag->setHotSpot(QPoint(8, 8));
    }
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    endDrag();
}

} // namespace talvane::msgdesk
