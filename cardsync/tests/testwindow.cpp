#include "cardsync/tests/testwindow.h"

#include "cardsync/core/cardtexts.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"

#include <QComboBox>
#include <QDir>

using namespace talvane;
using namespace talvane::cardsync;

namespace {

void put(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!platform::writeFileAtomically(path, data))
        qFatal("cannot write %s", qPrintable(path));
}

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &info : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (info.isDir())
            copyTree(info.filePath(), to + QLatin1Char('/') + info.fileName());
        else
            QFile::copy(info.filePath(), to + QLatin1Char('/') + info.fileName());
    }
}

} // namespace

TestWindow::TestWindow(const emulator::HandsetState &state, const QString &variant)
    : m_handset(std::make_unique<TestHandset>(variant)), m_state(state)
{
    m_handset->writePortIni();
}

TestWindow::~TestWindow()
{
    m_window.reset();
    m_texts.reset();
}

QString TestWindow::contactsFolder() const
{
    return m_handset->home() + QStringLiteral("/data/Talvane/contacts/");
}

QString TestWindow::calendarFolder() const
{
    return m_handset->home() + QStringLiteral("/data/Talvane/calendar/");
}

void TestWindow::putContacts(const QString &file, const QByteArray &cards)
{
    put(contactsFolder() + file, cards);
}

void TestWindow::putCalendar(const QString &file, const QByteArray &calendar)
{
    put(calendarFolder() + file, calendar);
}

void TestWindow::writePimIni(const QByteArray &content)
{
    put(m_handset->home() + QStringLiteral("/config/Talvane/pim.ini"), content);
}

void TestWindow::installSkin(const std::function<QByteArray(QByteArray)> &edit)
{
    QByteArray ini = *platform::readRegularFile(QStringLiteral(TALVANE_STAGE_DIR "/pinIIskin.ini"));
    if (edit)
        ini = edit(ini);
    put(m_handset->programDir() + QStringLiteral("pinIIskin.ini"), ini);
    copyTree(QStringLiteral(TALVANE_STAGE_DIR "/skin/default/CardSync"),
             m_handset->programDir() + QStringLiteral("skin/default/CardSync"));
}

StartBranch TestWindow::start()
{
    if (!m_handset->start(m_state))
        qFatal("the emulator did not start");
    m_texts = std::make_unique<skinkit::TextTable>(builtInTexts());
    m_window = std::make_unique<SyncMainDialog>(*m_texts);
    return m_window->initialise();
}

bool TestWindow::open()
{
    if (start() != StartBranch::Ready)
        return false;
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return false;
    // The first read fills both lists with their columns.
    return QTest::qWaitFor(
        [this] { return handsetList()->columnCount() >= 3 && pcList()->columnCount() >= 3; }, 10000);
}

CardButton *TestWindow::button(int id) const
{
    auto *b = m_window->findChild<CardButton *>(QString::number(id));
    if (!b)
        qFatal("no button %d", id);
    return b;
}

skinkit::CStaticEx *TestWindow::label(int id) const
{
    auto *l = m_window->findChild<skinkit::CStaticEx *>(QString::number(id));
    if (!l)
        qFatal("no label %d", id);
    return l;
}

TickList *TestWindow::handsetList() const
{
    return m_window->findChild<TickList *>(QString::number(SyncMainDialog::IdHandsetList));
}

TickList *TestWindow::pcList() const
{
    return m_window->findChild<TickList *>(QString::number(SyncMainDialog::IdPcList));
}

void TestWindow::click(int buttonId)
{
    QTest::mouseClick(button(buttonId), Qt::LeftButton);
}

void TestWindow::clickRow(TickList *list, int row)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    if (!item)
        qFatal("no row %d", row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void TestWindow::chooseKind(int index)
{
    auto *combo = m_window->findChild<QComboBox *>(QString::number(SyncMainDialog::IdKind));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void TestWindow::chooseSim(bool sim)
{
    auto *radio = m_window->findChild<QAbstractButton *>(
        QString::number(sim ? SyncMainDialog::IdSimCard : SyncMainDialog::IdMobile));
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
}

emulator::HandsetState handsetWith(int contacts, int calendarEntries)
{
    emulator::HandsetState s = TestHandset::sample();
    s.contacts.clear();
    s.calendar.clear();
    for (int i = 1; i <= contacts; ++i) {
        emulator::Contact c;
        c.index = i;
        c.name = QStringLiteral("Contact %1").arg(i);
        c.mobile = QStringLiteral("+4930%1").arg(i);
        s.contacts.push_back(c);
    }
    for (int i = 1; i <= calendarEntries; ++i) {
        emulator::CalendarItem e;
        e.index = i;
        e.title = QStringLiteral("Entry %1").arg(i);
        e.startYear = e.endYear = 2006;
        e.startMonth = e.endMonth = 1;
        e.startDay = e.endDay = 1 + i % 28;
        e.hour = 9;
        s.calendar.push_back(e);
    }
    return s;
}

QByteArray pcCards(int count, const QByteArray &prefix)
{
    QByteArray cards;
    for (int i = 0; i < count; ++i)
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + prefix + QByteArray::number(i) +
                 "\r\nTEL;TYPE=CELL:+49 170 " + QByteArray::number(1000 + i) + "\r\nEND:VCARD\r\n";
    return cards;
}

QByteArray pcEvents(int count)
{
    QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (int i = 0; i < count; ++i)
        ics += "BEGIN:VEVENT\r\nUID:pc-" + QByteArray::number(i) +
               "\r\nDTSTAMP:20050101T000000Z\r\nSUMMARY:PC event " + QByteArray::number(i) +
               "\r\nDTSTART:20060201T1" + QByteArray::number(i % 10) +
               "0000\r\nDTEND:20060201T200000\r\nPRIORITY:1\r\nEND:VEVENT\r\n";
    return ics + "END:VCALENDAR\r\n";
}
