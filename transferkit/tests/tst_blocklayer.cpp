#include "transferkit/tests/randombytes.h"
#include "transferkit/tests/testclasses.h"

#include "transferkit/blockreceiver.h"
#include "transferkit/blocksender.h"
#include "transferkit/crc32.h"
#include "transferkit/filestream.h"
#include "transferkit/frame.h"

#include <QRandomGenerator>
#include <QTest>

using namespace talvane::transferkit;

namespace {

// One direction of a simulated line: carries a fixed number of bytes per millisecond and
// may damage bytes, drop whole chunks, or be cut at a given time.
struct Lane
{
    QByteArray queue;
    double corruptRate = 0;
    double dropRate = 0;
    QRandomGenerator rng{7};
    qint64 bytesCarried = 0;

    QByteArray carry(int perTick, bool cut)
    {
        const qsizetype n = std::min<qsizetype>(perTick, queue.size());
        QByteArray chunk = queue.left(n);
        queue.remove(0, n);
        if (cut)
            return {};
        bytesCarried += n;
        if (dropRate > 0 && !chunk.isEmpty() && rng.generateDouble() < dropRate)
            return {};
        if (corruptRate > 0)
            for (auto &c : chunk)
                if (rng.generateDouble() < corruptRate)
                    c = char(c ^ (1 + rng.bounded(255)));
        return chunk;
    }
};

struct Run
{
    BlockSender::State senderState;
    BlockReceiver::State receiverState;
    LinkStatus senderSawStatus;
    QByteArray delivered;
    QString error;
    qint64 forwardBytes;
    qint64 retransmissions;
    qint64 endTime;
};

LinkTiming fastTiming()
{
    LinkTiming t;
    t.bytesPerMs = 64;
    t.retransmitMs = 50;
    t.silenceMs = 400;
    t.lingerMs = 60;
    return t;
}

// pacedWriter: the sender's writes return only once the line has carried what they wrote (a
// handset's paced line), meanwhile it reads nothing, and it reads no faster than the line. Otherwise
// the lane takes writes at once and the sender reads all there is.
Run simulate(const QByteArray &data, double corrupt, double drop, qint64 cutAt = -1,
             LinkStatus endStatus = LinkStatus::Ok, const LinkTiming &timing = fastTiming(), int perTick = 64,
             bool pacedWriter = false)
{
    BlockSender sender(timing, 0);
    BlockReceiver receiver(timing, 0);
    Lane forward, back;
    forward.corruptRate = back.corruptRate = corrupt;
    forward.dropRate = back.dropRate = drop;
    back.rng.seed(11);
    qsizetype offset = 0;
    QByteArray delivered;
    QByteArray toSender; // carried back, not yet read by the sender
    qint64 writeReturnsAt = -1;
    qint64 now = 0;
    for (; now < 200000; ++now) {
        if (now >= writeReturnsAt) {
            if (writeReturnsAt >= 0)
                sender.written(now);
            writeReturnsAt = -1;
            // A paced line also reads what came back no faster than the line brings it.
            const qsizetype n = pacedWriter ? std::min<qsizetype>(perTick, toSender.size()) : toSender.size();
            sender.onBytes(toSender.left(n), now);
            toSender.remove(0, n);
            while (sender.room() > 0 && offset < data.size()) {
                const qsizetype n = std::min<qsizetype>(sender.room(), data.size() - offset);
                sender.push(data.mid(offset, n));
                offset += n;
            }
            if (offset == data.size())
                sender.finish();
            const QByteArray out = sender.takeOutput(now);
            forward.queue += out;
            if (pacedWriter && !out.isEmpty())
                writeReturnsAt = now + forward.queue.size() / perTick + 1;
            else if (!out.isEmpty())
                sender.written(now);
        }
        const bool cut = cutAt >= 0 && now >= cutAt;
        receiver.onBytes(forward.carry(perTick, cut), now);
        delivered += receiver.takeData();
        if (receiver.state() == BlockReceiver::State::EndReceived)
            receiver.acceptEnd(endStatus, now);
        back.queue += receiver.takeOutput(now);
        toSender += back.carry(perTick, cut);
        const bool senderOver = sender.state() != BlockSender::State::Running;
        const bool receiverOver = receiver.state() == BlockReceiver::State::Done ||
                                  receiver.state() == BlockReceiver::State::Failed;
        if (senderOver && receiverOver)
            break;
    }
    return {sender.state(),
            receiver.state(),
            sender.peerStatus(),
            delivered,
            sender.error() + u'/' + receiver.error(),
            forward.bytesCarried,
            sender.retransmissions(),
            now};
}

} // namespace

class TestBlockLayer : public QObject
{
    Q_OBJECT

private slots:
    void frameDecoderFindsFramesAmongOtherBytes_data();
    void frameDecoderFindsFramesAmongOtherBytes();
    void frameDecoderReportsDamage_data();
    void frameDecoderReportsDamage();
    void streamArrivesIntact_data();
    void streamArrivesIntact();
    void hopelessLineFails_data();
    void hopelessLineFails();
    void silentPeerIsGivenUpAfterItsSilence_data();
    void silentPeerIsGivenUpAfterItsSilence();
    void goneSenderIsGivenUpWhateverKnocks_data();
    void goneSenderIsGivenUpWhateverKnocks();
    void endStatusReachesSender();
    void repairKeepsUpWithTheLine_data();
    void repairKeepsUpWithTheLine();
    void checkValues();
    void framesOnTheWire_data();
    void framesOnTheWire();
    void fileStreamRoundTrip_data();
    void fileStreamRoundTrip();
    void fileStreamRefuses_data();
    void fileStreamRefuses();
};

void TestBlockLayer::frameDecoderFindsFramesAmongOtherBytes_data()
{
    QTest::addColumn<int>("chunk");
    QTest::newRow("whole") << 100000;
    QTest::newRow("byte by byte") << 1;
    QTest::newRow("odd pieces") << 7;
}

void TestBlockLayer::frameDecoderFindsFramesAmongOtherBytes()
{
    QFETCH(int, chunk);
    // A payload full of marker bytes, text around the frames, a lone marker byte.
    const QByteArray markers = QByteArray(300, char(kFrameMarker0)) + QByteArray(3, char(kFrameMarker1));
    const Frame a{FrameType::Data, 0, markers};
    const Frame b{FrameType::Ack, 77, {}};
    const Frame c{FrameType::Data, 0xFFFFFFFFu, randomBytes(kMaxPayload, 3)};
    const QByteArray wire = "\r\nOK\r\n" + encodeFrame(a) + QByteArray(1, char(kFrameMarker0)) + "x" +
                            encodeFrame(b) + encodeFrame(c) + "\r\n+TK: 1\r\n";
    FrameDecoder d;
    QByteArray stray;
    std::vector<Frame> got;
    for (qsizetype i = 0; i < wire.size(); i += chunk) {
        d.feed(wire.mid(i, chunk));
        while (auto e = d.next()) {
            QVERIFY(!e->damaged);
            got.push_back(e->frame);
        }
        stray += d.takeStrayBytes();
    }
    QCOMPARE(got.size(), size_t(3));
    QCOMPARE(got[0].payload, a.payload);
    QCOMPARE(got[1].type, FrameType::Ack);
    QCOMPARE(got[1].seq, 77u);
    QCOMPARE(got[2].seq, c.seq);
    QCOMPARE(got[2].payload, c.payload);
    QCOMPARE(stray, QByteArray("\r\nOK\r\n") + char(kFrameMarker0) + "x\r\n+TK: 1\r\n");
}

void TestBlockLayer::frameDecoderReportsDamage_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("reported"); // payload damage is reported with its seq, header damage is not
    QTest::newRow("marker") << 0 << false;
    QTest::newRow("length") << 8 << false;
    QTest::newRow("header check") << 10 << false;
    QTest::newRow("payload") << 20 << true;
    QTest::newRow("trailer") << kFrameHeaderSize + 100 + 1 << true;
}

void TestBlockLayer::frameDecoderReportsDamage()
{
    QFETCH(int, offset);
    QFETCH(bool, reported);
    QByteArray bad = encodeFrame({FrameType::Data, 5, randomBytes(100, 1)});
    bad[offset] = char(bad[offset] ^ 0x40);
    const Frame good{FrameType::Data, 6, randomBytes(50, 2)};
    FrameDecoder d;
    d.feed(bad + encodeFrame(good));
    auto first = d.next();
    QVERIFY(first);
    if (reported) {
        QVERIFY(first->damaged);
        QCOMPARE(first->frame.seq, 5u);
        QVERIFY(first->frame.payload.isEmpty());
        first = d.next();
        QVERIFY(first);
    }
    // Whatever happened to the first frame, the next one is found intact.
    QVERIFY(!first->damaged);
    QCOMPARE(first->frame.seq, 6u);
    QCOMPARE(first->frame.payload, good.payload);
    QVERIFY(!d.next());
}

void TestBlockLayer::streamArrivesIntact_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("corrupt");
    QTest::addColumn<double>("drop");
    QTest::newRow("empty") << 0 << 0.0 << 0.0;
    QTest::newRow("one byte") << 1 << 0.0 << 0.0;
    QTest::newRow("block less one") << 4095 << 0.0 << 0.0;
    QTest::newRow("one block") << 4096 << 0.0 << 0.0;
    QTest::newRow("block and one") << 4097 << 0.0 << 0.0;
    QTest::newRow("many blocks") << 300000 << 0.0 << 0.0;
    QTest::newRow("damaged bytes") << 300000 << 2e-5 << 0.0;
    QTest::newRow("more damage") << 300000 << 1e-4 << 0.0;
    QTest::newRow("lost pieces") << 300000 << 0.0 << 0.01;
    QTest::newRow("both") << 300000 << 5e-5 << 0.005;
}

void TestBlockLayer::streamArrivesIntact()
{
    QFETCH(int, size);
    QFETCH(double, corrupt);
    QFETCH(double, drop);
    const QByteArray data = randomBytes(size, quint32(size));
    const Run r = simulate(data, corrupt, drop);
    QVERIFY2(r.senderState == BlockSender::State::Done, qPrintable(r.error));
    QCOMPARE(r.senderSawStatus, LinkStatus::Ok);
    QCOMPARE(r.receiverState, BlockReceiver::State::Done);
    QCOMPARE(r.delivered.size(), data.size());
    QVERIFY(r.delivered == data);
    if (corrupt == 0 && drop == 0) {
        // A clean line carries the data with one frame header and check per block and nothing resent.
        QCOMPARE(r.retransmissions, 0);
        const qint64 frames = (size + 4095) / 4096 + 1;
        QCOMPARE(r.forwardBytes, qint64(size) + frames * kFrameOverhead);
    } else if (size > 100000) {
        QVERIFY(r.retransmissions > 0);
    }
}

void TestBlockLayer::hopelessLineFails_data()
{
    QTest::addColumn<double>("corrupt");
    QTest::addColumn<qint64>("cutAt");
    QTest::newRow("every frame damaged") << 5e-3 << qint64(-1);
    QTest::newRow("line cut early") << 0.0 << qint64(5);
    QTest::newRow("line cut midway") << 0.0 << qint64(2000);
}

void TestBlockLayer::hopelessLineFails()
{
    QFETCH(double, corrupt);
    QFETCH(qint64, cutAt);
    const QByteArray data = randomBytes(300000, 9);
    const Run r = simulate(data, corrupt, 0, cutAt);
    QCOMPARE(r.senderState, BlockSender::State::Failed);
    QVERIFY(r.receiverState != BlockReceiver::State::Done);
    QVERIFY(r.receiverState != BlockReceiver::State::EndReceived);
    // What was delivered before the failure is sound: a true prefix of the data.
    QVERIFY(r.delivered.size() < data.size());
    QVERIFY(data.startsWith(r.delivered));
    // Both ends give up within their time limits rather than hanging.
    QVERIFY(r.endTime < 20000);
}

void TestBlockLayer::silentPeerIsGivenUpAfterItsSilence_data()
{
    // A window's time at 115200 bit/s is 8 x 4112 bytes: 2856 ms.
    QTest::addColumn<bool>("pacedWriter");
    QTest::addColumn<qint64>("cutAt");
    QTest::addColumn<qint64>("within"); // after the cut
    // The last new frames cross the line in a window's time, then silence and a window's time.
    QTest::newRow("writes taken at once") << false << qint64(2000) << qint64(2856 + 3000 + 2856);
    // Cut once the first window's acknowledgements are back: the sender reads them only after its
    // write of the window returned (which says nothing about how fast the line is) and then writes
    // a window more.
    QTest::newRow("paced writes") << true << qint64(3000) << qint64(2 * 2856 + 3000 + 2856);
}

void TestBlockLayer::silentPeerIsGivenUpAfterItsSilence()
{
    // A receiver that vanishes (a PC killed mid-backup): the frames sent again while waiting for it
    // do not put off the sender's verdict. It gives up once it has heard nothing for 3 s and a
    // window's time after the line carried its last new frame, instead of after sending a frame
    // eleven times.
    QFETCH(bool, pacedWriter);
    QFETCH(qint64, cutAt);
    QFETCH(qint64, within);
    const Run r =
        simulate(randomBytes(400000, 3), 0, 0, cutAt, LinkStatus::Ok, LinkTiming{}, 12, pacedWriter);
    QCOMPARE(r.senderState, BlockSender::State::Failed);
    const QString seen = r.error + QStringLiteral(" after %1 ms").arg(r.endTime);
    QVERIFY2(r.error.startsWith(QStringLiteral("the peer stopped answering")), qPrintable(seen));
    QVERIFY2(r.endTime < cutAt + within, qPrintable(seen));
}

void TestBlockLayer::goneSenderIsGivenUpWhateverKnocks_data()
{
    // The sender's frames arrive at bytesPerMs until it is gone; then every `every` ms the
    // receiver hears `knock` (bytes that are no frame), as long as the test lasts, and at strayAt
    // (ms after the sender is gone, -1 for never) one sound frame that is not the sender's data.
    QTest::addColumn<int>("bytesPerMs");
    QTest::addColumn<QByteArray>("knock");
    QTest::addColumn<int>("every");
    QTest::addColumn<int>("strayAt");
    QTest::addColumn<qint64>("silence"); // 3 s and a window (8 x 4112 bytes) at the rate seen
    // The rate counted is never above 115200 bit/s (11.52 bytes/ms): 3000 + 32896 / 11.52.
    const qint64 nominal = 3000 + 2855;
    const QByteArray probe("\rAT+TKINFO?\r");
    QTest::newRow("nothing more") << 12 << QByteArray() << 1000 << -1 << nominal;
    QTest::newRow("a probe every second") << 12 << probe << 1000 << -1 << nominal;
    QTest::newRow("a probe asking every 250 ms") << 12 << probe << 250 << -1 << nominal;
    QTest::newRow("a byte of noise every ms") << 12 << QByteArray("\xA5") << 1 << -1 << nominal;
    QTest::newRow("4 Mbit/s line, probes") << 400 << probe << 1000 << -1 << nominal;
    // A line of 9600 bit/s is waited for longer, and no longer for the knocks.
    QTest::newRow("9600 bit/s line, probes") << 1 << probe << 1000 << -1 << qint64(3000 + 32896);
    // The stray frame is heard, so the silence starts again from it; the knocks before it are
    // not the sender's blocks and do not make the line seem slower.
    QTest::newRow("probes, then a stray frame") << 12 << probe << 2000 << 5000 << nominal;
}

void TestBlockLayer::goneSenderIsGivenUpWhateverKnocks()
{
    // A restore whose sender was killed: the handset must take commands again once the silence
    // is over, though the next PC's probe keeps knocking meanwhile.
    QFETCH(int, bytesPerMs);
    QFETCH(QByteArray, knock);
    QFETCH(int, every);
    QFETCH(int, strayAt);
    QFETCH(qint64, silence);
    QByteArray wire;
    for (std::uint32_t seq = 0; seq < 12; ++seq)
        wire += encodeFrame({FrameType::Data, seq, randomBytes(4096, seq)});
    BlockReceiver receiver(LinkTiming{}, 0);
    qint64 now = 0;
    for (qsizetype at = 0; at < wire.size(); at += bytesPerMs, ++now)
        receiver.onBytes(wire.mid(at, bytesPerMs), now);
    const qint64 gone = now - 1; // when the last frame arrived
    QCOMPARE(receiver.state(), BlockReceiver::State::Receiving);
    QCOMPARE(receiver.takeData().size(), 12 * 4096);
    for (; now < gone + 20 * silence && receiver.state() == BlockReceiver::State::Receiving; ++now) {
        if ((now - gone) % every == 0)
            receiver.onBytes(knock, now);
        if (now - gone == strayAt)
            receiver.onBytes(encodeFrame({FrameType::Ack, 0, {}}), now);
        receiver.takeOutput(now);
    }
    QCOMPARE(receiver.state(), BlockReceiver::State::Failed);
    QCOMPARE(receiver.error(), QStringLiteral("the peer stopped sending"));
    const qint64 waited = now - 1 - (strayAt >= 0 ? gone + strayAt : gone);
    // Within a percent of the silence the measured rate gives (the rate is measured, not set).
    QVERIFY2(waited > silence - silence / 100 && waited <= silence + silence / 100 + 1,
             qPrintable(QStringLiteral("gave up %1 ms after the last frame").arg(waited)));
}

void TestBlockLayer::endStatusReachesSender()
{
    const QByteArray data = randomBytes(20000, 4);
    const Run r = simulate(data, 0, 0, -1, LinkStatus::MemoryFull);
    QCOMPARE(r.senderState, BlockSender::State::Done);
    QCOMPARE(r.senderSawStatus, LinkStatus::MemoryFull);
}

void TestBlockLayer::repairKeepsUpWithTheLine_data()
{
    // The ends assume a 115200 bit/s line; the line carries what the row says. A damage rate of
    // 1e-4 per byte damages about a third of the blocks.
    QTest::addColumn<int>("bytesPerMs");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("pacedWriter"); // the sender's writes return once the line carried them
    QTest::newRow("as assumed") << 12 << 200000 << false;
    QTest::newRow("six times slower") << 2 << 100000 << false;
    QTest::newRow("ten times slower") << 1 << 60000 << false;
    QTest::newRow("six times faster") << 70 << 1000000 << false;
    QTest::newRow("fifty times faster") << 600 << 2000000 << false;
    // A window takes 17 s to write here, far beyond what a silence allows.
    QTest::newRow("six times slower, paced writer") << 2 << 100000 << true;
    QTest::newRow("as assumed, paced writer") << 12 << 200000 << true;
}

void TestBlockLayer::repairKeepsUpWithTheLine()
{
    QFETCH(int, bytesPerMs);
    QFETCH(int, size);
    QFETCH(bool, pacedWriter);
    const QByteArray data = randomBytes(size, 5);
    const Run r = simulate(data, 1e-4, 0, -1, LinkStatus::Ok, LinkTiming{}, bytesPerMs, pacedWriter);
    QVERIFY2(r.senderState == BlockSender::State::Done, qPrintable(r.error));
    QCOMPARE(r.receiverState, BlockReceiver::State::Done);
    QVERIFY(r.delivered == data);
    QVERIFY(r.retransmissions > size / 4096 / 5);
    // Repairs cost about the line time of what is resent: with a third of the copies damaged the
    // line carries about half as much again, and the timers never leave it waiting for long.
    const qint64 lineMs = qint64(size) * 4112 / 4096 / bytesPerMs;
    QVERIFY2(r.endTime < lineMs * 2 + 1000,
             qPrintable(QStringLiteral("%1 ms for %2 ms of data").arg(r.endTime).arg(lineMs)));
}

void TestBlockLayer::checkValues()
{
    // The standard check values of both CRCs over "123456789", whole and in pieces.
    const QByteArray digits("123456789");
    QCOMPARE(crc32(digits.constData(), 9), 0xCBF43926u);
    QCOMPARE(crc32(digits.constData() + 4, 5, crc32(digits.constData(), 4)), 0xCBF43926u);
    QCOMPARE(crc16(digits.constData(), 9), std::uint16_t(0x29B1));
    QCOMPARE(crc32(nullptr, 0), 0u);
}

void TestBlockLayer::framesOnTheWire_data()
{
    // Written out byte by byte: marker, type, 0, sequence (LE), length (LE), CRC-16 of the ten
    // bytes before, payload, CRC-32 (LE) of everything before it.
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("seq");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("ack 77") << 2 << 77u << QByteArray()
                            << QByteArray::fromHex("A5C302004D0000000000AA9802079ABF");
    QTest::newRow("nak 5") << 3 << 5u << QByteArray()
                           << QByteArray::fromHex("A5C303000500000000002BB8A63CD6B3");
    QTest::newRow("end 1") << 4 << 1u << QByteArray()
                           << QByteArray::fromHex("A5C304000100000000009279F2CE240C");
    QTest::newRow("data abc") << 1 << 0u << QByteArray("abc")
                              << QByteArray::fromHex("A5C30100000000000300DF216162639A358DA9");
    QTest::newRow("abort, memory full")
        << 5 << 3u << QByteArray(1, '\x02') << QByteArray::fromHex("A5C30500030000000100308602D59373F4");
    QTest::newRow("end kept") << 2 << 2u << QByteArray(1, '\x00')
                              << QByteArray::fromHex("A5C3020002000000010088040058A6C5E6");
}

void TestBlockLayer::framesOnTheWire()
{
    QFETCH(int, type);
    QFETCH(quint32, seq);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, wire);
    QCOMPARE(encodeFrame({FrameType(type), seq, payload}).toHex(' '), wire.toHex(' '));
    FrameDecoder d;
    d.feed(wire);
    const auto e = d.next();
    QVERIFY(e && !e->damaged);
    QCOMPARE(int(e->frame.type), type);
    QCOMPARE(e->frame.seq, seq);
    QCOMPARE(e->frame.payload, payload);
    QVERIFY(d.takeStrayBytes().isEmpty());
}

void TestBlockLayer::fileStreamRoundTrip_data()
{
    QTest::addColumn<int>("chunk");
    QTest::newRow("whole") << 1000;
    QTest::newRow("byte by byte") << 1;
    QTest::newRow("odd pieces") << 7;
}

void TestBlockLayer::fileStreamRoundTrip()
{
    QFETCH(int, chunk);
    struct File
    {
        QString folder, name;
        QByteArray data;
    };
    const std::vector<File> files = {
        {QStringLiteral("Pictures"), QStringLiteral("sunset 01.jpg"), "hello"},
        {QStringLiteral("Ringtones"), QStringLiteral("empty.mid"), {}},
        {QStringLiteral("Applications"), QStringLiteral("Spiel \u00e9.jar"), "jar!"},
    };
    // 'F', folder and name with their lengths, size (u64 LE), data, CRC-32 (LE); 'E', count, total.
    const QByteArray wire =
        QByteArray::fromHex("46 08 50696374757265730D73756E7365742030312E6A7067 0500000000000000"
                            "68656C6C6F 86A61036"
                            "46 09 52696E67746F6E6573 09 656D7074792E6D6964 0000000000000000"
                            "00000000"
                            "46 0C 4170706C69636174696F6E73 0C 537069656C20C3A92E6A6172"
                            "0400000000000000 6A617221 4662AA6D"
                            "45 03000000 0900000000000000");
    QCOMPARE(encodeFileStream(files).toHex(' '), wire.toHex(' '));

    FileStreamParser p;
    std::vector<File> got;
    int ends = 0;
    for (qsizetype i = 0; i < wire.size(); i += chunk) {
        p.feed(wire.mid(i, chunk));
        FileStreamParser::Event e;
        while (p.next(e)) {
            QVERIFY2(e.kind != FileStreamParser::Event::Kind::Error, qPrintable(e.error));
            if (e.kind == FileStreamParser::Event::Kind::FileBegin)
                got.push_back({e.entry.folder, e.entry.name, {}});
            else if (e.kind == FileStreamParser::Event::Kind::FileData)
                got.back().data += e.data;
            else if (e.kind == FileStreamParser::Event::Kind::End)
                ++ends;
        }
    }
    QVERIFY(p.finished());
    QCOMPARE(ends, 1);
    QCOMPARE(got.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        QCOMPARE(got[i].folder, files[i].folder);
        QCOMPARE(got[i].name, files[i].name);
        QCOMPARE(got[i].data, files[i].data);
    }
}

void TestBlockLayer::fileStreamRefuses_data()
{
    // Each a record of "hello" (CRC-32 3610A686) with one thing wrong.
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("bad check") << QByteArray::fromHex(
        "460850696374757265730161050000000000000068656C6C6F87A61036");
    QTest::newRow("parent folder") << QByteArray::fromHex("46022E2E0161050000000000000068656C6C6F86A61036");
    QTest::newRow("slash in name") << QByteArray::fromHex(
        "46085069637475726573102E2E2F2E2E2F6574632F706173737764050000000000000068656C6C6F86A61036");
    QTest::newRow("control char") << QByteArray::fromHex(
        "4608506963747572657303610A62050000000000000068656C6C6F86A61036");
    QTest::newRow("name not UTF-8") << QByteArray::fromHex(
        "460850696374757265730661FF2E6A7067050000000000000068656C6C6F86A61036");
    QTest::newRow("count short") << QByteArray::fromHex(
        "460850696374757265730161050000000000000068656C6C6F86A6103645020000000500000000000000");
    QTest::newRow("bytes short") << QByteArray::fromHex(
        "460850696374757265730161050000000000000068656C6C6F86A6103645010000000600000000000000");
    QTest::newRow("unknown record") << QByteArray::fromHex("58");
    QTest::newRow("after end") << QByteArray::fromHex("4500000000000000000000000046");
}

void TestBlockLayer::fileStreamRefuses()
{
    QFETCH(QByteArray, wire);
    FileStreamParser p;
    p.feed(wire);
    FileStreamParser::Event e;
    bool error = false;
    while (p.next(e))
        if (e.kind == FileStreamParser::Event::Kind::Error)
            error = true;
        else
            QVERIFY(e.kind != FileStreamParser::Event::Kind::FileEnd ||
                    e.entry.folder == QLatin1String("Pictures"));
    QVERIFY(error);
    QVERIFY(p.failed());
    QVERIFY(!p.finished());
}

static talvane::transferkit::tests::Register<TestBlockLayer> registerBlockLayer;

#include "tst_blocklayer.moc"
