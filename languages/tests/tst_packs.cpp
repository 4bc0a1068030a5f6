// The shipped language packs hold every text of each program's English table, with the same
// placeholders and access keys; the picreel.ini variants every key of the English file.
#include "cardsync/core/cardtexts.h"
#include "hub/core/hubtexts.h"
#include "msgdesk/core/msgtexts.h"
#include "platform/dynamiclibrary.h"
#include "skinkit/inifile.h"
#include "skinkit/texttable.h"

#include <QRegularExpression>
#include <QtTest>

using namespace talvane;

namespace {

const QString kLang = QStringLiteral(TALVANE_STAGE_DIR "/lang/");

std::span<const skinkit::TextEntry> englishTable(const QString &pack)
{
    if (pack == QLatin1String("vhoPhoneHub"))
        return hub::builtInTexts();
    if (pack == QLatin1String("vhoSMS"))
        return msgdesk::builtInTexts();
    return cardsync::builtInTexts();
}

// The printf placeholders of a text, in order ("%%" is none).
QStringList placeholders(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("%(%|[-+ #0]*[0-9]*(\\.[0-9]+)?[a-zA-Z])"));
    QStringList out;
    for (const auto &m : re.globalMatch(text)) {
        if (m.captured(1) != QLatin1String("%"))
            out << m.captured(0);
    }
    return out;
}

// The access keys of a text: the letter after each single '&' ("&&" shows an ampersand).
QString accessKeys(const QString &text)
{
    QString keys;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
            ++i;
        else
            keys += i + 1 < text.size() ? text[i + 1].toUpper() : QLatin1Char('?');
    }
    return keys;
}

bool hasHan(const QString &text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

} // namespace

class TestPacks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyTextTranslated_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("pack");
        for (const char *lang : {"zh_TW", "zh_CN"}) {
            for (const char *pack : {"vhoPhoneHub", "vhoSMS", "vhoOrvikPIM_3"})
                QTest::addRow("%s %s", lang, pack) << QString::fromLatin1(lang) << QString::fromLatin1(pack);
        }
    }
    void everyTextTranslated()
    {
        QFETCH(QString, lang);
        QFETCH(QString, pack);
        skinkit::TextTable english(englishTable(pack));
        skinkit::TextTable translated(englishTable(pack));
        QVERIFY2(translated.loadPack(pack, kLang + lang), qPrintable(kLang + lang));
        int inChinese = 0;
        for (const skinkit::TextEntry &entry : english.builtIn()) {
            const QString source = english.text(entry.id);
            const QString text = translated.text(entry.id);
            const QByteArray where = QByteArray::number(entry.id) + ": " + text.toUtf8();
            QVERIFY2(!text.isEmpty(), where.constData());
            QVERIFY2(placeholders(text) == placeholders(source), where.constData());
            QVERIFY2(accessKeys(text) == accessKeys(source), where.constData());
            QVERIFY2(text.count(QLatin1Char('\n')) == source.count(QLatin1Char('\n')), where.constData());
            inChinese += hasHan(text);
        }
        // The hub's popup menus, named by command number outside the table.
        if (pack == QLatin1String("vhoPhoneHub")) {
            for (unsigned command : {32003u, 32004u, 32006u, 32780u, 32781u, 32782u})
                QVERIFY2(hasHan(translated.text(command)), qPrintable(QString::number(command)));
        }
        // Model names, "SIM", "ss" and the lock keys stay as they are; nearly all else is Chinese.
        QVERIFY2(inChinese * 10 >= int(english.builtIn().size()) * 8, qPrintable(QString::number(inChinese)));
    }

    // The texts that must read the same in every pack of a language, and the Chinese text the
    // shipped table gives.
    void fixedTexts_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("pack");
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("About, Traditional")
            << "zh_TW"
            << "vhoOrvikPIM_3" << 101u << QStringLiteral("關於 CardSync(&A)...");
        QTest::newRow("About, Simplified")
            << "zh_CN"
            << "vhoOrvikPIM_3" << 101u << QStringLiteral("关于 CardSync(&A)...");
        QTest::newRow("About, English") << "en"
                                        << "vhoOrvikPIM_3" << 101u << QStringLiteral("&About CardSync...");
        QTest::newRow("hub title, Traditional")
            << "zh_TW"
            << "vhoPhoneHub" << 25001u << QStringLiteral("歐維克 Talvane");
        QTest::newRow("hub title, Simplified") << "zh_CN"
                                               << "vhoPhoneHub" << 25001u << QStringLiteral("欧维克 Talvane");
        QTest::newRow("MsgDesk title, Traditional") << "zh_TW"
                                                    << "vhoSMS" << 61481u << QStringLiteral("簡訊管理");
        QTest::newRow("MsgDesk title, Simplified") << "zh_CN"
                                                   << "vhoSMS" << 61481u << QStringLiteral("短信管理");
        QTest::newRow("a line break kept")
            << "zh_TW"
            << "vhoPhoneHub" << 24016u
            << QStringLiteral("警告！！請務必選擇正確的機型。\n注意：選錯機型將導致手機損壞。\n");
    }
    void fixedTexts()
    {
        QFETCH(QString, lang);
        QFETCH(QString, pack);
        QFETCH(unsigned, id);
        QFETCH(QString, text);
        skinkit::TextTable table(englishTable(pack));
        QVERIFY(table.loadPack(pack, kLang + lang));
        QCOMPARE(table.text(id), text);
    }

    // CardSync's English pack is its built-in table with the About entry in English.
    void englishPackIsTheBuiltInTable()
    {
        skinkit::TextTable builtIn(cardsync::builtInTexts());
        skinkit::TextTable pack(cardsync::builtInTexts());
        QVERIFY(pack.loadPack(QStringLiteral("vhoOrvikPIM_3"), kLang + QStringLiteral("en")));
        for (const skinkit::TextEntry &entry : cardsync::builtInTexts()) {
            if (entry.id != cardsync::TxtAboutMenu)
                QCOMPARE(pack.text(entry.id), builtIn.text(entry.id));
        }
    }

    // A text longer than the caller's buffer is cut on a character boundary, terminated.
    void cutsOnACharacter_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("whole") << 64 << QByteArray("開始上傳");
        QTest::newRow("room for exactly one") << 4 << QByteArray("開");
        QTest::newRow("inside the second") << 5 << QByteArray("開");
        QTest::newRow("inside the first") << 3 << QByteArray();
        QTest::newRow("room for the terminator only") << 1 << QByteArray();
        QTest::newRow("no room") << 0 << QByteArray();
    }
    void cutsOnACharacter()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, expected);
        auto pack = platform::DynamicLibrary::loadFile(kLang + QStringLiteral("zh_TW/vhoPhoneHub.so"));
        QVERIFY(pack);
        auto load = pack->function<skinkit::LoadStringFn>(skinkit::kLoadStringSymbol);
        QVERIFY(load);
        char buf[64];
        std::memset(buf, 'x', sizeof buf);
        QCOMPARE(load(21001, buf, size), int(expected.size()));
        if (size > 0)
            QCOMPARE(QByteArray(buf), expected);
        QCOMPARE(load(1, buf, sizeof buf), 0);
    }

    void picreelVariants_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("Traditional") << "zh_TW";
        QTest::newRow("Simplified") << "zh_CN";
    }
    void picreelVariants()
    {
        QFETCH(QString, lang);
        const QString english = QStringLiteral(SHOW_SOURCE_DIR "/picreel.ini");
        const QString variant =
            QStringLiteral(SHOW_SOURCE_DIR "/lang/") + lang + QStringLiteral("/picreel.ini");
        const auto keys = skinkit::iniSection(english, "public", 1 << 16);
        QVERIFY(keys.size() > 40);
        for (const auto &entry : keys) {
            const QString text = QString::fromUtf8(skinkit::iniString(variant, "public", entry.key));
            QVERIFY2(!text.isEmpty(), entry.key.constData());
            QVERIFY2(placeholders(text) == placeholders(QString::fromUtf8(entry.value)),
                     entry.key.constData());
            QVERIFY2(hasHan(text), entry.key.constData());
        }
        // A variant is the show's texts, never itself a file that defers to others.
        QCOMPARE(skinkit::iniInt(variant, "language", "variants", 0), 0);
        QCOMPARE(skinkit::iniInt(english, "language", "variants", 0), 1);
    }
};

QTEST_APPLESS_MAIN(TestPacks)
#include "tst_packs.moc"
