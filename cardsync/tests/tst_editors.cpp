// The contact and appointment editors, opened from the real main window offscreen by its New,
// Edit and View buttons: their three modes, how the fields are filled and saved, and what reaches
// the handset (in the emulator's state) afterwards.

#include "cardsync/core/cardtexts.h"
#include "cardsync/core/recordtext.h"
#include "cardsync/tests/testwindow.h"
#include "cardsync/ui/calendareditor.h"
#include "cardsync/ui/contacteditor.h"
#include "platform/atomicfile.h"
#include "platform/clock.h"
#include "platform/prompt.h"
#include "skinkit/ccheckex.h"
#include "skinkit/cradioex.h"

#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <time.h>

using namespace talvane;
using namespace talvane::cardsync;
using W = SyncMainDialog;

namespace {

QDateTime fixedNow()
{
    return QDateTime(QDate(2007, 5, 17), QTime(14, 25, 36));
}

template <typename T = QLineEdit>
T *field(QWidget &editor, int id)
{
    auto *f = editor.findChild<T *>(QString::number(id));
    if (!f)
        qFatal("no field %d", id);
    return f;
}

CardButton *saveButton(QWidget &editor)
{
    return editor.findChild<CardButton *>(QString::number(EditorDialog::IdSave));
}

emulator::Contact contactNamed(const emulator::HandsetState &state, const QString &name)
{
    for (const auto &c : state.contacts)
        if (c.name == name)
            return c;
    return {};
}

} // namespace

class TestEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
        platform::setLocalClock(&fixedNow);
    }

    void cleanupTestCase() { platform::setLocalClock(nullptr); }

    void aNewContactGetsTodaysBirthdayAndCleanNumbers()
    {
        TestWindow t;
        QVERIFY(t.open());
        QString title;
        TestWindow::whenOpened<ContactEditor>([&](ContactEditor &e) {
            title = e.windowTitle();
            QCOMPARE(saveButton(e)->text(), QStringLiteral("OK"));
            QVERIFY(field(e, ContactEditor::IdFullName)->text().isEmpty());
            QCOMPARE(field<QDateEdit>(e, ContactEditor::IdBirthday)->date(), QDate(2007, 5, 17));
            field(e, ContactEditor::IdFullName)->setText(QStringLiteral("王小明"));
            QTest::keyClicks(field(e, ContactEditor::IdMobile), QStringLiteral("+886 (0)912-345 678"));
            QTest::keyClicks(field(e, ContactEditor::IdFax), QStringLiteral("+30 0210"));
            field(e, ContactEditor::IdCompany)->setText(QStringLiteral("台北公司"));
            field<QPlainTextEdit>(e, ContactEditor::IdAddress)
                ->setPlainText(QStringLiteral("台北市\n信義區"));
            QTest::mouseClick(saveButton(e), Qt::LeftButton);
        });
        t.click(W::IdNew);
        QCOMPARE(title, QStringLiteral("New Contact"));
        QCOMPARE(t.handsetList()->rowCount(), 4);
        const emulator::Contact c = contactNamed(t.handset().state(), QStringLiteral("王小明"));
        QCOMPARE(c.mobile, QStringLiteral("+8860912345678"));
        QCOMPARE(c.fax, QStringLiteral("+30210"));
        QCOMPARE(c.company, QStringLiteral("台北公司"));
        QCOMPARE(c.address, QStringLiteral("台北市\n信義區"));
        QCOMPARE((QList<int>{c.birthdayYear, c.birthdayMonth, c.birthdayDay}), (QList<int>{2007, 5, 17}));
    }

    void exitWritesNothing()
    {
        TestWindow t;
        QVERIFY(t.open());
        t.handset().clearCalls();
        TestWindow::whenOpened<ContactEditor>([](ContactEditor &e) {
            QTest::keyClicks(field(e, ContactEditor::IdFullName), QStringLiteral("Never saved"));
            QTest::mouseClick(e.findChild<CardButton *>(QString::number(EditorDialog::IdExit)),
                              Qt::LeftButton);
        });
        t.click(W::IdNew);
        QVERIFY(t.handset().calls().filter(QStringLiteral("vhoPutPB_ORVIK")).isEmpty());
        QCOMPARE(t.handset().state().contacts.size(), size_t(3));
    }

    // A long name read from the handset shows as its first 20 bytes and is saved so.
    void editingShortensALongName()
    {
        emulator::HandsetState s = TestHandset::sample();
        s.contacts[1].name = QStringLiteral("Maximilian Alexander Lindqvist");
        s.contacts[1].company = QStringLiteral("Lindqvist Berg and Partners");
        TestWindow t(s);
        QVERIFY(t.open());
        t.clickRow(t.handsetList(), 1);
        QString title, save, name;
        TestWindow::whenOpened<ContactEditor>([&](ContactEditor &e) {
            title = e.windowTitle();
            save = saveButton(e)->text();
            name = field(e, ContactEditor::IdFullName)->text();
            QVERIFY(field(e, ContactEditor::IdMobile)->isEnabled());
            QTest::mouseClick(saveButton(e), Qt::LeftButton);
        });
        t.handset().clearCalls();
        t.click(W::IdEdit);
        QCOMPARE(title, QStringLiteral("Contact"));
        QCOMPARE(save, QStringLiteral("Update"));
        QCOMPARE(name, QStringLiteral("Maximilian Alexander"));
        QCOMPARE(t.handset().calls().mid(0, 2),
                 (QStringList{QStringLiteral("vhoDeletePB_ORVIK(2)"),
                              QStringLiteral("vhoPutPB_ORVIK(Maximilian Alexander)")}));
        const emulator::Contact c = contactNamed(t.handset().state(), QStringLiteral("Maximilian Alexander"));
        QCOMPARE(c.company, QStringLiteral("Lindqvist Berg and P"));
        QCOMPARE(c.mobile, QStringLiteral("+441632960123"));
        // The editor always saves a birthday: the picker showed today.
        QCOMPARE(c.birthdayYear, 2007);
        QCOMPARE(t.handsetList()->rowCount(), 3);
    }

    void editWithoutAMarkedRowDoesNothing()
    {
        TestWindow t;
        QVERIFY(t.open());
        t.click(W::IdEdit);
        t.click(W::IdView);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A Chinese name edited on the handset, copied to the PC and back, stays itself.
    void aChineseNameSurvivesEveryWay()
    {
        TestWindow t;
        QVERIFY(t.open());
        t.clickRow(t.handsetList(), 2);
        TestWindow::whenOpened<ContactEditor>([](ContactEditor &e) {
            QCOMPARE(field(e, ContactEditor::IdFullName)->text(), QStringLiteral("李伟"));
            field(e, ContactEditor::IdEmail)->setText(QStringLiteral("li.wei@example.cn"));
            QTest::mouseClick(saveButton(e), Qt::LeftButton);
        });
        t.click(W::IdEdit);
        QCOMPARE(contactNamed(t.handset().state(), QStringLiteral("李伟")).email,
                 QStringLiteral("li.wei@example.cn"));

        platform::RecordingPrompt prompt;
        const int row = [&] {
            for (int r = 0; r < t.handsetList()->rowCount(); ++r)
                if (t.handsetList()->topLevelItem(r)->text(0) == QStringLiteral("李伟"))
                    return r;
            return -1;
        }();
        QVERIFY(row >= 0);
        t.clickRow(t.handsetList(), row);
        t.click(W::IdCopyToPc);
        QCOMPARE(t.pcList()->rowCount(), 1);
        QCOMPARE(t.pcList()->topLevelItem(0)->text(0), QStringLiteral("李伟"));

        t.clickRow(t.pcList(), 0);
        t.click(W::IdCopyToHandset);
        int named = 0;
        for (const auto &c : t.handset().state().contacts) {
            if (c.name == QStringLiteral("李伟")) {
                ++named;
                QCOMPARE(c.mobile, QStringLiteral("+8613800138000"));
                QCOMPARE(c.email, QStringLiteral("li.wei@example.cn"));
            }
        }
        QCOMPARE(named, 2);
        QVERIFY(prompt.messages.size() == 2);
    }

    void viewingAPcContactIsReadOnly()
    {
        TestWindow t;
        t.putContacts(
            QStringLiteral("pc.vcf"),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zoë Ångström\r\nORG:Ångström GmbH\r\nTEL;TYPE=CELL:+49 170 "
            "555\r\n"
            "BDAY:1985-04-12\r\nADR;TYPE=HOME:;;Unter den Linden 1;Berlin;;10117;\r\nEND:VCARD\r\n");
        QVERIFY(t.open());
        t.clickRow(t.pcList(), 0);
        QString title;
        bool anyEnabled = true;
        bool saveShown = true;
        TestWindow::whenOpened<ContactEditor>([&](ContactEditor &e) {
            title = e.windowTitle();
            QCOMPARE(field(e, ContactEditor::IdFullName)->text(), QStringLiteral("Zoë Ångström"));
            QCOMPARE(field(e, ContactEditor::IdCompany)->text(), QStringLiteral("Ångström GmbH"));
            QCOMPARE(field(e, ContactEditor::IdMobile)->text(), QStringLiteral("+49170555"));
            QCOMPARE(field<QDateEdit>(e, ContactEditor::IdBirthday)->date(), QDate(1985, 4, 12));
            QCOMPARE(field<QPlainTextEdit>(e, ContactEditor::IdAddress)->toPlainText(),
                     QStringLiteral("Unter den Linden 1\nBerlin 10117"));
            anyEnabled = false;
            for (int id : {ContactEditor::IdFullName, ContactEditor::IdCompany, ContactEditor::IdJobTitle,
                           ContactEditor::IdMobile, ContactEditor::IdHome, ContactEditor::IdBusiness,
                           ContactEditor::IdOther, ContactEditor::IdFax, ContactEditor::IdEmail,
                           ContactEditor::IdBirthday, ContactEditor::IdAddress})
                anyEnabled = anyEnabled || e.findChild<QWidget *>(QString::number(id))->isEnabled();
            saveShown = saveButton(e)->isVisible();
            e.reject();
        });
        t.handset().clearCalls();
        t.click(W::IdView);
        QCOMPARE(title, QStringLiteral("Contact"));
        QVERIFY(!anyEnabled);
        QVERIFY(!saveShown);
        QVERIFY(t.handset().calls().isEmpty());
    }

    void viewingAPcAppointmentIsReadOnly()
    {
        TestWindow t;
        t.putCalendar(QStringLiteral("pc.ics"),
                      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:v\r\n"
                      "DTSTAMP:20050101T000000Z\r\nSUMMARY:Choir\r\nDESCRIPTION:Bring the "
                      "scores\r\nDTSTART:20051024T183000\r\nRRULE:FREQ=WEEKLY\r\n"
                      "END:VEVENT\r\nEND:VCALENDAR\r\n");
        QVERIFY(t.open());
        t.chooseKind(1);
        t.clickRow(t.pcList(), 0);
        QStringList seen;
        TestWindow::whenOpened<CalendarEditor>([&](CalendarEditor &e) {
            seen << e.windowTitle() << field(e, CalendarEditor::IdTitle)->text()
                 << field(e, CalendarEditor::IdRemark)->text()
                 << field<QTimeEdit>(e, CalendarEditor::IdReminder)->time().toString(QStringLiteral("HH:mm"))
                 << field<QDateEdit>(e, CalendarEditor::IdStartOn)->date().toString(Qt::ISODate);
            seen << QString::number(field<skinkit::CRadioEx>(e, CalendarEditor::IdWeekly)->isChecked())
                 << QString::number(field<skinkit::CRadioEx>(e, CalendarEditor::IdNoEndDate)->isChecked())
                 << QString::number(saveButton(e)->isVisible());
            for (int id : {CalendarEditor::IdTitle, CalendarEditor::IdStartTime, CalendarEditor::IdReminder,
                           CalendarEditor::IdRepeat, CalendarEditor::IdWeekly, CalendarEditor::IdStartOn,
                           CalendarEditor::IdNoEndDate, CalendarEditor::IdRemark})
                if (e.findChild<QWidget *>(QString::number(id))->isEnabled())
                    seen << QStringLiteral("enabled %1").arg(id);
            e.reject();
        });
        t.click(W::IdView);
        QCOMPARE(seen, (QStringList{QStringLiteral("Calendar"), QStringLiteral("Choir"),
                                    QStringLiteral("Bring the scores"), QStringLiteral("18:30"),
                                    QStringLiteral("2005-10-24"), QStringLiteral("1"), QStringLiteral("1"),
                                    QStringLiteral("0")}));
    }

    void aNewCalendarEntry()
    {
        TestWindow t;
        QVERIFY(t.open());
        t.chooseKind(1);
        QString title, save;
        bool recurrenceOff = false;
        TestWindow::whenOpened<CalendarEditor>([&](CalendarEditor &e) {
            title = e.windowTitle();
            save = saveButton(e)->text();
            QCOMPARE(field<QDateEdit>(e, CalendarEditor::IdStartTime)->date(), QDate(2007, 5, 17));
            QCOMPARE(field<QDateEdit>(e, CalendarEditor::IdEndTime)->date(), QDate(2007, 5, 17));
            QCOMPARE(field<QTimeEdit>(e, CalendarEditor::IdReminder)->time(), QTime(0, 0));
            recurrenceOff = !field<skinkit::CRadioEx>(e, CalendarEditor::IdDaily)->isEnabled() &&
                            !field<QDateEdit>(e, CalendarEditor::IdStartOn)->isEnabled() &&
                            !field<skinkit::CStaticEx>(e, CalendarEditor::IdStartOnLabel)->isEnabled();
            QTest::keyClicks(field(e, CalendarEditor::IdTitle), QStringLiteral("Lunch"));
            field<QDateEdit>(e, CalendarEditor::IdEndTime)->setDate(QDate(2007, 5, 16));
            field<QTimeEdit>(e, CalendarEditor::IdReminder)->setTime(QTime(12, 15));
            QTest::mouseClick(saveButton(e), Qt::LeftButton);
        });
        t.click(W::IdNew);
        QCOMPARE(title, QStringLiteral("New Calendar"));
        QCOMPARE(save, QStringLiteral("Save"));
        QVERIFY(recurrenceOff);
        QCOMPARE(t.handsetList()->rowCount(), 3);
        emulator::CalendarItem lunch;
        for (const auto &c : t.handset().state().calendar)
            if (c.title == QStringLiteral("Lunch"))
                lunch = c;
        // The end before the start is kept as it was given; importance and reminder stay 0.
        QCOMPARE((QList<int>{lunch.startYear, lunch.startMonth, lunch.startDay, lunch.endDay, lunch.hour,
                             lunch.minute}),
                 (QList<int>{2007, 5, 17, 16, 12, 15}));
        QCOMPARE(lunch.repeat, 0);
        QCOMPARE(lunch.importance, 0);
        QCOMPARE(lunch.reminder, 0);
    }

    void theTwoEndDateForms_data()
    {
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("noEnd");
        QTest::newRow("2099-12-31") << QDate(2099, 12, 31) << true;
        QTest::newRow("2005-12-31") << QDate(2005, 12, 31) << false;
    }

    void theTwoEndDateForms()
    {
        QFETCH(QDate, end);
        QFETCH(bool, noEnd);
        emulator::HandsetState s = TestHandset::sample();
        s.calendar[1].endYear = end.year();
        s.calendar[1].endMonth = end.month();
        s.calendar[1].endDay = end.day();
        TestWindow t(s);
        QVERIFY(t.open());
        t.chooseKind(1);
        t.clickRow(t.handsetList(), 1);
        QList<bool> ticks;
        QDate endsBy;
        TestWindow::whenOpened<CalendarEditor>([&](CalendarEditor &e) {
            ticks << field<skinkit::CCheckEx>(e, CalendarEditor::IdRepeat)->isChecked()
                  << field<skinkit::CRadioEx>(e, CalendarEditor::IdWeekly)->isChecked()
                  << field<skinkit::CRadioEx>(e, CalendarEditor::IdNoEndDate)->isChecked()
                  << field<skinkit::CRadioEx>(e, CalendarEditor::IdEndsBy)->isChecked()
                  << field<QDateEdit>(e, CalendarEditor::IdStartTime)->isEnabled();
            endsBy = field<QDateEdit>(e, CalendarEditor::IdEndsByDate)->date();
            e.reject();
        });
        t.click(W::IdEdit);
        QCOMPARE(ticks, (QList<bool>{true, true, noEnd, !noEnd, false}));
        QCOMPARE(endsBy, end);
    }

    // Unticking Repeat saves the entry as a single one from Start Time to End Time.
    void untickingRepeat()
    {
        emulator::HandsetState s = TestHandset::sample();
        s.calendar[1].endYear = 2006;
        s.calendar[1].endMonth = 6;
        s.calendar[1].endDay = 30;
        TestWindow t(s);
        QVERIFY(t.open());
        t.chooseKind(1);
        t.clickRow(t.handsetList(), 1);
        TestWindow::whenOpened<CalendarEditor>([](CalendarEditor &e) {
            auto *repeat = field<skinkit::CCheckEx>(e, CalendarEditor::IdRepeat);
            QTest::mouseClick(repeat, Qt::LeftButton, {}, QPoint(8, repeat->height() / 2));
            QVERIFY(!repeat->isChecked());
            QVERIFY(field<QDateEdit>(e, CalendarEditor::IdStartTime)->isEnabled());
            QVERIFY(!field<QDateEdit>(e, CalendarEditor::IdEndsByDate)->isEnabled());
            QTest::mouseClick(saveButton(e), Qt::LeftButton);
        });
        t.handset().clearCalls();
        t.click(W::IdEdit);
        QCOMPARE(t.handset().calls().mid(0, 2), (QStringList{QStringLiteral("vhoDeleteCAL_ORVIK(2)"),
                                                             QStringLiteral("vhoPutCAL_ORVIK(Yoga)")}));
        emulator::CalendarItem yoga;
        for (const auto &c : t.handset().state().calendar)
            if (c.title == QStringLiteral("Yoga"))
                yoga = c;
        QCOMPARE(yoga.repeat, 0);
        QCOMPARE((QList<int>{yoga.startYear, yoga.startMonth, yoga.startDay}), (QList<int>{2005, 3, 7}));
        QCOMPARE((QList<int>{yoga.endYear, yoga.endMonth, yoga.endDay}), (QList<int>{2006, 6, 30}));
        QCOMPARE(yoga.importance, 1); // kept from the record
        QCOMPARE(yoga.hour, 18);
    }

    void tickingRepeatChoosesDailyAndASeries()
    {
        TestWindow t;
        QVERIFY(t.open());
        t.chooseKind(1);
        t.clickRow(t.handsetList(), 0);
        TestWindow::whenOpened<CalendarEditor>([](CalendarEditor &e) {
            auto *repeat = field<skinkit::CCheckEx>(e, CalendarEditor::IdRepeat);
            QTest::mouseClick(repeat, Qt::LeftButton, {}, QPoint(8, repeat->height() / 2));
            QVERIFY(field<skinkit::CRadioEx>(e, CalendarEditor::IdDaily)->isChecked());
            auto *monthly = field<skinkit::CRadioEx>(e, CalendarEditor::IdMonthly);
            QTest::mouseClick(monthly, Qt::LeftButton, {}, QPoint(8, monthly->height() / 2));
            QVERIFY(!field<skinkit::CRadioEx>(e, CalendarEditor::IdDaily)->isChecked());
            auto *noEnd = field<skinkit::CRadioEx>(e, CalendarEditor::IdNoEndDate);
            QTest::mouseClick(noEnd, Qt::LeftButton, {}, QPoint(8, noEnd->height() / 2));
            field<QDateEdit>(e, CalendarEditor::IdStartOn)->setDate(QDate(2005, 4, 1));
            QTest::mouseClick(saveButton(e), Qt::LeftButton);
        });
        t.click(W::IdEdit);
        emulator::CalendarItem dentist;
        for (const auto &c : t.handset().state().calendar)
            if (c.title == QStringLiteral("Dentist"))
                dentist = c;
        QCOMPARE(dentist.repeat, 3);
        QCOMPARE((QList<int>{dentist.startYear, dentist.startMonth, dentist.startDay}),
                 (QList<int>{2005, 4, 1}));
        QCOMPARE((QList<int>{dentist.endYear, dentist.endMonth, dentist.endDay}), (QList<int>{2099, 12, 31}));
        QCOMPARE((QList<int>{dentist.hour, dentist.minute, dentist.importance, dentist.reminder}),
                 (QList<int>{9, 45, 2, 1}));
    }

    // A language pack names the contact editor's Update; the calendar editor's is a fixed text.
    void theUpdateCaptions()
    {
        skinkit::TextTable texts(builtInTexts());
        QVERIFY(texts.loadPack(QStringLiteral("vhoOrvikPIM_3"), QStringLiteral(PACK_DIR)));
        const CardSkin skin;
        CalendarEntry entry = zeroRecord<CalendarEntry>();
        CalendarEditor calendar(entry, true, true, texts, skin);
        QCOMPARE(saveButton(calendar)->text(), QStringLiteral("Update"));
        HandsetBookEntry contact = zeroRecord<HandsetBookEntry>();
        ContactEditor editor(contact, true, true, texts, skin);
        QCOMPARE(saveButton(editor)->text(), QStringLiteral("[20206]"));
    }

    // The editors and their controls take the skin's look.
    void theEditorsAreSkinned()
    {
        TestWindow t;
        t.installSkin();
        QVERIFY(t.open());
        t.chooseKind(1);
        QImage shot;
        bool skinned = false;
        TestWindow::whenOpened<CalendarEditor>([&](CalendarEditor &e) {
            skinned = saveButton(e)->isSkinned() &&
                      field<skinkit::CRadioEx>(e, CalendarEditor::IdDaily)->sizeHint().width() > 16 &&
                      field<skinkit::CStaticEx>(e, 1127)->textFont().has_value();
            shot = e.grab().toImage();
            e.reject();
        });
        t.click(W::IdNew);
        QVERIFY(skinned);
        QCOMPARE(shot.pixelColor(2, 2), QColor(212, 222, 234));
    }

    // The "Recurrence Pattern" title is written like the other labels: in the label blue when the
    // skin skins labels, in the plain text colour when it does not.
    void theRecurrenceTitleIsALabel_data()
    {
        QTest::addColumn<bool>("skinnedLabels");
        QTest::newRow("skinned labels") << true;
        QTest::newRow("plain labels") << false;
    }

    void theRecurrenceTitleIsALabel()
    {
        QFETCH(bool, skinnedLabels);
        TestWindow t;
        t.installSkin(
            [&](QByteArray ini) { return skinnedLabels ? ini : ini.replace("image=label.png", ""); });
        const CardSkin skin(t.handset().programDir());
        skinkit::TextTable texts(builtInTexts());
        CalendarEntry entry = zeroRecord<CalendarEntry>();
        CalendarEditor editor(entry, false, true, texts, skin);
        auto *pattern = field<QGroupBox>(editor, CalendarEditor::IdPattern);
        QCOMPARE(pattern->title(), QStringLiteral("Recurrence Pattern"));
        // The inkiest pixel of the title line is the text's own colour.
        const QImage title =
            pattern->grab(QRect(0, 0, pattern->width(), pattern->fontMetrics().height())).toImage();
        QColor ink = Qt::white;
        for (int y = 0; y < title.height(); ++y)
            for (int x = 0; x < title.width(); ++x)
                if (title.pixelColor(x, y).lightness() < ink.lightness())
                    ink = title.pixelColor(x, y);
        if (skinnedLabels)
            QCOMPARE(ink, CardSkin::kLabelText);
        else
            QVERIFY2(qAbs(ink.blue() - ink.red()) < 16, qPrintable(ink.name())); // no blue in it
    }
};

QTEST_MAIN(TestEditors)
#include "tst_editors.moc"
