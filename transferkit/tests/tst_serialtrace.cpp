// TransferKit's line with TALVANE_LINE_TRACE set: commands, answers and the binary blocks that
// cross a real pseudo-terminal end up in the trace, the blocks summarised by length and CRC-32.

#include "platform/serialport.h"
#include "transferkit/serialline.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using talvane::transferkit::SerialLine;

class TestSerialTrace : public QObject
{
    Q_OBJECT
private slots:
    void tracesCommandsAndBlocks()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        const QString tracePath = dir.filePath(QStringLiteral("line.log"));
        qputenv("TALVANE_LINE_TRACE", QFile::encodeName(tracePath));

        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0);
        QVERIFY(talvane::platform::setComPortLink(9, QString::fromLocal8Bit(::ptsname(master))));

        // A data block of the transfer protocol, written out byte for byte: marker, type 1, seq 2,
        // payload length 3, header check, "abc", trailer.
        const QByteArray block = QByteArray::fromHex("A5C3010002000000030012346162631A2B3C4D");
        {
            SerialLine line;
            QVERIFY(line.open(9));
            QVERIFY(line.write("AT+TKINFO?\r"));
            const QByteArray answer = "\r\n+TKINFO: 1,Kestrel,100,200\r\n\r\nOK\r\n" + block;
            QCOMPARE(::write(master, answer.constData(), size_t(answer.size())), ssize_t(answer.size()));
            QByteArray got;
            for (int i = 0; i < 50 && got.size() < answer.size(); ++i) {
                QByteArray piece;
                QVERIFY(line.read(piece, 200));
                got += piece;
            }
            QCOMPARE(got, answer);
            QVERIFY(line.write(block));
        }
        ::close(master);
        qunsetenv("TALVANE_LINE_TRACE");

        QFile f(tracePath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList lines;
        for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << l.mid(24); // after "yyyy-MM-dd hh:mm:ss.zzz "
        // CRC-32 of the 15 block bytes before the trailer, worked out apart from the code under test.
        QCOMPARE(lines.join(QLatin1Char('\n')),
                 (QStringList{"TransferKit ! COM9: open", "TransferKit > AT+TKINFO?",
                              "TransferKit < +TKINFO: 1,Kestrel,100,200", "TransferKit < OK",
                              "TransferKit < [block, 19 bytes, CRC-32 87A3079C]",
                              "TransferKit > [block, 19 bytes, CRC-32 87A3079C]"})
                     .join(QLatin1Char('\n')));
    }
};

QTEST_APPLESS_MAIN(TestSerialTrace)
#include "tst_serialtrace.moc"
