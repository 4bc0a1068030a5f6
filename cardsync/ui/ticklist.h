#pragma once

#include "cardsync/core/listrows.h"

#include <QPixmap>
#include <QStringList>
#include <QTreeWidget>
#include <span>
#include <vector>

namespace talvane::skinkit {
class TextTable;
}

namespace talvane::cardsync {

// One of the main window's report lists: a row per record, a tick image in the first column of a
// ticked row (image 1 of the tick strip; a row that is not ticked shows none), rows in alternating
// colours drawn per cell. A mouse click on a row marks it and reports it; keys move the mark but
// never tick.
class TickList : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TickList(QWidget *parent = nullptr);

    static constexpr QColor kEvenRows{200, 200, 200};
    static constexpr QColor kOddRows{220, 220, 220};

    // The three 16 x 16 images of the tick strip, magenta transparent; a missing file leaves the
    // ticks without a picture.
    void loadTickImages(const QString &path);

    // Removes the old rows and columns and adds one row per record, every tick off.
    void fill(std::span<const ListColumn> columns, const skinkit::TextTable &texts,
              const std::vector<QStringList> &rows);

    int rowCount() const { return topLevelItemCount(); }
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    int tickedCount() const;
    // The marked row, or -1.
    int markedRow() const;

signals:
    void rowClicked(int row);

private:
    std::vector<QPixmap> m_images;
    QPixmap m_noImage;
};

} // namespace talvane::cardsync
