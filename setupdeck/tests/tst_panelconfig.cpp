#include "setupdeck/core/panelconfig.h"
#include "skinkit/language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane;
using namespace talvane::setupdeck;

class TestPanelConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void suffixForLanguage_data();
    void suffixForLanguage();
    void readsOneLanguage_data();
    void readsOneLanguage();
    void absentKeysKeepDefaults();
    void outputTexts_data();
    void outputTexts();
    void installerFile_data();
    void installerFile();

private:
    QTemporaryDir m_dir;
    QString m_disc; // with its trailing '/'
};

void TestPanelConfig::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_disc = m_dir.path() + QStringLiteral("/disc/");
    QDir disc;
    QVERIFY(disc.mkpath(m_disc + QStringLiteral("Suite")));
    QVERIFY(disc.mkpath(m_disc + QStringLiteral("Driver")));
    for (const char *name : {"Suite/setup", "Driver/setup"}) {
        QFile file(m_disc + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    QVERIFY(QFile::copy(QStringLiteral(TALVANE_TEST_DATA "/Autorun.inf"),
                        m_disc + QStringLiteral("autorun.INF")));
}

void TestPanelConfig::suffixForLanguage_data()
{
    QTest::addColumn<int>("languageId");
    QTest::addColumn<QByteArray>("suffix");
    QTest::newRow("Chinese (Taiwan)") << 1028 << QByteArray("_tc");
    QTest::newRow("Chinese (PRC)") << 2052 << QByteArray("_sc");
    QTest::newRow("English (US)") << 1033 << QByteArray("_eng");
    QTest::newRow("German") << 1031 << QByteArray("_eng");
    QTest::newRow("Chinese (Hong Kong)") << 3076 << QByteArray("_eng");
    // The locale, by the rule every program of the suite follows.
    const auto fromLocale = [](const char *lang) {
        return skinkit::languageId(skinkit::uiLanguageFor({QByteArray(), QByteArray(), QByteArray(), lang}));
    };
    QTest::newRow("zh_TW locale") << fromLocale("zh_TW.UTF-8") << QByteArray("_tc");
    QTest::newRow("zh_CN locale") << fromLocale("zh_CN.UTF-8") << QByteArray("_sc");
    QTest::newRow("zh_HK locale") << fromLocale("zh_HK.UTF-8") << QByteArray("_tc");
    QTest::newRow("fr_FR locale") << fromLocale("fr_FR.UTF-8") << QByteArray("_eng");
}

void TestPanelConfig::suffixForLanguage()
{
    QFETCH(int, languageId);
    QFETCH(QByteArray, suffix);
    QCOMPARE(languageSuffix(languageId), suffix);
}

void TestPanelConfig::readsOneLanguage_data()
{
    QTest::addColumn<QByteArray>("suffix");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("fontName");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("charSet");
    QTest::addColumn<QString>("image1");
    QTest::addColumn<QString>("title1");
    QTest::addColumn<QRect>("rect1");
    QTest::addColumn<QRect>("rect2");
    QTest::newRow("English") << QByteArray("_eng") << "Suite Setup" << QByteArray("DejaVu Sans") << 14 << 0
                             << "pictures/one.jpg"
                             << "Install" << QRect(100, 200, 150, 30) << QRect();
    QTest::newRow("Traditional Chinese")
        << QByteArray("_tc") << QString::fromUtf8("套件安裝") << QByteArray("WenQuanYi Micro Hei") << 17
        << 136 << "pictures/one_tc.jpg" << QString::fromUtf8("安裝") << QRect() << QRect();
    QTest::newRow("Simplified Chinese")
        << QByteArray("_sc") << QString::fromUtf8("套件安装") << QByteArray() << 19 << 134 << ""
        << QString::fromUtf8("安装") << QRect() << QRect(5, 6, 7, 8);
}

void TestPanelConfig::readsOneLanguage()
{
    QFETCH(QByteArray, suffix);
    QFETCH(QString, title);
    QFETCH(QByteArray, fontName);
    QFETCH(int, fontSize);
    QFETCH(int, charSet);
    QFETCH(QString, image1);
    QFETCH(QString, title1);
    QFETCH(QRect, rect1);
    QFETCH(QRect, rect2);

    const PanelConfig config = readPanelConfig(m_disc, suffix);
    QCOMPARE(config.title, title);
    QCOMPARE(config.fontName, fontName);
    QCOMPARE(config.fontSize, fontSize);
    QCOMPARE(config.charSet, charSet);
    QCOMPARE(config.background, m_disc + QStringLiteral("Pictures/Back.jpg"));
    QCOMPARE(config.colorNormal, QColor(10, 20, 30));
    QCOMPARE(config.colorDown, QColor(40, 50, 60));
    QCOMPARE(config.colorHover, QColor(70, 80, 90));
    QCOMPARE(config.colorGray, QColor(44, 0, 0));
    QCOMPARE(config.colorShadow, QColor(0, 0, 255));
    QCOMPARE(config.shadowOffset, QPoint(2, 3));

    QCOMPARE(config.buttons[0].image, image1.isEmpty() ? QString() : m_disc + image1);
    QCOMPARE(config.buttons[0].title, title1);
    QCOMPARE(config.buttons[0].rect.value_or(QRect()), rect1);
    QCOMPARE(config.buttons[1].rect.value_or(QRect()), rect2);
    QCOMPARE(config.buttons[0].installer, m_disc + QStringLiteral("Suite/setup"));
    // A value with arguments names no file; an empty one names none either.
    QCOMPARE(config.buttons[1].setup, QStringLiteral("Driver\\setup /s"));
    QVERIFY(config.buttons[1].installer.isEmpty());
    QVERIFY(config.buttons[2].installer.isEmpty());
    QVERIFY(config.buttons[3].image.isEmpty());
    QVERIFY(config.buttons[3].title.isEmpty());
}

void TestPanelConfig::absentKeysKeepDefaults()
{
    QTemporaryDir empty;
    const PanelConfig config = readPanelConfig(empty.path() + QLatin1Char('/'), "_eng");
    QVERIFY(config.background.isEmpty());
    QVERIFY(config.title.isEmpty());
    QVERIFY(config.fontName.isEmpty());
    QCOMPARE(config.fontSize, 0);
    for (const QColor &colour :
         {config.colorNormal, config.colorDown, config.colorHover, config.colorGray, config.colorShadow})
        QCOMPARE(colour, QColor(Qt::black));
    QCOMPARE(config.shadowOffset, QPoint(0, 0));
    for (const ButtonConfig &button : config.buttons) {
        QVERIFY(button.image.isEmpty());
        QVERIFY(!button.rect);
        QVERIFY(button.installer.isEmpty());
    }
}

void TestPanelConfig::outputTexts_data()
{
    QTest::addColumn<QByteArray>("suffix");
    QTest::addColumn<QString>("send");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("running");
    QTest::newRow("English") << QByteArray("_eng") << "Send it"
                             << "Close"
                             << "Working.";
    QTest::newRow("Traditional Chinese") << QByteArray("_tc") << QString::fromUtf8("傳送")
                                         << QString::fromUtf8("關閉") << "The installer is running.";
    QTest::newRow("Simplified Chinese, none given") << QByteArray("_sc") << "&Send"
                                                    << "Close"
                                                    << "The installer is running.";
}

// The installer window's texts in the panel's language; each one absent keeps its English text.
void TestPanelConfig::outputTexts()
{
    QFETCH(QByteArray, suffix);
    QFETCH(QString, send);
    QFETCH(QString, close);
    QFETCH(QString, running);
    const OutputTexts texts = readPanelConfig(m_disc, suffix).output;
    QCOMPARE(texts.send, send);
    QCOMPARE(texts.close, close);
    QCOMPARE(texts.running, running);
    QCOMPARE(texts.finished, QStringLiteral("The installer has finished."));
}

void TestPanelConfig::installerFile_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("file");
    QTest::newRow("as spelled") << "Suite/setup"
                                << "Suite/setup";
    QTest::newRow("other case, backslash") << "suite\\SETUP"
                                           << "Suite/setup";
    QTest::newRow("with arguments") << "Driver/setup /s"
                                    << "";
    QTest::newRow("missing") << "Runtime/setup"
                             << "";
    QTest::newRow("a folder") << "Driver"
                              << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPanelConfig::installerFile()
{
    QFETCH(QString, value);
    QFETCH(QString, file);
    QCOMPARE(setupdeck::installerFile(m_disc, value), file.isEmpty() ? QString() : m_disc + file);
}

QTEST_APPLESS_MAIN(TestPanelConfig)
#include "tst_panelconfig.moc"
