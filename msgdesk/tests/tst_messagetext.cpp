// The rules for a message's texts: time stamps, field limits, the compose window's counter, the
// receivers text, the export file and the program's numbered texts.

#include "msgdesk/core/contentcounter.h"
#include "msgdesk/core/exporter.h"
#include "msgdesk/core/messagetext.h"
#include "msgdesk/core/msgtexts.h"
#include "msgdesk/core/sending.h"
#include "msgdesk/tests/folderfile.h"
#include "platform/paths.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace talvane;
using namespace talvane::msgdesk;

class TestMessageText : public QObject
{
    Q_OBJECT

private slots:
    void displayTime_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("handset stamp") << QByteArray("04121513453004") << QByteArray("2004-12-15 13:45:30");
        QTest::newRow("west of UTC") << QByteArray("261223073000A0") << QByteArray("2026-12-23 07:30:00");
        QTest::newRow("13 characters") << QByteArray("0412151345300") << QByteArray("0412151345300");
        QTest::newRow("15 characters") << QByteArray("041215134530040") << QByteArray("041215134530040");
        QTest::newRow("made on the PC")
            << QByteArray("2004/12/15  13:45:30") << QByteArray("2004/12/15  13:45:30");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void displayTime()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, shown);
        QCOMPARE(msgdesk::displayTime(stored), shown);
    }

    void pcTimeStamp()
    {
        QCOMPARE(msgdesk::pcTimeStamp(QDateTime(QDate(2004, 12, 15), QTime(13, 45, 30))),
                 QByteArray("2004/12/15  13:45:30"));
        QCOMPARE(msgdesk::pcTimeStamp(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
                 QByteArray("2026/01/02  03:04:05"));
    }

    void fieldsKeepWholeMessages()
    {
        // 160 characters of the GSM alphabet with accents take 320 bytes and stay whole.
        const QByteArray accents = QString(160, QChar(0xE9)).toUtf8();
        QCOMPARE(limitField(accents), accents);
        QCOMPARE(limitField(QString(300, QChar(0x4E2D)).toUtf8()), QString(259, QChar(0x4E2D)).toUtf8());
        QCOMPARE(limitField(QByteArray(260, 'a')), QByteArray(259, 'a'));
    }

    void counter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("ucs2");
        const QString seventy = QString(69, QLatin1Char('a')) + QChar(0xE9);
        QTest::newRow("empty") << QString() << QString() << "0/160" << false;
        QTest::newRow("three letters") << "abc"
                                       << "abc"
                                       << "3/160" << false;
        QTest::newRow("one above 0x7F")
            << QString("abc") + QChar(0xE9) << QString("abc") + QChar(0xE9) << "4/70" << true;
        QTest::newRow("160 letters") << QString(160, 'a') << QString(160, 'a') << "160/160" << false;
        QTest::newRow("161 letters") << QString(161, 'a') << QString(160, 'a') << "160/160" << false;
        QTest::newRow("80 with one non-ASCII") << seventy + QString(10, 'b') << seventy << "70/70" << true;
        QTest::newRow("70 Chinese") << QString(70, QChar(0x4E2D)) << QString(70, QChar(0x4E2D)) << "70/70"
                                    << true;
        // A character of two UTF-16 units straddling the 70th unit is left out, not split.
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("surrogate pair at the cut")
            << QString(69, 'a') + face + "b" << QString(69, 'a') << "69/70" << true;
        QTest::newRow("surrogate pair before the cut")
            << QString(68, 'a') + face + "bc" << QString(68, 'a') + face << "70/70" << true;
    }

    void counter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, shown);
        QFETCH(bool, ucs2);
        const ContentCount count = countContent(typed);
        QCOMPARE(count.text, kept);
        QCOMPARE(count.counterText(), shown);
        QCOMPARE(count.ucs2, ucs2);
        QCOMPARE(count.cut, kept != typed);
    }

    void receivers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("recipients");
        QTest::newRow("three") << QByteArray("1;2;3") << QList<QByteArray>{"1", "2", "3"};
        QTest::newRow("trailing ;") << QByteArray("+4930123456;") << QList<QByteArray>{"+4930123456"};
        QTest::newRow("empty piece") << QByteArray("1;;2") << QList<QByteArray>{"1", "", "2"};
        QTest::newRow("only ;") << QByteArray(";") << QList<QByteArray>{""};
        QTest::newRow("nothing") << QByteArray() << QList<QByteArray>{};
    }

    void receivers()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, recipients);
        QCOMPARE(splitReceivers(text), recipients);
    }

    void exportAppendsHighestRowFirst()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.txt");
        QVERIFY(msgdesk_test::writeAll(path, "before\r\n"));
        // The list hands over rows 2 and 0 in that order.
        const std::vector<MessageRecord> rows = {{"two\r\nlines", "04121513453004", "+4930123456", 3},
                                                 {"first", "2004/12/15  13:45:30", "+15550100", -1}};
        QVERIFY(exportMessages(path, rows));
        QCOMPARE(msgdesk_test::readAll(path), QByteArray("before\r\n"
                                                         "Content = two  lines \r\n"
                                                         "Phone = +4930123456 \r\n"
                                                         "Time = 04121513453004 \r\n"
                                                         "Index = 3 \r\n"
                                                         "Content = first \r\n"
                                                         "Phone = +15550100 \r\n"
                                                         "Time = 2004/12/15  13:45:30 \r\n"
                                                         "Index = -1 \r\n"));
        QVERIFY(!exportMessages(dir.filePath("no/such/folder/out.txt"), rows));
    }

    void exportDialog()
    {
        const platform::FileRequest request = exportFileRequest(m_texts);
        QCOMPARE(request.kind, platform::FileDialogKind::Save);
        QCOMPARE(request.caption, QStringLiteral("Save"));
        QCOMPARE(request.filter, QStringLiteral("Text Files (*.TXT)"));
        QCOMPARE(request.defaultSuffix, QStringLiteral("txt"));
        QCOMPARE(request.directory, platform::documentsDir());
        QVERIFY(request.fileName.isEmpty());
    }

    void englishTexts_data()
    {
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<QString>("english");
        QTest::newRow("mobile") << 61452u << "Mobile";
        QTest::newRow("caption") << 61481u << "Msg Desk";
        QTest::newRow("connect") << 61485u << "Can not connect,Please Check Connection";
        QTest::newRow("sent") << 61488u << "message(s)  sent.";
        QTest::newRow("sender") << 61492u << "Sender";
        QTest::newRow("title") << 57344u << "MsgDesk";
        QTest::newRow("ready") << 57345u << "Ready";
    }

    void englishTexts()
    {
        QFETCH(unsigned, id);
        QFETCH(QString, english);
        // Without a pack beside the program the built-in English texts serve.
        QTemporaryDir empty;
        QVERIFY(!loadLanguagePack(m_texts, empty.path()));
        QCOMPARE(m_texts.text(id), english);
    }

    void aPackReplacesTheTable()
    {
        QVERIFY(loadLanguagePack(m_texts, QStringLiteral(PACK_DIR)));
        QCOMPARE(m_texts.text(text::Mobile), QStringLiteral("Handy"));
        QCOMPARE(m_texts.text(text::MsgDesk), QStringLiteral("Nachrichten"));
        QCOMPARE(m_texts.text(text::PcInbox), QString()); // the pack lacks it; English does not step in
        // The application title is always the program's own.
        QCOMPARE(m_texts.text(text::AppTitle), QStringLiteral("Falscher Titel"));
        QCOMPARE(builtInText(text::AppTitle), QStringLiteral("MsgDesk"));
        // A text added after the packs falls back to English; one the pack has stays the pack's.
        QCOMPARE(m_texts.textOrBuiltIn(text::ReadingHandset),
                 QStringLiteral("Reading the messages of the handset..."));
        QCOMPARE(m_texts.textOrBuiltIn(text::Mobile), QStringLiteral("Handy"));
        m_texts.unloadPack();
        QCOMPARE(m_texts.text(text::Mobile), QStringLiteral("Mobile"));
    }

private:
    skinkit::TextTable m_texts{builtInTexts()};
};

QTEST_APPLESS_MAIN(TestMessageText)
#include "tst_messagetext.moc"
