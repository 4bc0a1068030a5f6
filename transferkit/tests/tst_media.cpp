// The media commands: their bytes on the line, what the handset checks before it uses a file, and
// the command line's new jobs.
#include "transferkit/tests/randombytes.h"
#include "transferkit/tests/testclasses.h"

#include "emulator/handsetemulator.h"
#include "platform/atomicfile.h"
#include "transferkit/handsetclient.h"
#include "transferkit/handsetjob.h"
#include "transferkit/mediainfo.h"
#include "transferkit/serialline.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <thread>

using namespace talvane::emulator;
using namespace talvane::transferkit;
namespace platform = talvane::platform;

namespace {

// A picture as another encoder writes it.
QByteArray encoded(QSize size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A GIF's blocks written out by hand: the logical screen, a two-colour table, and `images` images
// of one pixel each (clear code, index 0, end code at three bits).
QByteArray gifBytes(int width, int height, int images, bool trailer = true)
{
    QByteArray g = "GIF89a";
    g += char(width & 0xFF);
    g += char(width >> 8);
    g += char(height & 0xFF);
    g += char(height >> 8);
    g += QByteArray("\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00", 9);
    g += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    for (int i = 0; i < images; ++i) {
        g += QByteArray("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);          // 100 ms
        g += QByteArray("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10); // 1 x 1 at 0,0
        g += QByteArray("\x02\x02\x44\x01\x00", 5);
    }
    if (trailer)
        g += ';';
    return g;
}

// A JPEG's markers up to its frame header, written out: SOI, an APP0 segment, SOF0.
QByteArray jpegHeader(int width, int height)
{
    QByteArray j("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    j += QByteArray("\xFF\xC0\x00\x11\x08", 5);
    j += char(height >> 8);
    j += char(height & 0xFF);
    j += char(width >> 8);
    j += char(width & 0xFF);
    j += QByteArray("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return j;
}

const QByteArray kMidi("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk\x00\x00\x00\x04\x00\xFF\x2F\x00",
                       26);
const QByteArray kAmr("#!AMR\n\x04\x00\x00\x00", 10);
const QByteArray kWav("RIFF\x24\x00\x00\x00WAVEfmt ", 16);
const QByteArray kMp3("ID3\x03\x00\x00\x00\x00\x00\x00", 10);

// A line that answers each command line with the next canned answer and keeps what was written.
class CannedHandset : public Line
{
public:
    explicit CannedHandset(QList<QByteArray> answers) : m_answers(std::move(answers)) {}
    bool write(const QByteArray &bytes) override
    {
        written += bytes;
        if (!m_answers.isEmpty())
            m_pending += m_answers.takeFirst();
        return true;
    }
    bool read(QByteArray &out, int timeoutMs) override
    {
        out.clear();
        if (m_pending.isEmpty())
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 10)));
        out.swap(m_pending);
        return true;
    }
    QByteArray written;

private:
    QList<QByteArray> m_answers;
    QByteArray m_pending;
};

} // namespace

class TestMedia : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QTemporaryDir m_files;
    std::vector<std::unique_ptr<HandsetEmulator>> m_handsets;

    HandsetEmulator &handset(int port, const HandsetState &state, const QString &model = QString())
    {
        EmulatorOptions options;
        options.model = model;
        auto h = std::make_unique<HandsetEmulator>(options);
        h->setState(state);
        const auto started = h->start();
        if (!started || !h->linkComPort(port))
            qFatal("cannot start the handset: %s", qPrintable(started.error()));
        m_handsets.push_back(std::move(h));
        return *m_handsets.back();
    }

    // A handset holding one file of each kind the refusals need.
    static HandsetState mediaHandset()
    {
        HandsetState s = HandsetState::empty();
        s.folders[QStringLiteral("Pictures")] = {
            {QStringLiteral("main.jpg"), encoded(QSize(128, 160), "JPG")},
            {QStringLiteral("big.png"), encoded(QSize(129, 160), "PNG")},
            {QStringLiteral("sub96.png"), encoded(QSize(96, 96), "PNG")},
            {QStringLiteral("cut.jpg"), jpegHeader(100, 100).left(22)},
            {QStringLiteral("notes.txt"), "not a picture"},
        };
        s.folders[QStringLiteral("Animations")] = {{QStringLiteral("wave.gif"), gifBytes(128, 160, 3)},
                                                   {QStringLiteral("still.gif"), gifBytes(100, 100, 1)}};
        s.folders[QStringLiteral("Ringtones")] = {{QStringLiteral("tune.mid"), kMidi},
                                                  {QStringLiteral("voice.amr"), kAmr}};
        return s;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid() && m_files.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        QDir().mkpath(m_home.filePath(QStringLiteral("config")));
    }

    void cleanup()
    {
        for (auto &h : m_handsets)
            h->stop();
        m_handsets.clear();
        QDir(m_home.filePath(QStringLiteral("config/Talvane/ports"))).removeRecursively();
    }

    // What the first bytes tell, on headers written out byte by byte and on pictures of another
    // encoder.
    void inspect_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("damaged");
        const int jpeg = int(MediaFormat::Jpeg), png = int(MediaFormat::Png), gif = int(MediaFormat::Gif);
        QTest::newRow("JPEG header") << jpegHeader(640, 480) << jpeg << QSize(640, 480) << 1 << false;
        QTest::newRow("JPEG cut before its frame header")
            << jpegHeader(640, 480).left(24) << jpeg << QSize() << 0 << true;
        QTest::newRow("JPEG of another encoder")
            << encoded(QSize(77, 31), "JPG") << jpeg << QSize(77, 31) << 1 << false;
        QTest::newRow("PNG of another encoder")
            << encoded(QSize(96, 64), "PNG") << png << QSize(96, 64) << 1 << false;
        QTest::newRow("PNG without IHDR")
            << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\0IEND", 16) << png << QSize() << 0 << true;
        QTest::newRow("GIF, three images") << gifBytes(128, 160, 3) << gif << QSize(128, 160) << 3 << false;
        QTest::newRow("GIF without its trailer")
            << gifBytes(20, 10, 2, false) << gif << QSize(20, 10) << 2 << false;
        QTest::newRow("GIF cut inside an image")
            << gifBytes(20, 10, 1).left(60) << gif << QSize(20, 10) << 0 << true;
        QTest::newRow("MIDI") << kMidi << int(MediaFormat::Midi) << QSize() << 0 << false;
        QTest::newRow("AMR") << kAmr << int(MediaFormat::Amr) << QSize() << 0 << false;
        QTest::newRow("WAV") << kWav << int(MediaFormat::Wav) << QSize() << 0 << false;
        QTest::newRow("MP3 with a tag") << kMp3 << int(MediaFormat::Mp3) << QSize() << 0 << false;
        QTest::newRow("MP3 frame") << QByteArray("\xFF\xFB\x90\x64", 4) << int(MediaFormat::Mp3) << QSize()
                                   << 0 << false;
        QTest::newRow("RIFF that is no WAV")
            << QByteArray("RIFF\0\0\0\0AVI ", 12) << int(MediaFormat::Unknown) << QSize() << 0 << false;
        QTest::newRow("text") << QByteArray("hello") << int(MediaFormat::Unknown) << QSize() << 0 << false;
    }
    void inspect()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, format);
        QFETCH(QSize, size);
        QFETCH(int, frames);
        QFETCH(bool, damaged);
        const MediaInfo info = inspectMedia(data);
        QCOMPARE(int(info.format), format);
        QCOMPARE(info.damaged, damaged);
        if (!damaged) {
            QCOMPARE(info.size, size);
            QCOMPARE(info.frames, frames);
        }
    }

    // Quoted names on the line: what each text is written as, and what a handset's quoted string reads as.
    void quoting_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<QString>("text"); // null: refused
        QTest::addColumn<QByteArray>("rest");
        QTest::newRow("plain") << QByteArray("\"sky.jpg\",12") << QStringLiteral("sky.jpg")
                               << QByteArray(",12");
        QTest::newRow("quote and backslash")
            << QByteArray("\"a\\22b\\5Cc\"") << QStringLiteral("a\"b\\c") << QByteArray();
        QTest::newRow("UTF-8") << QByteArray("\"S\xC3\xB6"
                                             "der.jpg\"")
                               << QStringLiteral("S\u00f6der.jpg") << QByteArray();
        QTest::newRow("empty") << QByteArray("\"\"") << QStringLiteral("") << QByteArray();
        QTest::newRow("escape cut short") << QByteArray("\"a\\2\"") << QString() << QByteArray();
        QTest::newRow("escape not hex") << QByteArray("\"a\\zz\"") << QString() << QByteArray();
        QTest::newRow("not UTF-8") << QByteArray("\"a\\FFb\"") << QString() << QByteArray();
        QTest::newRow("no closing quote") << QByteArray("\"sky.jpg") << QString() << QByteArray();
        QTest::newRow("not quoted") << QByteArray("sky.jpg") << QString() << QByteArray();
    }
    void quoting()
    {
        QFETCH(QByteArray, wire);
        QFETCH(QString, text);
        QFETCH(QByteArray, rest);
        QByteArray after;
        const auto read = unquote(wire, &after);
        QCOMPARE(read.has_value(), !text.isNull());
        if (!read)
            return;
        QCOMPARE(*read, text);
        QCOMPARE(after, rest);
        QCOMPARE(unquote(quotedText(text)), read); // written again, it reads the same
    }

    // The bytes each call puts on the line, and how the answers are read, from a handset that
    // adds lines nobody asked for.
    void wireBytes()
    {
        CannedHandset line({"\r\n+TKLIST: \"a\\22b.jpg\",1200\r\n\r\n+TKLIST: \"sky.jpg\",7\r\n\r\nOK\r\n",
                            "\r\n+TKERR: 4\r\n", "\r\nOK\r\n",
                            "\r\n+CREG: 1\r\n\r\n+TKSET: MAIN,\"Pictures/sky.jpg\"\r\n\r\n+TKSET: "
                            "RING,\"\"\r\n\r\nOK\r\n"});
        HandsetClient client(line);
        const auto files = client.listFolder(QStringLiteral("Pictures"));
        QVERIFY2(files, qPrintable(files.error()));
        QCOMPARE(files->size(), size_t(2));
        QCOMPARE((*files)[0].name, QStringLiteral("a\"b.jpg"));
        QCOMPARE((*files)[0].size, 1200);
        QCOMPARE((*files)[1].name, QStringLiteral("sky.jpg"));
        const TransferOutcome del = client.deleteFile(QStringLiteral("Pictures"), QStringLiteral("gone.jpg"));
        QCOMPARE(del.result, int(TransferFailed));
        QCOMPARE(del.refusal, int(RefusedNoFile));
        QCOMPARE(del.error, QStringLiteral("no such file on the handset"));
        QCOMPARE(
            client.assign(MediaRole::SubWallpaper, QStringLiteral("Pictures"), QStringLiteral("a,\"b.jpg"))
                .result,
            int(TransferOk));
        const auto now = client.assignments();
        QVERIFY2(now, qPrintable(now.error()));
        QCOMPARE(now->size(), size_t(2));
        QCOMPARE(int((*now)[0].role), int(MediaRole::MainWallpaper));
        QCOMPARE((*now)[0].name, QStringLiteral("sky.jpg"));
        QVERIFY((*now)[1].isDefault());
        QCOMPARE(line.written, QByteArray("AT+TKLIST=\"Pictures\"\r"
                                          "AT+TKDEL=\"Pictures/gone.jpg\"\r"
                                          "AT+TKSET=SUB,\"Pictures/a,\\22b.jpg\"\r"
                                          "AT+TKSET?\r"));
    }

    // Files go into a folder, are listed with their sizes, come back whole, take a role, and a
    // deleted file leaves its role to the handset's own default; the state file shows each step.
    void listFetchAssignDelete()
    {
        const QString statePath = m_files.filePath(QStringLiteral("state.json"));
        EmulatorOptions options;
        options.statePath = statePath;
        options.model = QStringLiteral("Sorrel");
        auto h = std::make_unique<HandsetEmulator>(options);
        h->setState(HandsetState::empty());
        QVERIFY(h->start());
        QVERIFY(h->linkComPort(4));
        m_handsets.push_back(std::move(h));

        const QByteArray sky = encoded(QSize(128, 128), "JPG");
        const QByteArray tone = kMidi + randomBytes(5000, 9);
        QVERIFY(platform::writeFileAtomically(m_files.filePath(QStringLiteral("sky.jpg")), sky));
        QVERIFY(platform::writeFileAtomically(m_files.filePath(QStringLiteral("tune.mid")), tone));
        const auto ran = runOnHandset(4, [&](HandsetClient &client) {
            std::vector<int> progress;
            const TransferOutcome sent = sendFilesToFolder(client, QStringLiteral("Pictures"),
                                                           {m_files.filePath(QStringLiteral("sky.jpg"))},
                                                           [&](int v) { progress.push_back(v); });
            QCOMPARE(sent.result, int(TransferOk));
            QCOMPARE(progress.back(), 100);
            QCOMPARE(sendFilesToFolder(client, QStringLiteral("Ringtones"),
                                       {m_files.filePath(QStringLiteral("tune.mid"))}, {})
                         .result,
                     int(TransferOk));
            const auto list = client.listFolder(QStringLiteral("Pictures"));
            QVERIFY(list && list->size() == 1);
            QCOMPARE(list->front().name, QStringLiteral("sky.jpg"));
            QCOMPARE(list->front().size, sky.size());
            QByteArray back;
            QCOMPARE(
                client.fetchFile(QStringLiteral("Ringtones"), QStringLiteral("tune.mid"), back, {}).result,
                int(TransferOk));
            QCOMPARE(back, tone);
            QCOMPARE(
                client.assign(MediaRole::SubWallpaper, QStringLiteral("Pictures"), QStringLiteral("sky.jpg"))
                    .result,
                int(TransferOk));
            QCOMPARE(
                client.assign(MediaRole::RingTone, QStringLiteral("Ringtones"), QStringLiteral("tune.mid"))
                    .result,
                int(TransferOk));
        });
        QVERIFY2(ran, qPrintable(ran.error()));
        auto saved = HandsetState::load(statePath);
        QVERIFY(saved);
        QCOMPARE(saved->assignments[QStringLiteral("SUB")], QStringLiteral("Pictures/sky.jpg"));
        QCOMPARE(saved->assignments[QStringLiteral("RING")], QStringLiteral("Ringtones/tune.mid"));

        const auto again = runOnHandset(4, [&](HandsetClient &client) {
            QCOMPARE(client.deleteFile(QStringLiteral("Pictures"), QStringLiteral("sky.jpg")).result,
                     int(TransferOk));
            const auto now = client.assignments();
            QVERIFY(now && now->size() == 4);
            for (const MediaAssignment &a : *now)
                QCOMPARE(a.isDefault(), a.role != MediaRole::RingTone);
        });
        QVERIFY(again);
        saved = HandsetState::load(statePath);
        QVERIFY(saved);
        QVERIFY(saved->folders[QStringLiteral("Pictures")].empty());
        QCOMPARE(saved->assignments.count(QStringLiteral("SUB")), size_t(0));
        QCOMPARE(saved->assignments[QStringLiteral("RING")], QStringLiteral("Ringtones/tune.mid"));
    }

    // A folder whose list takes longer on the line than the wait for one answer is still read whole.
    void longList()
    {
        HandsetState s = HandsetState::empty();
        auto &pictures = s.folders[QStringLiteral("Pictures")];
        for (int i = 0; i < 1000; ++i)
            pictures.push_back(
                {QStringLiteral("holiday picture %1.jpg").arg(i, 4, 10, QLatin1Char('0')), "x"});
        EmulatorOptions options;
        options.baud = 115200; // about 3 s for the 36 kB of list lines
        auto h = std::make_unique<HandsetEmulator>(options);
        h->setState(s);
        QVERIFY(h->start() && h->linkComPort(8));
        m_handsets.push_back(std::move(h));
        const auto ran = runOnHandset(8, [&](HandsetClient &client) {
            const auto list = client.listFolder(QStringLiteral("Pictures"));
            QVERIFY2(list, qPrintable(list.error()));
            QCOMPARE(list->size(), size_t(1000));
            QCOMPARE(list->back().name, QStringLiteral("holiday picture 0999.jpg"));
        });
        QVERIFY2(ran, qPrintable(ran.error()));
    }

    // Each thing a handset refuses, with its own code and words, and the handset unchanged.
    void refusals_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("refusal");
        QTest::newRow("no folder") << "Kestrel" << QByteArray("AT+TKLIST=\"Nowhere\"")
                                   << int(RefusedNoFolder);
        QTest::newRow("no file to fetch")
            << "Kestrel" << QByteArray("AT+TKGET=FILE,\"Pictures/gone.jpg\"") << int(RefusedNoFile);
        QTest::newRow("no file to delete")
            << "Kestrel" << QByteArray("AT+TKDEL=\"Ringtones/gone.mid\"") << int(RefusedNoFile);
        QTest::newRow("no file to assign")
            << "Kestrel" << QByteArray("AT+TKSET=MAIN,\"Pictures/gone.jpg\"") << int(RefusedNoFile);
        QTest::newRow("a tune as wallpaper")
            << "Kestrel" << QByteArray("AT+TKSET=MAIN,\"Ringtones/tune.mid\"") << int(RefusedWrongType);
        QTest::newRow("a picture as ring tone")
            << "Kestrel" << QByteArray("AT+TKSET=RING,\"Pictures/main.jpg\"") << int(RefusedWrongType);
        QTest::newRow("text as wallpaper")
            << "Kestrel" << QByteArray("AT+TKSET=SUB,\"Pictures/notes.txt\"") << int(RefusedWrongType);
        QTest::newRow("one pixel too wide for the main screen")
            << "Tansy" << QByteArray("AT+TKSET=MAIN,\"Pictures/big.png\"") << int(RefusedTooLarge);
        QTest::newRow("main picture on the sub screen")
            << "Sorrel" << QByteArray("AT+TKSET=SUB,\"Pictures/main.jpg\"") << int(RefusedTooLarge);
        QTest::newRow("96x96 on the 64x96 sub screen")
            << "Plover" << QByteArray("AT+TKSET=SUB,\"Pictures/sub96.png\"") << int(RefusedTooLarge);
        QTest::newRow("animation at start-up, Kestrel")
            << "Kestrel" << QByteArray("AT+TKSET=STARTUP,\"Animations/wave.gif\"") << int(RefusedStillOnly);
        QTest::newRow("damaged picture")
            << "Plover" << QByteArray("AT+TKSET=MAIN,\"Pictures/cut.jpg\"") << int(RefusedDamaged);
        QTest::newRow("unknown role")
            << "Plover" << QByteArray("AT+TKSET=WALL,\"Pictures/main.jpg\"") << int(RefusedUnknownRole);
        QTest::newRow("a name that leaves its folder")
            << "Plover" << QByteArray("AT+TKSET=MAIN,\"Pictures/../x\"") << int(RefusedBadName);
        QTest::newRow("unquoted name") << "Plover" << QByteArray("AT+TKLIST=Pictures") << int(RefusedBadName);
        QTest::newRow("files beyond the memory")
            << "Plover" << QByteArray("AT+TKPUT=1,999999999") << int(RefusedMemoryFull);
    }
    void refusals()
    {
        QFETCH(QString, model);
        QFETCH(QByteArray, command);
        QFETCH(int, refusal);
        HandsetEmulator &h = handset(5, mediaHandset(), model);
        const HandsetState before = h.state();
        SerialLine line;
        QVERIFY(line.open(5));
        QVERIFY(line.write(command + '\r'));
        QByteArray heard;
        const QByteArray expected = "\r\n+TKERR: " + QByteArray::number(refusal) + "\r\n";
        QVERIFY(QTest::qWaitFor(
            [&] {
                QByteArray chunk;
                line.read(chunk, 50);
                heard += chunk;
                return heard.contains(expected);
            },
            5000));
        QVERIFY2(!heard.contains("OK"), heard.constData());
        QVERIFY(refusalText(refusal) != refusalText(0));
        const HandsetState after = h.state();
        QCOMPARE(after.toJson(), before.toJson());
    }

    // What fits: the screens of each model, a still start-up picture everywhere, an animation where
    // the model plays one.
    void accepted_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("path");
        QTest::newRow("main, Kestrel") << "Kestrel"
                                       << "main"
                                       << "Pictures/main.jpg";
        QTest::newRow("sub 96x96, Kestrel") << "Kestrel"
                                            << "SUB"
                                            << "Pictures/sub96.png";
        QTest::newRow("sub 96x96, Tansy") << "Tansy"
                                          << "sub"
                                          << "Pictures/sub96.png";
        QTest::newRow("sub 96x96, Sorrel") << "Sorrel"
                                           << "sub"
                                           << "Pictures/sub96.png";
        QTest::newRow("still start-up, Kestrel") << "Kestrel"
                                                 << "startup"
                                                 << "Animations/still.gif";
        QTest::newRow("animation, Plover") << "Plover"
                                           << "startup"
                                           << "Animations/wave.gif";
        QTest::newRow("AMR ring tone") << "Tansy"
                                       << "ring"
                                       << "Ringtones/voice.amr";
    }
    void accepted()
    {
        QFETCH(QString, model);
        QFETCH(QString, role);
        QFETCH(QString, path);
        HandsetEmulator &h = handset(6, mediaHandset(), model);
        QProcess p;
        p.start(QStringLiteral(TALVANE_STAGE_DIR "/handset-transfer"),
                {QStringLiteral("--port"), QStringLiteral("6"), QStringLiteral("assign"), role, path});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(h.state().assignments[role.toUpper()], path);
    }

    // The command line's media jobs: output, words and exit codes.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("error");
        QTest::newRow("list") << QStringList{"list", "Ringtones"} << 0
                              << QStringLiteral("26\ttune.mid\n10\tvoice.amr\n") << "";
        QTest::newRow("get into a file")
            << QStringList{"get", "Ringtones/tune.mid", "@/got.mid"} << 0 << "@/got.mid: 26 bytes\n"
            << "";
        QTest::newRow("get into a missing folder")
            << QStringList{"get", "Ringtones/tune.mid", "@/gone/x"} << 1 << ""
            << "no such folder: ";
        QTest::newRow("put two files")
            << QStringList{"put", "Pictures", "@/a.png", "@/b.jpg"} << 0 << "Pictures: 2 files, "
            << "";
        QTest::newRow("put a missing file") << QStringList{"put", "Pictures", "@/none.png"} << 1 << ""
                                            << "no such file: ";
        QTest::newRow("put beyond the memory") << QStringList{"put", "Pictures", "@/huge.bin"} << 2 << ""
                                               << "handset memory full";
        QTest::newRow("put into no folder") << QStringList{"put", "Nowhere", "@/a.png"} << 1 << ""
                                            << "no such folder on the handset";
        QTest::newRow("delete") << QStringList{"delete", "Pictures/notes.txt"} << 0 << ""
                                << "";
        QTest::newRow("delete what is not there") << QStringList{"delete", "Pictures/none.jpg"} << 1 << ""
                                                  << "no such file on the handset";
        QTest::newRow("assign") << QStringList{"assign", "ring", "Ringtones/tune.mid"} << 0 << ""
                                << "";
        QTest::newRow("assign too large") << QStringList{"assign", "sub", "Pictures/main.jpg"} << 1 << ""
                                          << "larger than the handset's screen";
        // The handset's reason alone does not say which file and use it refused.
        QTest::newRow("assign the wrong kind")
            << QStringList{"assign", "ring", "Pictures/main.jpg"} << 1 << ""
            << "Pictures/main.jpg cannot be the ring tone: the handset cannot use this kind of file";
        QTest::newRow("unknown role") << QStringList{"assign", "wall", "Pictures/main.jpg"} << 1 << ""
                                      << "ROLE is main, sub, ring or startup";
        QTest::newRow("no folder in the name") << QStringList{"delete", "main.jpg"} << 1 << ""
                                               << "FOLDER/NAME";
        QTest::newRow("assignments") << QStringList{"assignments"} << 0
                                     << "main\tPictures/main.jpg\nsub\t(the handset's own)\n"
                                        "ring\t(the handset's own)\nstartup\t(the handset's own)\n"
                                     << "";
        QTest::newRow("list takes one folder") << QStringList{"list"} << 1 << ""
                                               << "usage:";
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, error);
        HandsetState state = mediaHandset();
        state.fileCapacity = 200000;
        state.assignments[QStringLiteral("MAIN")] = QStringLiteral("Pictures/main.jpg");
        HandsetEmulator &h = handset(7, state, QStringLiteral("Plover"));
        const QByteArray before = h.state().toJson();
        QVERIFY(platform::writeFileAtomically(m_files.filePath(QStringLiteral("a.png")),
                                              encoded(QSize(8, 8), "PNG")));
        QVERIFY(platform::writeFileAtomically(m_files.filePath(QStringLiteral("b.jpg")),
                                              encoded(QSize(8, 8), "JPG")));
        QVERIFY(platform::writeFileAtomically(m_files.filePath(QStringLiteral("huge.bin")),
                                              randomBytes(300000, 3)));
        for (QString &a : args)
            a.replace(u'@', m_files.path());
        out.replace(u'@', m_files.path());
        QProcess p;
        p.start(QStringLiteral(TALVANE_STAGE_DIR "/handset-transfer"), QStringList{"--port", "7"} + args);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QString stdOut = QString::fromUtf8(p.readAllStandardOutput());
        const QString stdErr = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == exitCode, qPrintable(stdErr));
        QVERIFY2(out.isEmpty() || stdOut.startsWith(out), qPrintable(stdOut));
        QVERIFY2(stdErr.contains(error), qPrintable(stdErr));
        const HandsetState after = h.state();
        if (args[0] == QLatin1String("get") && exitCode == 0) {
            QCOMPARE(*platform::readRegularFile(args[2]), kMidi);
            QCOMPARE(QFileInfo(args[2]).permissions() & 0x0077,
                     QFileDevice::Permissions()); // the owner's only
        }
        if (args[0] == QLatin1String("put") && exitCode == 0)
            QCOMPARE(after.folders.at(QStringLiteral("Pictures")).size(), size_t(7));
        if (args[0] == QLatin1String("delete") && exitCode == 0)
            QCOMPARE(after.folders.at(QStringLiteral("Pictures")).size(), size_t(4));
        if (args[0] == QLatin1String("assign") && exitCode == 0)
            QCOMPARE(after.assignments.at(QStringLiteral("RING")), QStringLiteral("Ringtones/tune.mid"));
        if (exitCode != 0)
            QCOMPARE(after.toJson(), before);
    }
};

static talvane::transferkit::tests::Register<TestMedia> registerMedia;

#include "tst_media.moc"
