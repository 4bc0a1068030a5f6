#include "picreel/core/uitext.h"
#include "platform/paths.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace talvane::picreel;

class TestUiText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lookups_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("builtIn");
        QTest::addColumn<QString>("expected");
        QTest::newRow("present") << QByteArray("IDS_SETTINGS") << QString()
                                 << QStringLiteral("Slide Show Settings");
        QTest::newRow("key case") << QByteArray("ids_ok") << QString() << QStringLiteral("OK");
        QTest::newRow("empty keeps built-in")
            << QByteArray("IDS_FIND_NO_IMG") << QStringLiteral("Find no image files!")
            << QStringLiteral("Find no image files!");
        QTest::newRow("missing keeps built-in")
            << QByteArray("IDS_ABOUT") << QStringLiteral("x") << QStringLiteral("x");
        QTest::newRow("other section not read") << QByteArray("IDS_CANCEL") << QString() << QString();
        QTest::newRow("non-ASCII") << QByteArray("IDS_STR_RIGHT") << QString() << QStringLiteral("Rechts ▶");
    }
    void lookups()
    {
        QFETCH(QByteArray, key);
        QFETCH(QString, builtIn);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picreel.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Public]\r\nIDS_SETTINGS=Slide Show Settings\r\nIDS_OK = OK \r\nIDS_FIND_NO_IMG=\r\n"
                   "IDS_STR_RIGHT=Rechts \xe2\x96\xb6\r\n[other]\r\nIDS_CANCEL=Cancel\r\n");
        file.close();
        const UiText texts(path);
        QCOMPARE(texts.text(key.constData(), builtIn), expected);
        QCOMPARE(texts.text(key.constData()).has_value(), !expected.isEmpty() && expected != builtIn);
    }

    void longValueCutTo259()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picreel.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[public]\nIDS_COPYRIGHT1=" + QByteArray(300, 'c') + "\n");
        file.close();
        QCOMPARE(UiText(path).text("IDS_COPYRIGHT1")->size(), 259);
    }

    // Beside the shipped English file, the locale's variant of the staged show serves; a show's
    // own file placed by hand serves in every language.
    void theLocaleChoosesTheFile_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<bool>("byHand");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zh_TW") << QByteArray("zh_TW.UTF-8") << false << QStringLiteral("找不到任何圖片！");
        QTest::newRow("zh_CN") << QByteArray("zh_CN.UTF-8") << false << QStringLiteral("找不到任何图片！");
        QTest::newRow("en_GB") << QByteArray("en_GB.UTF-8") << false << QStringLiteral("No pictures found!");
        QTest::newRow("by hand, zh_TW")
            << QByteArray("zh_TW.UTF-8") << true << QStringLiteral("Keine Bilder");
    }
    void theLocaleChoosesTheFile()
    {
        QFETCH(QByteArray, locale);
        QFETCH(bool, byHand);
        QFETCH(QString, expected);
        QTemporaryDir show;
        QVERIFY(QFile::link(QStringLiteral(TALVANE_STAGE_DIR "/show/lang"),
                            show.filePath(QStringLiteral("lang"))));
        if (byHand) {
            QFile file(show.filePath(QStringLiteral("picreel.ini")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[public]\nIDS_FIND_NO_IMG=Keine Bilder\n");
        } else {
            QVERIFY(QFile::copy(QStringLiteral(TALVANE_STAGE_DIR "/show/picreel.ini"),
                                show.filePath(QStringLiteral("picreel.ini"))));
        }
        const QByteArray lang = qgetenv("LANG");
        const auto restore = qScopeGuard([&] {
            qputenv("LANG", lang);
            talvane::platform::setProgramDir(QString());
        });
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            qunsetenv(name);
        qputenv("LANG", locale);
        talvane::platform::setProgramDir(show.path());
        QCOMPARE(UiText().text("IDS_FIND_NO_IMG", QString()), expected);
    }

    void missingFileGivesNothing()
    {
        const UiText texts(QStringLiteral("/nonexistent/picreel.ini"));
        QVERIFY(!texts.text("IDS_OK"));
        QCOMPARE(texts.text("IDS_OK", QStringLiteral("built-in")), QStringLiteral("built-in"));
        QVERIFY(UiText().path().endsWith(QStringLiteral("/picreel.ini")));
    }
};

QTEST_APPLESS_MAIN(TestUiText)
#include "tst_uitext.moc"
