#include "phonelink/booktext.h"
#include "phonelink/slottext.h"

#include <QTest>
#include <cstring>

using namespace talvane::phonelink;

class TestSlotText : public QObject
{
    Q_OBJECT
private slots:
    // Every text of one message fits the 160-byte slot whole, in the form the coding byte names.
    void textsFitTheirSlot_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ucs2");
        QTest::addColumn<int>("coding");
        const QString accents = QString::fromUtf8("\xC3\xA9\xC3\xA8\xC3\xA0\xC3\xB6");
        QTest::newRow("ASCII") << QStringLiteral("See you at 8") << false << int(SlotUtf8);
        QTest::newRow("160 ASCII characters fill the slot")
            << QString(160, QLatin1Char('x')) << false << int(SlotUtf8);
        QTest::newRow("160 accented GSM characters") << accents.repeated(40) << false << int(SlotGsmSeptets);
        QTest::newRow("septet form ending in '@'")
            << accents.repeated(39) + QStringLiteral("abc@") << false << int(SlotGsmSeptets);
        QTest::newRow("70 Chinese characters") << QString(70, QChar(0x4E2D)) << false << int(SlotUtf16);
        QTest::newRow("UCS-2 flag keeps UTF-16") << QStringLiteral("hi") << true << int(SlotUtf16);
        QTest::newRow("characters beyond the basic plane")
            << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(35) << true << int(SlotUtf16);
        QTest::newRow("empty") << QString() << false << int(SlotUtf8);
    }
    void textsFitTheirSlot()
    {
        QFETCH(QString, text);
        QFETCH(bool, ucs2);
        QFETCH(int, coding);
        PhoneRecord r;
        std::memset(&r, 0, sizeof r);
        // The field after the slot is not zero: a full slot must still read as exactly its text.
        r.index = 0x1234;
        uint8_t got = 0xFF;
        QVERIFY(textToSlot(text, ucs2, r.text, got));
        QCOMPARE(int(got), coding);
        r.coding = got;
        QCOMPARE(slotToText(r.text, r.coding), text);
        QCOMPARE(QString::fromUtf8(recordText(r)), text);
    }

    void pcTextThroughRecords_data()
    {
        QTest::addColumn<QByteArray>("pcText");
        QTest::addColumn<bool>("ucs2");
        QTest::addColumn<bool>("whole");
        QTest::newRow("short") << QByteArray("Hallo") << false << true;
        QTest::newRow("Chinese with the flag") << QString(70, QChar(0x4E2D)).toUtf8() << true << true;
        QTest::newRow("too long for any form") << QString(100, QChar(0x4E2D)).toUtf8() << true << false;
    }
    void pcTextThroughRecords()
    {
        QFETCH(QByteArray, pcText);
        QFETCH(bool, ucs2);
        QFETCH(bool, whole);
        PhoneRecord r;
        std::memset(&r, 0, sizeof r);
        QCOMPARE(setRecordText(r, pcText, ucs2), whole);
        const QByteArray back = recordText(r);
        if (whole) {
            QCOMPARE(back, pcText);
        } else {
            // Cut on a character boundary: a prefix that is still valid text.
            QVERIFY(pcText.startsWith(back));
            QVERIFY(back.size() <= kSlotBytes);
            QCOMPARE(QString::fromUtf8(back).toUtf8(), back);
        }
    }

    void readsOnlyTheSlot()
    {
        // 160 bytes with no terminator, followed by a non-zero index: the text stops at the slot.
        PhoneRecord r;
        std::memset(&r, 0, sizeof r);
        std::memset(r.text, 'y', sizeof r.text);
        r.index = 7;
        for (uint8_t coding : {uint8_t(SlotUtf8), uint8_t(SlotGsmSeptets), uint8_t(SlotData8)}) {
            r.coding = coding;
            QCOMPARE(slotToText(r.text, coding).size(), 160);
        }
        r.coding = SlotUtf16;
        QCOMPARE(slotToText(r.text, SlotUtf16).size(), 80);
    }

    // A contact read from the handset, made ready to be sent back: the four UTF-16LE fields become
    // 8-bit text, everything else stays byte for byte.
    void handsetEntryBecomesPcText()
    {
        HandsetBookEntry e;
        std::memset(&e, 0, sizeof e);
        e.index = 42;
        const char name[] = "\x2D\x4E\x27\x59"; // "中大" in UTF-16LE
        std::memcpy(e.name, name, 4);
        for (int i = 0; i < 126; ++i) { // 126 units of U+4E2D: more than 254 bytes of UTF-8
            e.company[2 * i] = char(0x2D);
            e.company[2 * i + 1] = char(0x4E);
        }
        std::memcpy(e.jobTitle, "C\0E\0O\0", 6);
        std::memcpy(e.mobile, "+49171", 6);
        std::memcpy(e.email, "a@b.org", 7);
        e.birthdayYear = 1980;
        e.reserved[7] = 0xFF;
        HandsetBookEntry before = e;

        handsetEntryToPcText(e);
        QCOMPARE(QByteArray(e.name), QByteArray("\xE4\xB8\xAD\xE5\xA4\xA7"));
        QCOMPARE(QByteArray(e.company), QByteArray("\xE4\xB8\xAD").repeated(84)); // cut between characters
        QCOMPARE(QByteArray(e.jobTitle), QByteArray("CEO"));
        QCOMPARE(QByteArray(e.address), QByteArray());
        QCOMPARE(uchar(e.company[254]), uchar(0));
        // The rest of the record is untouched.
        std::memcpy(before.name, e.name, 255);
        std::memcpy(before.company, e.company, 255);
        std::memcpy(before.jobTitle, e.jobTitle, 255);
        QCOMPARE(std::memcmp(&before, &e, sizeof e), 0);
    }
};

QTEST_APPLESS_MAIN(TestSlotText)
#include "tst_slottext.moc"
