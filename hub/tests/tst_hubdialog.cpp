// The hub's main window offscreen with the shipped skin: its creation, the model selector, the task
// buttons and their programs, menus and wizards. Prompts are answered by the test double, programs
// started are recorded, the handset is the emulator.
#include "guidepane/ui/ctaskframedlg.h"
#include "hub/core/cphonesettings.h"
#include "hub/core/hubtexts.h"
#include "hub/core/tasktable.h"
#include "hub/tests/hubtestenv.h"
#include "hub/tests/modalwatch.h"
#include "hub/ui/chubdialog.h"
#include "hub/ui/cskinpanel.h"
#include "platform/desktop.h"
#include "platform/processstarter.h"
#include "platform/prompt.h"
#include "skinkit/cbuttonex.h"
#include "skinkit/cstaticex.h"
#include "skinkit/skinfont.h"
#include "skinkit/texttable.h"

#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>

using namespace talvane;
using namespace talvane::hub;
using namespace talvane::hub::tests;
using platform::PromptAnswer;

namespace {

QString g_opened;
bool recordOpened(const QString &path)
{
    g_opened = path;
    return true;
}

ino_t inodeOf(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QStringList actionTexts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *a : menu.actions())
        texts << a->text() + (a->isEnabled() ? "" : " (greyed)");
    return texts;
}

QAction *actionNamed(const QMenu &menu, const QString &text)
{
    for (QAction *a : menu.actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Clicks a popup menu's entry; a path such as "Backup/Backup all data" goes through a submenu.
void chooseFromMenu(const QString &path)
{
    whenShown<QMenu>([path](QMenu *menu) {
        const QStringList parts = path.split('/');
        QAction *a = actionNamed(*menu, parts[0]);
        if (parts.size() > 1 && a && a->menu())
            a = actionNamed(*a->menu(), parts[1]);
        if (a)
            a->trigger();
        menu->close();
    });
}

} // namespace

class TestHubDialog : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_env.emplace();
        QVERIFY(m_env->valid());
        m_prompt.emplace();
        m_starter.emplace();
        // As the start-up leaves it.
        setHubCaption(m_texts.text(kTextProductTitle));
    }
    void cleanup()
    {
        stopWatching();
        m_hub.reset();
        m_starter.reset();
        m_prompt.reset();
        m_env.reset();
        platform::setDocumentOpener(nullptr);
    }

    void creation()
    {
        m_env->writePortIni("[Port]\r\nCom=4\r\n[Task]\r\nTitle=Old title\r\n");
        CHubDialog &hub = show();
        QCOMPARE(hub.geometry(), QRect(0, 0, 800, 570));
        QVERIFY(hub.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(hub.windowTitle(), QStringLiteral("Orvik Talvane"));
        QCOMPARE(hub.systemBar()->geometry(), QRect(0, 0, 800, 28));
        QCOMPARE(hub.taskPanel()->geometry(), QRect(0, 28, 800, 542));
        QCOMPARE(m_env->portIni(), QByteArray("[Port]\r\nCom=4\r\n[Task]\r\nTitle=Orvik Talvane\r\n"));

        // Every caption fits and nothing overlaps on the task panel.
        CSkinPanel *panel = hub.taskPanel();
        for (int i = 0; i < 8; ++i) {
            QVERIFY(panel->button(i)->isVisible());
            QVERIFY(panel->caption(i)->isVisible());
            const QFontMetrics metrics(*panel->caption(i)->textFont());
            QVERIFY2(metrics.horizontalAdvance(panel->caption(i)->text()) <= panel->caption(i)->width(),
                     qPrintable(panel->caption(i)->text()));
            for (int j = 0; j < i; ++j)
                QVERIFY(!panel->button(i)->geometry().intersects(panel->button(j)->geometry()));
            QVERIFY(!panel->caption(i)->geometry().intersects(panel->messageLine()->geometry()));
        }
        QCOMPARE(panel->caption(6)->text(), QStringLiteral("Backup/Restore"));
        QVERIFY(!panel->modelSelector()->geometry().intersects(panel->messageLine()->geometry()));

        QComboBox *selector = hub.modelSelector();
        QVERIFY(selector && selector->isVisible());
        QCOMPARE(selector->count(), 4);
        QCOMPARE(selector->itemText(0), QStringLiteral("Orvik Kestrel"));
        QCOMPARE(selector->itemText(3), QStringLiteral("Orvik Tansy"));
        // Without [Port] module the second model is chosen.
        QCOMPARE(selector->currentIndex(), 1);
        QVERIFY(panel->button(kFrameFeatureButton)->IsWindowEnabled());

        // The title is written at every start, also when it is there already.
        const ino_t before = inodeOf(m_env->programDir() + "Port.ini");
        CHubDialog second(m_settings, m_texts);
        QVERIFY(inodeOf(m_env->programDir() + "Port.ini") != before);
        QVERIFY(m_env->portIni().contains("Title=Orvik Talvane"));
    }

    // The skin's Font.ini becomes the default font of the skinned controls; what it lacks is an
    // empty face, character set 0 and size 0.
    void skinFont_data()
    {
        QTest::addColumn<QByteArray>("fontIni");
        QTest::addColumn<QByteArray>("face");
        QTest::addColumn<int>("charSet");
        QTest::addColumn<int>("size");
        QTest::newRow("all three")
            << QByteArray("[font]\nFaceName=WenQuanYi Micro Hei\ncharacterset=134\nFONTSIZE=15\n")
            << QByteArray("WenQuanYi Micro Hei") << 134 << 15;
        QTest::newRow("face only") << QByteArray("[Font]\nfacename=DejaVu Sans\n")
                                   << QByteArray("DejaVu Sans") << 0 << 0;
        QTest::newRow("no file") << QByteArray() << QByteArray() << 0 << 0;
    }
    void skinFont()
    {
        QFETCH(QByteArray, fontIni);
        QFETCH(QByteArray, face);
        QFETCH(int, charSet);
        QFETCH(int, size);
        // A skin folder of this test's own, holding at most the font file.
        QVERIFY(QFile::remove(m_env->programDir() + "skin"));
        QVERIFY(QDir().mkpath(m_env->programDir() + "skin/default"));
        if (!fontIni.isEmpty())
            QVERIFY(writeFile(m_env->programDir() + "skin/default/Font.ini", fontIni));
        vl_SetFontInfo("Previous Face", 1, 99);
        CHubDialog hub(m_settings, m_texts);
        const skinkit::DefaultFont font = skinkit::defaultFont();
        vl_SetFontInfo("", 0, 0);
        QCOMPARE(font.faceName, face);
        QCOMPARE(font.charSet, charSet);
        QCOMPARE(font.size, size);
    }

    void modelChoice()
    {
        m_env->writePortIni("[Port]\r\nmodule=1\r\n");
        CHubDialog &hub = show();
        QComboBox *selector = hub.modelSelector();
        skinkit::CButtonEx *fifth = hub.taskPanel()->button(kFrameFeatureButton);

        QTest::keyClick(selector, Qt::Key_Home);
        QCOMPARE(m_prompt->messages.size(), std::size_t(1));
        QCOMPARE(m_prompt->messages[0].text,
                 QStringLiteral(
                     "Warning!! Please make sure to choose the right model.\nAttention: Choosing the wrong "
                     "model will lead to the damage of the mobile. \n"));
        QCOMPARE(m_prompt->messages[0].buttons, platform::PromptButtons::OkCancel);
        QCOMPARE(m_env->portIni(), QByteArray("[Port]\r\nmodule=0\r\n[Task]\r\nTitle=Orvik Talvane\r\n"));
        QCOMPARE(hub.confirmedModel(), 0);
        QVERIFY(!fifth->IsWindowEnabled());
        QVERIFY(fifth->isVisible());
        QCOMPARE(photoMenuTexts(hub),
                 (QStringList{"Main-Wallpaper", "Sub-Wallpaper", "Frame Editor (greyed)"}));

        QTest::keyClick(selector, Qt::Key_End);
        QCOMPARE(m_env->portIni(), QByteArray("[Port]\r\nmodule=3\r\n[Task]\r\nTitle=Orvik Talvane\r\n"));
        QVERIFY(fifth->IsWindowEnabled());
        QCOMPARE(photoMenuTexts(hub), (QStringList{"Main-Wallpaper", "Sub-Wallpaper", "Frame Editor"}));

        // Cancelling the warning puts the selector back and leaves Port.ini alone.
        m_prompt->messageAnswers = {PromptAnswer::Cancel};
        QTest::keyClick(selector, Qt::Key_Home);
        QCOMPARE(selector->currentIndex(), 3);
        QCOMPARE(hub.confirmedModel(), 3);
        QCOMPARE(m_env->portIni(), QByteArray("[Port]\r\nmodule=3\r\n[Task]\r\nTitle=Orvik Talvane\r\n"));
        QVERIFY(fifth->IsWindowEnabled());

        // Choosing the confirmed model again asks nothing.
        const std::size_t asked = m_prompt->messages.size();
        emit selector->activated(3);
        QCOMPARE(m_prompt->messages.size(), asked);
    }

    // With ShowCombo=0 the selector is hidden and the stored model still decides.
    void hiddenSelector()
    {
        QVERIFY(writeFile(m_env->programDir() + "Panel.ini",
                          readFile(m_env->programDir() + "Panel.ini").replace("ShowCombo=1", "ShowCombo=0")));
        m_env->writePortIni("[Port]\r\nCom=6\r\nmodule=2\r\n");
        QVERIFY(m_env->handset(6));
        CHubDialog &hub = show();
        QVERIFY(!hub.modelSelector()->isVisible());
        clickTask(hub, 2);
        QCOMPARE(started(), QStringList{m_env->programDir() + "CardSync_III"});
    }

    void phonePrograms_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("standard"); // a standard phone instead of a handset of the family
        QTest::newRow("PIM, Kestrel") << 0 << 2 << 0 << "CardSync" << false;
        QTest::newRow("PIM, Plover") << 1 << 2 << 0 << "CardSync" << false;
        QTest::newRow("PIM, Sorrel") << 2 << 2 << 0 << "CardSync_III" << false;
        QTest::newRow("PIM, Tansy") << 3 << 2 << 0 << "CardSync_III" << false;
        QTest::newRow("SMS") << 1 << 3 << 0 << "MsgDesk" << false;
        QTest::newRow("SMS by command") << 1 << -1 << int(kCmdSms) << "MsgDesk" << false;
        QTest::newRow("PIM, standard phone") << 1 << 2 << 0 << "CardSync" << true;
        QTest::newRow("SMS, standard phone") << 1 << 3 << 0 << "MsgDesk" << true;
    }
    void phonePrograms()
    {
        QFETCH(int, module);
        QFETCH(int, button);
        QFETCH(int, command);
        QFETCH(QString, program);
        QFETCH(bool, standard);
        m_env->writePortIni("[Port]\r\nCom=3\r\nmodule=" + QByteArray::number(module) + "\r\n");
        emulator::EmulatorOptions options;
        options.standard = standard;
        QVERIFY(m_env->handset(6, options));
        CHubDialog &hub = show();
        QSignalSpy hidden(&hub, &QWidget::windowTitleChanged);
        if (button >= 0)
            clickTask(hub, button);
        else
            hub.onCommand(command);
        QVERIFY(m_prompt->messages.empty());
        QCOMPARE(started(), QStringList{m_env->programDir() + program});
        QVERIFY(m_starter->starts[0].arguments.isEmpty());
        QVERIFY(hub.isVisible());
        // The probe found the handset by searching and wrote its port.
        QVERIFY(m_env->portIni().startsWith("[Port]\r\nCom=6\r\n"));
    }

    void noHandset()
    {
        CHubDialog &hub = show();
        clickTask(hub, 3);
        QCOMPARE(m_prompt->messages.size(), std::size_t(1));
        QCOMPARE(m_prompt->messages[0].text, QStringLiteral("Connecting failed with mobile phone."));
        QCOMPARE(m_prompt->messages[0].icon, platform::PromptIcon::Information);
        QCOMPARE(m_prompt->messages[0].caption, QStringLiteral("Orvik Talvane"));
        QVERIFY(m_starter->starts.empty());
        QVERIFY(hub.isVisible());
    }

    // The media manager is started with /load:0 and the hub makes way, even when the start fails.
    void mediaManager()
    {
        CHubDialog &hub = show();
        QSignalSpy finished(&hub, &QDialog::finished);
        m_starter->answers = {false};
        clickTask(hub, 0);
        QCOMPARE(started(), QStringList{m_env->programDir() + "LensRoom"});
        QCOMPARE(m_starter->starts[0].arguments, QStringList{"/load:0"});
        QCOMPARE(finished.count(), 1);
        QVERIFY(!hub.isVisible());
    }

    // The frame editor starts whether or not the handset answers.
    void frameEditor()
    {
        CHubDialog &hub = show();
        hub.onCommand(kCmdFrameEditor);
        QCOMPARE(started(), QStringList{m_env->programDir() + "BorderKit"});
        QVERIFY(m_prompt->messages.empty());
        QVERIFY(hub.isVisible());
    }

    void systemBar()
    {
        CHubDialog &hub = show();
        platform::setDocumentOpener(recordOpened);
        g_opened.clear();
        QTest::mouseClick(hub.systemBar()->button(0), Qt::LeftButton);
        QCOMPARE(g_opened, m_env->programDir() + "Help/index.htm");

        QTest::mouseClick(hub.systemBar()->button(1), Qt::LeftButton);
        QTRY_VERIFY(hub.windowState() & Qt::WindowMinimized);
        hub.showNormal();

        QSignalSpy finished(&hub, &QDialog::finished);
        QTest::mouseClick(hub.systemBar()->button(2), Qt::LeftButton);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished[0][0].toInt(), int(QDialog::Rejected));
    }

    // Dragging the system bar's own surface moves the whole window, also where the window system
    // offers no move of its own (here, offscreen); a drag that starts on a button does not.
    void moveBySystemBar()
    {
        CHubDialog &hub = show();
        CSkinPanel *bar = hub.systemBar();
        // The pointer's way on the screen; the window follows it.
        const QPoint grabbed = bar->mapToGlobal(QPoint(500, 14));
        QTest::mousePress(bar, Qt::LeftButton, {}, bar->mapFromGlobal(grabbed));
        QTest::mouseMove(bar, bar->mapFromGlobal(grabbed + QPoint(30, 40)));
        QTest::mouseMove(bar, bar->mapFromGlobal(grabbed + QPoint(120, 100)));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(grabbed + QPoint(120, 100)));
        QTRY_COMPARE(hub.pos(), QPoint(120, 100));

        QTest::mouseMove(bar, QPoint(700, 200));
        QCOMPARE(hub.pos(), QPoint(120, 100));
        skinkit::CButtonEx *help = bar->button(0);
        QTest::mousePress(help, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseMove(help, QPoint(60, 60));
        QTest::mouseRelease(help, Qt::RightButton, {}, QPoint(60, 60));
        QCOMPARE(hub.pos(), QPoint(120, 100));
    }

    // Requests that match no task do nothing; so do Enter and F1.
    void ignored()
    {
        CHubDialog &hub = show();
        QSignalSpy finished(&hub, &QDialog::finished);
        hub.onTaskRequest(TaskRequest{kTaskPanelId, 0, "manager"});
        hub.onTaskRequest(TaskRequest{kSystemBarId, 0, "Manager"});
        hub.onTaskRequest(TaskRequest{kTaskPanelId, 0, "Close"});
        QTest::keyClick(&hub, Qt::Key_Return);
        QTest::keyClick(&hub, Qt::Key_Enter);
        QTest::keyClick(&hub, Qt::Key_F1);
        QVERIFY(m_starter->starts.empty());
        QVERIFY(m_prompt->messages.empty());
        QCOMPARE(finished.count(), 0);
        QVERIFY(hub.isVisible());

        hub.onCommand(kCmdMms);
        QCOMPARE(m_prompt->messages.size(), std::size_t(1));
        QCOMPARE(m_prompt->messages[0].text, QStringLiteral("MMS is under construction!!!"));
        QCOMPARE(m_prompt->messages[0].buttons, platform::PromptButtons::Ok);
    }

    // The photo menu opens beside its button; its entries start the wizards.
    void photoMenu()
    {
        CHubDialog &hub = show();
        skinkit::CButtonEx *photo = hub.taskPanel()->button(kPhotoMenuButton);
        const QPoint expected = popupMenuPoint(QRect(photo->mapToGlobal(QPoint(0, 0)), photo->size()));
        QPoint at;
        whenShown<QMenu>([&](QMenu *menu) {
            at = menu->pos();
            actionNamed(*menu, "Main-Wallpaper")->trigger();
            menu->close();
        });
        int task = -1;
        whenShown<guidepane::CTaskFrameDlg>([&](guidepane::CTaskFrameDlg *wizard) {
            task = wizard->task();
            QTest::mouseClick(wizard->doneButton(), Qt::LeftButton);
        });
        QTest::mouseClick(photo, Qt::LeftButton);
        QCOMPARE(at, expected);
        QCOMPARE(task, 1);
        QVERIFY(hub.isVisible());
    }

    void guideTasks_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QByteArray>("launch");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("heading");
        QTest::newRow("animation, Plover") << 1 << QByteArray("Animation") << 0 << 10 << "Start-up Animation";
        QTest::newRow("animation, Kestrel") << 0 << QByteArray("Animation") << 0 << 5 << "Start-up Animation";
        QTest::newRow("ring") << 1 << QByteArray("Ring") << 0 << 6 << "Ring Tones";
        QTest::newRow("main wallpaper")
            << 1 << QByteArray() << int(kCmdMainWallpaper) << 1 << "Main Wallpaper";
        QTest::newRow("sub-wallpaper") << 1 << QByteArray() << int(kCmdSubWallpaper) << 2 << "Sub-Wallpaper";
        QTest::newRow("sub-wallpaper too")
            << 1 << QByteArray() << int(kCmdSubWallpaperToo) << 2 << "Sub-Wallpaper";
    }
    void guideTasks()
    {
        QFETCH(int, module);
        QFETCH(QByteArray, launch);
        QFETCH(int, command);
        QFETCH(int, task);
        QFETCH(QString, heading);
        m_env->writePortIni("[Port]\r\nmodule=" + QByteArray::number(module) + "\r\n");
        CHubDialog &hub = show();
        int shown = -1;
        QString title;
        whenShown<guidepane::CTaskFrameDlg>([&](guidepane::CTaskFrameDlg *wizard) {
            shown = wizard->task();
            title = wizard->heading();
            QTest::mouseClick(wizard->doneButton(), Qt::LeftButton);
        });
        if (command)
            hub.onCommand(command);
        else
            hub.onTaskRequest(TaskRequest{kTaskPanelId, 4, launch});
        QCOMPARE(shown, task);
        QCOMPARE(title, heading);
        QVERIFY(hub.isVisible());
    }

    void backupMenu()
    {
        CHubDialog &hub = show();
        QStringList texts, backups;
        whenShown<QMenu>([&](QMenu *menu) {
            texts = actionTexts(*menu);
            backups = actionTexts(*actionNamed(*menu, "Backup")->menu());
            menu->close();
        });
        clickTask(hub, kBackupMenuButton);
        QCOMPARE(texts, (QStringList{"Backup", "Restore"}));
        QCOMPARE(backups, (QStringList{"Backup all data", "Backup contacts"}));
    }

    // The menus are not in the numbered table: a pack names their entries by command number.
    void menusFromThePack()
    {
        QVERIFY(
            m_texts.loadPack(QStringLiteral("vhoPhoneHub"), QStringLiteral(TALVANE_STAGE_DIR "/lang/zh_TW")));
        const auto unload = qScopeGuard([this] { m_texts.unloadPack(); });
        m_env->writePortIni("[Port]\r\nmodule=1\r\n");
        CHubDialog &hub = show();
        // The panels take their texts from the same table.
        QCOMPARE(hub.taskPanel()->caption(6)->text(), QStringLiteral("備份/還原"));
        QStringList texts, backups, photos;
        whenShown<QMenu>([&](QMenu *menu) {
            texts = actionTexts(*menu);
            backups = actionTexts(*menu->actions().front()->menu());
            menu->close();
        });
        clickTask(hub, kBackupMenuButton);
        QCOMPARE(texts, (QStringList{"備份", "還原"}));
        QCOMPARE(backups, (QStringList{"備份所有資料", "備份聯絡人"}));
        whenShown<QMenu>([&](QMenu *menu) {
            photos = actionTexts(*menu);
            menu->close();
        });
        clickTask(hub, kPhotoMenuButton);
        QCOMPARE(photos, (QStringList{"主桌布", "副螢幕桌布", "相框編輯器"}));
    }

    // Each command asks what it must before the file is chosen; declining or cancelling ends it.
    void backupQuestions_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("dialog");
        const QString backup =
            "It will backup all data in mobile phone folders, but not include the data in SIM card.";
        const QString restore =
            "It will restore all data in mobile phone folders, but not includes the data in SIM "
            "card. Please don't operate mobile phone when restoring. The mobile phone will turn "
            "on automatically when completing.";
        QTest::newRow("backup all data")
            << "Backup/Backup all data" << backup << int(platform::FileDialogKind::Save);
        QTest::newRow("backup contacts")
            << "Backup/Backup contacts" << QString() << int(platform::FileDialogKind::Save);
        QTest::newRow("restore") << "Restore" << restore << int(platform::FileDialogKind::Open);
    }
    void backupQuestions()
    {
        QFETCH(QString, entry);
        QFETCH(QString, question);
        QFETCH(int, dialog);
        CHubDialog &hub = show();
        // Declined.
        m_prompt->messageAnswers = {PromptAnswer::No};
        chooseFromMenu(entry);
        clickTask(hub, kBackupMenuButton);
        if (!question.isEmpty()) {
            QCOMPARE(m_prompt->messages.size(), std::size_t(1));
            QCOMPARE(m_prompt->messages[0].text, question);
            QCOMPARE(m_prompt->messages[0].buttons, platform::PromptButtons::YesNo);
            QVERIFY(m_prompt->files.empty());
            m_prompt->messages.clear();
        }
        // Agreed, and the file dialog cancelled: nothing else happens.
        m_prompt->messageAnswers = {PromptAnswer::Yes};
        chooseFromMenu(entry);
        clickTask(hub, kBackupMenuButton);
        QCOMPARE(m_prompt->messages.size(), question.isEmpty() ? std::size_t(0) : std::size_t(1));
        QCOMPARE(m_prompt->files.size(), std::size_t(question.isEmpty() ? 2 : 1));
        const platform::FileRequest &asked = m_prompt->files.back();
        QCOMPARE(int(asked.kind), dialog);
        QCOMPARE(asked.filter, QStringLiteral("Mobile Phone Data (*.mpd)"));
        QVERIFY(asked.fileName.isEmpty());
        QVERIFY(asked.defaultSuffix.isEmpty());
    }

    void javaChecks()
    {
        m_env->writePortIni("[Port]\r\nCom=6\r\n");
        auto *phone = m_env->handset(6);
        QVERIFY(phone);
        CHubDialog &hub = show();
        // Cancelled.
        clickTask(hub, 7);
        QCOMPARE(m_prompt->files.size(), std::size_t(1));
        QCOMPARE(m_prompt->files[0].filter, QStringLiteral("Java Files (*.jad)"));
        QVERIFY(m_prompt->messages.empty());

        // A descriptor without its JAR is refused before the handset is asked anything.
        const QString jad = m_env->path("apps/Snake.jad");
        QVERIFY(writeFile(jad, "MIDlet-Name: Snake\n"));
        m_prompt->fileAnswers = {jad};
        clickTask(hub, 7);
        QCOMPARE(m_prompt->messages.size(), std::size_t(1));
        QCOMPARE(m_prompt->messages[0].text, QStringLiteral("JAD file format is incorrect, cannot upload."));
        QCOMPARE(m_prompt->messages[0].icon, platform::PromptIcon::Information);
        QCOMPARE(phone->bytesReceived(), 0);
    }

private:
    CHubDialog &show()
    {
        m_hub.emplace(m_settings, m_texts);
        m_hub->show();
        if (!QTest::qWaitForWindowExposed(&*m_hub))
            qWarning() << "the hub did not show";
        return *m_hub;
    }
    void clickTask(CHubDialog &hub, int button)
    {
        QTest::mouseClick(hub.taskPanel()->button(button), Qt::LeftButton);
    }
    QStringList started() const
    {
        QStringList programs;
        for (const auto &s : m_starter->starts)
            programs << s.program;
        return programs;
    }
    QStringList photoMenuTexts(CHubDialog &hub)
    {
        QStringList texts;
        whenShown<QMenu>([&](QMenu *menu) {
            texts = actionTexts(*menu);
            menu->close();
        });
        clickTask(hub, kPhotoMenuButton);
        return texts;
    }

    std::optional<HubTestEnv> m_env;
    std::optional<platform::RecordingPrompt> m_prompt;
    std::optional<platform::RecordingProcessStarter> m_starter;
    CPhoneSettings m_settings;
    skinkit::TextTable m_texts{builtInTexts()};
    std::optional<CHubDialog> m_hub;
};

QTEST_MAIN(TestHubDialog)
#include "tst_hubdialog.moc"
