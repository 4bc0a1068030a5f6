#include "platform/serialport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

using talvane::platform::SerialPort;

namespace {

// A pseudo-terminal pair standing in for a serial cable: the test holds the far end.
struct PtyPair
{
    int master = -1;
    QString slave;
    PtyPair()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            slave = QString::fromLocal8Bit(::ptsname(master));
    }
    ~PtyPair()
    {
        if (master >= 0)
            ::close(master);
    }
};

} // namespace

class TestSerialPort : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }

    void comResolution_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("makeLink");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no port 0") << 0 << false << QString();
        QTest::newRow("negative") << -1 << false << QString();
        QTest::newRow("COM1 without link") << 1 << false << QStringLiteral("/dev/ttyS0");
        QTest::newRow("COM16 without link") << 16 << false << QStringLiteral("/dev/ttyS15");
        QTest::newRow("COM3 with link") << 3 << true << QStringLiteral("link");
    }
    void comResolution()
    {
        QFETCH(int, port);
        QFETCH(bool, makeLink);
        QFETCH(QString, expected);
        if (makeLink)
            QVERIFY(talvane::platform::setComPortLink(port, QStringLiteral("/dev/null")));
        const auto device = talvane::platform::comPortDevice(port);
        if (expected.isEmpty()) {
            QVERIFY(!device);
        } else if (expected == QLatin1String("link")) {
            QVERIFY(device);
            QCOMPARE(*device, m_config.path() + QStringLiteral("/Talvane/ports/COM%1").arg(port));
            QCOMPARE(QFileInfo(*device).symLinkTarget(), QStringLiteral("/dev/null"));
        } else {
            QVERIFY(device);
            QCOMPARE(*device, expected);
        }
    }

    void bytesBothWays()
    {
        PtyPair pty;
        QVERIFY(!pty.slave.isEmpty());
        QVERIFY(talvane::platform::setComPortLink(7, pty.slave));
        SerialPort port;
        const auto opened = port.openCom(7, 115200);
        QVERIFY2(opened, qPrintable(opened.error()));
        // Raw mode: CR, LF, Ctrl-Z and 0xFF pass unchanged in both directions.
        const QByteArray sent("AT\r\n\x1a\xff\x00x", 8);
        QVERIFY(port.writeAll(sent.constData(), size_t(sent.size()), 1000));
        QByteArray got(16, '\0');
        QCOMPARE(::read(pty.master, got.data(), size_t(got.size())), ssize_t(sent.size()));
        QCOMPARE(got.left(sent.size()), sent);
        QCOMPARE(::write(pty.master, sent.constData(), size_t(sent.size())), ssize_t(sent.size()));
        QByteArray back(16, '\0');
        qsizetype total = 0;
        while (total < sent.size()) {
            const ssize_t n = port.read(back.data() + total, size_t(back.size() - total), 1000);
            QVERIFY(n > 0);
            total += n;
        }
        QCOMPARE(back.left(total), sent);
    }

    void silentLineTimesOut()
    {
        PtyPair pty;
        SerialPort port;
        QVERIFY(port.open(pty.slave, 9600));
        char c;
        QElapsedTimer t;
        t.start();
        QCOMPARE(port.read(&c, 1, 150), ssize_t(0));
        QVERIFY(t.elapsed() >= 140);
        QVERIFY(t.elapsed() < 2000);
    }

    void hangUpIsAnError()
    {
        auto pty = std::make_unique<PtyPair>();
        SerialPort port;
        QVERIFY(port.open(pty->slave, 115200));
        pty.reset();
        char c;
        QElapsedTimer t;
        t.start();
        QCOMPARE(port.read(&c, 1, 3000), ssize_t(-1));
        QVERIFY(t.elapsed() < 2000);
    }

    void heldExclusively()
    {
        PtyPair pty;
        SerialPort first;
        QVERIFY(first.open(pty.slave, 115200));
        SerialPort second;
        const auto refused = second.open(pty.slave, 115200);
        QVERIFY(!refused);
        QCOMPARE(refused.error(), pty.slave + QStringLiteral(" is in use by another program"));
        first.close();
        QVERIFY(second.open(pty.slave, 115200));
    }

    // A port that was a terminal in line mode (a COM link left pointing at a number since given
    // to someone's shell) is given back as it was found: line mode, echo and speed.
    void closeRestoresTheTerminal()
    {
        PtyPair pty;
        const int watcher = ::open(QFile::encodeName(pty.slave).constData(), O_RDWR | O_NOCTTY);
        QVERIFY(watcher >= 0);
        termios before{};
        QVERIFY(::tcgetattr(watcher, &before) == 0);
        QVERIFY(before.c_lflag & ICANON);
        QVERIFY(before.c_lflag & ECHO);
        {
            SerialPort port;
            QVERIFY(port.open(pty.slave, 115200));
            termios raw{};
            QVERIFY(::tcgetattr(watcher, &raw) == 0);
            QVERIFY(!(raw.c_lflag & (ICANON | ECHO)));
        }
        termios after{};
        QVERIFY(::tcgetattr(watcher, &after) == 0);
        QCOMPARE(after.c_lflag, before.c_lflag);
        QCOMPARE(after.c_iflag, before.c_iflag);
        QCOMPARE(after.c_oflag, before.c_oflag);
        QCOMPARE(after.c_cflag, before.c_cflag);
        QCOMPARE(::cfgetospeed(&after), ::cfgetospeed(&before));
        ::close(watcher);
    }

    void refusesWhatItCannotOpen_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("baud");
        QTest::newRow("missing device") << QStringLiteral("/nonexistent/tty") << 115200;
        QTest::newRow("not a terminal") << QStringLiteral("/dev/null") << 115200;
        QTest::newRow("odd speed") << QStringLiteral("/dev/null") << 12345;
    }
    void refusesWhatItCannotOpen()
    {
        QFETCH(QString, device);
        QFETCH(int, baud);
        SerialPort port;
        const auto refused = port.open(device, baud);
        QVERIFY(!refused);
        QVERIFY(!port.isOpen());
        QVERIFY(refused.error().startsWith(device));
        char c;
        QCOMPARE(port.read(&c, 1, 10), ssize_t(-1));
        QVERIFY(!port.writeAll("x", 1, 10));
    }

private:
    QTemporaryDir m_config;
};

QTEST_APPLESS_MAIN(TestSerialPort)
#include "tst_serialport.moc"
