#include "msgdesk/ui/addressdialog.h"

#include "msgdesk/core/handsetlink.h"
#include "msgdesk/core/messagetext.h"
#include "msgdesk/core/msgtexts.h"
#include "msgdesk/core/sending.h"
#include "msgdesk/core/skinfiles.h"
#include "msgdesk/ui/skinui.h"
#include "skinkit/picturestrip.h"
#include "skinkit/waitcursor.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <algorithm>

namespace talvane::msgdesk {

namespace {

constexpr char kSection[] = "Address Dlg";
constexpr QSize kTemplateSize(740, 362);

// The two 16 x 16 images of the skin's icon bitmap: 0 marks a handset entry, 1 a SIM entry.
QIcon entryIcon(int image)
{
    const auto path = skinPicture(kSection, "Icons");
    QImage strip;
    if (!path || !strip.load(*path) || strip.width() < 32 || strip.height() < 16)
        return QIcon();
    return QIcon(QPixmap::fromImage(skinkit::stripFrame(strip, image, QSize(16, 16))));
}

QTreeWidget *makeList(QWidget *parent, const QRect &rect)
{
    auto *list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsClickable(false);
    list->setIconSize(QSize(16, 16));
    list->setGeometry(rect);
    return list;
}

// The selected rows of a list, from the highest row down.
QList<QTreeWidgetItem *> selectedHighestFirst(const QTreeWidget *list)
{
    QList<QTreeWidgetItem *> rows = list->selectedItems();
    std::sort(rows.begin(), rows.end(), [list](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        return list->indexOfTopLevelItem(a) > list->indexOfTopLevelItem(b);
    });
    return rows;
}

} // namespace

AddressDialog::AddressDialog(HandsetLink &link, const QByteArray &receivers, const skinkit::TextTable &texts,
                             QWidget *parent)
    : QDialog(parent)
{
    applyDialogColours(this);
    m_entries = makeList(this, QRect(12, 12, 306, 296));
    m_chosen = makeList(this, QRect(422, 12, 306, 296));
    m_entries->setColumnCount(2);
    m_entries->setHeaderLabels({texts.text(text::Name), texts.text(text::Phone)});
    m_entries->setColumnWidth(0, 100);
    m_entries->setColumnWidth(1, 200);
    m_chosen->setColumnCount(1);
    m_chosen->setHeaderLabels({texts.text(text::Phone)});
    m_chosen->headerItem()->setTextAlignment(0, Qt::AlignCenter);
    m_chosen->setColumnWidth(0, 300);
    m_add = makeSkinButton(texts.text(text::Add), QRect(330, 120, 80, 26), this);
    m_delete = makeSkinButton(texts.text(text::Delete), QRect(330, 158, 80, 26), this);
    m_ok = makeSkinButton(texts.text(text::Ok), QRect(552, 322, 80, 26), this);
    m_cancel = makeSkinButton(texts.text(text::Cancel), QRect(648, 322, 80, 26), this);
    placeFromSkin(m_add, kSection, "AddRect");
    placeFromSkin(m_delete, kSection, "RmvRect");
    placeFromSkin(m_ok, kSection, "OkRect");
    placeFromSkin(m_cancel, kSection, "CancelRect");
    setFixedSize(kTemplateSize);
    setWindowTitle(texts.text(text::Contacts));

    std::vector<PhoneBookEntry> entries;
    {
        skinkit::WaitCursor wait;
        entries = link.readPhoneBooks();
    }
    const QIcon handsetIcon = entryIcon(0), simIcon = entryIcon(1);
    QList<QTreeWidgetItem *> rows;
    for (const PhoneBookEntry &e : entries) {
        auto *row = new QTreeWidgetItem({fromPcText(e.name), fromPcText(e.number)});
        row->setIcon(0, e.sim ? simIcon : handsetIcon);
        rows.append(row);
    }
    m_entries->addTopLevelItems(rows);
    for (const QByteArray &number : splitReceivers(receivers))
        addChosen(fromPcText(number));

    connect(m_add, &QAbstractButton::clicked, this, &AddressDialog::onAdd);
    connect(m_entries, &QTreeWidget::itemDoubleClicked, this, &AddressDialog::onAdd);
    connect(m_delete, &QAbstractButton::clicked, this, &AddressDialog::onDelete);
    connect(m_ok, &QAbstractButton::clicked, this, &AddressDialog::onOk);
    connect(m_cancel, &QAbstractButton::clicked, this, &AddressDialog::reject);
}

void AddressDialog::addChosen(const QString &number)
{
    auto *row = new QTreeWidgetItem(m_chosen, {number});
    row->setTextAlignment(0, Qt::AlignCenter);
}

void AddressDialog::onAdd()
{
    for (const QTreeWidgetItem *row : selectedHighestFirst(m_entries)) {
        const QString number = row->text(1);
        if (m_chosen->findItems(number, Qt::MatchExactly | Qt::MatchCaseSensitive, 0).isEmpty())
            addChosen(number);
    }
}

void AddressDialog::onDelete()
{
    qDeleteAll(selectedHighestFirst(m_chosen));
}

void AddressDialog::onOk()
{
    m_result.clear();
    for (int i = 0; i < m_chosen->topLevelItemCount(); ++i)
        m_result += toPcText(m_chosen->topLevelItem(i)->text(0)) + ';';
    m_entries->clear();
    accept();
}

void AddressDialog::reject()
{
    m_entries->clear();
    QDialog::reject();
}

void AddressDialog::keyPressEvent(QKeyEvent *event)
{
    if (!handleEnter(this, event, [this] { onOk(); }))
        QDialog::keyPressEvent(event);
}

} // namespace talvane::msgdesk
