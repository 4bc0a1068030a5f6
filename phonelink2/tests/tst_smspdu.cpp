#include "phonelink/gsmalphabet.h"
#include "phonelink2/atfields.h"
#include "phonelink2/smspdu.h"

#include <QTest>

using namespace talvane::phonelink2;
namespace gsm = talvane::phonelink::gsm;

Q_DECLARE_METATYPE(SmsType)
Q_DECLARE_METATYPE(SmsCoding)

class TestSmsPdu : public QObject
{
    Q_OBJECT
private slots:
    // PDUs from published examples and hand-packed ones: every field as the standard reads it.
    void decodesKnownPdus_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<SmsType>("type");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("alphanumeric");
        QTest::addColumn<SmsCoding>("coding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("stamp"); // yy mm dd hh mm ss zone, or empty
        QTest::addColumn<int>("tpdu");      // octets after the service-centre part, as AT+CMGL counts them

        QTest::newRow("published deliver")
            << QByteArray("07917283010010F5040BC87238880900F10000993092516195800AE8329BFD4697D9EC37")
            << SmsType::Deliver << "+27381000015"
            << "27838890001" << false << SmsCoding::Gsm7 << "hellohello" << QByteArray() << QByteArray()
            << "99 3 29 15 16 59 8" << 28;
        QTest::newRow("published submit")
            << QByteArray("0011000B916407281553F80000AA0AE8329BFD4697D9EC37") << SmsType::Submit << ""
            << "+46708251358" << false << SmsCoding::Gsm7 << "hellohello" << QByteArray() << QByteArray()
            << "" << 23;
        QTest::newRow("alphanumeric sender")
            << QByteArray("00040DD0D430DB1E76970100005030709003004002C834") << SmsType::Deliver << ""
            << "Talvane" << true << SmsCoding::Gsm7 << "Hi" << QByteArray() << QByteArray()
            << "5 3 7 9 30 0 4" << 22;
        QTest::newRow("UCS-2 beyond the basic plane, zone west of UTC")
            << QByteArray("00040B919471111111F2000850307090030"
                          "00A06D83DDE004E2D")
            << SmsType::Deliver << ""
            << "+49171111112" << false << SmsCoding::Ucs2 << QString::fromUtf8("\xF0\x9F\x98\x80\xE4\xB8\xAD")
            << QByteArray() << QByteArray() << "5 3 7 9 30 0 -20" << 25;
        QTest::newRow("extension characters")
            << QByteArray("0001000B919471111111F20000079BF286B7F18501") << SmsType::Submit << ""
            << "+49171111112" << false << SmsCoding::Gsm7 << QString::fromUtf8("\xE2\x82\xAC[]a")
            << QByteArray() << QByteArray() << "" << 20;
        QTest::newRow("8-bit part of a concatenated message")
            << QByteArray("00440B919471111111F20004503070900300400805"
                          "0003AA0201FF00")
            << SmsType::Deliver << ""
            << "+49171111112" << false << SmsCoding::Data8 << "" << QByteArray("\xFF\x00", 2)
            << QByteArray("\x00\x03\xAA\x02\x01", 5) << "5 3 7 9 30 0 4" << 27;
        QTest::newRow("7-bit after a header, with fill bits")
            << QByteArray("00440B919471111111F2000050307090030040090500"
                          "03AA02019069")
            << SmsType::Deliver << ""
            << "+49171111112" << false << SmsCoding::Gsm7 << "Hi" << QByteArray()
            << QByteArray("\x00\x03\xAA\x02\x01", 5) << "5 3 7 9 30 0 4" << 27;
        QTest::newRow("'@' as the last character")
            << QByteArray("0001000B919471111111F20000026100") << SmsType::Submit << ""
            << "+49171111112" << false << SmsCoding::Gsm7 << "a@" << QByteArray() << QByteArray() << "" << 15;
    }
    void decodesKnownPdus()
    {
        QFETCH(QByteArray, hex);
        QFETCH(SmsType, type);
        QFETCH(QString, centre);
        QFETCH(QString, address);
        QFETCH(bool, alphanumeric);
        QFETCH(SmsCoding, coding);
        QFETCH(QString, text);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, header);
        QFETCH(QString, stamp);
        QFETCH(int, tpdu);

        const auto r = decodePduHex(hex);
        QVERIFY2(r, qPrintable(r.error()));
        const SmsMessage &m = *r;
        QCOMPARE(m.type, type);
        QCOMPARE(m.serviceCentre, centre);
        QCOMPARE(m.address, address);
        QCOMPARE(m.alphanumeric, alphanumeric);
        QCOMPARE(m.coding, coding);
        QCOMPARE(m.text, text);
        QCOMPARE(m.data, data);
        QCOMPARE(m.header, header);
        if (!stamp.isEmpty()) {
            const SmsTimestamp &t = m.timestamp;
            QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                         .arg(t.year)
                         .arg(t.month)
                         .arg(t.day)
                         .arg(t.hour)
                         .arg(t.minute)
                         .arg(t.second)
                         .arg(t.zoneQuarters),
                     stamp);
        }
        // Encoding what was decoded gives the same octets back.
        const auto again = encodePdu(m);
        QVERIFY(again);
        QCOMPARE(again->toHex().toUpper(), hex.toUpper());
        QCOMPARE(tpduLength(*again), tpdu);
    }

    void rejectsMalformedPdus_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("odd hex") << QByteArray("0011000");
        QTest::newRow("not hex") << QByteArray("0011ZZ");
        QTest::newRow("service centre longer than its field") << QByteArray("0C9172");
        QTest::newRow("service centre cut short") << QByteArray("079172830100");
        QTest::newRow("no TPDU") << QByteArray("00");
        QTest::newRow("status report type") << QByteArray("0002");
        QTest::newRow("address cut short") << QByteArray("00040B9194");
        QTest::newRow("address of 30 digits") << QByteArray("00041E91");
        QTest::newRow("time stamp not BCD") << QByteArray("00040B919471111111F20000FF307090030040"
                                                          "02C834");
        QTest::newRow("septet count beyond 160") << QByteArray("0001000B919471111111F20000A1C834");
        QTest::newRow("septet count larger than the data") << QByteArray("0001000B919471111111F2000005C834");
        QTest::newRow("UCS-2 with an odd byte count") << QByteArray("0001000B919471111111F20008030041AA");
        QTest::newRow("8-bit length beyond the data") << QByteArray("0001000B919471111111F2000405FF");
        QTest::newRow("header longer than the user data") << QByteArray("0041000B919471111111F200040309FFFF");
        QTest::newRow("header element cut short") << QByteArray("0041000B919471111111F2000403020005");
        QTest::newRow("no user data length") << QByteArray("0001000B919471111111F20000");
    }
    void rejectsMalformedPdus()
    {
        QFETCH(QByteArray, hex);
        const auto r = decodePduHex(hex);
        QVERIFY(!r);
        QVERIFY(!r.error().isEmpty());
    }

    // The limits of one message: each text that fits is encoded to the octets packed by hand from
    // the standard's alphabet table (septets low bit first), and decodes back to itself.
    void encodesAtTheLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<SmsCoding>("coding");
        QTest::addColumn<QByteArray>("userData"); // user-data length octet and user data; empty: does not fit
        const QString accents =
            QString::fromUtf8("\xC3\xA9\xC3\xA8\xC3\xB9\xC3\xA0\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F");
        // Eight septets fill seven octets, so each of these repeats a seven-octet pattern.
        QTest::newRow("160 GSM characters") << QString(160, QLatin1Char('x')) << SmsCoding::Gsm7
                                            << "A0" + QByteArray("783C1E8FC7E3F1").repeated(20);
        QTest::newRow("161 GSM characters")
            << QString(161, QLatin1Char('x')) << SmsCoding::Gsm7 << QByteArray();
        QTest::newRow("accents") << accents.repeated(20) << SmsCoding::Gsm7
                                 << "A0" + QByteArray("0582E1BFE57A3D").repeated(20);
        QTest::newRow("80 escapes fill 160 septets") << QString(80, QLatin1Char('{')) << SmsCoding::Gsm7
                                                     << "A0" + QByteArray("1BD406B5416D50").repeated(20);
        QTest::newRow("81 escapes do not fit")
            << QString(81, QLatin1Char('{')) << SmsCoding::Gsm7 << QByteArray();
        QTest::newRow("70 Chinese characters")
            << QString(70, QChar(0x4E2D)) << SmsCoding::Ucs2 << "8C" + QByteArray("4E2D").repeated(70);
        QTest::newRow("71 Chinese characters")
            << QString(71, QChar(0x4E2D)) << SmsCoding::Ucs2 << QByteArray();
        QTest::newRow("Chinese in the GSM alphabet")
            << QString(1, QChar(0x4E2D)) << SmsCoding::Gsm7 << QByteArray();
        QTest::newRow("seven characters, seven fill bits")
            << QStringLiteral("1234567") << SmsCoding::Gsm7 << QByteArray("0731D98C56B3DD00");
    }
    void encodesAtTheLimits()
    {
        QFETCH(QString, text);
        QFETCH(SmsCoding, coding);
        QFETCH(QByteArray, userData);
        SmsMessage m;
        m.type = SmsType::Deliver;
        m.serviceCentre = QStringLiteral("+4915200000");
        m.address = QStringLiteral("+491711234567");
        m.coding = coding;
        m.text = text;
        m.timestamp = {24, 12, 31, 23, 59, 58, -14};
        const auto pdu = encodePdu(m);
        if (userData.isEmpty()) {
            QVERIFY(!pdu);
            QVERIFY(!pdu.error().isEmpty());
            return;
        }
        QVERIFY2(pdu, qPrintable(pdu.error()));
        // Service centre, deliver, originator, PID, DCS, time stamp (zone -14 quarters: 49).
        const QByteArray head = QByteArray("06919451020000") + "04" + "0C91947111325476" + "00" +
                                (coding == SmsCoding::Ucs2 ? "08" : "00") + "42211332958549";
        QCOMPARE(pdu->toHex().toUpper(), head + userData);
        QCOMPARE(tpduLength(*pdu), int(head.size() + userData.size()) / 2 - 7);
        const auto back = decodePdu(*pdu);
        QVERIFY2(back, qPrintable(back.error()));
        QCOMPARE(back->text, text);
        QCOMPARE(back->timestamp, m.timestamp);
    }

    // A phone that sends octets after the user data its length octet declares means the message it
    // declares: the rest is ignored.
    void readsTheDeclaredUserDataOnly_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("7-bit") << QByteArray("0001000B919471111111F2000002C83400FF") << "Hi" << QByteArray();
        QTest::newRow("UCS-2") << QByteArray("0001000B919471111111F2000804004100420043") << "AB"
                               << QByteArray();
        QTest::newRow("8-bit") << QByteArray("0001000B919471111111F2000401FF00") << "" << QByteArray("\xFF");
    }
    void readsTheDeclaredUserDataOnly()
    {
        QFETCH(QByteArray, hex);
        QFETCH(QString, text);
        QFETCH(QByteArray, data);
        const auto r = decodePduHex(hex);
        QVERIFY2(r, qPrintable(r.error()));
        QCOMPARE(r->text, text);
        QCOMPARE(r->data, data);
    }

    void splitsLongTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ucs2");
        QTest::addColumn<int>("parts");
        QTest::newRow("one GSM message") << QString(160, QLatin1Char('a')) << false << 1;
        QTest::newRow("two GSM parts") << QString(161, QLatin1Char('a')) << false << 2;
        QTest::newRow("escape never split")
            << QString(152, QLatin1Char('a')) + QString(5, QLatin1Char('[')) << false << 2;
        QTest::newRow("UCS-2 asked for") << QStringLiteral("hello") << true << 1;
        QTest::newRow("non-GSM text goes UCS-2") << QString(71, QChar(0x4E2D)) << false << 2;
        QTest::newRow("surrogate pair never split")
            << QString(66, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80") +
                   QString(10, QLatin1Char('b'))
            << true << 2;
    }
    void splitsLongTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, ucs2);
        QFETCH(int, parts);
        const auto submits = submitsForText(QStringLiteral("+491711234567"), text, ucs2, 7);
        QCOMPARE(int(submits.size()), parts);
        QString joined;
        for (size_t i = 0; i < submits.size(); ++i) {
            const auto pdu = encodePdu(submits[i]);
            QVERIFY2(pdu, "every part fits one message");
            const auto back = decodePdu(*pdu);
            QVERIFY(back);
            if (parts > 1)
                QCOMPARE(back->header, QByteArray("\x00\x03\x07", 3) + char(parts) + char(i + 1));
            joined += back->text;
        }
        QCOMPARE(joined, text);
    }

    void gsmAlphabet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("septets");
        QTest::newRow("plain") << QStringLiteral("Hello") << 5;
        QTest::newRow("euro takes two") << QString::fromUtf8("\xE2\x82\xAC") << 2;
        QTest::newRow("all extension characters") << QStringLiteral("\f^{}\\[~]|") << 18;
        QTest::newRow("Greek capitals") << QString::fromUtf8("\xCE\x94\xCE\xA6\xCE\x93") << 3;
        QTest::newRow("no form for Chinese") << QString(QChar(0x4E2D)) << -1;
        QTest::newRow("no form for a lower-case Greek letter") << QString::fromUtf8("\xCE\xB1") << -1;
    }
    void gsmAlphabet()
    {
        QFETCH(QString, text);
        QFETCH(int, septets);
        QCOMPARE(gsm::septetCount(text), septets);
        if (septets > 0)
            QCOMPARE(gsm::decode(*gsm::encode(text)), text);
    }

    void gsmDecodesOddEscapes()
    {
        // An unknown extension code reads as its base character; a lone escape at the end as a space.
        QCOMPARE(gsm::decode(QByteArray("\x1B\x41", 2)), QStringLiteral("A"));
        QCOMPARE(gsm::decode(QByteArray("a\x1B", 2)), QStringLiteral("a "));
        QVERIFY(!gsm::unpack(QByteArray("\x01", 1), 2));
    }

    void atParams_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("values"); // "q:" quoted, "b:" bare
        QTest::newRow("listing head") << QByteArray("3,1,,23") << QStringList{"b:3", "b:1", "b:", "b:23"};
        QTest::newRow("quoted commas") << QByteArray("1,\"a,b\",129") << QStringList{"b:1", "q:a,b", "b:129"};
        QTest::newRow("range") << QByteArray("(1-250),20,14") << QStringList{"b:(1-250)", "b:20", "b:14"};
        QTest::newRow("escapes") << QByteArray("\"say \\22hi\\22\\0D\\0A\"")
                                 << QStringList{"q:say \"hi\"\r\n"};
        QTest::newRow("UTF-8 passes")
            << QByteArray("\"\xE4\xB8\xAD\"") << QStringList{QString::fromUtf8("q:\xE4\xB8\xAD")};
        QTest::newRow("open quote") << QByteArray("\"abc") << QStringList{"error"};
        QTest::newRow("bad escape") << QByteArray("\"a\\zz\"") << QStringList{"error"};
        QTest::newRow("escape cut short") << QByteArray("\"a\\2") << QStringList{"error"};
        QTest::newRow("text after a string") << QByteArray("\"a\"b") << QStringList{"error"};
        QTest::newRow("unbalanced parenthesis") << QByteArray("1-2)") << QStringList{"error"};
    }
    void atParams()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, values);
        const auto params = parseParams(text);
        if (values == QStringList{"error"}) {
            QVERIFY(!params);
            return;
        }
        QVERIFY(params);
        QStringList got;
        for (const AtParam &p : *params)
            got << (p.quoted ? QStringLiteral("q:") : QStringLiteral("b:")) + p.text();
        QCOMPARE(got, values);
    }

    // The vendor record lines as docs/handset-protocol.md writes them, byte for byte: records make
    // these lines, and these lines read back as the records.
    void vendorContactLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("fields"); // name, mobile, ..., e-mail
        QTest::addColumn<int>("birthday");       // yyyymmdd, 0 for none
        QStringList full(VendorContact::FieldCount);
        full[VendorContact::Name] = QString::fromUtf8("Zo\xC3\xAB \"Z\" \xE4\xB8\xAD");
        full[VendorContact::Mobile] = QStringLiteral("+491711234567");
        full[VendorContact::Address] = QStringLiteral("Line 1\r\nLine 2, \\ end");
        QTest::newRow("escapes, UTF-8, empty fields, birthday")
            << QByteArray("17,\"Zo\xC3\xAB \\22Z\\22 \xE4\xB8\xAD\",\"+491711234567\",,,,,,,"
                          "\"Line 1\\0D\\0ALine 2, \\5C end\",,19800402")
            << 17 << full << 19800402;
        QStringList small(VendorContact::FieldCount);
        small[VendorContact::Name] = QStringLiteral("Al");
        QTest::newRow("trailing empty fields left out") << QByteArray("3,\"Al\"") << 3 << small << 0;
        QStringList mail(VendorContact::FieldCount);
        mail[VendorContact::Email] = QStringLiteral("a@b.org");
        QTest::newRow("only an e-mail") << QByteArray("0,,,,,,,,,,\"a@b.org\"") << 0 << mail << 0;
    }
    void vendorContactLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, index);
        QFETCH(QStringList, fields);
        QFETCH(int, birthday);
        VendorContact c;
        c.index = index;
        for (int i = 0; i < VendorContact::FieldCount; ++i)
            c.fields[size_t(i)] = fields[i];
        c.birthdayYear = birthday / 10000;
        c.birthdayMonth = birthday / 100 % 100;
        c.birthdayDay = birthday % 100;
        QCOMPARE(contactParams(c), line);
        const auto params = parseParams(line);
        QVERIFY(params);
        const auto back = parseContact(*params);
        QVERIFY(back);
        QCOMPARE(back->index, index);
        QCOMPARE(QStringList(back->fields.begin(), back->fields.end()), fields);
        QCOMPARE(back->birthdayYear * 10000 + back->birthdayMonth * 100 + back->birthdayDay, birthday);
    }

    void vendorCalendarLines()
    {
        const VendorCalendar e{
            5, QStringLiteral("Dentist"), QStringLiteral("bring card"), 2005, 3, 7, 2099, 12, 31, 9, 30, 2, 3,
            1};
        const QByteArray line = "5,\"Dentist\",\"bring card\",20050307,20991231,0930,2,3,1";
        QCOMPARE(calendarParams(e), line);
        const auto cal = parseCalendar(*parseParams(line));
        QVERIFY(cal);
        QCOMPARE(cal->title, e.title);
        QCOMPARE(cal->content, e.content);
        QCOMPARE(QList<int>({cal->index, cal->startYear, cal->startMonth, cal->startDay, cal->endYear,
                             cal->endMonth, cal->endDay, cal->hour, cal->minute, cal->importance, cal->repeat,
                             cal->reminder}),
                 QList<int>({5, 2005, 3, 7, 2099, 12, 31, 9, 30, 2, 3, 1}));
        // A time of 24:60 and a seven-digit date are damage.
        QVERIFY(!parseCalendar(*parseParams("5,\"a\",\"b\",20050307,20050307,2460,0,0,0")));
        QVERIFY(!parseCalendar(*parseParams("5,\"a\",\"b\",2005037,20050307,0930,0,0,0")));
    }
};

QTEST_APPLESS_MAIN(TestSmsPdu)
#include "tst_smspdu.moc"
