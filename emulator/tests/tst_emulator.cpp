#include "emulator/handsetemulator.h"
#include "platform/clock.h"
#include "platform/serialport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace talvane::emulator;
using talvane::platform::SerialPort;

namespace {

// Sends one command line and collects the answer up to its final result code.
QByteArray ask(SerialPort &port, const QByteArray &command, int timeoutMs = 2000)
{
    port.writeAll((command + "\r").constData(), size_t(command.size() + 1), 1000);
    QByteArray answer;
    const qint64 end = talvane::platform::steadyMs() + timeoutMs;
    char buffer[4096];
    while (talvane::platform::steadyMs() < end) {
        const ssize_t n = port.read(buffer, sizeof buffer, 100);
        if (n < 0)
            break;
        answer.append(buffer, n);
        if (answer.endsWith("OK\r\n") || answer.endsWith("ERROR\r\n") || answer.contains("ERROR: ") ||
            answer.endsWith("> "))
            break;
    }
    return answer;
}

// Claims "*XRAW": answers READY, then echoes raw bytes back until it has seen n of them.
class RawEcho : public EmulatorExtension
{
public:
    QList<QByteArray> commandPrefixes() const override { return {"*XRAW"}; }
    void handle(const QByteArray &command, EmulatorSession &session) override
    {
        const int n = command.mid(command.indexOf('=') + 1).toInt();
        session.reply("READY");
        QByteArray got;
        char buffer[256];
        while (got.size() < n) {
            const ssize_t r =
                session.receive(buffer, std::min<size_t>(sizeof buffer, size_t(n - got.size())), 1000);
            if (r <= 0)
                break;
            got.append(buffer, r);
        }
        session.send(got);
        session.state().folders[QStringLiteral("Pictures")].push_back({QStringLiteral("raw.bin"), got});
        session.stateChanged();
        session.ok();
    }
};

HandsetState standardState()
{
    HandsetState s = HandsetState::empty();
    s.contactCapacity = 40;
    s.handsetMessageCapacity = 20;
    Contact anna;
    anna.index = 1;
    anna.name = QStringLiteral("Anna Berg");
    anna.mobile = QStringLiteral("+491711234567");
    anna.email = QStringLiteral("anna@example.org");
    s.contacts.push_back(anna);
    s.handsetMessages.push_back({1, StoredSent,
                                 QByteArray::fromHex("0011000B916407281553F80000AA0AE8329BFD4697D9EC37"),
                                 std::nullopt});
    return s;
}

} // namespace

class TestEmulator : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    }

    void stateRoundTrips()
    {
        const QByteArray json = R"({
          "model": "Tansy",
          "sim": {"messages": [{"status": 3, "number": "+491711234567", "text": "Hi \u00e9", "time": "2004-12-15T13:45:30+01:00"},
                               {"index": 9, "status": 7, "pdu": "0011000B916407281553F80000AA0AE8329BFD4697D9EC37"}],
                  "phonebookCapacity": 100, "phonebook": [{"number": "+4930", "name": "Anna"}]},
          "handset": {"contacts": [{"index": 4, "name": "Bo", "email": "bo@example.org", "birthday": "1990-01-31"}],
                      "calendar": [{"title": "T", "start": "2005-03-07", "end": "2099-12-31", "time": "09:30",
                                    "importance": 2, "repeat": 4, "reminder": 1}],
                      "fileCapacity": 1000, "folders": {"Pictures": [{"name": "a.jpg", "data": "AAEC"}]},
                      "assignments": {"main": "Pictures/a.jpg"}},
          "sent": [{"number": "+4917", "text": "x", "coding": "gsm7"}]
        })";
        const auto s = HandsetState::fromJson(json);
        QVERIFY2(s, qPrintable(s.error()));
        QCOMPARE(s->model, QStringLiteral("Tansy"));
        QCOMPARE(int(s->simMessages.size()), 2);
        QCOMPARE(s->simMessages[0].index, 1);
        // The deliver a phone would store, packed by hand from the standard's tables: service
        // centre, originator, GSM 7-bit "Hi é", time stamp 04-12-15 13:45:30 in zone +4 quarters.
        QCOMPARE(s->simMessages[0].pdu.toHex().toUpper(), QByteArray("06919451020000"
                                                                     "04"
                                                                     "0C91947111325476"
                                                                     "0000"
                                                                     "40215131540340"
                                                                     "04C834A800"));
        QCOMPARE(s->simBook.front().index, 1);
        QCOMPARE(s->contacts.front().birthdayDay, 31);
        QCOMPARE(s->calendar.front().endYear, 2099);
        QCOMPARE(s->folders.at(QStringLiteral("Pictures")).front().data, QByteArray("\x00\x01\x02", 3));
        QCOMPARE(s->freeSpace(), qint64(997));
        QCOMPARE(s->assignments.at(QStringLiteral("MAIN")), QStringLiteral("Pictures/a.jpg"));
        QVERIFY(s->folders.count(QStringLiteral("Applications")));

        // Saved and loaded again, the state is the same; plain messages keep their plain form.
        const QString path = m_dir.filePath(QStringLiteral("state.json"));
        QVERIFY(s->save(path));
        const auto again = HandsetState::load(path);
        QVERIFY2(again, qPrintable(again.error()));
        QCOMPARE(again->toJson(), s->toJson());
        QVERIFY(again->toJson().contains("\"text\": \"Hi"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("state.json")});
    }

    void badStateFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error"); // a part of the error, empty when the state loads
        QTest::newRow("not JSON") << QByteArray("{ nope") << "not a JSON object";
        QTest::newRow("an array") << QByteArray("[]") << "not a JSON object";
        QTest::newRow("PDU not hex") << QByteArray(R"({"sim": {"messages": [{"pdu": "XYZ"}]}})") << "not hex";
        QTest::newRow("text too long for a message")
            << QByteArray(R"({"sim": {"messages": [{"number": "1", "text": ")") + QByteArray(200, 'a') +
                   "\"}]}}"
            << "longer than one message";
        QTest::newRow("file capacity beyond any number")
            << QByteArray(R"({"handset": {"fileCapacity": 1e300}})") << "fileCapacity";
        QTest::newRow("negative file capacity")
            << QByteArray(R"({"handset": {"fileCapacity": -1}})") << "fileCapacity";
        QTest::newRow("fractional capacity")
            << QByteArray(R"({"sim": {"phonebookCapacity": 2.5}})") << "phonebookCapacity";
        QTest::newRow("capacity as text")
            << QByteArray(R"({"handset": {"contactCapacity": "many"}})") << "contactCapacity";
        QTest::newRow("capacity too large")
            << QByteArray(R"({"handset": {"messageCapacity": 1e10}})") << "messageCapacity";
        QTest::newRow("unknown message status")
            << QByteArray(R"({"sim": {"messages": [{"status": 4, "pdu": "00"}]}})") << "status";
        QTest::newRow("negative index")
            << QByteArray(R"({"sim": {"phonebook": [{"index": -2, "number": "1"}]}})") << "index";
        QTest::newRow("assignment of no role")
            << QByteArray(R"({"handset": {"assignments": {"WALL": "Pictures/a.jpg"}}})")
            << "assignments WALL";
        QTest::newRow("assignment without a folder")
            << QByteArray(R"({"handset": {"assignments": {"RING": "tune.mid"}}})") << "assignments RING";
        QTest::newRow("empty object") << QByteArray("{}") << "";
        QTest::newRow("largest file capacity")
            << QByteArray(R"({"handset": {"fileCapacity": 1099511627776}})") << "";
    }
    void badStateFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        const auto s = HandsetState::fromJson(content);
        QCOMPARE(s.ok(), error.isEmpty());
        QVERIFY2(s.error().contains(error), qPrintable(s.error()));
    }

    void missingFileIsAnEmptyHandset()
    {
        const auto s = HandsetState::load(m_dir.filePath(QStringLiteral("none.json")));
        QVERIFY(s);
        QVERIFY(s->contacts.empty());
        QCOMPARE(int(s->folders.size()), 5);
    }

    // The program: device path and "ready", the COM link, a change saved; SIGTERM, or SIGHUP when
    // its terminal closes, saves, removes the link and ends.
    void programRunsAndSaves_data()
    {
        QTest::addColumn<int>("stopSignal");
        QTest::newRow("terminated") << int(SIGTERM);
        QTest::newRow("its terminal closed") << int(SIGHUP);
    }

    void programRunsAndSaves()
    {
        QFETCH(int, stopSignal);
        const QString statePath = m_dir.filePath(QStringLiteral("handset.json"));
        QFile::remove(statePath);
        QProcess p;
        p.start(QStringLiteral(TALVANE_STAGE_DIR "/handset-emulator"),
                {QStringLiteral("--port"), QStringLiteral("6"), QStringLiteral("--state"), statePath,
                 QStringLiteral("--model"), QStringLiteral("Plover")});
        QVERIFY(p.waitForStarted());
        QByteArray out;
        while (!out.contains("ready\n") && p.waitForReadyRead(5000))
            out += p.readAllStandardOutput();
        const QList<QByteArray> lines = out.split('\n');
        QVERIFY(lines.size() >= 2);
        QVERIFY(lines[0].startsWith("/dev/"));
        QCOMPARE(lines[1], QByteArray("ready"));
        SerialPort port;
        QVERIFY(port.openCom(6, 115200));
        QVERIFY(ask(port, "ATE0").endsWith("OK\r\n"));
        QVERIFY(ask(port, "AT+CGMM").contains("\r\nPlover\r\n"));
        QVERIFY(ask(port, "AT*OPBW=0,\"Anna\",\"+4917\"").contains("*OPBW: 1"));
        QVERIFY(QFile::exists(statePath));
        QVERIFY(ask(port, "AT*OCAW=0,\"Dentist\",\"\",20050307,20050307,0930,1,0,1").contains("*OCAW: 1"));
        QCOMPARE(::kill(pid_t(p.processId()), stopSignal), 0);
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const auto saved = HandsetState::load(statePath);
        QVERIFY(saved);
        QCOMPARE(saved->contacts.front().name, QStringLiteral("Anna"));
        QCOMPARE(saved->calendar.front().title, QStringLiteral("Dentist"));
        QVERIFY(!QFileInfo(talvane::platform::comPortLinkPath(6)).isSymLink());
    }

    // A state file in a folder that does not exist yet: the folder is made at the first change
    // and every change is on disk before its answer. A save that fails says so on stderr.
    void changesAreSavedAtOnce_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("saved");
        QTest::newRow("new folder") << QStringLiteral("new/folder/handset.json") << true;
        QTest::newRow("folder is a file") << QStringLiteral("plain-file/handset.json") << false;
    }
    void changesAreSavedAtOnce()
    {
        QFETCH(QString, state);
        QFETCH(bool, saved);
        QFile plain(m_dir.filePath(QStringLiteral("plain-file")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString statePath = m_dir.filePath(state);
        QProcess p;
        p.start(QStringLiteral(TALVANE_STAGE_DIR "/handset-emulator"),
                {QStringLiteral("--port"), QStringLiteral("6"), QStringLiteral("--state"), statePath});
        QVERIFY(p.waitForStarted());
        QByteArray out;
        while (!out.contains("ready\n") && p.waitForReadyRead(5000))
            out += p.readAllStandardOutput();
        SerialPort port;
        QVERIFY(port.openCom(6, 115200));
        ask(port, "ATE0");
        QVERIFY(ask(port, "AT*OPBW=0,\"Anna\",\"+4917\"").contains("*OPBW: 1"));
        if (saved) {
            const auto s = HandsetState::load(statePath);
            QVERIFY(s);
            QCOMPARE(s->contacts.size(), size_t(1));
        } else {
            QVERIFY(!QFileInfo::exists(statePath));
        }
        p.terminate();
        QVERIFY(p.waitForFinished(5000));
        const QByteArray err = p.readAllStandardError();
        QVERIFY2(saved == !err.contains("cannot save the state"), err.constData());
    }

    void rejectsBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named"); // what the message names
        QTest::newRow("unknown model") << QStringList{"--model", "Brightfone"} << "Brightfone";
        QTest::newRow("cut after words") << QStringList{"--cut-after", "abc"} << "--cut-after";
        QTest::newRow("negative cut") << QStringList{"--cut-after", "-5"} << "--cut-after";
        QTest::newRow("delay in words") << QStringList{"--delay", "abc"} << "--delay";
        QTest::newRow("negative delay") << QStringList{"--delay", "-1"} << "--delay";
        QTest::newRow("rate not a number") << QStringList{"--corrupt-rate", "nan"} << "--corrupt-rate";
        QTest::newRow("negative rate") << QStringList{"--corrupt-rate", "-1"} << "--corrupt-rate";
        QTest::newRow("rate above one") << QStringList{"--corrupt-rate", "1.5"} << "--corrupt-rate";
        QTest::newRow("baud in words") << QStringList{"--baud", "fast"} << "--baud";
        QTest::newRow("port in words") << QStringList{"--port", "seven"} << "--port";
        QTest::newRow("port 0") << QStringList{"--port", "0"} << "--port";
    }
    void rejectsBadArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        QProcess p;
        p.start(QStringLiteral(TALVANE_STAGE_DIR "/handset-emulator"), args);
        QVERIFY(p.waitForStarted());
        const bool ended = p.waitForFinished(3000);
        if (!ended) {
            p.kill();
            p.waitForFinished(3000);
        }
        QVERIFY(ended);
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(err.contains(named), qPrintable(err));
    }

    void commandsAnswerAsDocumented_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("capacity of the book")
            << QByteArray("AT*OPBR=?") << QByteArray("\r\n*OPBR: 0,300\r\n\r\nOK\r\n");
        QTest::newRow("SIM book sizes")
            << QByteArray("AT+CPBR=?") << QByteArray("\r\n+CPBR: (1-250),20,14\r\n\r\nOK\r\n");
        QTest::newRow("text mode refused")
            << QByteArray("AT+CMGF=1") << QByteArray("\r\n+CMS ERROR: 303\r\n");
        QTest::newRow("unknown command") << QByteArray("AT+XYZ") << QByteArray("\r\n+CME ERROR: 4\r\n");
        QTest::newRow("delete of a missing contact")
            << QByteArray("AT*OPBD=5") << QByteArray("\r\n+CME ERROR: 22\r\n");
        QTest::newRow("33 deletes in one line")
            << QByteArray("AT*OPBD=") + QByteArray("1,").repeated(32) + "1"
            << QByteArray("\r\n+CME ERROR: 21\r\n");
        QTest::newRow("bad calendar time") << QByteArray("AT*OCAW=0,\"a\",\"b\",20050307,20050307,2500,0,0,0")
                                           << QByteArray("\r\n+CME ERROR: 100\r\n");
        QTest::newRow("name too long for the SIM")
            << QByteArray("AT+CPBW=,\"123\",129,\"") + QByteArray(15, 'n') + "\""
            << QByteArray("\r\n+CME ERROR: 24\r\n");
        QTest::newRow("missing SIM message")
            << QByteArray("AT+CMGR=3") << QByteArray("\r\n+CMS ERROR: 321\r\n");
        QTest::newRow("PDU prompt") << QByteArray("AT+CMGS=22") << QByteArray("\r\n> ");
    }
    void commandsAnswerAsDocumented()
    {
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, answer);
        HandsetEmulator handset;
        QVERIFY(handset.start());
        SerialPort port;
        QVERIFY(port.open(handset.devicePath(), 115200));
        ask(port, "ATE0");
        ask(port, "AT+CMEE=1");
        QCOMPARE(ask(port, command), answer);
    }

    // A standard phone: the 3GPP commands alone, its own stores beside the SIM's, the capacities
    // of its state.
    void standardPhoneAnswers_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("maker") << QByteArray("AT+CGMI") << QByteArray("\r\nEmulated\r\n\r\nOK\r\n");
        QTest::newRow("model") << QByteArray("AT+CGMM") << QByteArray("\r\nStandard GSM phone\r\n\r\nOK\r\n");
        for (const char *vendor : {"AT*OMGL", "AT*OPBR", "AT*OPBR=?", "AT*OPBW=0,\"A\",\"1\"", "AT*OCAR",
                                   "AT*OCAD=1", "AT+TKINFO?"})
            QTest::newRow(vendor) << QByteArray(vendor) << QByteArray("\r\n+CME ERROR: 4\r\n");
        QTest::newRow("books") << QByteArray("AT+CPBS=?")
                               << QByteArray("\r\n+CPBS: (\"SM\",\"ME\")\r\n\r\nOK\r\n");
        QTest::newRow("phone book sizes")
            << QByteArray("AT+CPBS=\"ME\";+CPBR=?") << QByteArray("\r\n+CPBR: (1-40),40,30\r\n\r\nOK\r\n");
        QTest::newRow("phone memory's messages")
            << QByteArray("AT+CPMS=\"ME\"") << QByteArray("\r\n+CPMS: 1,20,1,20,1,20\r\n\r\nOK\r\n");
    }
    void standardPhoneAnswers()
    {
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, answer);
        EmulatorOptions options;
        options.standard = true;
        HandsetEmulator handset(options);
        handset.setState(standardState());
        QVERIFY(handset.start());
        SerialPort port;
        QVERIFY(port.open(handset.devicePath(), 115200));
        ask(port, "ATE0");
        ask(port, "AT+CMEE=1");
        // "A;B" asks A first and compares the answer to B.
        const QList<QByteArray> commands = command.split(';');
        for (qsizetype i = 0; i + 1 < commands.size(); ++i)
            QVERIFY(ask(port, i == 0 ? commands[i] : "AT" + commands[i]).endsWith("OK\r\n"));
        QCOMPARE(ask(port, commands.size() > 1 ? "AT" + commands.last() : commands.last()), answer);
    }

    // The phone memory's book is a name and a number an entry, kept as the contact's name and
    // mobile number; the entries a write does not touch keep what the state gave them.
    void standardPhoneBookWrites()
    {
        EmulatorOptions options;
        options.standard = true;
        HandsetEmulator handset(options);
        handset.setState(standardState());
        QVERIFY(handset.start());
        SerialPort port;
        QVERIFY(port.open(handset.devicePath(), 115200));
        ask(port, "ATE0");
        ask(port, "AT+CMEE=1");
        QCOMPARE(ask(port, "AT+CPBS=\"ME\""), QByteArray("\r\nOK\r\n"));
        QCOMPARE(ask(port, "AT+CPBR=1,40"),
                 QByteArray("\r\n+CPBR: 1,\"+491711234567\",145,\"Anna Berg\"\r\n\r\nOK\r\n"));
        QCOMPARE(ask(port, "AT+CPBW=,\"0301234\",129,\"Carl\""), QByteArray("\r\nOK\r\n"));
        QCOMPARE(ask(port, "AT+CPBW=,\"0301234\",129,\"" + QByteArray(31, 'n') + "\""),
                 QByteArray("\r\n+CME ERROR: 24\r\n"));
        QCOMPARE(ask(port, "AT+CPBS=\"SM\""), QByteArray("\r\nOK\r\n"));
        QCOMPARE(ask(port, "AT+CPBW=,\"0305555\",129,\"Dora\""), QByteArray("\r\nOK\r\n"));
        const HandsetState s = handset.state();
        QCOMPARE(int(s.contacts.size()), 2);
        QCOMPARE(s.contacts[0].email, QStringLiteral("anna@example.org"));
        QCOMPARE(s.contacts[1].index, 2);
        QCOMPARE(s.contacts[1].name, QStringLiteral("Carl"));
        QCOMPARE(s.contacts[1].mobile, QStringLiteral("0301234"));
        QCOMPARE(int(s.simBook.size()), 1);
        QCOMPARE(s.simBook[0].name, QStringLiteral("Dora"));
    }

    void sendLogsAndPdus()
    {
        HandsetEmulator handset;
        QVERIFY(handset.start());
        SerialPort port;
        QVERIFY(port.open(handset.devicePath(), 115200));
        ask(port, "ATE0");
        QVERIFY(ask(port, "AT+CMGS=22").endsWith("> "));
        const QByteArray pdu = "0001000B916407281553F800000AE8329BFD4697D9EC37\x1a";
        port.writeAll(pdu.constData(), size_t(pdu.size()), 1000);
        QVERIFY(ask(port, "").contains("+CMGS: 1"));
        // A PDU whose length disagrees with the command is refused and not logged.
        QVERIFY(ask(port, "AT+CMGS=21").endsWith("> "));
        port.writeAll(pdu.constData(), size_t(pdu.size()), 1000);
        QVERIFY(ask(port, "").contains("+CMS ERROR: 304"));
        const auto log = handset.state().sentLog;
        QCOMPARE(int(log.size()), 1);
        QCOMPARE(log[0].number, QStringLiteral("+46708251358"));
        QCOMPARE(log[0].text, QStringLiteral("hellohello"));
        QCOMPARE(log[0].coding, QStringLiteral("gsm7"));
    }

    void extensionTakesTheLine()
    {
        const QString statePath = m_dir.filePath(QStringLiteral("ext.json"));
        EmulatorOptions options;
        options.statePath = statePath;
        HandsetEmulator handset(options);
        handset.addExtension(std::make_shared<RawEcho>());
        QVERIFY(handset.start());
        SerialPort port;
        QVERIFY(port.open(handset.devicePath(), 115200));
        ask(port, "ATE0");
        // The binary bytes follow the command at once, including CR, LF and Ctrl-Z.
        const QByteArray raw("\r\n\x1a\x00\xffOK\r\n", 9);
        const QByteArray line = "AT*XRAW=9\r" + raw;
        port.writeAll(line.constData(), size_t(line.size()), 1000);
        QByteArray got;
        char buffer[256];
        while (!got.endsWith("\r\nOK\r\n") || got.size() < 30) {
            const ssize_t n = port.read(buffer, sizeof buffer, 1000);
            if (n <= 0)
                break;
            got.append(buffer, n);
        }
        QCOMPARE(got, QByteArray("\r\nREADY\r\n") + raw + "\r\nOK\r\n");
        // Afterwards the line is back with the command parser, and the change was saved.
        QVERIFY(ask(port, "AT").endsWith("OK\r\n"));
        const auto saved = HandsetState::load(statePath);
        QVERIFY(saved);
        QCOMPARE(saved->folders.at(QStringLiteral("Pictures")).front().data, raw);
    }

    void baudLimitsTheLine()
    {
        EmulatorOptions options;
        options.baud = 9600;
        HandsetEmulator handset(options);
        HandsetState s = HandsetState::empty();
        for (int i = 0; i < 10; ++i) {
            Contact c;
            c.name = QString(30, QLatin1Char('n'));
            s.contacts.push_back(c);
        }
        handset.setState(s);
        QVERIFY(handset.start());
        SerialPort port;
        QVERIFY(port.open(handset.devicePath(), 9600));
        ask(port, "ATE0");
        const qint64 start = talvane::platform::steadyMs();
        const QByteArray answer = ask(port, "AT*OPBR", 5000);
        const qint64 elapsed = talvane::platform::steadyMs() - start;
        QVERIFY(answer.endsWith("OK\r\n"));
        // Both ways at ten bits a byte: the time the line needs, and not much more.
        const qint64 lineMs = (answer.size() + 8) * 10 * 1000 / 9600;
        QVERIFY2(elapsed >= lineMs - 5,
                 qPrintable(QStringLiteral("%1 ms for %2 ms").arg(elapsed).arg(lineMs)));
        QVERIFY(elapsed < lineMs + 300);
    }

    // A slow handset answers each command its delay after the command came, and a command sent
    // while an earlier one waits is not held up behind it: four lines 100 ms apart at 600 ms are
    // answered by 300 + 600 ms, not by 4 x 600 ms.
    void delayCountsFromEachCommand()
    {
        EmulatorOptions options;
        options.faults.delayMs = 600;
        HandsetEmulator handset(options);
        QVERIFY(handset.start());
        SerialPort port;
        QVERIFY(port.open(handset.devicePath(), 115200));
        const qint64 start = talvane::platform::steadyMs();
        std::vector<qint64> sentAt, answeredAt;
        QByteArray got;
        char buffer[256];
        while (answeredAt.size() < 4 && talvane::platform::steadyMs() - start < 5000) {
            const qint64 now = talvane::platform::steadyMs() - start;
            if (sentAt.size() < 4 && now >= qint64(sentAt.size()) * 100) {
                QVERIFY(port.writeAll("ATE0\r", 5, 100));
                sentAt.push_back(now);
            }
            const ssize_t n = port.read(buffer, sizeof buffer, 10);
            QVERIFY(n >= 0);
            got.append(buffer, n);
            while (got.contains("OK\r\n")) {
                got.remove(0, got.indexOf("OK\r\n") + 4);
                answeredAt.push_back(talvane::platform::steadyMs() - start);
            }
        }
        QCOMPARE(answeredAt.size(), size_t(4));
        for (std::size_t i = 0; i < 4; ++i) {
            const qint64 took = answeredAt[i] - sentAt[i];
            QVERIFY2(took >= 590 && took < 600 + 150,
                     qPrintable(QStringLiteral("command %1 answered after %2 ms").arg(i).arg(took)));
        }
    }

    // A stopped handset takes its COM link with it, so a terminal that later gets the same number
    // is never reached through it; a link left behind by one that died is dropped when found.
    void comLinkGoesWithTheHandset()
    {
        using talvane::platform::comPortLinkPath;
        const QString stale = comPortLinkPath(9), foreign = comPortLinkPath(10);
        QVERIFY(talvane::platform::setComPortLink(9, QStringLiteral("/dev/pts/987654")));
        QVERIFY(talvane::platform::setComPortLink(10, QStringLiteral("/dev/ttyUSB-unplugged")));
        QString device;
        {
            HandsetEmulator first;
            QVERIFY(first.start());
            QVERIFY(first.linkComPort(3));
            QCOMPARE(QFileInfo(comPortLinkPath(3)).symLinkTarget(), first.devicePath());
            device = first.devicePath();
            first.stop();
            QVERIFY(!QFileInfo(comPortLinkPath(3)).isSymLink());
            QVERIFY(!QFileInfo(stale).isSymLink());
            QVERIFY(QFileInfo(foreign).isSymLink()); // not a terminal of ours: left alone
        }
        // A link made before its terminal was opened led to an earlier terminal of that number;
        // one made since may be another handset's.
        {
            const int reused = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            const int live = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            QVERIFY(reused >= 0 && live >= 0);
            QVERIFY(talvane::platform::setComPortLink(11, QString::fromLocal8Bit(::ptsname(reused))));
            QVERIFY(talvane::platform::setComPortLink(12, QString::fromLocal8Bit(::ptsname(live))));
            const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(comPortLinkPath(11)).constData(), hourAgo,
                                 AT_SYMLINK_NOFOLLOW),
                     0);
            HandsetEmulator another;
            QVERIFY(another.start());
            QVERIFY(!QFileInfo(comPortLinkPath(11)).isSymLink());
            QVERIFY(QFileInfo(comPortLinkPath(12)).isSymLink());
            another.stop();
            ::close(reused);
            ::close(live);
        }
        // A link to the terminal a new handset is given is stale, whoever made it.
        QVERIFY(talvane::platform::setComPortLink(4, device));
        HandsetEmulator second;
        QVERIFY(second.start());
        if (second.devicePath() == device)
            QVERIFY(!QFileInfo(comPortLinkPath(4)).isSymLink());
        QCOMPARE(*talvane::platform::comPortDevice(3), QStringLiteral("/dev/ttyS2"));
        // A handset stops without taking a link that another handset has taken over since.
        HandsetEmulator third;
        QVERIFY(third.start());
        QVERIFY(second.linkComPort(5));
        QVERIFY(third.linkComPort(5));
        second.stop();
        QCOMPARE(QFileInfo(comPortLinkPath(5)).symLinkTarget(), third.devicePath());
    }

    void cutAfterHangsUp()
    {
        EmulatorOptions options;
        options.faults.cutAfter = 20;
        HandsetEmulator handset(options);
        QVERIFY(handset.start());
        SerialPort port;
        QVERIFY(port.open(handset.devicePath(), 115200));
        const QByteArray got = ask(port, "AT+CGMM") + ask(port, "AT+CGMM");
        QCOMPARE(got.size(), 20);
        char c;
        QCOMPARE(port.read(&c, 1, 1000), ssize_t(-1));
        QVERIFY(handset.isCut());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_APPLESS_MAIN(TestEmulator)
#include "tst_emulator.moc"
