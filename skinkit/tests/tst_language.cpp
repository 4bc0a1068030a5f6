// The language every program shows, from the locale variables, and the files it picks by it.
#include "skinkit/language.h"
#include "skinkit/texttable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace talvane::skinkit;

Q_DECLARE_METATYPE(UiLanguage)

namespace {

const TextEntry kBuiltIn[] = {{100, "Built-in hundred"}};

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rule_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcMessages");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<UiLanguage>("expected");
        const auto tc = UiLanguage::TraditionalChinese;
        const auto sc = UiLanguage::SimplifiedChinese;
        const auto en = UiLanguage::English;
        QTest::newRow("zh_TW") << QByteArray() << QByteArray() << QByteArray() << QByteArray("zh_TW.UTF-8")
                               << tc;
        QTest::newRow("zh_HK") << QByteArray() << QByteArray() << QByteArray() << QByteArray("zh_HK.UTF-8")
                               << tc;
        QTest::newRow("zh_MO") << QByteArray() << QByteArray() << QByteArray() << QByteArray("zh_MO") << tc;
        QTest::newRow("zh_CN") << QByteArray() << QByteArray() << QByteArray() << QByteArray("zh_CN.UTF-8")
                               << sc;
        QTest::newRow("zh_SG, old code set")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray("zh_SG.GB2312") << sc;
        QTest::newRow("zh_TW with a modifier")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray("zh_TW.UTF-8@radical") << tc;
        QTest::newRow("script tag, Traditional")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray("zh-Hant-SG") << tc;
        QTest::newRow("script tag, Simplified")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray("zh_Hans") << sc;
        QTest::newRow("Chinese of no known region")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray("zh") << en;
        QTest::newRow("en_US") << QByteArray() << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8")
                               << en;
        QTest::newRow("fr_FR") << QByteArray() << QByteArray() << QByteArray() << QByteArray("fr_FR.UTF-8")
                               << en;
        QTest::newRow("C.UTF-8") << QByteArray() << QByteArray() << QByteArray() << QByteArray("C.UTF-8")
                                 << en;
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << en;
        QTest::newRow("LC_MESSAGES before LANG")
            << QByteArray() << QByteArray() << QByteArray("zh_CN.UTF-8") << QByteArray("zh_TW.UTF-8") << sc;
        QTest::newRow("LC_ALL before LC_MESSAGES")
            << QByteArray() << QByteArray("zh_TW.UTF-8") << QByteArray("zh_CN.UTF-8")
            << QByteArray("en_US.UTF-8") << tc;
        QTest::newRow("LANGUAGE before the locale")
            << QByteArray("zh_CN:en") << QByteArray() << QByteArray() << QByteArray("zh_TW.UTF-8") << sc;
        QTest::newRow("LANGUAGE: first entry of ours wins")
            << QByteArray("fr:de:zh_HK:zh_CN") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8")
            << tc;
        QTest::newRow("LANGUAGE: English first")
            << QByteArray("en_GB:zh_TW") << QByteArray() << QByteArray() << QByteArray("zh_TW.UTF-8") << en;
        QTest::newRow("LANGUAGE: none of ours gives English")
            << QByteArray("fr:de") << QByteArray() << QByteArray() << QByteArray("zh_TW.UTF-8") << en;
        QTest::newRow("LANGUAGE is ignored in the C locale")
            << QByteArray("zh_TW") << QByteArray() << QByteArray() << QByteArray("C.UTF-8") << en;
        QTest::newRow("LANGUAGE is ignored when LC_ALL is C")
            << QByteArray("zh_TW") << QByteArray("C") << QByteArray() << QByteArray("zh_TW.UTF-8") << en;
        QTest::newRow("LANGUAGE is ignored without a locale")
            << QByteArray("zh_TW") << QByteArray() << QByteArray() << QByteArray() << en;
        QTest::newRow("POSIX") << QByteArray() << QByteArray() << QByteArray("POSIX") << QByteArray("zh_CN")
                               << en;
    }
    void rule()
    {
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcMessages);
        QFETCH(QByteArray, lang);
        QFETCH(UiLanguage, expected);
        QCOMPARE(uiLanguageFor({language, lcAll, lcMessages, lang}), expected);

        // The same from the environment.
        const char *names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
        const QByteArray values[] = {language, lcAll, lcMessages, lang};
        for (int i = 0; i < 4; ++i) {
            if (values[i].isEmpty())
                qunsetenv(names[i]);
            else
                qputenv(names[i], values[i]);
        }
        QCOMPARE(uiLanguage(), expected);
    }

    void idsAndFolders()
    {
        QCOMPARE(languageId(UiLanguage::TraditionalChinese), 1028);
        QCOMPARE(languageId(UiLanguage::SimplifiedChinese), 2052);
        QCOMPARE(languageId(UiLanguage::English), 1033);
        QCOMPARE(languageFolder(UiLanguage::TraditionalChinese), QStringLiteral("lang/zh_TW/"));
        QCOMPARE(languageFolder(UiLanguage::SimplifiedChinese), QStringLiteral("lang/zh_CN/"));
        QCOMPARE(languageFolder(UiLanguage::English), QStringLiteral("lang/en/"));
    }

    // Qt's own texts (message box buttons) follow the language when its translations are installed.
    void toolkitTranslations()
    {
        int argc = 1;
        char name[] = "skinkit_language_tests";
        char *argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        QVERIFY(!installToolkitTranslations(UiLanguage::English));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Save"));
        QVERIFY(installToolkitTranslations(UiLanguage::TraditionalChinese));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("儲存"));
        QVERIFY(installToolkitTranslations(UiLanguage::SimplifiedChinese));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("保存"));
    }

    // A pack placed in the program directory wins over the shipped one of the language; without
    // either the built-in table serves.
    void packOfTheLanguage()
    {
        QTemporaryDir program;
        const QString pack = QStringLiteral(PACK_DIR "/vhoTestPack.so");
        QVERIFY(QDir().mkpath(program.filePath(QStringLiteral("lang/zh_TW"))));
        QVERIFY(QFile::copy(pack, program.filePath(QStringLiteral("lang/zh_TW/vhoTestPack.so"))));

        TextTable table(kBuiltIn);
        QVERIFY(!table.loadLanguagePack(QStringLiteral("vhoTestPack.dll"), UiLanguage::SimplifiedChinese,
                                        program.path()));
        QCOMPARE(table.text(100), QStringLiteral("Built-in hundred"));
        QVERIFY(table.loadLanguagePack(QStringLiteral("vhoTestPack.dll"), UiLanguage::TraditionalChinese,
                                       program.path()));
        QCOMPARE(table.text(100), QStringLiteral("Paquete de prueba"));

        // By hand, in the program directory: it serves in every language; one without the lookup
        // leaves the built-in table, not the shipped pack.
        QVERIFY(writeFile(program.filePath(QStringLiteral("lang/zh_CN/vhoTestPack.so")), "not a library"));
        QVERIFY(QFile::copy(QStringLiteral(PACK_DIR "/vhoNoLookup.so"),
                            program.filePath(QStringLiteral("vhoTestPack.so"))));
        QVERIFY(!table.loadLanguagePack(QStringLiteral("vhoTestPack"), UiLanguage::TraditionalChinese,
                                        program.path()));
        QCOMPARE(table.text(100), QStringLiteral("Built-in hundred"));
        QVERIFY(QFile::remove(program.filePath(QStringLiteral("vhoTestPack.so"))));
        QVERIFY(QFile::copy(pack, program.filePath(QStringLiteral("vhoTestPack.so"))));
        QVERIFY(table.loadLanguagePack(QStringLiteral("vhoTestPack"), UiLanguage::SimplifiedChinese,
                                       program.path()));
        QCOMPARE(table.text(101), QStringLiteral("\u4e2d\u6587"));
        QVERIFY(QFile::remove(program.filePath(QStringLiteral("vhoTestPack.so"))));
        // The shipped one that does not load leaves the built-in table.
        QVERIFY(!table.loadLanguagePack(QStringLiteral("vhoTestPack"), UiLanguage::SimplifiedChinese,
                                        program.path()));
        QCOMPARE(table.text(100), QStringLiteral("Built-in hundred"));
    }

    void textFileOfTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("own"); // the folder's picreel.ini; null: none
        QTest::addColumn<bool>("variant");   // lang/zh_TW/picreel.ini exists
        QTest::addColumn<UiLanguage>("language");
        QTest::addColumn<QString>("expected"); // relative to the folder
        const QByteArray shipped("[language]\nvariants=1\n[public]\nIDS_OK=OK\n");
        const QByteArray byHand("[public]\nIDS_OK=Okay\n");
        const auto tc = UiLanguage::TraditionalChinese;
        QTest::newRow("shipped English, Chinese locale") << shipped << true << tc << "lang/zh_TW/picreel.ini";
        QTest::newRow("shipped English, English locale")
            << shipped << true << UiLanguage::English << "picreel.ini";
        QTest::newRow("shipped English, no variant of the language")
            << shipped << true << UiLanguage::SimplifiedChinese << "picreel.ini";
        QTest::newRow("placed by hand wins") << byHand << true << tc << "picreel.ini";
        QTest::newRow("variants=0 is by hand")
            << QByteArray("[language]\nvariants=0\n") << true << tc << "picreel.ini";
        QTest::newRow("no file of its own") << QByteArray() << true << tc << "lang/zh_TW/picreel.ini";
        QTest::newRow("nothing at all") << QByteArray() << false << tc << "picreel.ini";
    }
    void textFileOfTheLanguage()
    {
        QFETCH(QByteArray, own);
        QFETCH(bool, variant);
        QFETCH(UiLanguage, language);
        QFETCH(QString, expected);
        QTemporaryDir show;
        if (!own.isNull())
            QVERIFY(writeFile(show.filePath(QStringLiteral("picreel.ini")), own));
        if (variant)
            QVERIFY(writeFile(show.filePath(QStringLiteral("lang/zh_TW/picreel.ini")), "[public]\n"));
        QCOMPARE(languageTextFile(show.path(), QStringLiteral("picreel.ini"), language),
                 show.path() + QLatin1Char('/') + expected);
    }
};

QTEST_APPLESS_MAIN(TestLanguage)
#include "tst_language.moc"
