// The main window, offscreen, against the handset emulator and a PC store of fixture files: its
// start and its failures, the ticks and their limits, the copy and delete commands with what they
// leave on the handset and in the store, switching kinds and stores, texts and skin.

#include "cardsync/core/cardtexts.h"
#include "cardsync/tests/testwindow.h"
#include "cardsync/ui/aboutdialog.h"
#include "cardsync/ui/transferprogressdialog.h"
#include "platform/atomicfile.h"
#include "platform/prompt.h"
#include "skinkit/cradioex.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

using namespace talvane;
using namespace talvane::cardsync;
using platform::PromptAnswer;
using platform::PromptButtons;
using W = SyncMainDialog;

namespace {

const QString kCapacity = QStringLiteral("selection data to transfer is achieve the maximun data");
const QString kCaption = QStringLiteral("Personal Information Management");

QStringList files(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files);
}

QStringList messages(const platform::RecordingPrompt &prompt)
{
    QStringList texts;
    for (const auto &m : prompt.messages)
        texts << m.text;
    return texts;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    // --- Start --------------------------------------------------------------------------------

    void startsWithItsTextsAndCounts()
    {
        TestWindow t;
        t.putContacts(QStringLiteral("pc.vcf"), pcCards(2));
        QVERIFY(t.open());
        QCOMPARE(t.window().windowTitle(), kCaption);
        QCOMPARE(t.text(W::IdModelName), QStringLiteral("Plover"));
        QCOMPARE(t.text(1107), QStringLiteral("Mobile Name :"));
        QCOMPARE(t.text(1111), QStringLiteral("Maximun Data  :"));
        QCOMPARE(t.text(W::IdAccessDevice), QStringLiteral("Mobile"));
        QCOMPARE(t.text(W::IdCurrentData), QStringLiteral("3"));
        QCOMPARE(t.text(W::IdMaximumData), QStringLiteral("300"));
        QCOMPARE(t.text(W::IdHandsetTotal), QStringLiteral("3"));
        QCOMPARE(t.text(W::IdPcTotal), QStringLiteral("2"));
        QCOMPARE(t.text(W::IdHandsetTicked), QStringLiteral("0"));
        auto *kind = t.window().findChild<QComboBox *>(QString::number(W::IdKind));
        QCOMPARE(kind->count(), 2);
        QCOMPARE(kind->itemText(1), QStringLiteral("Calendar"));
        QCOMPARE(t.button(W::IdCopyToPc)->text(), QStringLiteral("Copy >>"));
        QCOMPARE(t.button(W::IdNew)->text(), QStringLiteral("New Contact"));
        QCOMPARE(t.button(W::IdHandsetSelectAll)->text(), QStringLiteral("Select All"));
        QCOMPARE(t.button(W::IdEdit)->toolTip(), QStringLiteral("Edit Content"));
        QVERIFY(!t.button(W::IdCopyToPc)->IsWindowEnabled());
        QVERIFY(!t.button(W::IdCopyToHandset)->IsWindowEnabled());
        QVERIFY(!t.button(W::IdView)->IsWindowEnabled());
        QVERIFY(t.button(W::IdNew)->IsWindowEnabled());
        QVERIFY(t.button(W::IdEdit)->IsWindowEnabled()); // the first read enables it
        QCOMPARE(t.handsetList()->topLevelItem(2)->text(0), QStringLiteral("李伟"));
        QCOMPARE(t.pcList()->topLevelItem(1)->text(1), QStringLiteral("+491701001"));
        // The rows alternate their colours, cell by cell.
        QCOMPARE(t.handsetList()->topLevelItem(0)->background(2).color(), QColor(200, 200, 200));
        QCOMPARE(t.handsetList()->topLevelItem(1)->background(0).color(), QColor(220, 220, 220));
        QCOMPARE(t.handsetList()->headerItem()->text(1), QStringLiteral("Telephone"));
    }

    void withoutPhoneLinkTheProgramEndsWithoutAWord()
    {
        TestWindow t(TestHandset::sample(), QStringLiteral("lacks-closesim"));
        platform::RecordingPrompt prompt;
        QCOMPARE(t.start(), StartBranch::NoPhoneLink);
        QVERIFY(prompt.messages.empty());
        QVERIFY(t.handset().calls().isEmpty());
    }

    // The store is checked after the language pack and before the handset is touched.
    void withoutTheStoreTheProgramEndsBeforeThePortOpens()
    {
        TestWindow t;
        const QString blocker = t.handset().home() + QStringLiteral("/blocker");
        QVERIFY(platform::writeFileAtomically(blocker, "a file"));
        t.writePimIni("[Contacts]\nFolder=" + blocker.toUtf8() + "/contacts\n");
        platform::RecordingPrompt prompt;
        QCOMPARE(t.start(), StartBranch::StoreUnavailable);
        QCOMPARE(messages(prompt),
                 QStringList{QStringLiteral(
                     "Unable to activate outlook. Please make sure the installation of outlook.")});
        QCOMPARE(prompt.messages[0].caption, kCaption);
        QCOMPARE(prompt.messages[0].buttons, PromptButtons::YesNo);
        QVERIFY(t.handset().calls().filter(QStringLiteral("vhoOpenSIM")).isEmpty());
    }

    void withoutAHandsetTheProgramEnds()
    {
        TestWindow t;
        QFile::remove(t.handset().programDir() + QStringLiteral("port.ini"));
        platform::RecordingPrompt prompt;
        prompt.messageAnswers = {PromptAnswer::No};
        QCOMPARE(t.start(), StartBranch::HandsetUnreachable);
        QCOMPARE(messages(prompt), QStringList{QStringLiteral("Can't Connect to Mobile")});
        QCOMPARE(prompt.messages[0].buttons, PromptButtons::YesNo);
        QVERIFY(t.handset().calls().contains(QStringLiteral("vhoOpenSIM(0,115200)")));
    }

    // The start removes what adds killed half-way left in the store's folders, and only that.
    void theStartRemovesLeftoversOfKilledAdds()
    {
        TestWindow t;
        const QString uid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
        const QStringList old{t.contactsFolder() + "." + uid + ".vcf.Ab12Cd",
                              t.calendarFolder() + "." + uid + ".ics.zz99ZZ",
                              t.contactsFolder() + ".notes.vcf.Ab12Cd", t.contactsFolder() + uid + ".vcf"};
        for (const QString &path : old) {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), hourAgo, 0), 0);
        }
        QCOMPARE(t.start(), StartBranch::Ready);
        QVERIFY(!QFileInfo::exists(old[0]) && !QFileInfo::exists(old[1]));
        QVERIFY(QFileInfo::exists(old[2]) && QFileInfo::exists(old[3]));
    }

    // While the handset is being reached, before any other window, a small window with the
    // program's name is up under the wait cursor; it is gone before the start's message and
    // before the main window.
    void theStartShowsItIsAtWorkWhileItConnects_data()
    {
        QTest::addColumn<bool>("handsetAnswers");
        QTest::newRow("handset") << true;
        QTest::newRow("no handset") << false;
    }

    void theStartShowsItIsAtWorkWhileItConnects()
    {
        QFETCH(bool, handsetAnswers);
        // Notes what the handset had been asked when the splash came and went, and what was on
        // the screen when a message came.
        class Watching : public QObject, public platform::RecordingPrompt
        {
        public:
            explicit Watching(TestWindow &t) : m_t(t) { qApp->installEventFilter(this); }
            ~Watching() override { qApp->removeEventFilter(this); }
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                auto *w = qobject_cast<QWidget *>(watched);
                if (!w || !isSplash(w) || (event->type() != QEvent::Show && event->type() != QEvent::Hide))
                    return false;
                const QStringList calls = m_t.handset().calls();
                QString note = event->type() == QEvent::Show ? QStringLiteral("shown ") + w->windowTitle()
                                                             : QStringLiteral("gone");
                if (waiting())
                    note += QStringLiteral(", waiting");
                if (!calls.filter(QStringLiteral("vhoOpenSIM(")).isEmpty())
                    note += QStringLiteral(", after the port opened");
                if (calls.contains(QStringLiteral("vhoGetModuleName_ORVIK()")))
                    note += QStringLiteral(", after the model name");
                seen << note;
                return false;
            }
            platform::PromptAnswer message(const platform::MessageRequest &request) override
            {
                seen << request.text +
                            (splashUp() || waiting() ? QStringLiteral(" over the splash") : QString());
                return RecordingPrompt::message(request);
            }
            static bool isSplash(const QWidget *w)
            {
                return w->isWindow() && w->windowType() == Qt::SplashScreen;
            }
            static bool waiting() { return QApplication::overrideCursor() != nullptr; }
            static bool splashUp()
            {
                const QWidgetList windows = QApplication::topLevelWidgets();
                return std::any_of(windows.begin(), windows.end(),
                                   [](const QWidget *w) { return isSplash(w); });
            }
            QStringList seen;

        private:
            TestWindow &m_t;
        };

        TestWindow t;
        if (!handsetAnswers)
            t.handset().writePortIni(TestHandset::kPort + 1); // nothing behind that port
        Watching watching(t);
        const StartBranch branch = t.start();
        if (handsetAnswers) {
            QCOMPARE(branch, StartBranch::Ready);
            QCOMPARE(watching.seen, (QStringList{QStringLiteral("shown CardSync, waiting"),
                                                 QStringLiteral("gone, waiting, after the port opened, "
                                                                "after the model name")}));
        } else {
            QCOMPARE(branch, StartBranch::HandsetUnreachable);
            QCOMPARE(watching.seen, (QStringList{QStringLiteral("shown CardSync, waiting"),
                                                 QStringLiteral("gone, waiting, after the port opened"),
                                                 QStringLiteral("Can't Connect to Mobile")}));
        }
        // Nothing of it is left for the main window to overlap.
        QVERIFY(!Watching::splashUp());
        QVERIFY(!Watching::waiting());
        QVERIFY(!t.window().isVisible());
    }

    void aLanguagePackReplacesTheTexts()
    {
        TestWindow t;
        QVERIFY(QFile::copy(QStringLiteral(PACK_DIR "/vhoOrvikPIM_3.so"),
                            t.handset().programDir() + QStringLiteral("vhoOrvikPIM_3.so")));
        QVERIFY(t.open());
        QCOMPARE(t.window().windowTitle(), QStringLiteral("個人資訊管理"));
        QCOMPARE(t.text(1107), QStringLiteral("手機名稱 :"));
        QCOMPARE(t.button(W::IdFinish)->text(), QStringLiteral("完成"));
        // Fixed texts are not the pack's.
        QCOMPARE(t.text(W::IdAccessDevice), QStringLiteral("Mobile"));
        QCOMPARE(t.button(W::IdHandsetSelectAll)->text(), QStringLiteral("Select All"));
    }

    // The shipped packs of lang/ serve by the locale: the title, the About entry and a question.
    void theLocaleChoosesTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("about");
        QTest::addColumn<QString>("question");
        QTest::newRow("zh_TW") << QByteArray("zh_TW.UTF-8") << QStringLiteral("個人資訊管理")
                               << QStringLiteral("關於 CardSync(&A)...")
                               << QStringLiteral("確定要傳輸到 Outlook 嗎？");
        QTest::newRow("zh_SG") << QByteArray("zh_SG.UTF-8") << QStringLiteral("个人信息管理")
                               << QStringLiteral("关于 CardSync(&A)...")
                               << QStringLiteral("确定要传输到 Outlook 吗？");
        QTest::newRow("en_US") << QByteArray("en_US.UTF-8") << kCaption
                               << QStringLiteral("&About CardSync...")
                               << QStringLiteral("Transfer to Outlook, are you sure?");
    }
    void theLocaleChoosesTheLanguage()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, title);
        QFETCH(QString, about);
        QFETCH(QString, question);
        const QByteArray lang = qgetenv("LANG");
        const auto restore = qScopeGuard([&] { qputenv("LANG", lang); });
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            qunsetenv(name);
        qputenv("LANG", locale);
        TestWindow t;
        QVERIFY(QFile::link(QStringLiteral(TALVANE_STAGE_DIR "/lang"),
                            t.handset().programDir() + QStringLiteral("lang")));
        QVERIFY(t.open());
        QCOMPARE(t.window().windowTitle(), title);
        QString entry;
        QTimer::singleShot(0, [&entry] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            entry = menu->actions().back()->text();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(600, 40),
                                t.window().mapToGlobal(QPoint(600, 40)));
        QApplication::sendEvent(&t.window(), &event);
        QCOMPARE(entry, about);
        platform::RecordingPrompt prompt;
        prompt.messageAnswers = {PromptAnswer::No};
        t.clickRow(t.handsetList(), 0);
        t.click(W::IdCopyToPc);
        QCOMPARE(messages(prompt), QStringList{question});
        QCOMPARE(prompt.messages.back().caption, title);
    }

    void finishEnterAndEscapeClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Finish") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void finishEnterAndEscapeClose()
    {
        QFETCH(int, key);
        TestWindow t;
        QVERIFY(t.open());
        if (key == 0)
            t.click(W::IdFinish);
        else
            QTest::keyClick(&t.window(), Qt::Key(key));
        QVERIFY(!t.window().isVisible());
        QVERIFY(!t.window().windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }

    void theAboutBoxFromTheContextMenu()
    {
        TestWindow t;
        QVERIFY(t.open());
        QString shown;
        TestWindow::whenOpened<AboutDialog>([&](AboutDialog &about) {
            shown = about.findChild<skinkit::CStaticEx *>(QStringLiteral("version"))->text();
            about.accept();
        });
        QTimer::singleShot(0, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions().back()->text(), QStringLiteral("關於 CardSync(&A)..."));
            menu->actions().back()->trigger();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(600, 40),
                                t.window().mapToGlobal(QPoint(600, 40)));
        QApplication::sendEvent(&t.window(), &event);
        QTRY_COMPARE(shown, QStringLiteral("CardSync Version 1.0"));
    }

    // --- Ticks and their limits ------------------------------------------------------------------

    void handsetTicksCountAndEnableCopy()
    {
        TestWindow t;
        QVERIFY(t.open());
        t.clickRow(t.handsetList(), 1);
        QVERIFY(t.handsetList()->isTicked(1));
        QCOMPARE(t.handsetList()->markedRow(), 1);
        QCOMPARE(t.text(W::IdHandsetTicked), QStringLiteral("1"));
        QVERIFY(t.button(W::IdCopyToPc)->IsWindowEnabled());
        QVERIFY(!t.handsetList()->topLevelItem(1)->icon(0).isNull());
        t.clickRow(t.handsetList(), 1);
        QVERIFY(!t.handsetList()->isTicked(1));
        QCOMPARE(t.text(W::IdHandsetTicked), QStringLiteral("0"));
        QVERIFY(!t.button(W::IdCopyToPc)->IsWindowEnabled());
        // Keys move the mark but never tick.
        QTest::keyClick(t.handsetList(), Qt::Key_Down);
        QTest::keyClick(t.handsetList(), Qt::Key_Space);
        QCOMPARE(t.handsetList()->tickedCount(), 0);
    }

    void with299ContactsOnePcRowMayBeTicked()
    {
        TestWindow t(handsetWith(299, 0));
        t.putContacts(QStringLiteral("pc.vcf"), pcCards(3));
        QVERIFY(t.open());
        platform::RecordingPrompt prompt;
        t.clickRow(t.pcList(), 0);
        QVERIFY(t.pcList()->isTicked(0));
        QVERIFY(prompt.messages.empty());
        t.clickRow(t.pcList(), 1);
        QVERIFY(!t.pcList()->isTicked(1));
        QCOMPARE(messages(prompt), QStringList{kCapacity});
        QCOMPARE(prompt.messages[0].caption, kCaption);
        QCOMPARE(prompt.messages[0].buttons, PromptButtons::YesNo);
        QCOMPARE(t.text(W::IdPcTicked), QStringLiteral("1"));
        QVERIFY(t.button(W::IdCopyToHandset)->IsWindowEnabled());
        QVERIFY(t.button(W::IdView)->IsWindowEnabled());
        // Unticking needs no room.
        t.clickRow(t.pcList(), 0);
        QCOMPARE(t.text(W::IdPcTicked), QStringLiteral("0"));
        QVERIFY(!t.button(W::IdCopyToHandset)->IsWindowEnabled());
    }

    void selectAllStopsWhereTheHandsetIsFull()
    {
        TestWindow t(handsetWith(290, 0));
        t.putContacts(QStringLiteral("pc.vcf"), pcCards(50));
        QVERIFY(t.open());
        platform::RecordingPrompt prompt;
        t.click(W::IdPcSelectAll);
        QCOMPARE(messages(prompt), QStringList{kCapacity});
        QCOMPARE(t.pcList()->tickedCount(), 10);
        QVERIFY(t.pcList()->isTicked(9) && !t.pcList()->isTicked(10));
        QCOMPARE(t.text(W::IdPcTicked), QStringLiteral("10"));
        QCOMPARE(t.button(W::IdPcSelectAll)->text(), QStringLiteral("UnSelect All"));
        t.click(W::IdPcSelectAll);
        QCOMPARE(t.pcList()->tickedCount(), 0);
        QCOMPARE(t.button(W::IdPcSelectAll)->text(), QStringLiteral("Select All"));
        QCOMPARE(prompt.messages.size(), size_t(1));

        t.click(W::IdHandsetSelectAll);
        QCOMPARE(t.handsetList()->tickedCount(), 290);
        QCOMPARE(t.text(W::IdHandsetTicked), QStringLiteral("290"));
        QCOMPARE(t.button(W::IdHandsetSelectAll)->text(), QStringLiteral("UnSelect All"));
        QVERIFY(t.button(W::IdCopyToPc)->IsWindowEnabled());
        t.click(W::IdHandsetSelectAll);
        QCOMPARE(t.handsetList()->tickedCount(), 0);
        QVERIFY(!t.button(W::IdCopyToPc)->IsWindowEnabled());
    }

    void with100CalendarEntriesNoPcRowMayBeTicked()
    {
        TestWindow t(handsetWith(0, 100));
        t.putCalendar(QStringLiteral("pc.ics"), pcEvents(2));
        QVERIFY(t.open());
        platform::RecordingPrompt prompt;
        t.chooseKind(1);
        QCOMPARE(t.text(W::IdMaximumData), QStringLiteral("100"));
        QCOMPARE(t.text(W::IdCurrentData), QStringLiteral("100"));
        QCOMPARE(t.pcList()->rowCount(), 2);
        t.clickRow(t.pcList(), 0);
        QVERIFY(!t.pcList()->isTicked(0));
        QCOMPARE(messages(prompt), QStringList{kCapacity});
        // New is refused as well, before any editor opens.
        t.click(W::IdNew);
        QCOMPARE(messages(prompt), (QStringList{kCapacity, kCapacity}));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // --- Copy and delete ------------------------------------------------------------------------

    void copyToThePcTwiceMakesTwoCards()
    {
        TestWindow t;
        QVERIFY(t.open());
        platform::RecordingPrompt prompt;
        for (int round = 1; round <= 2; ++round) {
            t.clickRow(t.handsetList(), 0);
            t.click(W::IdCopyToPc);
            QCOMPARE(prompt.messages.back().text, QStringLiteral("Transfer to Outlook, are you sure?"));
            QCOMPARE(files(t.contactsFolder(), QStringLiteral("*.vcf")).size(), round);
            QCOMPARE(t.pcList()->rowCount(), round);
            QCOMPARE(t.text(W::IdPcTotal), QString::number(round));
            QCOMPARE(t.handsetList()->tickedCount(), 0);
            QCOMPARE(t.text(W::IdHandsetTicked), QStringLiteral("0"));
        }
        QCOMPARE(t.pcList()->topLevelItem(1)->text(0), QStringLiteral("Anna Berg"));
        const QByteArray card = *platform::readRegularFile(
            t.contactsFolder() + files(t.contactsFolder(), QStringLiteral("*.vcf")).front());
        QVERIFY(card.contains("FN:Anna Berg\r\n"));
        QVERIFY(card.contains("TEL;TYPE=CELL:+4930123456\r\n"));
        QVERIFY(card.contains("BDAY:1980-04-02\r\n"));
    }

    void answeringNoStillRereads()
    {
        TestWindow t;
        t.putContacts(QStringLiteral("pc.vcf"), pcCards(2));
        QVERIFY(t.open());
        platform::RecordingPrompt prompt;
        prompt.messageAnswers = {PromptAnswer::No, PromptAnswer::No};
        t.clickRow(t.pcList(), 1);
        t.clickRow(t.handsetList(), 0);
        t.handset().clearCalls();
        t.click(W::IdCopyToHandset);
        QCOMPARE(prompt.messages.back().text, QStringLiteral("Transfer to Mobile, are you sure?"));
        QVERIFY(t.handset().calls().contains(QStringLiteral("vhoGetPB_ORVIK()")));
        QVERIFY(t.handset().calls().filter(QStringLiteral("vhoPutPBMost_ORVIK")).isEmpty());
        QCOMPARE(t.pcList()->tickedCount() + t.handsetList()->tickedCount(), 0);
        QCOMPARE(t.handset().state().contacts.size(), size_t(3));
        // Copy >> answered No writes nothing and reads the store again.
        t.clickRow(t.handsetList(), 0);
        t.putContacts(QStringLiteral("later.vcf"), pcCards(1, "Arrived later "));
        t.click(W::IdCopyToPc);
        QCOMPARE(files(t.contactsFolder(), QStringLiteral("*.vcf")).size(), 2);
        QCOMPARE(t.pcList()->rowCount(), 3);
    }

    void copyToTheHandsetSendsTheTickedRows()
    {
        TestWindow t;
        t.putContacts(
            QStringLiteral("pc.vcf"),
            pcCards(3) +
                "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Fax Only\r\nTEL;TYPE=WORK,FAX:+49 (0)30 1234-56\r\n"
                "END:VCARD\r\n");
        QVERIFY(t.open());
        platform::RecordingPrompt prompt;
        t.clickRow(t.pcList(), 1);
        t.clickRow(t.pcList(), 3);
        t.handset().clearCalls();
        t.click(W::IdCopyToHandset);
        QVERIFY(t.handset().calls().contains(QStringLiteral("vhoPutPBMost_ORVIK(2)")));
        QCOMPARE(t.handsetList()->rowCount(), 5);
        QCOMPARE(t.text(W::IdCurrentData), QStringLiteral("5"));
        QStringList names;
        for (const auto &c : t.handset().state().contacts)
            names << c.name + QLatin1Char('=') + c.mobile + c.fax;
        QVERIFY2(names.contains(QStringLiteral("PC contact 1=+491701001")),
                 qPrintable(names.join(QLatin1Char(' '))));
        QVERIFY2(names.contains(QStringLiteral("Fax Only=+49030123456")),
                 qPrintable(names.join(QLatin1Char(' '))));
        QVERIFY(!t.button(W::IdCopyToHandset)->IsWindowEnabled());
    }

    // A standard phone: its own book stands on the handset side, a name and one number an entry;
    // contacts are copied both ways within that; it has no calendar, and the window says so.
    void aStandardPhoneKeepsANameAndANumberAndNoCalendar()
    {
        emulator::HandsetState state = TestHandset::sample();
        state.contactCapacity = 5;
        TestWindow t(state);
        t.handset().setStandard(true);
        t.putContacts(QStringLiteral("pc.vcf"),
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Home Only\r\nTEL;TYPE=HOME:030 1234\r\n"
                      "TEL;TYPE=WORK,FAX:0305\r\nEMAIL:home@example.org\r\nEND:VCARD\r\n");
        t.putCalendar(QStringLiteral("pc.ics"), pcEvents(1));
        QVERIFY(t.open());
        QCOMPARE(t.handsetList()->rowCount(), 3);
        QCOMPARE(t.handsetList()->topLevelItem(0)->text(0), QStringLiteral("Anna Berg"));
        QCOMPARE(t.handsetList()->topLevelItem(2)->text(0), QString::fromUtf8("李伟"));
        QCOMPARE(t.text(W::IdMaximumData), QStringLiteral("5"));
        platform::RecordingPrompt prompt;

        t.clickRow(t.pcList(), 0);
        t.click(W::IdCopyToHandset);
        QCOMPARE(t.handsetList()->rowCount(), 4);
        const auto contacts = t.handset().state().contacts;
        QCOMPARE(int(contacts.size()), 4);
        QCOMPARE(contacts.back().name, QStringLiteral("Home Only"));
        QCOMPARE(contacts.back().mobile, QStringLiteral("0301234"));
        QVERIFY(contacts.back().fax.isEmpty() && contacts.back().email.isEmpty());

        // The phone gives a name and a number, nothing of what else the state holds for Anna.
        t.clickRow(t.handsetList(), 0);
        t.click(W::IdCopyToPc);
        const QStringList cards = files(t.contactsFolder(), QStringLiteral("*.vcf"));
        QCOMPARE(cards.size(), 2);
        QByteArray card;
        for (const QString &name : cards)
            if (name != QStringLiteral("pc.vcf"))
                card = *platform::readRegularFile(t.contactsFolder() + name);
        QVERIFY(card.contains("FN:Anna Berg\r\n"));
        QVERIFY(card.contains("TEL;TYPE=CELL:+4930123456\r\n"));
        QVERIFY(!card.contains("EMAIL") && !card.contains("BDAY"));

        prompt.messages.clear();
        t.chooseKind(1);
        QCOMPARE(messages(prompt), QStringList{QStringLiteral(
                                       "This Mobile keeps no calendar that can be reached from the PC.")});
        QCOMPARE(prompt.messages[0].caption, kCaption);
        QCOMPARE(t.handsetList()->rowCount(), 0);
        QCOMPARE(t.text(W::IdCurrentData), QStringLiteral("0"));
        // A ticked appointment has nowhere to go.
        t.clickRow(t.pcList(), 0);
        QCOMPARE(t.text(W::IdPcTicked), QStringLiteral("1"));
        for (int id : {int(W::IdCopyToHandset), int(W::IdDelete), int(W::IdNew), int(W::IdEdit)})
            QVERIFY2(!t.button(id)->IsWindowEnabled(), qPrintable(QString::number(id)));
        // Back on the contacts, the book is written again.
        t.chooseKind(0);
        QVERIFY(t.button(W::IdNew)->IsWindowEnabled());
    }

    void deleteRemovesTheTickedEntries()
    {
        TestWindow t;
        QVERIFY(t.open());
        t.clickRow(t.handsetList(), 0);
        t.clickRow(t.handsetList(), 2);
        t.handset().clearCalls();
        t.click(W::IdDelete);
        QVERIFY(t.handset().calls().contains(QStringLiteral("vhoDeletePBMost_ORVIK(2,1,3)")));
        QCOMPARE(t.handsetList()->rowCount(), 1);
        QCOMPARE(t.handsetList()->topLevelItem(0)->text(0), QStringLiteral("Ben Carter"));
        QCOMPARE(t.text(W::IdHandsetTotal), QStringLiteral("1"));
    }

    void deleteWithNothingTickedStillRunsAndRereads()
    {
        TestWindow t;
        QVERIFY(t.open());
        t.handset().clearCalls();
        t.click(W::IdDelete);
        const QStringList calls = t.handset().calls();
        const qsizetype deleted = calls.indexOf(QStringLiteral("vhoDeletePBMost_ORVIK(0)"));
        QVERIFY(deleted >= 0);
        QVERIFY(calls.indexOf(QStringLiteral("vhoGetPB_ORVIK()")) > deleted);
        QCOMPARE(t.handsetList()->rowCount(), 3);
    }

    void aCalendarEntryAt0945GoesToThePcAt0900()
    {
        TestWindow t;
        QVERIFY(t.open());
        t.chooseKind(1);
        QCOMPARE(t.handsetList()->topLevelItem(0)->text(0), QStringLiteral("Dentist"));
        QCOMPARE(t.handsetList()->topLevelItem(0)->text(1), QStringLiteral("2005 / 03 / 07"));
        t.clickRow(t.handsetList(), 0);
        t.clickRow(t.handsetList(), 1);
        platform::RecordingPrompt prompt;
        t.click(W::IdCopyToPc);
        QCOMPARE(files(t.calendarFolder(), QStringLiteral("*.ics")).size(), 2);
        QStringList events;
        for (const QString &f : files(t.calendarFolder(), QStringLiteral("*.ics")))
            events << QString::fromUtf8(*platform::readRegularFile(t.calendarFolder() + f));
        const QString all = events.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("DTSTART:20050307T090000\r\n")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("RRULE:FREQ=WEEKLY;UNTIL=20991231T180000\r\n")),
                 qPrintable(all));
        QCOMPARE(t.pcList()->rowCount(), 2);
        QCOMPARE(t.text(W::IdPcTotal), QStringLiteral("2"));
    }

    // --- Kinds and stores -----------------------------------------------------------------------

    void theSimViewReadsTheSimAndDisablesTheWrites()
    {
        TestWindow t;
        t.putContacts(QStringLiteral("pc.vcf"), pcCards(2));
        QVERIFY(t.open());
        t.clickRow(t.pcList(), 0);
        t.handset().clearCalls();
        t.chooseSim(true);
        QVERIFY(t.handset().calls().contains(QStringLiteral("vhoInitPB()")));
        QCOMPARE(t.text(W::IdMaximumData), QStringLiteral("250"));
        QCOMPARE(t.text(W::IdCurrentData), QStringLiteral("2"));
        QCOMPARE(t.handsetList()->topLevelItem(1)->text(0), QStringLiteral("Ben"));
        QVERIFY(t.handsetList()->topLevelItem(1)->text(2).isEmpty());
        QCOMPARE(t.pcList()->tickedCount(), 0);
        for (int id : {int(W::IdCopyToHandset), int(W::IdDelete), int(W::IdNew), int(W::IdEdit),
                       int(W::IdPcSelectAll)})
            QVERIFY2(!t.button(id)->IsWindowEnabled(), qPrintable(QString::number(id)));
        // Ticking a handset row keeps Edit off.
        t.clickRow(t.handsetList(), 1);
        QVERIFY(!t.button(W::IdEdit)->IsWindowEnabled());
        // Copy >> still works: a card with the name and the mobile number only.
        platform::RecordingPrompt prompt;
        t.click(W::IdCopyToPc);
        const QStringList added =
            files(t.contactsFolder(), QStringLiteral("*.vcf")).filter(QStringLiteral("-"));
        QCOMPARE(added.size(), 1);
        const QByteArray card = *platform::readRegularFile(t.contactsFolder() + added.front());
        QVERIFY(card.contains("FN:Ben\r\n"));
        QVERIFY(card.contains("TEL;TYPE=CELL:+441632960123\r\n"));
        QCOMPARE(card.count("TEL"), 1);
        QVERIFY(!card.contains("EMAIL") && !card.contains("BDAY"));

        t.chooseSim(false);
        QCOMPARE(t.text(W::IdMaximumData), QStringLiteral("300"));
        QVERIFY(t.button(W::IdPcSelectAll)->IsWindowEnabled());
        QVERIFY(t.button(W::IdNew)->IsWindowEnabled());
    }

    // A SIM book that cannot be opened is reported and shows no entries: the handset memory's rows
    // must not stay under the SIM, where ticking one and copying it made an empty card.
    void aSimThatCannotBeOpenedShowsNoEntries()
    {
        emulator::HandsetState state = TestHandset::sample();
        state.simBook.clear();
        state.simBookCapacity = 0;
        TestWindow t(state);
        QVERIFY(t.open());
        platform::RecordingPrompt prompt;
        t.chooseSim(true);
        QCOMPARE(messages(prompt), QStringList{QStringLiteral("Can't Connect to Mobile")});
        QCOMPARE(t.handsetList()->rowCount(), 0);
        QCOMPARE(t.text(W::IdCurrentData), QStringLiteral("0"));
        QCOMPARE(t.text(W::IdHandsetTotal), QStringLiteral("0"));
    }

    void theCalendarWithTheSimTickedKeepsTheWritesOff()
    {
        TestWindow t;
        QVERIFY(t.open());
        t.chooseSim(true);
        t.chooseKind(1);
        auto *sim = t.window().findChild<skinkit::CRadioEx *>(QString::number(W::IdSimCard));
        QVERIFY(sim->isHidden());
        QVERIFY(sim->isChecked());
        QCOMPARE(t.button(W::IdNew)->text(), QStringLiteral("New Calendar"));
        QCOMPARE(t.handsetList()->topLevelItem(1)->text(0), QStringLiteral("Yoga"));
        for (int id : {int(W::IdCopyToHandset), int(W::IdDelete), int(W::IdNew), int(W::IdEdit)})
            QVERIFY2(!t.button(id)->IsWindowEnabled(), qPrintable(QString::number(id)));
        t.chooseKind(0);
        QVERIFY(!sim->isHidden());
    }

    // A list read again has no ticks, so the copy button that sends its rows is off.
    void aRereadListLeavesNothingToCopy()
    {
        TestWindow t;
        t.putContacts(QStringLiteral("pc.vcf"), pcCards(2));
        t.putCalendar(QStringLiteral("pc.ics"), pcEvents(2));
        QVERIFY(t.open());
        t.clickRow(t.handsetList(), 0);
        t.clickRow(t.pcList(), 0);
        QVERIFY(t.button(W::IdCopyToPc)->IsWindowEnabled());
        QVERIFY(t.button(W::IdCopyToHandset)->IsWindowEnabled());
        t.chooseKind(1);
        QCOMPARE(t.text(W::IdHandsetTicked), QStringLiteral("0"));
        QCOMPARE(t.text(W::IdPcTicked), QStringLiteral("0"));
        QVERIFY(!t.button(W::IdCopyToPc)->IsWindowEnabled());
        QVERIFY(!t.button(W::IdCopyToHandset)->IsWindowEnabled());
    }

    // The PC side is read first, then the handset: the order of their failure messages shows it.
    void switchingKindsReadsThePcFirst()
    {
        TestWindow t;
        QVERIFY(t.open());
        const QString blocker = t.handset().home() + QStringLiteral("/blocker");
        QVERIFY(platform::writeFileAtomically(blocker, "a file"));
        QDir(t.calendarFolder()).removeRecursively();
        QVERIFY(platform::writeFileAtomically(QDir::cleanPath(t.calendarFolder()), "not a folder"));
        emulator::LineFaults silent;
        silent.silent = true;
        t.handset().emulator().setFaults(silent);
        platform::RecordingPrompt prompt;
        t.chooseKind(1);
        QCOMPARE(prompt.messages.size(), size_t(2));
        QVERIFY2(prompt.messages[0].text.contains(QStringLiteral("not a folder")),
                 qPrintable(prompt.messages[0].text));
        QCOMPARE(prompt.messages[1].text, QStringLiteral("Can't Connect to Mobile"));
        QCOMPARE(t.text(W::IdCurrentData), QStringLiteral("0"));
        QCOMPARE(t.handsetList()->rowCount(), 0);
    }

    // --- Skin -----------------------------------------------------------------------------------

    void theShippedSkin()
    {
        TestWindow t;
        t.installSkin();
        QVERIFY(t.open());
        QVERIFY(t.button(W::IdFinish)->isSkinned());
        QVERIFY(t.button(W::IdNew)->isSkinned());
        QCOMPARE(t.button(W::IdNew)->size(), QSize(36, 36));
        QCOMPARE(t.button(W::IdFinish)->currentTextColor(), QColor(111, 111, 111));
        QVERIFY(t.label(1107)->textFont().has_value());
        const QImage shot = t.window().grab().toImage();
        QCOMPARE(shot.pixelColor(2, 2), QColor(212, 222, 234));
        // A ticked row shows the tick strip's image 1.
        t.clickRow(t.handsetList(), 0);
        const QImage tick = t.handsetList()->topLevelItem(0)->icon(0).pixmap(16, 16).toImage();
        QVERIFY(tick.pixelColor(8, 8).alpha() > 0);
        QCOMPARE(tick.pixelColor(0, 0).alpha(), 0); // the magenta corner is transparent
    }

    void aSkinWithoutOkImageLeavesTheButtonsPlain()
    {
        TestWindow t;
        t.installSkin([](QByteArray ini) { return ini.replace("image=button.png", ""); });
        QVERIFY(t.open());
        for (int id : {int(W::IdFinish), int(W::IdCopyToPc), int(W::IdNew), int(W::IdDelete)})
            QVERIFY(!t.button(id)->isSkinned());
        QCOMPARE(t.button(W::IdDelete)->text(), QStringLiteral("Delete(s)"));
        // Labels, radios and the colour are still the skin's.
        QVERIFY(t.label(1107)->textFont().has_value());
        auto *mobile = t.window().findChild<skinkit::CRadioEx *>(QString::number(W::IdMobile));
        QCOMPARE(mobile->sizeHint().height(), std::max(16, mobile->fontMetrics().height()));
        QCOMPARE(t.window().grab().toImage().pixelColor(2, 2), QColor(212, 222, 234));
    }

    void aSkinWithoutStaticImageLeavesTheLabelsPlain()
    {
        TestWindow t;
        t.installSkin([](QByteArray ini) { return ini.replace("image=label.png", ""); });
        QVERIFY(t.open());
        QVERIFY(!t.label(1107)->textFont().has_value());
        QCOMPARE(t.text(1107), QStringLiteral("Mobile Name :"));
        // Buttons and the colour are still the skin's.
        QVERIFY(t.button(W::IdFinish)->isSkinned());
        QCOMPARE(t.window().grab().toImage().pixelColor(2, 2), QColor(212, 222, 234));
    }

    void aSkinWithoutPanelColourHasTheGreenBackground()
    {
        TestWindow t;
        t.installSkin([](QByteArray ini) { return ini.replace("color=212,222,234", ""); });
        QVERIFY(t.open());
        QCOMPARE(t.window().grab().toImage().pixelColor(2, 2), QColor(224, 254, 179));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
