#include "platform/linetrace.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace talvane::platform;

namespace {

// A trace line without its time stamp, after checking that it has one.
QString withoutStamp(const QString &line)
{
    static const QRegularExpression stamp(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} "));
    const auto m = stamp.match(line);
    return m.hasMatch() ? line.mid(m.capturedLength()) : QStringLiteral("no time stamp: ") + line;
}

// The lines of a trace file without their time stamps.
QStringList traced(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    QStringList out;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out << withoutStamp(line);
    return out;
}

// The block form of the transfer protocol: marker A5 C3, a 12-byte header with the payload
// length at offset 8, a 4-byte trailer.
const BlockShape kBlocks{QByteArray("\xA5\xC3"), 12, 8, 4, 8192};

} // namespace

class TestLineTrace : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    // What crosses the line, in whatever pieces it comes, is one line of the trace per protocol line.
    void exchangesLineByLine()
    {
        const QString path = m_dir.filePath(QStringLiteral("exchange.log"));
        {
            LineTrace trace(path, "PhoneLink2");
            QVERIFY(trace.isOpen());
            trace.sent("AT+CMGL=4\r");
            const QByteArray answer = "\r\n+CMGL: 1,1,,28\r\n0791\r\n\r\nOK\r\n";
            for (qsizetype i = 0; i < answer.size(); i += 3)
                trace.received(answer.mid(i, 3));
            trace.sent("AT+CMGS=23\r");
            trace.received("\r\n> ");
            trace.sent("0011\x1A");
            trace.received("\r\n+CMS ERROR: 500\r\n");
            trace.note("skipped +CMGL entry 2: bad time stamp");
            trace.received("noise \x01\xFF without end");
        }
        QCOMPARE(traced(path),
                 (QStringList{"PhoneLink2 > AT+CMGL=4", "PhoneLink2 < +CMGL: 1,1,,28", "PhoneLink2 < 0791",
                              "PhoneLink2 < OK", "PhoneLink2 > AT+CMGS=23", "PhoneLink2 < > ",
                              "PhoneLink2 > 0011<Ctrl-Z>", "PhoneLink2 < +CMS ERROR: 500 (unknown error)",
                              "PhoneLink2 ! skipped +CMGL entry 2: bad time stamp",
                              "PhoneLink2 < noise \\x01\\xFF without end"}));
        // The trace holds what the phone holds: its file is its owner's alone.
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
    }

    // Each +CME ERROR and +CMS ERROR carries its meaning from the 3GPP tables.
    void errorMeanings_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CME not found") << QByteArray("+CME ERROR: 22") << "+CME ERROR: 22 (not found)";
        QTest::newRow("CME SIM PIN") << QByteArray("+CME ERROR: 11") << "+CME ERROR: 11 (SIM PIN required)";
        QTest::newRow("CME unknown") << QByteArray("+CME ERROR: 100") << "+CME ERROR: 100 (unknown)";
        QTest::newRow("CME not in the table") << QByteArray("+CME ERROR: 99") << "+CME ERROR: 99";
        QTest::newRow("CMS network cause")
            << QByteArray("+CMS ERROR: 1") << "+CMS ERROR: 1 (unassigned (unallocated) number)";
        QTest::newRow("CMS transfer cause")
            << QByteArray("+CMS ERROR: 208") << "+CMS ERROR: 208 (SIM SMS storage full)";
        QTest::newRow("CMS invalid PDU")
            << QByteArray("+CMS ERROR: 304") << "+CMS ERROR: 304 (invalid PDU mode parameter)";
        QTest::newRow("CMS manufacturer")
            << QByteArray("+CMS ERROR: 530") << "+CMS ERROR: 530 (manufacturer specific)";
        QTest::newRow("not a number") << QByteArray("+CME ERROR: SIM busy") << "+CME ERROR: SIM busy";
    }
    void errorMeanings()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, shown);
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".log");
        {
            LineTrace trace(path, "T");
            trace.received("\r\n" + line + "\r\n");
        }
        QCOMPARE(traced(path), QStringList{"T < " + shown});
    }

    // Binary blocks are cut out of the stream and summarised by length and CRC-32; text around
    // them stays text.
    void blocksSummarised()
    {
        const QString path = m_dir.filePath(QStringLiteral("blocks.log"));
        const QByteArray block = QByteArray::fromHex("A5C30100000000000500"
                                                     "0000") +
                                 "hello" + QByteArray::fromHex("DEADBEEF");
        const QByteArray stream = "\r\n+TKGET: 1,5\r\n" + block + block + "\r\nOK\r\n";
        {
            LineTrace trace(path, "TransferKit", kBlocks);
            for (qsizetype i = 0; i < stream.size(); i += 5)
                trace.received(stream.mid(i, 5));
            // A header whose length is beyond any block's is not one; a block cut short is
            // written when the trace ends.
            trace.sent(QByteArray::fromHex("A5C301000000000000FF0000"));
            trace.sent(block.left(15));
        }
        // CRC-32 of the 17 block bytes before the trailer (of all bytes, for the other two), worked
        // out apart from the code under test.
        QCOMPARE(traced(path),
                 (QStringList{"TransferKit < +TKGET: 1,5", "TransferKit < [block, 21 bytes, CRC-32 F17B84E3]",
                              "TransferKit < [block, 21 bytes, CRC-32 F17B84E3]", "TransferKit < OK",
                              "TransferKit > [bytes that are no block, 12 bytes, CRC-32 F29110C5]",
                              "TransferKit > [block cut short, 15 bytes, CRC-32 095990AA]"}));
    }

    void offUnlessAsked()
    {
        qunsetenv("TALVANE_LINE_TRACE");
        QVERIFY(!LineTrace::fromEnvironment("T"));
        qputenv("TALVANE_LINE_TRACE", "");
        QVERIFY(!LineTrace::fromEnvironment("T"));
        qputenv("TALVANE_LINE_TRACE", QFile::encodeName(m_dir.filePath(QStringLiteral("no/such/dir/x.log"))));
        QVERIFY(!LineTrace::fromEnvironment("T"));
        const QString path = m_dir.filePath(QStringLiteral("env.log"));
        qputenv("TALVANE_LINE_TRACE", QFile::encodeName(path));
        {
            auto trace = LineTrace::fromEnvironment("T");
            QVERIFY(trace);
            trace->sent("AT\r");
        }
        // A second trace appends to the file.
        LineTrace(path, "U").received("OK\r\n");
        qunsetenv("TALVANE_LINE_TRACE");
        QCOMPARE(traced(path), (QStringList{"T > AT", "U < OK"}));
    }

    // The trace holds messages and contacts: whatever was at its name, it is the owner's alone,
    // and a link planted there is not followed.
    void privateFile_data()
    {
        QTest::addColumn<QString>("before"); // "none", "file 0644" or "link"
        QTest::addColumn<bool>("written");
        QTest::newRow("new file") << "none" << true;
        QTest::newRow("existing file open to all") << "file 0644" << true;
        QTest::newRow("planted link") << "link" << false;
    }
    void privateFile()
    {
        QFETCH(QString, before);
        QFETCH(bool, written);
        const QString path = m_dir.filePath(QStringLiteral("private-%1.log").arg(QTest::currentDataTag()));
        const QString target = m_dir.filePath(QStringLiteral("target-%1").arg(QTest::currentDataTag()));
        if (before == QLatin1String("file 0644")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(
                f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        } else if (before == QLatin1String("link")) {
            QFile t(target);
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("mine\n");
            t.close();
            QVERIFY(QFile::link(target, path));
        }
        {
            LineTrace trace(path, "T");
            QCOMPARE(trace.isOpen(), written);
            trace.sent("AT+CMGL=4\r");
        }
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
        if (written) {
            QCOMPARE(int(st.st_mode & 07777), 0600);
            QCOMPARE(traced(path), QStringList{"T > AT+CMGL=4"});
        } else {
            QVERIFY(S_ISLNK(st.st_mode));
            QFile t(target);
            QVERIFY(t.open(QIODevice::ReadOnly));
            QCOMPARE(t.readAll(), QByteArray("mine\n"));
        }
    }

    // The Qt logging category talvane.line is the other way to ask for the trace: its lines then
    // go to the program's log, as well as to the file when TALVANE_LINE_TRACE names one.
    void loggingCategoryAsksForTheTrace()
    {
        qunsetenv("TALVANE_LINE_TRACE");
        QVERIFY(!LineTrace::fromEnvironment("T")); // off by default
        QLoggingCategory::setFilterRules(QStringLiteral("talvane.line.debug=true"));
        s_logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepLogged);
        const QString path = m_dir.filePath(QStringLiteral("both.log"));
        {
            auto logOnly = LineTrace::fromEnvironment("T");
            if (logOnly) {
                logOnly->sent("AT+CPAS\r");
                logOnly->received("\r\n+CME ERROR: 10\r\n");
            }
            qputenv("TALVANE_LINE_TRACE", QFile::encodeName(path));
            auto both = LineTrace::fromEnvironment("U");
            if (both)
                both->sent("ATE0\r");
        }
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        qunsetenv("TALVANE_LINE_TRACE");
        QCOMPARE(s_logged, (QStringList{"T > AT+CPAS", "T < +CME ERROR: 10 (SIM not inserted)", "U > ATE0"}));
        QCOMPARE(traced(path), QStringList{"U > ATE0"});
        QVERIFY(!LineTrace::fromEnvironment("T"));
    }

private:
    static void keepLogged(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (qstrcmp(context.category, "talvane.line") == 0)
            s_logged << withoutStamp(message);
    }
    static inline QStringList s_logged;
    QTemporaryDir m_dir;
};

QTEST_APPLESS_MAIN(TestLineTrace)
#include "tst_linetrace.moc"
