// The PC side of the media manager: free names, copies between folders that keep every file whole
// and replace nothing, cancelling, rename and delete, the folder tree and the thumbnails.
#include "lensroom/core/copyjob.h"
#include "lensroom/core/freename.h"
#include "lensroom/core/lensroomtexts.h"
#include "lensroom/core/pcfolders.h"
#include "lensroom/core/pcstore.h"
#include "lensroom/core/thumbnails.h"
#include "testfiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace talvane::lensroom;
using namespace lensroomtest;

namespace {

// A two-image GIF: the first image red (global palette), the second blue (a palette of its own).
QByteArray twoFrameGif()
{
    return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00"
                      "\xff\x00\x00\x00\x00\x00"
                      "!\xf9\x04\x00\x0a\x00\x00\x00"
                      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                      "\x02\x02\x44\x01\x00"
                      "!\xf9\x04\x00\x0a\x00\x00\x00"
                      ",\x00\x00\x00\x00\x01\x00\x01\x00\x80"
                      "\x00\x00\xff\x00\x00\x00"
                      "\x02\x02\x44\x01\x00"
                      ";",
                      62);
}

// A JPEG of a 40 x 20 picture, red on the left half and blue on the right, carrying an EXIF block
// whose orientation is `orientation` (TIFF tag 0x0112, big-endian), right after the SOI marker.
QByteArray jpegWithOrientation(quint16 orientation)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixelColor(x, y, Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 95);
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("MM\x00\x2a\x00\x00\x00\x08", 8); // TIFF header, first IFD at 8
    exif += QByteArray("\x00\x01", 2);                   // one entry
    exif += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8);
    exif += char(orientation >> 8);
    exif += char(orientation & 0xff);
    exif += QByteArray("\x00\x00", 2);
    exif += QByteArray("\x00\x00\x00\x00", 4); // no next IFD
    QByteArray segment("\xff\xe1", 2);
    const int length = int(exif.size()) + 2;
    segment += char(length >> 8);
    segment += char(length & 0xff);
    segment += exif;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace

class TestPcSide : public QObject
{
    Q_OBJECT
private slots:
    void freeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << "a.jpg" << QStringList{"b.jpg"} << "a.jpg";
        QTest::newRow("taken") << "a.jpg" << QStringList{"a.jpg"} << "a(1).jpg";
        QTest::newRow("two taken") << "a.jpg" << QStringList{"a.jpg", "a(1).jpg"} << "a(2).jpg";
        QTest::newRow("numbered counts on") << "a(1).jpg" << QStringList{"a(1).jpg"} << "a(2).jpg";
        QTest::newRow("gap is used") << "a.jpg" << QStringList{"a.jpg", "a(2).jpg"} << "a(1).jpg";
        QTest::newRow("no suffix") << "tune" << QStringList{"tune"} << "tune(1)";
        QTest::newRow("last suffix only") << "a.tar.gz" << QStringList{"a.tar.gz"} << "a.tar(1).gz";
        QTest::newRow("dot file") << ".mid" << QStringList{".mid"} << ".mid(1)";
        QTest::newRow("brackets alone") << "(3).jpg" << QStringList{"(3).jpg"} << "(3)(1).jpg";
    }
    void freeNames()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, taken);
        QFETCH(QString, expected);
        QCOMPARE(freeName(name, [&](const QString &n) { return taken.contains(n); }), expected);
    }

    void plainNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("picture") << "Sky at dusk.jpg" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("path") << "../x.jpg" << false;
        QTest::newRow("backslash") << "a\\b.jpg" << false;
        QTest::newRow("newline") << "a\nb.jpg" << false;
    }
    void plainNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainFileName(name), plain);
    }

    // Three files into a folder that holds one of their names: the new ones arrive byte for byte,
    // the colliding one under name(1), the file present is untouched, nothing else is left behind.
    void copyBetweenFolders()
    {
        QTemporaryDir dir;
        const QString from = dir.filePath("from"), to = dir.filePath("to");
        const QByteArray a("\xff\xd8 first picture", 16), b(100000, 'b'), c("tune\0data", 9);
        writeFile(from + "/a.jpg", a);
        writeFile(from + "/b.png", b);
        writeFile(from + "/c.mid", c);
        writeFile(to + "/a.jpg", "already here");
        PcStore pc;
        CopyJob job(pc, from, {"a.jpg", "b.png", "c.mid"}, pc, to);
        QList<int> percents;
        const CopyReport report = job.run([&](int percent, const QString &) { percents << percent; });
        QCOMPARE(int(report.status), int(StoreStatus::Done));
        QCOMPARE(report.stored, QStringList({"a(1).jpg", "b.png", "c.mid"}));
        QCOMPARE(allNames(to), QStringList({"a(1).jpg", "a.jpg", "b.png", "c.mid"}));
        QCOMPARE(readFile(to + "/a.jpg"), QByteArray("already here"));
        QCOMPARE(readFile(to + "/a(1).jpg"), a);
        QCOMPARE(readFile(to + "/b.png"), b);
        QCOMPARE(readFile(to + "/c.mid"), c);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(to + "/b.png").constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QVERIFY(!percents.isEmpty());
        QCOMPARE(percents.back(), 100);
        QVERIFY(std::is_sorted(percents.begin(), percents.end()));
        talvane::skinkit::TextTable texts(builtInTexts());
        QCOMPARE(copyEndText(report, texts), QStringLiteral("Files copied: 3."));
    }

    // Cancel while the second file is under way, and a source that vanished: both end the copy with
    // the files done so far whole, and no part of another.
    void copyEndsEarly_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("words");
        QTest::newRow("cancelled")
            << true << int(StoreStatus::Cancelled)
            << "The copy was cancelled after 1 of 3 files; no file was left half copied.";
        QTest::newRow("source gone")
            << false << int(StoreStatus::Failed)
            << "The copy stopped: gone.jpg cannot be read. 1 of 3 files were copied; "
               "no file was left half copied.";
    }
    void copyEndsEarly()
    {
        QFETCH(bool, cancel);
        QFETCH(int, status);
        QFETCH(QString, words);
        QTemporaryDir dir;
        const QString from = dir.filePath("from"), to = dir.filePath("to");
        writeFile(from + "/one.jpg", "1111");
        writeFile(from + "/two.jpg", "2222");
        writeFile(from + "/three.jpg", "3333");
        QDir().mkpath(to);
        PcStore pc;
        const QStringList names = cancel ? QStringList{"one.jpg", "two.jpg", "three.jpg"}
                                         : QStringList{"one.jpg", "gone.jpg", "three.jpg"};
        CopyJob job(pc, from, names, pc, to);
        const CopyReport report = job.run([&](int, const QString &name) {
            if (cancel && name == QLatin1String("two.jpg"))
                job.cancel();
        });
        QCOMPARE(int(report.status), status);
        QCOMPARE(report.stored, QStringList{"one.jpg"});
        QCOMPARE(allNames(to), QStringList{"one.jpg"});
        QCOMPARE(readFile(to + "/one.jpg"), QByteArray("1111"));
        talvane::skinkit::TextTable texts(builtInTexts());
        QCOMPARE(copyEndText(report, texts), words);
    }

    // A name that appears between the look and the write is not replaced either.
    void storeNeverReplacesALink()
    {
        QTemporaryDir dir;
        const QString to = dir.filePath("to");
        QDir().mkpath(to);
        writeFile(dir.filePath("victim"), "keep me");
        QVERIFY(QFile::link(dir.filePath("victim"), to + "/x.jpg"));
        QVERIFY(QFile::link(dir.filePath("nothing"), to + "/x(1).jpg")); // dangling
        PcStore pc;
        std::atomic<bool> cancel{false};
        const StoreOutcome out = pc.store(to, "x.jpg", "new", {}, cancel);
        QVERIFY(out.ok());
        QCOMPARE(out.name, QStringLiteral("x(2).jpg"));
        QCOMPARE(readFile(dir.filePath("victim")), QByteArray("keep me"));
        QVERIFY(!QFile::exists(dir.filePath("nothing")));
        QCOMPARE(readFile(to + "/x(2).jpg"), QByteArray("new"));
    }

    void renameAndDelete_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("free name") << "b.jpg" << true << QStringList{"b.jpg", "taken.jpg"};
        QTest::newRow("taken name") << "taken.jpg" << false << QStringList{"a.jpg", "taken.jpg"};
        QTest::newRow("into another folder") << "../a.jpg" << false << QStringList{"a.jpg", "taken.jpg"};
        QTest::newRow("empty") << "" << false << QStringList{"a.jpg", "taken.jpg"};
    }
    void renameAndDelete()
    {
        QFETCH(QString, to);
        QFETCH(bool, ok);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        const QString folder = dir.filePath("f");
        writeFile(folder + "/a.jpg", "A");
        writeFile(folder + "/taken.jpg", "T");
        PcStore pc;
        const talvane::Result<void> renamed = pc.rename(folder, "a.jpg", to);
        QCOMPARE(renamed.ok(), ok);
        QCOMPARE(allNames(folder), after);
        QCOMPARE(readFile(folder + "/taken.jpg"), QByteArray("T"));
        QVERIFY(pc.remove(folder, "taken.jpg"));
        QVERIFY(!pc.remove(folder, "taken.jpg"));
        QVERIFY(!pc.remove(folder, "../f"));
        QCOMPARE(allNames(folder), after.mid(0, 1));
    }

    void listing()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("f/B.jpg"), "12345");
        writeFile(dir.filePath("f/a.mid"), "1");
        writeFile(dir.filePath("f/.x.part"), "half");
        QDir().mkpath(dir.filePath("f/sub"));
        PcStore pc;
        const auto list = pc.list(dir.filePath("f"));
        QVERIFY(list);
        QCOMPARE(int(list->size()), 2);
        QCOMPARE(list->at(0).name, QStringLiteral("a.mid"));
        QCOMPARE(int(list->at(0).kind), int(MediaKind::Sound));
        QCOMPARE(list->at(1).name, QStringLiteral("B.jpg"));
        QCOMPARE(list->at(1).size, 5);
        QCOMPARE(int(list->at(1).kind), int(MediaKind::Picture));
        QVERIFY(!pc.list(dir.filePath("none")));
    }

    // The tree: the favourites in their order with their sub-folders (Sample first), other folders of
    // My Favorite after them, then MobileDownload; missing favourites are made.
    void folderTree()
    {
        QTemporaryDir dir;
        const QString tree = dir.filePath("My Favorite/"), download = dir.filePath("MobileDownload/");
        for (const char *sub : {"Photo/Trips", "Photo/Sample", "Ring/Sample", "Misc", "zeta/inner"})
            QVERIFY(QDir().mkpath(tree + sub));
        QVERIFY(QDir().mkpath(download + "2027"));
        QVERIFY(QFile::link(tree + "Photo", tree + "Photo/Trips/loop"));
        QStringList seen;
        for (const PcFolder &f : pcFolders(tree, download))
            seen << QStringLiteral("%1:%2:%3").arg(f.depth).arg(f.label, f.path.mid(dir.path().size() + 1));
        QCOMPARE(seen, QStringList({
                           "0:My Favorite:My Favorite/",
                           "1:Photos:My Favorite/Photo/",
                           "2:Sample:My Favorite/Photo/Sample/",
                           "2:Trips:My Favorite/Photo/Trips/",
                           "1:Ring tones:My Favorite/Ring/",
                           "2:Sample:My Favorite/Ring/Sample/",
                           "1:Animations:My Favorite/Animation/",
                           "1:Frames:My Favorite/Frame/",
                           "1:Misc:My Favorite/Misc/",
                           "1:zeta:My Favorite/zeta/",
                           "2:inner:My Favorite/zeta/inner/",
                           "0:MobileDownload:MobileDownload/",
                           "1:2027:MobileDownload/2027/",
                       }));
        QVERIFY(QFileInfo(tree + "Animation").isDir());
    }

    void loadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("folder");
        QTest::newRow("none") << QStringList{} << "T/Photo/";
        QTest::newRow("hub") << QStringList{"/load:0"} << "T/Photo/";
        QTest::newRow("ring") << QStringList{"/load:1"} << "T/Ring/";
        QTest::newRow("frame") << QStringList{"/LOAD:2"} << "T/Frame/";
        QTest::newRow("animation") << QStringList{"/load:3"} << "T/Animation/";
        QTest::newRow("downloads") << QStringList{"/load:4"} << "D/";
        QTest::newRow("unknown") << QStringList{"/load:77"} << "T/Photo/";
        QTest::newRow("junk") << QStringList{"/load:x", "other"} << "T/Photo/";
    }
    void loadArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        QCOMPARE(folderForLoad("T/", "D", loadArgument(arguments)), folder);
    }

    // Thumbnails: turned as the EXIF orientation says, the first image of an animation, nothing for
    // a sound; the kinds come from the names.
    void thumbnails()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("upright.jpg"), jpegWithOrientation(1));
        writeFile(dir.filePath("turned.jpg"), jpegWithOrientation(6)); // rotate 90 degrees clockwise
        writeFile(dir.filePath("anim.gif"), twoFrameGif());
        writeFile(dir.filePath("tune.mid"), "MThd");

        const QImage upright = thumbnailOf(dir.filePath("upright.jpg"), 64);
        QCOMPARE(upright.size(), QSize(64, 32));
        QVERIFY(upright.pixelColor(4, 16).red() > 200 && upright.pixelColor(60, 16).blue() > 200);

        // Turned clockwise, the left half (red) is on top.
        const QImage turned = thumbnailOf(dir.filePath("turned.jpg"), 64);
        QCOMPARE(turned.size(), QSize(32, 64));
        QVERIFY(turned.pixelColor(16, 4).red() > 200 && turned.pixelColor(16, 4).blue() < 60);
        QVERIFY(turned.pixelColor(16, 60).blue() > 200 && turned.pixelColor(16, 60).red() < 60);

        const QImage first = thumbnailOf(dir.filePath("anim.gif"), 16);
        QVERIFY(!first.isNull());
        QCOMPARE(first.pixelColor(0, 0).rgb(), QColor(255, 0, 0).rgb());

        QVERIFY(thumbnailOf(dir.filePath("tune.mid"), 64).isNull());
        QVERIFY(thumbnailOf(dir.filePath("missing.jpg"), 64).isNull());
        // A tile without a thumbnail carries the kind's icon in the accent colour.
        const QImage tile = tileFor(QImage(), MediaKind::Sound, 96);
        QCOMPARE(tile.size(), QSize(96, 96));
        bool accent = false;
        for (int y = 0; y < 96 && !accent; ++y)
            for (int x = 0; x < 96 && !accent; ++x)
                accent = tile.pixelColor(x, y) == QColor(11, 79, 149);
        QVERIFY(accent);
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("jpeg") << "a.JPG" << int(MediaKind::Picture);
        QTest::newRow("png") << "a.png" << int(MediaKind::Picture);
        QTest::newRow("gif") << "a.gif" << int(MediaKind::Animation);
        QTest::newRow("imelody") << "a.imy" << int(MediaKind::Sound);
        QTest::newRow("midi") << "a.mid" << int(MediaKind::Sound);
        QTest::newRow("amr") << "a.amr" << int(MediaKind::Sound);
        QTest::newRow("java") << "a.jar" << int(MediaKind::Other);
        QTest::newRow("no suffix") << "README" << int(MediaKind::Other);
    }
    void kinds()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QCOMPARE(int(mediaKindOf(name)), kind);
    }
};

QTEST_GUILESS_MAIN(TestPcSide)
#include "tst_pcside.moc"
