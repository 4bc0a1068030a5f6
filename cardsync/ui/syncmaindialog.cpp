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
    {SyncMainDialog::IdModelNameCaption, {20, 16, 110, 22}, Qt::AlignLeft},
    {SyncMainDialog::IdModelName, {134, 16, 200, 22}, Qt::AlignLeft},
    {SyncMainDialog::IdKindCaption, {20, 50, 110, 22}, Qt::AlignLeft},
    {SyncMainDialog::IdAccessDeviceCaption, {32, 92, 134, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdAccessDevice, {168, 92, 140, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdCurrentDataCaption, {32, 114, 134, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdCurrentData, {168, 114, 140, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdMaximumDataCaption, {32, 136, 134, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdMaximumData, {168, 136, 140, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdHandsetTickedCaption, {20, 172, 130, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdHandsetTicked, {150, 172, 34, 20}, Qt::AlignHCenter},
    {SyncMainDialog::IdHandsetTotalCaption, {188, 172, 48, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdHandsetTotal, {236, 172, 40, 20}, Qt::AlignHCenter},
    {SyncMainDialog::IdHandsetTotalClose, {278, 172, 12, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdPcTickedCaption, {480, 172, 140, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdPcTicked, {610, 172, 34, 20}, Qt::AlignHCenter},
    {SyncMainDialog::IdPcTotalCaption, {648, 172, 48, 20}, Qt::AlignLeft},
    {SyncMainDialog::IdPcTotal, {696, 172, 40, 20}, Qt::AlignHCenter},
    {SyncMainDialog::IdPcTotalClose, {738, 172, 12, 20}, Qt::AlignLeft},
};

// Texts that come from the table, by control.
const std::pair<int, unsigned> kLabelTexts[] = {
    {SyncMainDialog::IdModelNameCaption, TxtMobileName},
    {SyncMainDialog::IdKindCaption, TxtUpdateItem},
    {SyncMainDialog::IdAccessDeviceCaption, TxtAccessDevice},
    {SyncMainDialog::IdCurrentDataCaption, TxtCurrentData},
    {SyncMainDialog::IdMaximumDataCaption, TxtMaximumData},
    {SyncMainDialog::IdHandsetTickedCaption, TxtHandsetSelected},
    {SyncMainDialog::IdHandsetTotalCaption, TxtTotal},
    {SyncMainDialog::IdPcTickedCaption, TxtPcSelected},
    {SyncMainDialog::IdPcTotalCaption, TxtTotal},
};

QString number(int n)
{
    return QString::number(n);
}

} // namespace

SyncMainDialog::SyncMainDialog(skinkit::TextTable &texts, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      m_texts(texts), m_connection(m_binder), m_phone(m_connection, texts, m_skin, this), m_session([this] {
          return HandsetLimits{m_connection.standardPhone(), m_connection.contactCapacity(),
                               m_connection.simCapacity()};
      })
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
            [this] { selectAllPc(!m_session.pcAllSelected()); });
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
    m_kind->setCurrentIndex(SyncSession::Contacts);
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
    m_labels[IdHandsetTotalClose]->SetWindowText(QStringLiteral(")"));
    m_labels[IdPcTotalClose]->SetWindowText(QStringLiteral(")"));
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
    m_session.clearHandsetTicks();
    showHandsetTicked();
    m_session.readHandset(m_phone.handset());
    fillHandsetList();
    m_labels[IdCurrentData]->SetWindowText(number(m_session.currentData()));
    m_labels[IdHandsetTotal]->SetWindowText(number(m_session.handsetRows()));
    m_labels[IdMaximumData]->SetWindowText(number(m_session.maximumData()));
    if (!m_session.handsetWritable()) {
        for (int id : {int(IdCopyToHandset), int(IdNew), int(IdDelete), int(IdEdit)})
            m_buttons[id]->EnableWindow(false);
    } else if (m_session.kind() == SyncSession::Contacts) {
        m_buttons[IdCopyToHandset]->EnableWindow(false);
        for (int id : {int(IdNew), int(IdDelete), int(IdEdit)})
            m_buttons[id]->EnableWindow(true);
    }
    if (m_session.calendarUnreachable())
        platform::showMessage(m_texts.textOrBuiltIn(TxtNoPhoneCalendar), m_texts.text(TxtCaption),
                              PromptButtons::YesNo);
}

void SyncMainDialog::fillHandsetList()
{
    const SyncTables &tables = m_session.tables();
    std::vector<QStringList> rows;
    const int count = m_session.handsetRows();
    if (m_session.kind() == SyncSession::Calendar) {
        for (int i = 0; i < count; ++i)
            rows.push_back(calendarRow(tables.handsetCalendar[size_t(i)]));
        m_handsetList->fill(calendarColumns(), m_texts, rows);
    } else if (m_session.simChosen()) {
        for (int i = 0; i < count; ++i)
            rows.push_back(simRow(tables.simEntries[size_t(i)]));
        m_handsetList->fill(contactColumns(), m_texts, rows);
    } else {
        for (int i = 0; i < count; ++i)
            rows.push_back(handsetContactRow(tables.handsetContacts[size_t(i)]));
        m_handsetList->fill(contactColumns(), m_texts, rows);
    }
}

void SyncMainDialog::readPcList()
{
    m_session.clearPcTicks();
    showPcTicked();
    std::optional<skinkit::WaitCursor> wait(std::in_place);
    const int count = m_session.readPc(m_store);
    wait.reset();
    fillPcList();
    m_labels[IdPcTotal]->SetWindowText(number(std::max(0, count)));
}

void SyncMainDialog::fillPcList()
{
    const SyncTables &tables = m_session.tables();
    std::vector<QStringList> rows;
    const int count = m_session.pcRows();
    if (m_session.kind() == SyncSession::Calendar) {
        for (int i = 0; i < count; ++i)
            rows.push_back(calendarRow(tables.pcAppointments[size_t(i)]));
        m_pcList->fill(calendarColumns(), m_texts, rows);
    } else {
        for (int i = 0; i < count; ++i)
            rows.push_back(pcContactRow(tables.pcContacts[size_t(i)]));
        m_pcList->fill(contactColumns(), m_texts, rows);
    }
}

void SyncMainDialog::showHandsetTicked()
{
    m_labels[IdHandsetTicked]->SetWindowText(number(m_session.handsetTickCount()));
    m_buttons[IdCopyToPc]->EnableWindow(m_session.canCopyToPc());
}

void SyncMainDialog::showPcTicked()
{
    m_labels[IdPcTicked]->SetWindowText(number(m_session.pcTickCount()));
    m_buttons[IdCopyToHandset]->EnableWindow(m_session.canCopyToHandset());
}

// The lists' tick images as the session holds them.
void SyncMainDialog::showHandsetTicks()
{
    for (int row = 0; row < m_handsetList->rowCount(); ++row)
        m_handsetList->setTicked(row, m_session.handsetTicked(row));
}

void SyncMainDialog::showPcTicks()
{
    for (int row = 0; row < m_pcList->rowCount(); ++row)
        m_pcList->setTicked(row, m_session.pcTicked(row));
}

void SyncMainDialog::clearAllTicks()
{
    m_session.clearTicks();
    showHandsetTicks();
    showPcTicks();
    showHandsetTicked();
    showPcTicked();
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
    m_session.setKind(index == SyncSession::Calendar ? SyncSession::Calendar : SyncSession::Contacts);
    if (m_session.kind() == SyncSession::Contacts) {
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
    m_session.chooseSim(false);
    m_buttons[IdPcSelectAll]->EnableWindow(true);
    selectAllPc(false);
    readHandsetList();
}

void SyncMainDialog::simChosen()
{
    m_sim->setChecked(true);
    m_mobile->setChecked(false);
    m_session.chooseSim(true);
    m_buttons[IdPcSelectAll]->EnableWindow(false);
    selectAllPc(false);
    readHandsetList();
}

void SyncMainDialog::handsetRowClicked(int row)
{
    m_session.clickHandsetRow(row);
    m_handsetList->setTicked(row, m_session.handsetTicked(row));
    showHandsetTicked();
    if (!m_session.simChosen())
        m_buttons[IdEdit]->EnableWindow(true);
}

void SyncMainDialog::pcRowClicked(int row)
{
    if (m_session.clickPcRow(row) == SyncSession::PcClick::NoRoom)
        tellCapacity();
    m_pcList->setTicked(row, m_session.pcTicked(row));
    showPcTicked();
    m_buttons[IdView]->EnableWindow(true);
}

void SyncMainDialog::selectAllHandset()
{
    const bool all = m_session.toggleAllHandset();
    showHandsetTicks();
    m_buttons[IdHandsetSelectAll]->setText(all ? kUnselectAll : kSelectAll);
    showHandsetTicked();
}

void SyncMainDialog::selectAllPc(bool select)
{
    const bool fitted = m_session.selectAllPc(select);
    showPcTicks();
    if (!fitted)
        tellCapacity();
    m_buttons[IdPcSelectAll]->setText(select ? kUnselectAll : kSelectAll);
    showPcTicked();
}

void SyncMainDialog::copyToPc()
{
    if (ask(TxtTransferToPc))
        m_session.copyToPc(m_store);
    readPcList();
    clearAllTicks();
}

void SyncMainDialog::copyToHandset()
{
    if (ask(TxtTransferToMobile))
        m_session.copyToHandset(m_phone.handset());
    readHandsetList();
    clearAllTicks();
}

void SyncMainDialog::deleteTicked()
{
    m_session.deleteTicked(m_phone.handset());
    showHandsetTicked();
    readHandsetList();
    clearAllTicks();
}

void SyncMainDialog::newEntry()
{
    if (!m_session.newEntryFits())
        return tellCapacity();
    if (m_session.kind() == SyncSession::Calendar) {
        CalendarEntry entry = zeroRecord<CalendarEntry>();
        CalendarEditor editor(entry, false, false, m_texts, m_skin, this);
        if (editor.exec() != QDialog::Accepted)
            return;
        m_connection.addCalendarEntry(entry);
    } else {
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
    if (row < 0 || row >= m_session.handsetRows())
        return;
    const SyncTables &tables = m_session.tables();
    if (m_session.kind() == SyncSession::Calendar) {
        CalendarEntry entry = tables.handsetCalendar[size_t(row)];
        CalendarEditor editor(entry, true, true, m_texts, m_skin, this);
        if (editor.exec() != QDialog::Accepted)
            return;
        m_connection.replaceCalendarEntry(entry);
    } else {
        HandsetBookEntry entry = tables.handsetContacts[size_t(row)];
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
    if (row < 0 || row >= m_session.pcRows())
        return;
    const SyncTables &tables = m_session.tables();
    if (m_session.kind() == SyncSession::Calendar) {
        CalendarEntry entry = tables.pcAppointments[size_t(row)];
        CalendarEditor(entry, true, false, m_texts, m_skin, this).exec();
    } else {
        HandsetBookEntry entry = tables.pcContacts[size_t(row)];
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
