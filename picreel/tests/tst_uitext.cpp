#include "picreel/core/uitext.h"

#include <QFile>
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
