#include "msgdesk/ui/foldernodedelegate.h"

#include "msgdesk/ui/skinui.h"

#include <QItemSelectionModel>
#include <QPainter>

namespace talvane::msgdesk {

namespace {
constexpr int kGap = 6;     // between icon and label
constexpr int kPadding = 4; // around the label's mark
} // namespace

FolderNodeDelegate::FolderNodeDelegate(QItemSelectionModel *selection, QObject *parent)
    : QStyledItemDelegate(parent), m_selection(selection)
{
}

void FolderNodeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QSize iconSize = opt.decorationSize;
    const QRect iconRect(opt.rect.left() + 2, opt.rect.top() + (opt.rect.height() - iconSize.height()) / 2,
                         iconSize.width(), iconSize.height());
    opt.icon.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal);

    const int textWidth = opt.fontMetrics.horizontalAdvance(opt.text) + 2 * kPadding;
    const QRect textRect(iconRect.right() + kGap,
                         opt.rect.top() + (opt.rect.height() - opt.fontMetrics.height()) / 2 - kPadding / 2,
                         textWidth, opt.fontMetrics.height() + kPadding);
    const bool chosen = m_selection && m_selection->isSelected(index);
    const QVariant dropMark = index.data(Qt::BackgroundRole);
    painter->save();
    if (dropMark.isValid() || chosen) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(kMarkColour);
        painter->drawRoundedRect(textRect, 3, 3);
        painter->setPen(Qt::white);
    } else {
        painter->setPen(opt.palette.color(QPalette::Text));
    }
    painter->setFont(opt.font);
    painter->drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, opt.text);
    if (chosen && (option.state & QStyle::State_HasFocus)) {
        painter->setPen(QPen(kMarkColour.darker(130), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(textRect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    painter->restore();
}

QSize FolderNodeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const int width =
        2 + opt.decorationSize.width() + kGap + opt.fontMetrics.horizontalAdvance(opt.text) + 2 * kPadding;
    return QSize(width, std::max(opt.decorationSize.height(), opt.fontMetrics.height()) + 4);
}

} // namespace talvane::msgdesk
