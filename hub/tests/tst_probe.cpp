// The COM port probe against the handset emulator: the configured port, the scan of COM2 to
// COM16, and a handset on a USB cable reached through a COM number of its own.
#include "emulator/handsetemulator.h"
#include "hub/core/cphonesettings.h"
#include "hub/tests/hubtestenv.h"
#include "platform/paths.h"
#include "platform/serialport.h"
#include "platform/usbserial.h"
#include "transferkit/updownload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace talvane;
using namespace talvane::hub;
using talvane::emulator::HandsetEmulator;

class TestProbe : public QObject
{
    Q_OBJECT
private slots:
    // Every dead port would say so in the log.
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("talvane.platform.serial.warning=false"));
    }

    void init()
    {
        m_home.emplace();
        QVERIFY(m_home->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->filePath("data")));
        QVERIFY(QDir().mkpath(m_home->filePath("program")));
        QVERIFY(QDir().mkpath(m_home->filePath("by-id")));
        platform::setProgramDir(m_home->filePath("program"));
        platform::setUsbSerialFolder(m_home->filePath("by-id"));
        // Every numbered port leads nowhere unless a test puts a handset there, so the machine's own
        // serial ports are never touched.
        for (int n = 1; n <= 16; ++n)
            QVERIFY(platform::setComPortLink(n, m_home->filePath("no-such-device")));
    }
    void cleanup()
    {
        m_handsets.clear();
        platform::setUsbSerialFolder(QString());
        platform::setProgramDir(QString());
    }

    void ports_data()
    {
        QTest::addColumn<QByteArray>("portIni");
        QTest::addColumn<int>("handsetPort");
        QTest::addColumn<int>("found");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("configured port answers: nothing written")
            << QByteArray("[Port]\r\nCom=9\r\nmodule=2\r\n") << 9 << 9
            << QByteArray("[Port]\r\nCom=9\r\nmodule=2\r\n");
        QTest::newRow("configured port dead, handset on 5")
            << QByteArray("[Port]\r\nCom=3\r\nmodule=2\r\n") << 5 << 5
            << QByteArray("[Port]\r\nCom=5\r\nmodule=2\r\n");
        QTest::newRow("no Com, handset on 16") << QByteArray("[Task]\r\nTitle=x\r\n") << 16 << 16
                                               << QByteArray("[Task]\r\nTitle=x\r\n[Port]\r\nCom=16\r\n");
        QTest::newRow("port 1 is not scanned")
            << QByteArray("[Port]\r\nCom=4\r\n") << 1 << -1 << QByteArray("[Port]\r\nCom=4\r\n");
        QTest::newRow("port 1 when configured")
            << QByteArray("[Port]\r\nCom=1\r\n") << 1 << 1 << QByteArray("[Port]\r\nCom=1\r\n");
        QTest::newRow("no handset") << QByteArray("[Port]\r\nCom=4\r\n") << 0 << -1
                                    << QByteArray("[Port]\r\nCom=4\r\n");
    }
    void ports()
    {
        QFETCH(QByteArray, portIni);
        QFETCH(int, handsetPort);
        QFETCH(int, found);
        QFETCH(QByteArray, after);
        writePortIni(portIni);
        if (handsetPort > 0)
            QVERIFY(handset(handsetPort));
        CUpDownLoad transfer;
        CPhoneSettings settings;
        QCOMPARE(settings.probePhonePort(&transfer), found);
        QCOMPARE(readPortIni(), after);
        // The object is left bound to the port that answered.
        if (found > 0)
            QCOMPARE(transfer.ATInit(), 1);
    }

    // A standard phone (no transfer commands) serves the programs that reach it through PhoneLink2,
    // wherever the search finds it; the transfers find nothing there, but learn that it is there.
    void standardPhone_data()
    {
        QTest::addColumn<QByteArray>("portIni");
        QTest::addColumn<int>("phonePort");
        QTest::addColumn<int>("forPhoneLink");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("on the configured port")
            << QByteArray("[Port]\r\nCom=9\r\n") << 9 << 9 << QByteArray("[Port]\r\nCom=9\r\n");
        QTest::newRow("found by the scan")
            << QByteArray("[Port]\r\nCom=3\r\n") << 6 << 6 << QByteArray("[Port]\r\nCom=6\r\n");
        QTest::newRow("port 1 is not scanned")
            << QByteArray("[Port]\r\nCom=4\r\n") << 1 << -1 << QByteArray("[Port]\r\nCom=4\r\n");
    }
    void standardPhone()
    {
        QFETCH(QByteArray, portIni);
        QFETCH(int, phonePort);
        QFETCH(int, forPhoneLink);
        QFETCH(QByteArray, after);
        writePortIni(portIni);
        talvane::emulator::EmulatorOptions options;
        options.standard = true;
        QVERIFY(handset(phonePort, options));
        CPhoneSettings settings;
        QCOMPARE(settings.probePhonePort(nullptr, ProbeFor::Transfer), -1);
        QCOMPARE(settings.standardPhoneFound(), forPhoneLink > 0);
        QCOMPARE(readPortIni(), portIni);
        QCOMPARE(settings.probePhonePort(nullptr, ProbeFor::PhoneLink), forPhoneLink);
        QCOMPARE(readPortIni(), after);
    }

    // A handset of the family is preferred to a standard phone on a port scanned before it.
    void familyBeforeStandard()
    {
        writePortIni("[Port]\r\nCom=3\r\n");
        talvane::emulator::EmulatorOptions options;
        options.standard = true;
        QVERIFY(handset(4, options));
        QVERIFY(handset(11));
        CPhoneSettings settings;
        QCOMPARE(settings.probePhonePort(nullptr, ProbeFor::PhoneLink), 11);
        QCOMPARE(readPortIni(), QByteArray("[Port]\r\nCom=11\r\n"));
    }

    // A slow handset is found wherever handset-transfer finds it, on the configured port and in
    // the scan, and the job that follows runs: the command wait is 2 s.
    void slowHandset_data()
    {
        QTest::addColumn<QByteArray>("portIni");
        QTest::addColumn<int>("handsetPort");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("300 ms, configured port")
            << QByteArray("[Port]\r\nCom=9\r\n") << 9 << 300 << QByteArray("[Port]\r\nCom=9\r\n");
        QTest::newRow("300 ms, found by the scan")
            << QByteArray("[Port]\r\nCom=3\r\n") << 12 << 300 << QByteArray("[Port]\r\nCom=12\r\n");
        QTest::newRow("1.5 s, configured port")
            << QByteArray("[Port]\r\nCom=9\r\n") << 9 << 1500 << QByteArray("[Port]\r\nCom=9\r\n");
        QTest::newRow("1.5 s, found by the scan") << QByteArray("[Task]\r\nTitle=x\r\n") << 4 << 1500
                                                  << QByteArray("[Task]\r\nTitle=x\r\n[Port]\r\nCom=4\r\n");
    }
    void slowHandset()
    {
        QFETCH(QByteArray, portIni);
        QFETCH(int, handsetPort);
        QFETCH(int, delayMs);
        QFETCH(QByteArray, after);
        writePortIni(portIni);
        talvane::emulator::EmulatorOptions options;
        options.faults.delayMs = delayMs;
        HandsetEmulator *phone = handset(handsetPort, options);
        QVERIFY(phone);
        phone->updateState([](talvane::emulator::HandsetState &s) {
            s.folders[QStringLiteral("Pictures")] = {{QStringLiteral("a.jpg"), QByteArray(5000, 'a')}};
        });
        CUpDownLoad transfer;
        CPhoneSettings settings;
        QCOMPARE(settings.probePhonePort(&transfer), handsetPort);
        QCOMPARE(readPortIni(), after);
        // The hub's job on the port found: a backup, as the Backup task starts it.
        tag_DataType type{};
        const QByteArray path = QFile::encodeName(m_home->filePath("slow.mpd"));
        QVERIFY(SetDataTypePath(type, FileDataAllFolders, path.constData()));
        transfer.SetDataType(type);
        int files = 0;
        QCOMPARE(transfer.StartDownload(files), 1);
        QCOMPARE(files, 1);
    }

    // Without a transfer object the probe makes its own.
    void temporaryTransferObject()
    {
        QVERIFY(handset(7));
        CPhoneSettings settings;
        QCOMPARE(settings.probePhonePort(), 7);
        QCOMPARE(readPortIni(), QByteArray("[Port]\nCom=7\n"));
    }

    // The scan of COM2 to COM16 finds nothing; the USB devices are tried in the order of their
    // names, each through the lowest free COM number from 17, and the one that answers keeps it.
    void usbHandset()
    {
        writePortIni("[Port]\r\nCom=3\r\n");
        HandsetEmulator *phone = handset(0);
        QVERIFY(phone);
        talvane::emulator::EmulatorOptions silentOptions;
        silentOptions.faults.silent = true;
        HandsetEmulator *modem = handset(0, silentOptions);
        QVERIFY(modem);
        QVERIFY(platform::setComPortLink(17, QStringLiteral("/dev/null")));
        const QString modemEntry = m_home->filePath("by-id/usb-Acme_Modem_1234-if00");
        const QString phoneEntry = m_home->filePath("by-id/usb-Orvik_Handset_0001-if00");
        QVERIFY(QFile::link(modem->devicePath(), modemEntry));
        QVERIFY(QFile::link(phone->devicePath(), phoneEntry));

        CPhoneSettings settings;
        QCOMPARE(settings.probePhonePort(), 18);
        QCOMPARE(readPortIni(), QByteArray("[Port]\r\nCom=18\r\n"));
        QCOMPARE(QFileInfo(platform::comPortLinkPath(18)).symLinkTarget(), phoneEntry);
        // The modem's trial link is gone again; COM17 is as it was.
        QVERIFY(!QFileInfo(platform::comPortLinkPath(19)).isSymLink());
        QCOMPARE(QFileInfo(platform::comPortLinkPath(17)).symLinkTarget(), QStringLiteral("/dev/null"));

        // The next probe finds the handset on its port at once; nothing is linked or written anew.
        QCOMPARE(settings.probePhonePort(), 18);
        QCOMPARE(readPortIni(), QByteArray("[Port]\r\nCom=18\r\n"));
    }

    void nothingOnUsb()
    {
        writePortIni("[Port]\r\nCom=3\r\n");
        QVERIFY(QFile::link(m_home->filePath("gone"), m_home->filePath("by-id/usb-Unplugged-if00")));
        CPhoneSettings settings;
        QCOMPARE(settings.probePhonePort(), -1);
        QVERIFY(!QFileInfo(platform::comPortLinkPath(17)).isSymLink());
        QCOMPARE(readPortIni(), QByteArray("[Port]\r\nCom=3\r\n"));
    }

private:
    HandsetEmulator *handset(int port, talvane::emulator::EmulatorOptions options = {})
    {
        auto h = std::make_unique<HandsetEmulator>(options);
        if (const auto started = h->start(); !started || (port > 0 && !h->linkComPort(port))) {
            qWarning() << "emulator:" << started.error();
            return nullptr;
        }
        m_handsets.push_back(std::move(h));
        return m_handsets.back().get();
    }
    void writePortIni(const QByteArray &content)
    {
        QVERIFY(tests::writeFile(m_home->filePath("program/Port.ini"), content));
    }
    QByteArray readPortIni() { return tests::readFile(m_home->filePath("program/Port.ini")); }

    std::optional<QTemporaryDir> m_home;
    std::vector<std::unique_ptr<HandsetEmulator>> m_handsets;
};

QTEST_APPLESS_MAIN(TestProbe)
#include "tst_probe.moc"
