#include "platform/checks.h"
#include "platform/desktop.h"

#include <QGuiApplication>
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

        // The offscreen screen, then a test's own size.
        const QSize real = screenSize();
        QVERIFY(real.width() > 0 && real.height() > 0);
        setScreenSize(QSize(799, 600));
        QCOMPARE(screenSize(), QSize(799, 600));
        setScreenSize(std::nullopt);
        QCOMPARE(screenSize(), real);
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
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
