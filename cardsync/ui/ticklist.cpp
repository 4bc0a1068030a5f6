#include "cardsync/ui/ticklist.h"

#include "skinkit/picturestrip.h"
#include "skinkit/texttable.h"

#include <QHeaderView>
#include <QImage>

namespace talvane::cardsync {

namespace {

constexpr int kTickImage = 1;
constexpr int kImageSide = 16;
constexpr int kTickedRole = Qt::UserRole + 1;

} // namespace

TickList::TickList(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(true);
    setIconSize(QSize(kImageSide, kImageSide));
    // Until the first read the list has no columns to name.
    setHeaderLabels({QString()});
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    QPixmap none(kImageSide, kImageSide);
    none.fill(Qt::transparent);
    m_noImage = none;
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item, int) { emit rowClicked(indexOfTopLevelItem(item)); });
}

void TickList::loadTickImages(const QString &path)
{
    m_images.clear();
    QImage strip(path);
    if (strip.isNull())
        return;
    const skinkit::ColourKey transparent[] = {{0xFF00FF, 0}};
    for (const QImage &frame :
         skinkit::stripFrames(skinkit::keyColours(strip, transparent), QSize(kImageSide, kImageSide)))
        m_images.push_back(QPixmap::fromImage(frame));
}

void TickList::fill(std::span<const ListColumn> columns, const skinkit::TextTable &texts,
                    const std::vector<QStringList> &rows)
{
    clear();
    setColumnCount(int(columns.size()));
    QStringList headings;
    for (const ListColumn &c : columns)
        headings << texts.text(c.headingId);
    setHeaderLabels(headings);
    // The widths are those of a font whose digits are 6 pixels wide: a wider font widens them
    // alike, so a column shows as many characters.
    const qreal scale = std::max(1.0, fontMetrics().horizontalAdvance(QLatin1Char('0')) / 6.0);
    for (int c = 0; c < int(columns.size()); ++c) {
        setColumnWidth(c, qRound(columns[size_t(c)].width * scale));
        headerItem()->setTextAlignment(c, columns[size_t(c)].alignment | Qt::AlignVCenter);
    }
    QList<QTreeWidgetItem *> items;
    for (size_t r = 0; r < rows.size(); ++r) {
        auto *item = new QTreeWidgetItem(rows[r]);
        const QColor colour = r % 2 == 0 ? kEvenRows : kOddRows;
        for (int c = 0; c < int(columns.size()); ++c) {
            item->setBackground(c, colour);
            item->setTextAlignment(c, columns[size_t(c)].alignment | Qt::AlignVCenter);
        }
        item->setData(0, kTickedRole, false);
        item->setIcon(0, m_noImage);
        items << item;
    }
    addTopLevelItems(items);
}

bool TickList::isTicked(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item && item->data(0, kTickedRole).toBool();
}

void TickList::setTicked(int row, bool ticked)
{
    QTreeWidgetItem *item = topLevelItem(row);
    if (!item)
        return;
    item->setData(0, kTickedRole, ticked);
    item->setIcon(0, ticked && size_t(kTickImage) < m_images.size() ? m_images[kTickImage] : m_noImage);
}

int TickList::tickedCount() const
{
    int n = 0;
    for (int r = 0; r < rowCount(); ++r)
        n += isTicked(r) ? 1 : 0;
    return n;
}

int TickList::markedRow() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

} // namespace talvane::cardsync
