// The wizards' core without a window: fitting and converting pictures and animations, ring tone
// lengths, the choice of files, and the send step against the handset emulator.
#include "guidepane/tests/testpictures.h"

#include "emulator/handsetemulator.h"
#include "guidepane/core/gifanimation.h"
#include "guidepane/core/guidetask.h"
#include "guidepane/core/mediachoice.h"
#include "guidepane/core/picturefit.h"
#include "guidepane/core/ringtoneinfo.h"
#include "guidepane/core/sendjob.h"
#include "hub/core/cmediafolders.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "skinkit/settings.h"
#include "transferkit/mediainfo.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace talvane::guidepane;
using namespace talvane::guidepane::tests;
using talvane::emulator::EmulatorOptions;
using talvane::emulator::HandsetEmulator;
using talvane::emulator::HandsetState;
using talvane::transferkit::MediaRole;
namespace platform = talvane::platform;

Q_DECLARE_METATYPE(QRectF)

namespace {

bool near(QRgb a, QColor b, int tolerance = 40)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

QString hex(QRgb c)
{
    return QColor(c).name();
}

const std::vector<QColor> kPalette{Qt::red, Qt::green, Qt::blue, Qt::white};

// Three frames on a 200 x 100 screen: all red, a green square over the right half (the red left
// half stays, as the first frame's disposal says), then all blue; 0.1, 0.2 and 0.3 s.
QByteArray threeFrameGif(QSize screen = QSize(200, 100))
{
    return plainGif(
        screen, kPalette,
        {{filled(screen, Qt::red), {0, 0}, 10, 1},
         {filled(QSize(screen.width() / 2, screen.height()), Qt::green), {screen.width() / 2, 0}, 20, 1},
         {filled(screen, Qt::blue), {0, 0}, 30, 1}},
        0);
}

QByteArray le32(quint32 v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b += char((v >> (8 * i)) & 0xFF);
    return b;
}

QByteArray wav(quint32 byteRate, quint32 dataBytes)
{
    QByteArray fmt("fmt \x10\x00\x00\x00\x01\x00\x01\x00", 12);
    fmt += le32(byteRate) + le32(byteRate) + QByteArray("\x01\x00\x08\x00", 4);
    const QByteArray data = "data" + le32(dataBytes) + QByteArray(qsizetype(dataBytes), '\x80');
    return "RIFF" + le32(quint32(4 + fmt.size() + data.size())) + "WAVE" + fmt + data;
}

// A one-track MIDI file at 96 ticks a quarter note: a tempo, a note for `ticks`, the track's end.
QByteArray midi(quint32 tempo, int ticks)
{
    QByteArray track("\x00\xFF\x51\x03", 4);
    track += char(tempo >> 16);
    track += char(tempo >> 8);
    track += char(tempo);
    track += QByteArray("\x00\x90\x3C\x40", 4);
    track += char(0x80 | (ticks >> 7));
    track += char(ticks & 0x7F);
    track += QByteArray("\x3C\x00", 2); // running status: note off by velocity 0
    track += QByteArray("\x00\xFF\x2F\x00", 4);
    QByteArray len(4, '\0');
    len[2] = char(track.size() >> 8);
    len[3] = char(track.size() & 0xFF);
    return QByteArray("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14) + "MTrk" + len + track;
}

} // namespace

class TestGuideCore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QString m_program; // a program directory of the test's own, for Port.ini
    std::vector<std::unique_ptr<HandsetEmulator>> m_handsets;

    QString write(const QString &name, const QByteArray &data)
    {
        const QString path = m_home.filePath(QStringLiteral("picked/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!platform::writeFileAtomically(path, data))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    HandsetEmulator &handset(int port, const QString &model, HandsetState state = HandsetState::empty())
    {
        EmulatorOptions options;
        options.model = model;
        auto h = std::make_unique<HandsetEmulator>(options);
        h->setState(state);
        if (!h->start() || !h->linkComPort(port))
            qFatal("cannot start the handset");
        m_handsets.push_back(std::move(h));
        return *m_handsets.back();
    }

    int portIniCom() const
    {
        return talvane::skinkit::settingInt(m_program + QStringLiteral("Port.ini"), "Port", "Com")
            .value_or(0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QDir().mkpath(m_home.filePath(QStringLiteral("config")));
        // The media tree as the hub makes it at its start, with the delivered samples.
        platform::setProgramDir(QStringLiteral(TALVANE_STAGE_DIR));
        talvane::hub::CMediaFolders().prepareMediaFolders();
        m_program = m_home.filePath(QStringLiteral("program/"));
        QDir().mkpath(m_program);
        platform::setProgramDir(m_program);
    }

    void cleanup()
    {
        for (auto &h : m_handsets)
            h->stop();
        m_handsets.clear();
        QDir(m_home.filePath(QStringLiteral("config/Talvane/ports"))).removeRecursively();
        QFile::remove(m_program + QStringLiteral("Port.ini"));
    }

    // The part of a 400 x 200 picture a 128 x 160 screen shows as the user zooms and moves it.
    void pictureFit_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("move"); // on the screen, at real size
        QTest::addColumn<QRectF>("shown");
        // Zoom 1: the height fills the screen, 1.25 picture pixels a screen pixel, 160 wide.
        QTest::newRow("start") << 1.0 << QPointF() << QRectF(120, 0, 160, 200);
        QTest::newRow("dragged right: the left of the picture shows")
            << 1.0 << QPointF(40, 0) << QRectF(70, 0, 160, 200);
        QTest::newRow("dragged far right: stops at the picture's edge")
            << 1.0 << QPointF(1000, 30) << QRectF(0, 0, 160, 200);
        QTest::newRow("zoom 2") << 2.0 << QPointF() << QRectF(160, 50, 80, 100);
        QTest::newRow("zoom 2, dragged up-left") << 2.0 << QPointF(-20, -20) << QRectF(172.5, 62.5, 80, 100);
        // The whole picture: 400 wide is 128 screen pixels, 3.125 a pixel; the height is centred.
        QTest::newRow("whole picture") << 0.1 << QPointF(0, 50) << QRectF(0, -150, 400, 500);
        QTest::newRow("zoom beyond the largest") << 100.0 << QPointF() << QRectF(190, 87.5, 20, 25);
    }
    void pictureFit()
    {
        QFETCH(double, zoom);
        QFETCH(QPointF, move);
        QFETCH(QRectF, shown);
        PictureFit fit(QSize(400, 200), QSize(128, 160));
        QCOMPARE(fit.minZoom(), 0.4);
        fit.setZoom(zoom);
        fit.moveBy(move);
        QCOMPARE(fit.sourceRect(), shown);
    }

    // Pictures as the wizard loads them and sends them: turned as EXIF says, CMYK and transparency
    // made plain RGB over white, and the screen's part as a baseline JPEG of the screen's size.
    void conversions_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QSize>("loaded");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QPoint>("otherAt");
        QTest::addColumn<QColor>("otherColour");
        const QImage topRed = twoColours(QSize(60, 40), Qt::red, Qt::blue, false);
        QTest::newRow("JPEG as it stands")
            << encodedPicture(topRed, "JPG") << "jpg" << QSize(60, 40) << QPoint(30, 5) << QColor(Qt::red)
            << QPoint(30, 35) << QColor(Qt::blue);
        // Orientation 6: the stored top row is the right-hand side as seen.
        QTest::newRow("EXIF turned a quarter")
            << withExifOrientation(encodedPicture(topRed, "JPG"), 6) << "jpg" << QSize(40, 60)
            << QPoint(35, 30) << QColor(Qt::red) << QPoint(5, 30) << QColor(Qt::blue);
        // Orientation 3: upside down.
        QTest::newRow("EXIF upside down")
            << withExifOrientation(encodedPicture(topRed, "JPG"), 3) << "jpg" << QSize(60, 40)
            << QPoint(30, 35) << QColor(Qt::red) << QPoint(30, 5) << QColor(Qt::blue);
        const unsigned char inkedRed[4] = {255, 0, 0, 255}; // no cyan, full magenta and yellow, no black
        QTest::newRow("CMYK JPEG") << cmykJpeg(QSize(32, 24), inkedRed) << "jpg" << QSize(32, 24)
                                   << QPoint(16, 12) << QColor(Qt::red) << QPoint(0, 0) << QColor(Qt::red);
        QImage holed(QSize(20, 20), QImage::Format_ARGB32);
        holed.fill(Qt::transparent);
        for (int y = 5; y < 15; ++y)
            for (int x = 5; x < 15; ++x)
                holed.setPixel(x, y, qRgba(0, 0, 255, 255));
        QTest::newRow("PNG with transparency")
            << encodedPicture(holed, "PNG") << "png" << QSize(20, 20) << QPoint(1, 1) << QColor(Qt::white)
            << QPoint(10, 10) << QColor(Qt::blue);
        QTest::newRow("GIF: its first frame")
            << threeFrameGif() << "gif" << QSize(200, 100) << QPoint(150, 50) << QColor(Qt::red)
            << QPoint(100, 50) << QColor(Qt::red);
    }
    void conversions()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, suffix);
        QFETCH(QSize, loaded);
        QFETCH(QPoint, at);
        QFETCH(QColor, colour);
        QFETCH(QPoint, otherAt);
        QFETCH(QColor, otherColour);
        const QString path = write(QStringLiteral("picture.") + suffix, file);
        const auto picture = loadPicture(path);
        QVERIFY2(picture, qPrintable(picture.error()));
        QCOMPARE(picture->size(), loaded);
        QVERIFY(!picture->hasAlphaChannel());
        QVERIFY2(near(picture->pixel(at), colour), qPrintable(hex(picture->pixel(at))));
        QVERIFY2(near(picture->pixel(otherAt), otherColour), qPrintable(hex(picture->pixel(otherAt))));

        // Sent as the main wallpaper: 128 x 160, baseline, the middle of the picture in the middle.
        const QString keep = m_home.filePath(QStringLiteral("kept/"));
        const auto prepared =
            prepareMedia(TaskMainWallpaper, 1, path, PictureFit(picture->size(), QSize(128, 160)), keep);
        QVERIFY2(prepared, qPrintable(prepared.error()));
        QCOMPARE(prepared->handsetFolder, QStringLiteral("Pictures"));
        QCOMPARE(prepared->handsetName, QStringLiteral("picture.jpg"));
        QCOMPARE(jpegFrameType(prepared->data), 0xC0);
        QImage sent;
        QVERIFY(sent.loadFromData(prepared->data, "JPG"));
        QCOMPARE(sent.size(), QSize(128, 160));
        // The points of the picture that the cover crop shows keep their colours on the screen.
        const PictureFit fit(picture->size(), QSize(128, 160));
        int shown = 0;
        for (const auto &[point, expected] : {std::pair{at, colour}, std::pair{otherAt, otherColour}}) {
            const QPointF s = (QPointF(point) - fit.sourceRect().topLeft()) / fit.scale();
            if (!QRectF(2, 2, 124, 156).contains(s))
                continue;
            ++shown;
            QVERIFY2(near(sent.pixel(s.toPoint()), expected), qPrintable(hex(sent.pixel(s.toPoint()))));
        }
        QVERIFY(shown > 0);
        QCOMPARE(*platform::readRegularFile(prepared->keptCopy), prepared->data);
        QCOMPARE(*platform::readRegularFile(path), file); // the picked file stays as it was
        QDir(keep).removeRecursively();
    }

    // A cover crop of a side-by-side picture: the left half of the screen shows the left colour.
    void renderedCrop()
    {
        const QImage picture = twoColours(QSize(400, 200), Qt::red, Qt::blue, true);
        PictureFit fit(picture.size(), QSize(128, 160));
        QImage screen = renderFit(picture, fit);
        QCOMPARE(screen.size(), QSize(128, 160));
        QVERIFY(near(screen.pixel(10, 80), Qt::red) && near(screen.pixel(118, 80), Qt::blue));
        fit.moveBy(QPointF(1000, 0)); // the picture's left edge: red to x = 160 picture pixels
        screen = renderFit(picture, fit);
        QVERIFY(near(screen.pixel(118, 80), Qt::red));
        fit.setZoom(fit.minZoom()); // the whole picture, white above and below
        screen = renderFit(picture, fit);
        QVERIFY(near(screen.pixel(64, 5), Qt::white) && near(screen.pixel(10, 80), Qt::red));
    }

    // Frames as they are seen, and an animation that does not fit written again as GIF, frame by frame.
    void animation()
    {
        const auto read = readGifAnimation(threeFrameGif());
        QVERIFY2(read, qPrintable(read.error()));
        QCOMPARE(read->size, QSize(200, 100));
        QCOMPARE(read->frames.size(), size_t(3));
        QCOMPARE(read->delaysMs, (std::vector<int>{100, 200, 300}));
        QCOMPARE(read->loops, 0);
        QVERIFY(near(read->frames[1].pixel(50, 50), Qt::red));    // left from the first frame
        QVERIFY(near(read->frames[1].pixel(150, 50), Qt::green)); // its own square
        QVERIFY(near(read->frames[2].pixel(150, 50), Qt::blue));

        const QString path = write(QStringLiteral("wave.gif"), threeFrameGif());
        const QString keep = m_home.filePath(QStringLiteral("kept/"));
        const auto prepared =
            prepareMedia(TaskStartupAnimation, 2, path, PictureFit(QSize(200, 100), QSize(128, 160)), keep);
        QVERIFY2(prepared, qPrintable(prepared.error()));
        QCOMPARE(prepared->handsetFolder, QStringLiteral("Animations"));
        QCOMPARE(prepared->handsetName, QStringLiteral("wave.gif"));
        const auto header = talvane::transferkit::inspectMedia(prepared->data);
        QCOMPARE(int(header.format), int(talvane::transferkit::MediaFormat::Gif));
        QCOMPARE(header.size, QSize(128, 160));
        QCOMPARE(header.frames, 3);
        const auto again = readGifAnimation(prepared->data);
        QVERIFY2(again, qPrintable(again.error()));
        QCOMPARE(again->delaysMs, read->delaysMs);
        QCOMPARE(again->loops, 0);
        // The cover crop shows the middle 80 of the 200: the second frame's green begins at 100.
        QVERIFY(near(again->frames[0].pixel(64, 80), Qt::red));
        QVERIFY(near(again->frames[1].pixel(10, 80), Qt::red) &&
                near(again->frames[1].pixel(118, 80), Qt::green));
        QVERIFY(near(again->frames[2].pixel(64, 80), Qt::blue));
        QCOMPARE(QFileInfo(prepared->keptCopy).fileName(), QStringLiteral("wave 128x160.gif"));

        // One made for the screen goes as it is, and nothing is kept.
        const QString fits = write(QStringLiteral("fits.gif"), threeFrameGif(QSize(128, 160)));
        const auto asItIs =
            prepareMedia(TaskStartupAnimation, 3, fits, PictureFit(QSize(128, 160), QSize(128, 160)), keep);
        QVERIFY(asItIs);
        QCOMPARE(asItIs->data, *platform::readRegularFile(fits));
        QVERIFY(asItIs->keptCopy.isEmpty());
        QDir(keep).removeRecursively();
    }

    // A converted file never takes the name of one already there, and the one there stays.
    void keptCopiesOverwriteNothing()
    {
        const QString keep = m_home.filePath(QStringLiteral("keep-names/"));
        QDir().mkpath(keep);
        QVERIFY(platform::writeFileAtomically(keep + QStringLiteral("sky 96x96.jpg"), "mine"));
        QVERIFY(QFile::link(keep + QStringLiteral("elsewhere"), keep + QStringLiteral("sky 96x96 (2).jpg")));
        const QString path =
            write(QStringLiteral("sky.png"), encodedPicture(filled(QSize(50, 50), Qt::blue), "PNG"));
        const auto first =
            prepareMedia(TaskSubWallpaper, 0, path, PictureFit(QSize(50, 50), QSize(96, 96)), keep);
        QVERIFY2(first, qPrintable(first.error()));
        QCOMPARE(QFileInfo(first->keptCopy).fileName(), QStringLiteral("sky 96x96 (3).jpg"));
        const auto second =
            prepareMedia(TaskSubWallpaper, 0, path, PictureFit(QSize(50, 50), QSize(96, 96)), keep);
        QCOMPARE(QFileInfo(second->keptCopy).fileName(), QStringLiteral("sky 96x96 (4).jpg"));
        QCOMPARE(QFileInfo(second->keptCopy).permissions() & 0x0077, QFileDevice::Permissions()); // private
        QCOMPARE(*platform::readRegularFile(keep + QStringLiteral("sky 96x96.jpg")), QByteArray("mine"));
        QVERIFY(!QFileInfo::exists(keep + QStringLiteral("elsewhere")));
    }

    void ringTones_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("format");
        QTest::addColumn<double>("seconds"); // -1: the format does not tell
        using talvane::transferkit::MediaFormat;
        QTest::newRow("WAV, 8000 bytes a second") << wav(8000, 12000) << int(MediaFormat::Wav) << 1.5;
        QTest::newRow("MIDI, two quarters at 120 a minute")
            << midi(500000, 192) << int(MediaFormat::Midi) << 1.0;
        QTest::newRow("MIDI, two quarters at 240 a minute")
            << midi(250000, 192) << int(MediaFormat::Midi) << 0.5;
        QByteArray amr("#!AMR\n");
        for (int i = 0; i < 50; ++i)
            amr += char(0x3C) + QByteArray(31, '\x11'); // 12.2 kbit/s frames of 20 ms
        QTest::newRow("AMR, fifty frames") << amr << int(MediaFormat::Amr) << 1.0;
        // MPEG-1 layer III, 128 kbit/s, 44.1 kHz: 16000 bytes are one second.
        QByteArray cbr("\xFF\xFB\x90\x64", 4);
        cbr += QByteArray(16000 - 4, '\0');
        QTest::newRow("MP3 at a constant rate") << cbr << int(MediaFormat::Mp3) << 1.0;
        // A Xing header after the 32 bytes of stereo side information: 441 frames of 1152 samples.
        QByteArray vbr("\xFF\xFB\x90\x64", 4);
        vbr += QByteArray(32, '\0') + "Xing" + QByteArray("\x00\x00\x00\x01\x00\x00\x01\xB9", 8);
        vbr += QByteArray(2000, '\0');
        QTest::newRow("MP3 with a frame count") << vbr << int(MediaFormat::Mp3) << 11.52;
        QTest::newRow("MIDI cut in its header")
            << QByteArray("MThd\0\0", 6) << int(MediaFormat::Midi) << -1.0;
    }
    void ringTones()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, format);
        QFETCH(double, seconds);
        const auto info = ringToneInfo(data);
        QVERIFY2(info, qPrintable(info.error()));
        QCOMPARE(int(info->format), format);
        QCOMPARE(info->bytes, data.size());
        QCOMPARE(info->seconds.has_value(), seconds >= 0);
        if (seconds >= 0)
            QVERIFY2(std::abs(*info->seconds - seconds) < 0.01, qPrintable(QString::number(*info->seconds)));
        QVERIFY(!ringToneInfo("just words"));
    }

    // The My Favorite folders hold the samples; what a task cannot use says why.
    void choices_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem"); // a part of it; empty: usable
        QTest::newRow("sample photo") << 1 << "Meadow.jpg"
                                      << "";
        QTest::newRow("sample MIDI tune") << 6 << "Chime.mid"
                                          << "";
        QTest::newRow("iMelody is no handset ring tone") << 6 << "Morning Bell.imy"
                                                         << "no ring tone the handset plays";
    }
    void choices()
    {
        QFETCH(int, task);
        QFETCH(QString, name);
        QFETCH(QString, problem);
        const std::vector<MediaCandidate> all = favoriteCandidates(task);
        const auto it =
            std::find_if(all.begin(), all.end(), [&](const MediaCandidate &c) { return c.name == name; });
        QVERIFY2(it != all.end(), qPrintable(favoriteFolder(task)));
        QCOMPARE(it->usable(), problem.isEmpty());
        QVERIFY2(it->problem.contains(problem), qPrintable(it->problem));
        QVERIFY(favoriteFolder(task).endsWith(task == 6 ? QStringLiteral("My Favorite/Ring/")
                                                        : QStringLiteral("My Favorite/Photo/")));
    }

    void otherFiles_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("problem");
        QTest::newRow("text as a wallpaper") << 1 << QByteArray("hello") << "is no picture the handset shows";
        QTest::newRow("a photo as start-up animation")
            << 10 << encodedPicture(filled(QSize(8, 8), Qt::red), "JPG") << "is no animation";
        QTest::newRow("a cut JPEG") << 2 << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10) << "is damaged";
        QTest::newRow("a picture as ring tone")
            << 6 << encodedPicture(filled(QSize(8, 8), Qt::red), "PNG") << "is no ring tone";
        QTest::newRow("a still picture at start-up")
            << 5 << encodedPicture(filled(QSize(8, 8), Qt::red), "PNG") << "";
    }
    void otherFiles()
    {
        QFETCH(int, task);
        QFETCH(QByteArray, data);
        QFETCH(QString, problem);
        const auto checked = checkCandidate(task, write(QStringLiteral("other.bin"), data));
        QCOMPARE(checked.ok(), problem.isEmpty());
        QVERIFY2(checked.error().contains(problem), qPrintable(checked.error()));
    }

    void desktopPlayers()
    {
        const QString apps = m_home.filePath(QStringLiteral("data/applications/"));
        QDir().mkpath(apps);
        QVERIFY(platform::writeFileAtomically(apps + QStringLiteral("mimeinfo.cache"),
                                              "[MIME Cache]\naudio/midi=timidity.desktop;\naudio/x-wav=\n"));
        QVERIFY(desktopHandles(QStringLiteral("audio/midi")));
        QVERIFY(!desktopHandles(QStringLiteral("audio/x-wav")));
        QVERIFY(!desktopHandles(QStringLiteral("audio/amr")));
        QFile::remove(apps + QStringLiteral("mimeinfo.cache"));
    }

    // Every task on every model it runs on: found by the port search (its port written), sent into
    // its folder, given its role; the handset's state shows both.
    void sendAndAssign_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QSize>("screen");
        const char *models[] = {"Kestrel", "Plover", "Sorrel", "Tansy"};
        const QSize subs[] = {QSize(96, 96), QSize(64, 96), QSize(128, 128), QSize(96, 96)};
        for (int m = 0; m < 4; ++m) {
            QTest::addRow("main wallpaper, %s", models[m]) << 1 << m << "Pictures"
                                                           << "MAIN" << QSize(128, 160);
            QTest::addRow("sub-wallpaper, %s", models[m]) << 2 << m << "Pictures"
                                                          << "SUB" << subs[m];
            QTest::addRow("ring tone, %s", models[m]) << 6 << m << "Ringtones"
                                                      << "RING" << QSize();
            if (m == 0)
                QTest::addRow("start-up picture, %s", models[m]) << 5 << m << "Pictures"
                                                                 << "STARTUP" << QSize(128, 160);
            else
                QTest::addRow("start-up animation, %s", models[m]) << 10 << m << "Animations"
                                                                   << "STARTUP" << QSize(128, 160);
        }
    }
    void sendAndAssign()
    {
        QFETCH(int, task);
        QFETCH(int, model);
        QFETCH(QString, folder);
        QFETCH(QString, role);
        QFETCH(QSize, screen);
        HandsetEmulator &h = handset(5, talvane::transferkit::modelName(model));
        QString path;
        if (task == TaskRingTone)
            path = write(QStringLiteral("Chime.mid"), midi(500000, 960));
        else if (task == TaskStartupAnimation)
            path = write(QStringLiteral("wave.gif"), threeFrameGif());
        else
            path = write(QStringLiteral("Lake.jpg"),
                         encodedPicture(twoColours(QSize(300, 200), Qt::red, Qt::blue, true), "JPG"));
        const QString keep = m_home.filePath(QStringLiteral("kept/"));
        const auto picture = loadPicture(path);
        const PictureFit fit(task == TaskRingTone ? QSize() : picture->size(), taskScreen(task, model));
        const auto prepared = prepareMedia(task, model, path, fit, keep);
        QVERIFY2(prepared, qPrintable(prepared.error()));
        std::vector<int> progress;
        const SendResult result =
            sendToHandset(*prepared, taskRow(task)->role, [&](int p) { progress.push_back(p); });
        QVERIFY2(result.verdict == SendVerdict::Done, qPrintable(result.words));
        QCOMPARE(result.port, 5);
        QCOMPARE(portIniCom(), 5); // found by searching: written for the next time
        QVERIFY(result.words.startsWith(QStringLiteral("Done.")));
        QCOMPARE(progress.back(), 100);
        const HandsetState state = h.state();
        const auto &files = state.folders.at(folder);
        QCOMPARE(files.size(), size_t(1));
        QCOMPARE(files.front().name, prepared->handsetName);
        QCOMPARE(files.front().data, prepared->data);
        QCOMPARE(state.assignments.at(role), folder + QLatin1Char('/') + prepared->handsetName);
        if (screen.isValid())
            QCOMPARE(talvane::transferkit::inspectMedia(files.front().data).size, screen);
        QDir(keep).removeRecursively();
    }

    // A file of the same name already on the handset stays as it was: the sent one takes a free
    // name (the handset compares names without regard to case) and gets the role.
    void sendKeepsHandsetFiles()
    {
        HandsetState state = HandsetState::empty();
        state.folders[QStringLiteral("Pictures")] = {
            {QStringLiteral("Lake.jpg"), QByteArray("the user's own")},
            {QStringLiteral("LAKE(1).jpg"), QByteArray("another")}};
        HandsetEmulator &h = handset(5, QStringLiteral("Tansy"), state);
        PreparedMedia media;
        media.handsetFolder = QStringLiteral("Pictures");
        media.handsetName = QStringLiteral("Lake.jpg");
        media.data = encodedPicture(filled(QSize(128, 160), Qt::red), "JPG");
        const SendResult result = sendToHandset(media, MediaRole::MainWallpaper, {});
        QVERIFY2(result.verdict == SendVerdict::Done, qPrintable(result.words));
        QCOMPARE(result.handsetName, QStringLiteral("Lake(2).jpg"));
        const HandsetState after = h.state();
        const auto &files = after.folders.at(QStringLiteral("Pictures"));
        QCOMPARE(files.size(), size_t(3));
        for (const auto &f : files) {
            if (f.name == QStringLiteral("Lake.jpg"))
                QCOMPARE(f.data, QByteArray("the user's own"));
            else if (f.name == QStringLiteral("Lake(2).jpg"))
                QCOMPARE(f.data, media.data);
        }
        QCOMPARE(after.assignments.at(QStringLiteral("MAIN")), QStringLiteral("Pictures/Lake(2).jpg"));
    }

    // What the result page says when it did not work: each refusal in its words.
    void sendFailures_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("role");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<qint64>("capacity");
        QTest::addColumn<bool>("handsetThere");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("words");
        QTest::newRow("memory full") << "Plover" << int(MediaRole::MainWallpaper) << QSize(128, 160)
                                     << qint64(100) << true << int(SendVerdict::MemoryFull)
                                     << "Mobile memory full.";
        QTest::newRow("no handset") << "Plover" << int(MediaRole::MainWallpaper) << QSize(128, 160)
                                    << qint64(1 << 20) << false << int(SendVerdict::NoHandset)
                                    << "No handset answers.";
        QTest::newRow("larger than the sub screen")
            << "Plover" << int(MediaRole::SubWallpaper) << QSize(128, 160) << qint64(1 << 20) << true
            << int(SendVerdict::Refused) << "larger than the handset's screen";
        QTest::newRow("a picture as ring tone")
            << "Sorrel" << int(MediaRole::RingTone) << QSize(10, 10) << qint64(1 << 20) << true
            << int(SendVerdict::Refused) << "cannot use this kind of file";
    }
    void sendFailures()
    {
        QFETCH(QString, model);
        QFETCH(int, role);
        QFETCH(QSize, picture);
        QFETCH(qint64, capacity);
        QFETCH(bool, handsetThere);
        QFETCH(int, verdict);
        QFETCH(QString, words);
        HandsetState state = HandsetState::empty();
        state.fileCapacity = capacity;
        if (handsetThere)
            handset(6, model, state);
        PreparedMedia media;
        media.handsetFolder = QStringLiteral("Pictures");
        media.handsetName = QStringLiteral("big.jpg");
        media.data = encodedPicture(filled(picture, Qt::red), "JPG");
        const SendResult result = sendToHandset(media, MediaRole(role), {});
        QCOMPARE(int(result.verdict), verdict);
        QVERIFY2(result.words.contains(words), qPrintable(result.words));
        if (handsetThere)
            QVERIFY(m_handsets.back()->state().assignments.empty());
    }

    // The job runs on a worker and tells its progress and end on the thread that owns it.
    void sendJobReportsQueued()
    {
        handset(7, QStringLiteral("Tansy"));
        PreparedMedia media;
        media.handsetFolder = QStringLiteral("Ringtones");
        media.handsetName = QStringLiteral("tune.mid");
        media.data = midi(500000, 96);
        SendJob job;
        QSignalSpy progress(&job, &SendJob::progress);
        QSignalSpy finished(&job, &SendJob::finished);
        QVERIFY(job.start(media, MediaRole::RingTone));
        QVERIFY(!job.start(media, MediaRole::RingTone)); // one at a time
        QVERIFY(finished.wait(20000));
        QVERIFY(!job.isRunning());
        QCOMPARE(finished.front().front().value<SendResult>().verdict, SendVerdict::Done);
        QCOMPARE(progress.back().front().toInt(), 100);
    }
};

QTEST_GUILESS_MAIN(TestGuideCore)
#include "tst_guidecore.moc"
