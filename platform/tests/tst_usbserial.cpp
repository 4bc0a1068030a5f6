#include "platform/serialport.h"
#include "platform/usbserial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace platform = talvane::platform;

class TestUsbSerial : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_config.emplace();
        m_byId.emplace();
        QVERIFY(m_config->isValid() && m_byId->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
        platform::setUsbSerialFolder(m_byId->path());
    }
    void cleanup() { platform::setUsbSerialFolder(QString()); }

    void systemFolderByDefault()
    {
        platform::setUsbSerialFolder(QString());
        QCOMPARE(platform::usbSerialFolder(), QStringLiteral("/dev/serial/by-id"));
    }

    // Entries come in name order, as links to what is present; a link whose device is gone is no device.
    void devicesInNameOrder()
    {
        QVERIFY(platform::usbSerialDevices().isEmpty());
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), m_byId->filePath("usb-Orvik_Plover-if00")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_byId->filePath("usb-Acme_Adapter-if00-port0")));
        QVERIFY(QFile::link(QStringLiteral("/dev/no-such-tty"), m_byId->filePath("usb-Gone-if00")));
        const QStringList expected{m_byId->filePath("usb-Acme_Adapter-if00-port0"),
                                   m_byId->filePath("usb-Orvik_Plover-if00")};
        QCOMPARE(platform::usbSerialDevices(), expected);

        platform::setUsbSerialFolder(m_byId->filePath("missing"));
        QVERIFY(platform::usbSerialDevices().isEmpty());
    }

    // The lowest free number from 17 is linked; a number already leading to the device is taken again.
    void comNumbers()
    {
        const QString handset = m_byId->filePath("usb-Orvik_Plover-if00");
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), handset));
        QVERIFY(platform::setComPortLink(17, QStringLiteral("/dev/zero")));
        QVERIFY(platform::setComPortLink(19, QStringLiteral("/dev/zero")));

        const auto first = platform::comPortForDevice(handset, 17);
        QVERIFY(first);
        QCOMPARE(first->port, 18);
        QVERIFY(first->created);
        QCOMPARE(QFileInfo(platform::comPortLinkPath(18)).symLinkTarget(), handset);
        QCOMPARE(*platform::comPortDevice(18), platform::comPortLinkPath(18));

        const auto again = platform::comPortForDevice(handset, 17);
        QVERIFY(again);
        QCOMPARE(again->port, 18);
        QVERIFY(!again->created);

        QVERIFY(platform::unlinkComPort(18));
        QVERIFY(!platform::unlinkComPort(18));
        QVERIFY(!QFileInfo(platform::comPortLinkPath(18)).isSymLink());
        QCOMPARE(platform::comPortForDevice(handset, 17)->port, 18);
    }

    void noFreeNumber()
    {
        for (int n = 250; n <= 255; ++n)
            QVERIFY(platform::setComPortLink(n, QStringLiteral("/dev/zero")));
        QVERIFY(!platform::comPortForDevice(QStringLiteral("/dev/null"), 250));
    }

private:
    std::optional<QTemporaryDir> m_config;
    std::optional<QTemporaryDir> m_byId;
};

QTEST_APPLESS_MAIN(TestUsbSerial)
#include "tst_usbserial.moc"
