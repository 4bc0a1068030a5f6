#include "cardsync/ui/syncmaindialog.h"

#include "cardsync/core/cardtexts.h"
#include "cardsync/core/contactmapping.h"
#include "cardsync/core/listrows.h"
#include "cardsync/core/phonenumber.h"
#include "cardsync/core/recordtext.h"
#include "cardsync/ui/aboutdialog.h"
#include "cardsync/ui/calendareditor.h"
#include "cardsync/ui/cardbutton.h"
#include "cardsync/ui/contacteditor.h"
#include "cardsync/ui/ticklist.h"
#include "platform/prompt.h"
#include "skinkit/cradioex.h"
#include "skinkit/cstaticex.h"
#include "skinkit/startupwait.h"
#include "skinkit/texttable.h"
#include "skinkit/waitcursor.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <optional>

namespace talvane::cardsync {

namespace {

using platform::PromptButtons;

const QSize kPushButton(96, 28);
const QSize kImageButton(36, 36);

// Where each label of the window stands.
struct LabelPlace
{
    int id;
    QRect at;
    Qt::Alignment alignment;
};
const LabelPlace kLabels[] = {
    {1107, {20, 16, 110, 22}, Qt::AlignLeft},
    {SyncMainDialog::IdModelName, {134, 16, 200, 22}, Qt::AlignLeft},
    {1108, {20, 50, 110, 22}, Qt::AlignLeft},
    {1109, {32, 92, 134, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdAccessDevice, {168, 92, 140, 20}, Qt::AlignLeft},
    {1110, {32, 114, 134, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdCurrentData, {168, 114, 140, 20}, Qt::AlignLeft},
    {1111, {32, 136, 134, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdMaximumData, {168, 136, 140, 20}, Qt::AlignLeft},
    {1104, {20, 172, 130, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdHandsetTicked, {150, 172, 34, 20}, Qt::AlignHCenter},
    {1100, {188, 172, 48, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdHandsetTotal, {236, 172, 40, 20}, Qt::AlignHCenter},
    {1133, {278, 172, 12, 20}, Qt::AlignLeft},
    {1103, {480, 172, 140, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdPcTicked, {610, 172, 34, 20}, Qt::AlignHCenter},
    {1098, {648, 172, 48, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdPcTotal, {696, 172, 40, 20}, Qt::AlignHCenter},
    {1134, {738, 172, 12, 20}, Qt::AlignLeft},
};

// Texts that come from the table, by control.
const std::pair<int, unsigned> kLabelTexts[] = {
    {1107, TxtMobileName},  {1108, TxtUpdateItem},  {1109, TxtAccessDevice},
    {1110, TxtCurrentData}, {1111, TxtMaximumData}, {1104, TxtHandsetSelected},
    {1100, TxtTotal},       {1103, TxtPcSelected},  {1098, TxtTotal},
};

QString number(int n)
{
    return QString::number(n);
}

} // namespace

SyncMainDialog::SyncMainDialog(skinkit::TextTable &texts, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      m_texts(texts), m_connection(m_binder), m_phone(m_connection, texts, m_skin, this)
{
    setObjectName(QStringLiteral("102"));
    setFixedSize(840, 552);
    createControls();
    m_firstRead.setSingleShot(true);
    m_firstRead.setInterval(kFirstReadMs);
    connect(&m_firstRead, &QTimer::timeout, this, [this] {
        readHandsetList();
        readPcList();
    });
}

SyncMainDialog::~SyncMainDialog() = default;

skinkit::CStaticEx *SyncMainDialog::addLabel(int id, const QRect &at, Qt::Alignment alignment)
{
    auto *label = new skinkit::CStaticEx(this);
    label->setObjectName(number(id));
    label->setGeometry(at);
    label->setAlignment(alignment | Qt::AlignVCenter);
    m_labels[id] = label;
    return label;
}

CardButton *SyncMainDialog::addButton(int id, const QRect &at)
{
    auto *button = new CardButton(QString(), this);
    button->setObjectName(number(id));
    button->setGeometry(at);
    m_buttons[id] = button;
    return button;
}

void SyncMainDialog::createControls()
{
    for (const LabelPlace &l : kLabels)
        addLabel(l.id, l.at, l.alignment);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(number(IdKind));
    m_kind->setGeometry(134, 48, 150, 26);
    m_mobile = new skinkit::CRadioEx(this);
    m_mobile->setObjectName(number(IdMobile));
    m_mobile->setGeometry(310, 50, 100, 22);
    m_sim = new skinkit::CRadioEx(this);
    m_sim->setObjectName(number(IdSimCard));
    m_sim->setGeometry(420, 50, 120, 22);
    // The two radios are ticked by their commands, not by Qt's grouping.
    m_mobile->setAutoExclusive(false);
    m_sim->setAutoExclusive(false);

    m_handsetList = new TickList(this);
    m_handsetList->setObjectName(number(IdHandsetList));
    m_handsetList->setGeometry(20, 196, 340, 250);
    m_pcList = new TickList(this);
    m_pcList->setObjectName(number(IdPcList));
    m_pcList->setGeometry(480, 196, 340, 250);

    addButton(IdCopyToPc, QRect(QPoint(372, 270), kPushButton));
    addButton(IdCopyToHandset, QRect(QPoint(372, 340), kPushButton));
    addButton(IdNew, QRect(QPoint(20, 456), kImageButton));
    addButton(IdEdit, QRect(QPoint(64, 456), kImageButton));
    addButton(IdHandsetSelectAll, QRect(QPoint(108, 456), kImageButton));
    addButton(IdDelete, QRect(QPoint(152, 456), kImageButton));
    addButton(IdPcSelectAll, QRect(QPoint(740, 456), kImageButton));
    addButton(IdView, QRect(QPoint(784, 456), kImageButton));
    addButton(IdFinish, QRect(QPoint(724, 508), kPushButton));

    connect(m_kind, &QComboBox::activated, this, &SyncMainDialog::kindChanged);
    connect(m_mobile, &QAbstractButton::clicked, this, &SyncMainDialog::mobileChosen);
    connect(m_sim, &QAbstractButton::clicked, this, &SyncMainDialog::simChosen);
    connect(m_handsetList, &TickList::rowClicked, this, &SyncMainDialog::handsetRowClicked);
    connect(m_pcList, &TickList::rowClicked, this, &SyncMainDialog::pcRowClicked);
    auto on = [this](int id, void (SyncMainDialog::*command)()) {
        connect(m_buttons[id], &QAbstractButton::clicked, this, command);
    };
    on(IdCopyToPc, &SyncMainDialog::copyToPc);
    on(IdCopyToHandset, &SyncMainDialog::copyToHandset);
    on(IdNew, &SyncMainDialog::newEntry);
    on(IdEdit, &SyncMainDialog::editEntry);
    on(IdView, &SyncMainDialog::viewEntry);
    on(IdHandsetSelectAll, &SyncMainDialog::selectAllHandset);
    on(IdDelete, &SyncMainDialog::deleteTicked);
    connect(m_buttons[IdPcSelectAll], &QAbstractButton::clicked, this,
            [this] { selectAllPc(!m_pcAllSelected); });
    connect(m_buttons[IdFinish], &QAbstractButton::clicked, this, &QDialog::accept);
}

StartBranch SyncMainDialog::initialise()
{
    setWindowIcon(m_skin.programIcon());
    // The window is shown only once the handset is reached; until then the splash says that the
    // program is at work. It is gone before a message of the start and before the window.
    skinkit::StartUpWait wait;
    const StartBranch branch = startCardSync(m_binder, m_texts, m_store, m_connection, [&] {
        wait.show(kProgramName, m_skin.splashPicture(),
                  {m_skin.panelColor(), CardSkin::kAccentLight, CardSkin::kLabelText});
    });
    wait.end();
    if (branch != StartBranch::Ready)
        return branch;
    m_labels[IdModelName]->SetWindowText(displayText(m_connection.modelName()));
    applySkin();
    setTexts();
    m_kind->setCurrentIndex(Contacts);
    m_mobile->setChecked(true);
    m_sim->setChecked(false);
    m_labels[IdAccessDevice]->SetWindowText(kAccessDeviceValue);
    m_labels[IdMaximumData]->SetWindowText(number(m_connection.contactCapacity()));
    m_labels[IdCurrentData]->SetWindowText(QStringLiteral("  0"));
    for (int id : {int(IdHandsetTicked), int(IdHandsetTotal), int(IdPcTicked), int(IdPcTotal)})
        m_labels[id]->SetWindowText(QStringLiteral("0"));
    for (int id : {int(IdView), int(IdEdit), int(IdCopyToHandset), int(IdCopyToPc)})
        m_buttons[id]->EnableWindow(false);
    m_firstRead.start();
    setWindowTitle(m_texts.text(TxtCaption));
    return StartBranch::Ready;
}

void SyncMainDialog::applySkin()
{
    m_skin.applyPanel(*this);
    for (auto &[id, label] : m_labels)
        m_skin.applyLabel(*label);
    for (int id : {int(IdCopyToPc), int(IdCopyToHandset), int(IdFinish)})
        m_skin.applyPushButton(*m_buttons[id]);
    const std::pair<int, const char *> images[] = {{IdNew, "NEW"},
                                                   {IdEdit, "EDIT"},
                                                   {IdView, "VIEW"},
                                                   {IdDelete, "DELETE"},
                                                   {IdHandsetSelectAll, "SELECTALL"},
                                                   {IdPcSelectAll, "SELECTALL"}};
    for (const auto &[id, key] : images)
        m_skin.applyImageButton(*m_buttons[id], key);
    m_skin.applyRadio(*m_mobile);
    m_skin.applyRadio(*m_sim);
    m_handsetList->loadTickImages(m_skin.tickImagePath());
    m_pcList->loadTickImages(m_skin.tickImagePath());
}

void SyncMainDialog::setTexts()
{
    for (const auto &[id, text] : kLabelTexts)
        m_labels[id]->SetWindowText(m_texts.text(text));
    m_labels[1133]->SetWindowText(QStringLiteral(")"));
    m_labels[1134]->SetWindowText(QStringLiteral(")"));
    m_kind->clear();
    m_kind->addItems({m_texts.text(TxtContact), m_texts.text(TxtCalendar)});
    m_mobile->setText(m_texts.text(TxtMobile));
    m_sim->setText(m_texts.text(TxtSimCard));
    m_buttons[IdCopyToPc]->setText(m_texts.text(TxtCopyToPc));
    m_buttons[IdCopyToHandset]->setText(m_texts.text(TxtCopyToHandset));
    m_buttons[IdFinish]->setText(m_texts.text(TxtFinish));
    m_buttons[IdNew]->setText(m_texts.text(TxtNewContact));
    m_buttons[IdEdit]->setText(m_texts.text(TxtContent));
    m_buttons[IdView]->setText(m_texts.text(TxtContent));
    m_buttons[IdHandsetSelectAll]->setText(kSelectAll);
    m_buttons[IdPcSelectAll]->setText(kSelectAll);
    // The delete button has no caption; without its picture it shows its tip.
    if (!m_buttons[IdDelete]->isSkinned())
        m_buttons[IdDelete]->setText(m_texts.text(TxtDeleteTip));
    const std::pair<int, unsigned> tips[] = {{IdNew, TxtNewTip},
                                             {IdEdit, TxtEditTip},
                                             {IdView, TxtViewTip},
                                             {IdDelete, TxtDeleteTip},
                                             {IdHandsetSelectAll, TxtSelectAllTip},
                                             {IdPcSelectAll, TxtSelectAllTip}};
    for (const auto &[id, tip] : tips)
        m_buttons[id]->SetToolTipText(m_texts.text(tip));
}

// --- Reading and showing the lists ------------------------------------------------------------

void SyncMainDialog::readHandsetList()
{
    m_handsetTicked = 0;
    showHandsetTicked();
    if (m_dataKind == Calendar) {
        m_handsetCalendar = m_phone.readHandsetCalendar(m_tables.handsetCalendar);
        m_labels[IdCurrentData]->SetWindowText(number(m_handsetCalendar));
        m_labels[IdHandsetTotal]->SetWindowText(number(m_handsetCalendar));
        m_labels[IdMaximumData]->SetWindowText(number(kHandsetCalendarCapacity));
        fillHandsetList();
        if (m_connection.standardPhone()) {
            // Nothing can be written where there is no calendar.
            for (int id : {int(IdCopyToHandset), int(IdNew), int(IdDelete), int(IdEdit)})
                m_buttons[id]->EnableWindow(false);
            platform::showMessage(m_texts.text(TxtNoPhoneCalendar), m_texts.text(TxtCaption),
                                  PromptButtons::YesNo);
        }
        return;
    }
    if (m_sim->isChecked()) {
        // A SIM book that cannot be opened shows no entries, rather than the rows of the store
        // shown before, whose ticks would pick SIM entries that are not there.
        m_simEntries = m_phone.readSimBook(m_tables.simEntries).value_or(0);
        m_labels[IdMaximumData]->SetWindowText(number(m_connection.simCapacity()));
        m_labels[IdCurrentData]->SetWindowText(number(m_simEntries));
        m_labels[IdHandsetTotal]->SetWindowText(number(m_simEntries));
        fillHandsetList();
        for (int id : {int(IdCopyToHandset), int(IdNew), int(IdDelete), int(IdEdit)})
            m_buttons[id]->EnableWindow(false);
        return;
    }
    m_handsetContacts = m_phone.readHandsetContacts(m_tables.handsetContacts);
    fillHandsetList();
    m_labels[IdCurrentData]->SetWindowText(number(m_handsetContacts));
    m_labels[IdMaximumData]->SetWindowText(number(m_connection.contactCapacity()));
    m_labels[IdHandsetTotal]->SetWindowText(number(m_handsetContacts));
    m_buttons[IdCopyToHandset]->EnableWindow(false);
    for (int id : {int(IdNew), int(IdDelete), int(IdEdit)})
        m_buttons[id]->EnableWindow(true);
}

void SyncMainDialog::fillHandsetList()
{
    std::vector<QStringList> rows;
    if (m_dataKind == Calendar) {
        for (int i = 0; i < m_handsetCalendar; ++i)
            rows.push_back(calendarRow(m_tables.handsetCalendar[size_t(i)]));
        m_handsetList->fill(calendarColumns(), m_texts, rows);
    } else if (m_sim->isChecked()) {
        for (int i = 0; i < m_simEntries; ++i)
            rows.push_back(simRow(m_tables.simEntries[size_t(i)]));
        m_handsetList->fill(contactColumns(), m_texts, rows);
    } else {
        for (int i = 0; i < m_handsetContacts; ++i)
            rows.push_back(handsetContactRow(m_tables.handsetContacts[size_t(i)]));
        m_handsetList->fill(contactColumns(), m_texts, rows);
    }
}

void SyncMainDialog::readPcList()
{
    m_pcTicked = 0;
    showPcTicked();
    std::optional<skinkit::WaitCursor> wait(std::in_place);
    int count = 0;
    if (m_dataKind == Calendar)
        count = m_pcAppointments = m_store.readAppointments(m_tables.pcAppointments);
    else
        count = m_pcContacts = std::max(0, m_store.readContacts(m_tables.pcContacts));
    wait.reset();
    fillPcList();
    m_labels[IdPcTotal]->SetWindowText(number(std::max(0, count)));
}

void SyncMainDialog::fillPcList()
{
    std::vector<QStringList> rows;
    if (m_dataKind == Calendar) {
        for (int i = 0; i < m_pcAppointments; ++i)
            rows.push_back(calendarRow(m_tables.pcAppointments[size_t(i)]));
        m_pcList->fill(calendarColumns(), m_texts, rows);
    } else {
        for (int i = 0; i < m_pcContacts; ++i)
            rows.push_back(pcContactRow(m_tables.pcContacts[size_t(i)]));
        m_pcList->fill(contactColumns(), m_texts, rows);
    }
}

void SyncMainDialog::showHandsetTicked()
{
    m_labels[IdHandsetTicked]->SetWindowText(number(m_handsetTicked));
    m_buttons[IdCopyToPc]->EnableWindow(m_handsetTicked > 0);
}

void SyncMainDialog::showPcTicked()
{
    m_labels[IdPcTicked]->SetWindowText(number(m_pcTicked));
    const bool noCalendar = m_dataKind == Calendar && m_connection.standardPhone();
    m_buttons[IdCopyToHandset]->EnableWindow(!m_sim->isChecked() && !noCalendar && m_pcTicked > 0);
}

void SyncMainDialog::clearAllTicks()
{
    for (int row = 0; row < kTableSlots; ++row) {
        m_handsetList->setTicked(row, false);
        m_pcList->setTicked(row, false);
    }
    m_handsetTicked = 0;
    m_pcTicked = 0;
    showHandsetTicked();
    showPcTicked();
}

int SyncMainDialog::handsetRows() const
{
    if (m_dataKind == Calendar)
        return m_handsetCalendar;
    return m_sim->isChecked() ? m_simEntries : m_handsetContacts;
}

// Whether one more PC row may be ticked with `alreadyTicked` ticked: the receiving store must
// still have room for it.
bool SyncMainDialog::pcRowFits(int alreadyTicked) const
{
    if (m_dataKind == Calendar)
        return alreadyTicked + m_handsetCalendar < kHandsetCalendarCapacity;
    if (m_sim->isChecked())
        return alreadyTicked + m_simEntries < m_connection.simCapacity();
    return alreadyTicked + m_handsetContacts < m_connection.contactCapacity();
}

bool SyncMainDialog::ask(unsigned textId)
{
    return platform::showMessage(m_texts.text(textId), m_texts.text(TxtCaption), PromptButtons::YesNo) ==
           platform::PromptAnswer::Yes;
}

void SyncMainDialog::tellCapacity()
{
    platform::showMessage(m_texts.text(TxtCapacityReached), m_texts.text(TxtCaption), PromptButtons::YesNo);
}

// --- Commands ---------------------------------------------------------------------------------

void SyncMainDialog::kindChanged(int index)
{
    m_handsetTicked = 0;
    m_pcTicked = 0;
    m_dataKind = index == Calendar ? Calendar : Contacts;
    if (m_dataKind == Contacts) {
        m_buttons[IdNew]->setText(m_texts.text(TxtNewContact));
        m_sim->show();
    } else {
        m_buttons[IdNew]->setText(m_texts.text(TxtNewCalendar));
        m_sim->hide();
    }
    readPcList();
    readHandsetList();
}

void SyncMainDialog::mobileChosen()
{
    m_mobile->setChecked(true);
    m_sim->setChecked(false);
    m_handsetTicked = 0;
    m_buttons[IdPcSelectAll]->EnableWindow(true);
    selectAllPc(false);
    readHandsetList();
}

void SyncMainDialog::simChosen()
{
    m_sim->setChecked(true);
    m_mobile->setChecked(false);
    m_handsetTicked = 0;
    m_buttons[IdPcSelectAll]->EnableWindow(false);
    selectAllPc(false);
    readHandsetList();
}

void SyncMainDialog::handsetRowClicked(int row)
{
    const bool ticked = !m_handsetList->isTicked(row);
    m_handsetList->setTicked(row, ticked);
    m_handsetTicked += ticked ? 1 : -1;
    showHandsetTicked();
    if (!m_sim->isChecked())
        m_buttons[IdEdit]->EnableWindow(true);
}

void SyncMainDialog::pcRowClicked(int row)
{
    if (m_pcList->isTicked(row)) {
        m_pcList->setTicked(row, false);
        --m_pcTicked;
    } else if (!pcRowFits(m_pcTicked)) {
        tellCapacity();
    } else {
        m_pcList->setTicked(row, true);
        ++m_pcTicked;
    }
    showPcTicked();
    m_buttons[IdView]->EnableWindow(true);
}

void SyncMainDialog::selectAllHandset()
{
    m_handsetAllSelected = !m_handsetAllSelected;
    for (int row = 0; row < m_handsetList->rowCount(); ++row)
        m_handsetList->setTicked(row, m_handsetAllSelected);
    m_handsetTicked = m_handsetAllSelected ? m_handsetList->rowCount() : 0;
    m_buttons[IdHandsetSelectAll]->setText(m_handsetAllSelected ? kUnselectAll : kSelectAll);
    showHandsetTicked();
}

void SyncMainDialog::selectAllPc(bool select)
{
    // Ticks made one by one are cleared first, so that the count stays the number of ticked rows
    // and the handset's room is never overrun.
    for (int row = 0; row < m_pcList->rowCount(); ++row)
        m_pcList->setTicked(row, false);
    m_pcTicked = 0;
    if (select) {
        const int room = m_dataKind == Calendar ? kHandsetCalendarCapacity : m_connection.contactCapacity();
        const int held = m_dataKind == Calendar ? m_handsetCalendar : m_handsetContacts;
        for (int row = 0; row < m_pcList->rowCount(); ++row) {
            if (row + held >= room) {
                tellCapacity();
                break;
            }
            m_pcList->setTicked(row, true);
            ++m_pcTicked;
        }
    }
    m_pcAllSelected = select;
    m_buttons[IdPcSelectAll]->setText(select ? kUnselectAll : kSelectAll);
    showPcTicked();
}

void SyncMainDialog::copyToPc()
{
    if (ask(TxtTransferToPc)) {
        for (int row = 0; row < m_handsetList->rowCount(); ++row) {
            if (!m_handsetList->isTicked(row))
                continue;
            if (m_dataKind == Calendar)
                m_store.addAppointment(m_tables.handsetCalendar[size_t(row)]);
            else if (m_sim->isChecked())
                m_store.addContact(m_tables.simEntries[size_t(row)]);
            else
                m_store.addContact(m_tables.handsetContacts[size_t(row)]);
        }
    }
    readPcList();
    clearAllTicks();
}

void SyncMainDialog::copyToHandset()
{
    if (ask(TxtTransferToMobile)) {
        int count = 0;
        if (m_dataKind == Calendar) {
            zeroTable(m_tables.calendarToSend);
            for (int row = 0; row < m_pcList->rowCount() && count < kTableSlots; ++row) {
                if (m_pcList->isTicked(row))
                    m_tables.calendarToSend[size_t(count++)] = m_tables.pcAppointments[size_t(row)];
            }
            m_phone.sendCalendarEntries(m_tables.calendarToSend, count);
        } else {
            zeroTable(m_tables.contactsToSend);
            for (int row = 0; row < m_pcList->rowCount() && count < kTableSlots; ++row) {
                if (m_pcList->isTicked(row))
                    m_tables.contactsToSend[size_t(count++)] = m_tables.pcContacts[size_t(row)];
            }
            // A standard phone keeps a name and one number of each.
            if (m_connection.standardPhone())
                for (int i = 0; i < count; ++i)
                    m_tables.contactsToSend[size_t(i)] =
                        standardPhoneEntry(m_tables.contactsToSend[size_t(i)]);
            m_phone.sendContacts(m_tables.contactsToSend, count);
        }
    }
    readHandsetList();
    clearAllTicks();
}

void SyncMainDialog::deleteTicked()
{
    int count = 0;
    for (int row = 0; row < m_handsetList->rowCount() && count < kTableSlots; ++row) {
        if (!m_handsetList->isTicked(row))
            continue;
        m_tables.locationsToDelete[size_t(count++)] = m_dataKind == Calendar
                                                          ? int(m_tables.handsetCalendar[size_t(row)].index)
                                                          : m_tables.handsetContacts[size_t(row)].index;
    }
    m_handsetTicked -= count;
    if (m_dataKind == Calendar)
        m_phone.deleteCalendarEntries(m_tables.locationsToDelete, count);
    else
        m_phone.deleteContacts(m_tables.locationsToDelete, count);
    showHandsetTicked();
    readHandsetList();
    clearAllTicks();
}

void SyncMainDialog::newEntry()
{
    if (m_dataKind == Calendar) {
        if (m_handsetCalendar >= kHandsetCalendarCapacity)
            return tellCapacity();
        CalendarEntry entry = zeroRecord<CalendarEntry>();
        CalendarEditor editor(entry, false, false, m_texts, m_skin, this);
        if (editor.exec() != QDialog::Accepted)
            return;
        m_connection.addCalendarEntry(entry);
    } else {
        if (m_handsetContacts >= m_connection.contactCapacity())
            return tellCapacity();
        HandsetBookEntry entry = zeroRecord<HandsetBookEntry>();
        ContactEditor editor(entry, false, false, m_texts, m_skin, this);
        if (editor.exec() != QDialog::Accepted)
            return;
        cleanPhoneNumbers(entry);
        m_connection.addContact(entry);
    }
    readHandsetList();
}

void SyncMainDialog::editEntry()
{
    const int row = m_handsetList->markedRow();
    if (row < 0 || row >= handsetRows())
        return;
    if (m_dataKind == Calendar) {
        CalendarEntry entry = m_tables.handsetCalendar[size_t(row)];
        CalendarEditor editor(entry, true, true, m_texts, m_skin, this);
        if (editor.exec() != QDialog::Accepted)
            return;
        m_connection.replaceCalendarEntry(entry);
    } else {
        HandsetBookEntry entry = m_tables.handsetContacts[size_t(row)];
        ContactEditor editor(entry, true, true, m_texts, m_skin, this);
        if (editor.exec() != QDialog::Accepted)
            return;
        cleanPhoneNumbers(entry);
        m_connection.replaceContact(entry);
    }
    readHandsetList();
}

void SyncMainDialog::viewEntry()
{
    const int row = m_pcList->markedRow();
    const int rows = m_dataKind == Calendar ? m_pcAppointments : m_pcContacts;
    if (row < 0 || row >= rows)
        return;
    if (m_dataKind == Calendar) {
        CalendarEntry entry = m_tables.pcAppointments[size_t(row)];
        CalendarEditor(entry, true, false, m_texts, m_skin, this).exec();
    } else {
        HandsetBookEntry entry = m_tables.pcContacts[size_t(row)];
        ContactEditor(entry, true, false, m_texts, m_skin, this).exec();
    }
}

void SyncMainDialog::about()
{
    AboutDialog(m_texts.text(TxtCaption), m_skin, this).exec();
}

void SyncMainDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // The handset's store, its count and its capacity stand on a panel of their own.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_skin.panelColor().darker(125), 1));
    painter.setBrush(m_skin.panelColor().lighter(104));
    painter.drawRoundedRect(QRectF(20.5, 86.5, 310, 74), 4, 4);
}

void SyncMainDialog::keyPressEvent(QKeyEvent *event)
{
    // Finish is the default button: Enter closes the window, as Escape does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SyncMainDialog::contextMenuEvent(QContextMenuEvent *event)
{
    const QString entry = m_texts.text(TxtAboutMenu);
    if (entry.isEmpty())
        return;
    QMenu menu(this);
    menu.addSeparator();
    menu.addAction(entry, this, &SyncMainDialog::about);
    menu.exec(event->globalPos());
}

} // namespace talvane::cardsync
