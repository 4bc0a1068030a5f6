#include "platform/checks.h"
#include "platform/desktop.h"
#include "platform/widgetservices.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace talvane::platform;

class TestDesktop : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void languageIds_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("id");
        QTest::newRow("zh_TW") << "zh_TW" << 1028;
        QTest::newRow("zh_CN") << "zh_CN" << 2052;
        QTest::newRow("zh_HK") << "zh_HK" << 1033;
        QTest::newRow("en_US") << "en_US" << 1033;
        QTest::newRow("de_DE") << "de_DE" << 1033;
        QTest::newRow("C") << "C" << 1033;
    }
    void languageIds()
    {
        QFETCH(QString, locale);
        QFETCH(int, id);
        QCOMPARE(languageIdFor(QLocale(locale)), id);
    }

    void switches()
    {
        setSystemLanguageId(2052);
        QCOMPARE(systemLanguageId(), 2052);
        setSystemLanguageId(std::nullopt);
        QCOMPARE(systemLanguageId(), languageIdFor(QLocale::system()));

        QVERIFY(startComponentRuntime());
        setComponentRuntimeStarts(false);
        QVERIFY(!startComponentRuntime());
        setComponentRuntimeStarts(std::nullopt);
        QVERIFY(startComponentRuntime());

        QVERIFY(multimediaRuntimePresent());
        setMultimediaRuntimePresent(false);
        QVERIFY(!multimediaRuntimePresent());
        setMultimediaRuntimePresent(std::nullopt);

        // No screen before a program installs the widget services, then the offscreen screen,
        // then a test's own size at the origin.
        QCOMPARE(screenSize(), QSize());
        QCOMPARE(screenWorkArea(), QRect());
        installWidgetServices();
        const QSize real = screenSize();
        QVERIFY(real.width() > 0 && real.height() > 0);
        QCOMPARE(screenGeometry(), QGuiApplication::primaryScreen()->geometry());
        QCOMPARE(screenWorkArea(), QGuiApplication::primaryScreen()->availableGeometry());
        setScreenSize(QSize(799, 600));
        QCOMPARE(screenSize(), QSize(799, 600));
        QCOMPARE(screenGeometry(), QRect(0, 0, 799, 600));
        QCOMPARE(screenWorkArea(), QRect(0, 0, 799, 600));
        setScreenSize(std::nullopt);
        QCOMPARE(screenSize(), real);
        setScreenReader(nullptr);
    }

    void documentOpener()
    {
        static QString opened;
        setDocumentOpener([](const QString &path) {
            opened = path;
            return true;
        });
        QVERIFY(openDocument(QStringLiteral("/suite/Help/index.htm")));
        QCOMPARE(opened, QStringLiteral("/suite/Help/index.htm"));
        setDocumentOpener(nullptr);
    }

    void keyboardLocks()
    {
        QTemporaryDir dir;
        auto light = [&](const char *name, const QByteArray &brightness) {
            QVERIFY(QDir(dir.path()).mkpath(QString::fromLatin1(name)));
            QFile file(dir.filePath(QString::fromLatin1(name) + QStringLiteral("/brightness")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(brightness);
        };
        light("input3::capslock", "1\n");
        light("input3::numlock", "0\n");
        light("input7::numlock", "1\n"); // a second keyboard with Num Lock on
        light("input3::scrolllock", "0\n");
        light("tpacpi::kbd_backlight", "2\n");
        setKeyboardLightsDir(dir.path());
        QCOMPARE(talvane::platform::keyboardLocks(), (KeyboardLocks{true, true, false}));
        setKeyboardLightsDir(dir.filePath(QStringLiteral("none")));
        QCOMPARE(talvane::platform::keyboardLocks(), KeyboardLocks{});
        setKeyboardLightsDir(QString());
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
