// The hub's start: the order of its checks and what each failing one shows, its texts, and the
// model kept in Port.ini.
#include "hub/core/cmainframe.h"
#include "hub/core/cmediafolders.h"
#include "hub/core/cphonesettings.h"
#include "hub/core/hubstartup.h"
#include "hub/core/hubtexts.h"
#include "hub/tests/hubtestenv.h"
#include "platform/checks.h"
#include "platform/instancelock.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "skinkit/texttable.h"
#include "skinkit/windowmessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>

using namespace talvane;
using namespace talvane::hub;

Q_DECLARE_METATYPE(StartBranch)

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_home.emplace();
        QVERIFY(m_home->isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_home->filePath("runtime")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->filePath("data")));
        qputenv("HOME", QFile::encodeName(m_home->filePath("home")));
        QVERIFY(QDir().mkpath(m_home->filePath("program")));
        platform::setProgramDir(m_home->filePath("program"));
        setHubCaption(QString());
        m_texts.unloadPack();
    }
    void cleanup()
    {
        platform::setComponentRuntimeStarts(std::nullopt);
        platform::setMultimediaRuntimePresent(std::nullopt);
        platform::setScreenSize(std::nullopt);
        platform::setProgramDir(QString());
        m_texts.unloadPack();
        setHubCaption(QString());
    }

    void branches_data()
    {
        QTest::addColumn<bool>("runtime");
        QTest::addColumn<bool>("multimedia");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<StartBranch>("branch");
        QTest::addColumn<QString>("message");
        const QString small =
            QStringLiteral("This program should be execute at the resolution above 800x600.");
        QTest::newRow("all well") << true << true << QSize(1024, 768) << StartBranch::Run << QString();
        QTest::newRow("exactly 800 x 600")
            << true << true << QSize(800, 600) << StartBranch::Run << QString();
        QTest::newRow("799 wide") << true << true << QSize(799, 600) << StartBranch::ScreenTooSmall << small;
        QTest::newRow("599 high") << true << true << QSize(800, 599) << StartBranch::ScreenTooSmall << small;
        QTest::newRow("no screen") << true << true << QSize(0, 0) << StartBranch::ScreenTooSmall << small;
        QTest::newRow("no multimedia runtime")
            << true << false << QSize(1024, 768) << StartBranch::MultimediaMissing
            << QStringLiteral("Please install Microsoft DirectX9.0 or above. You can find the program in the "
                              "bundled CD.");
        // The earlier step's message is the only one.
        QTest::newRow("component runtime before the rest")
            << false << false << QSize(640, 480) << StartBranch::ComponentRuntimeFailed
            << QStringLiteral("Ole Initialization Failed");
        QTest::newRow("multimedia before the screen")
            << true << false << QSize(640, 480) << StartBranch::MultimediaMissing
            << QStringLiteral("Please install Microsoft DirectX9.0 or above. You can find the program in the "
                              "bundled CD.");
    }
    void branches()
    {
        QFETCH(bool, runtime);
        QFETCH(bool, multimedia);
        QFETCH(QSize, screen);
        QFETCH(StartBranch, branch);
        QFETCH(QString, message);
        platform::setComponentRuntimeStarts(runtime);
        platform::setMultimediaRuntimePresent(multimedia);
        platform::setScreenSize(screen);
        platform::RecordingPrompt prompt;
        HubStartup startup(m_texts);
        QCOMPARE(startup.run(), branch);
        if (message.isEmpty()) {
            QVERIFY(prompt.messages.empty());
        } else {
            QCOMPARE(prompt.messages.size(), std::size_t(1));
            QCOMPARE(prompt.messages[0].text, message);
            QCOMPARE(prompt.messages[0].buttons, platform::PromptButtons::Ok);
            // Before the product title is set, boxes carry the program's name.
            QCOMPARE(prompt.messages[0].caption, QStringLiteral("hub_startup_tests"));
        }
        QCOMPARE(startup.marker().has_value(), branch == StartBranch::Run);
        QCOMPARE(hubCaption(), branch == StartBranch::Run ? QStringLiteral("Orvik Talvane")
                                                          : QStringLiteral("hub_startup_tests"));
    }

    // Before the application runs: the media tree is there and the toolkit's three window messages
    // have their numbers.
    void prepare()
    {
        // Leftovers of writes killed half-way go; what is not one of them stays.
        const QString program = m_home->filePath("program/");
        for (const char *name :
             {".talvane-probe-77-0", ".Port.ini.Ab12Cd", ".pcInbox.dat.Ab12Cd", "Port.ini"}) {
            QFile f(program + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(program + name).constData(), hourAgo, 0), 0);
        }
        CMediaFolders folders;
        CPhoneSettings settings;
        HubStartup::prepare(folders, settings);
        const skinkit::ToolkitMessages messages = skinkit::toolkitMessages();
        QVERIFY(messages.panDown && messages.panUp && messages.dropperPos);
        QCOMPARE(skinkit::registerWindowMessage(QStringLiteral("VHO_PHOTOWND2_PANUP")), messages.panUp);
        for (int kind = 0; kind <= CMediaFolders::TempDownload; ++kind)
            QVERIFY2(QFileInfo(folders.folderPath(kind)).isDir(), qPrintable(folders.folderPath(kind)));
        QVERIFY(folders.folderPath(CMediaFolders::FavoriteTree).startsWith(m_home->path()));
        QCOMPARE(QDir(program).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{".pcInbox.dat.Ab12Cd", "Port.ini"}));
    }

    // A running hub or media manager makes a start end without a word; the marker is what a second
    // start finds.
    void singleInstance_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::newRow("another hub") << QStringLiteral("VhoCheckClass");
        QTest::newRow("the media manager") << QStringLiteral("QorinMedia Manager");
    }
    void singleInstance()
    {
        QFETCH(QString, holder);
        platform::setScreenSize(QSize(1280, 1024));
        platform::RecordingPrompt prompt;
        {
            auto lock = platform::InstanceLock::acquire(holder);
            QVERIFY(lock && lock->holds());
            HubStartup second(m_texts);
            QCOMPARE(second.run(), StartBranch::AlreadyRunning);
            QVERIFY(prompt.messages.empty());
        }
        HubStartup first(m_texts);
        QCOMPARE(first.run(), StartBranch::Run);
        QVERIFY(platform::InstanceLock::isHeld(CMainFrame::kClassName));
        HubStartup second(m_texts);
        QCOMPARE(second.run(), StartBranch::AlreadyRunning);
        QVERIFY(prompt.messages.empty());
    }

    // A resource pack in the program directory replaces the built-in table as a whole.
    void resourcePack()
    {
        platform::setScreenSize(QSize(640, 480));
        platform::RecordingPrompt prompt;
        QVERIFY(HubStartup(m_texts).run() == StartBranch::ScreenTooSmall);
        QCOMPARE(m_texts.text(kTextProductTitle), QStringLiteral("Orvik Talvane"));

        QVERIFY(QFile::copy(QStringLiteral(HUB_TEST_PACK), m_home->filePath("program/vhoPhoneHub.so")));
        QVERIFY(HubStartup(m_texts).run() == StartBranch::ScreenTooSmall);
        QCOMPARE(prompt.messages.back().text, QStringLiteral("请使用 800x600 以上的分辨率。"));
        QCOMPARE(m_texts.text(kTextProductTitle), QStringLiteral("欧维克 Talvane"));
        QCOMPARE(m_texts.text(kTextConnectFailed), QString());

        platform::setScreenSize(QSize(800, 600));
        QVERIFY(HubStartup(m_texts).run() == StartBranch::Run);
        QCOMPARE(hubCaption(), QStringLiteral("欧维克 Talvane"));
    }

    // The shipped packs of lang/ serve by the locale; one placed in the program directory by hand
    // wins over them.
    void theLocaleChoosesTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<bool>("byHand");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString traditional = QStringLiteral("本程式須在 800x600 以上的解析度下執行。");
        const QString simplified = QStringLiteral("本程序须在 800x600 以上的分辨率下运行。");
        const QString english =
            QStringLiteral("This program should be execute at the resolution above 800x600.");
        QTest::newRow("zh_TW") << QByteArray() << QByteArray("zh_TW.UTF-8") << false << traditional
                               << QStringLiteral("歐維克 Talvane");
        QTest::newRow("zh_CN") << QByteArray() << QByteArray("zh_CN.UTF-8") << false << simplified
                               << QStringLiteral("欧维克 Talvane");
        QTest::newRow("LANGUAGE first") << QByteArray("zh_CN") << QByteArray("en_US.UTF-8") << false
                                        << simplified << QStringLiteral("欧维克 Talvane");
        QTest::newRow("de_DE") << QByteArray() << QByteArray("de_DE.UTF-8") << false << english
                               << QStringLiteral("Orvik Talvane");
        QTest::newRow("by hand, in zh_TW")
            << QByteArray() << QByteArray("zh_TW.UTF-8") << true
            << QStringLiteral("请使用 800x600 以上的分辨率。") << QStringLiteral("欧维克 Talvane");
    }
    void theLocaleChoosesTheLanguage()
    {
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, locale);
        QFETCH(bool, byHand);
        QFETCH(QString, message);
        QFETCH(QString, title);
        const QByteArray lang = qgetenv("LANG");
        const auto restore = qScopeGuard([&] {
            qunsetenv("LANGUAGE");
            qputenv("LANG", lang);
        });
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANGUAGE", language);
        qputenv("LANG", locale);
        QVERIFY(QFile::link(QStringLiteral(TALVANE_STAGE_DIR "/lang"), m_home->filePath("program/lang")));
        if (byHand)
            QVERIFY(QFile::copy(QStringLiteral(HUB_TEST_PACK), m_home->filePath("program/vhoPhoneHub.so")));
        platform::RecordingPrompt prompt;
        platform::setScreenSize(QSize(640, 480));
        QCOMPARE(HubStartup(m_texts).run(), StartBranch::ScreenTooSmall);
        QCOMPARE(prompt.messages.back().text, message);
        platform::setScreenSize(QSize(800, 600));
        QCOMPARE(HubStartup(m_texts).run(), StartBranch::Run);
        QCOMPARE(hubCaption(), title);
    }

    void texts_data()
    {
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<QString>("onControl");
        QTest::newRow("doubled ampersand")
            << 23001u << QStringLiteral("Quick & easy to organize, search , edit  and share your medias.");
        QTest::newRow("quotes inside")
            << 24014u
            << QStringLiteral("Before downloading JAVA files, please ensure the \"Connecting...\" "
                              "shows on the mobile screen.");
        QTest::newRow("line breaks")
            << 24016u
            << QStringLiteral("Warning!! Please make sure to choose the right model.\nAttention: "
                              "Choosing the wrong model will lead to the damage of the mobile. \n");
        QTest::newRow("none") << 99999u << QString();
    }
    void texts()
    {
        QFETCH(unsigned, id);
        QFETCH(QString, onControl);
        QCOMPARE(controlText(m_texts.text(id)), onControl);
    }

    void controlTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("mnemonic") << QStringLiteral("&Close") << QStringLiteral("Close");
        QTest::newRow("one and a mnemonic")
            << QStringLiteral("Fish &&& chips") << QStringLiteral("Fish & chips");
        QTest::newRow("at the end") << QStringLiteral("end&") << QStringLiteral("end");
    }
    void controlTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(controlText(text), shown);
    }

    // [Port] module: default 1; out-of-range values count as the default.
    void model_data()
    {
        QTest::addColumn<QByteArray>("portIni");
        QTest::addColumn<int>("model");
        QTest::newRow("no file") << QByteArray() << 1;
        QTest::newRow("no key") << QByteArray("[Port]\r\nCom=3\r\n") << 1;
        QTest::newRow("Tansy") << QByteArray("[port]\r\nMODULE=3\r\n") << 3;
        QTest::newRow("Kestrel") << QByteArray("[Port]\r\nmodule=0\r\n") << 0;
        QTest::newRow("too large") << QByteArray("[Port]\r\nmodule=4\r\n") << 1;
        QTest::newRow("negative") << QByteArray("[Port]\r\nmodule=-1\r\n") << 1;
        QTest::newRow("empty") << QByteArray("[Port]\r\nmodule=\r\n") << 1;
    }
    void model()
    {
        QFETCH(QByteArray, portIni);
        QFETCH(int, model);
        if (!portIni.isNull())
            writePortIni(portIni);
        CPhoneSettings settings;
        QCOMPARE(settings.currentModel(), model);
    }

    void modelWritten()
    {
        writePortIni("; shared settings\r\n[Port]\r\nCom=4\r\nmodule=1\r\n[Task]\r\nTitle=Orvik Talvane\r\n");
        CPhoneSettings settings;
        settings.setCurrentModel(2);
        QCOMPARE(
            readPortIni(),
            QByteArray(
                "; shared settings\r\n[Port]\r\nCom=4\r\nmodule=2\r\n[Task]\r\nTitle=Orvik Talvane\r\n"));
        QCOMPARE(settings.currentModel(), 2);
        QCOMPARE(QByteArray(settings.currentRow().syncProgram), QByteArray("CardSync_III"));
    }

private:
    void writePortIni(const QByteArray &content)
    {
        QVERIFY(tests::writeFile(m_home->filePath("program/Port.ini"), content));
    }
    QByteArray readPortIni() { return tests::readFile(m_home->filePath("program/Port.ini")); }

    std::optional<QTemporaryDir> m_home;
    skinkit::TextTable m_texts{builtInTexts()};
};

QTEST_APPLESS_MAIN(TestStartup)
#include "tst_startup.moc"
