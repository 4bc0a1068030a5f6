#include "picreel/core/exiforientation.h"
#include "picreel/core/pictureorientation.h"
#include "picreel/core/showpicture.h"
#include "picreel/tests/testpictures.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace talvane::picreel;
using talvane::skinkit::PictureImage;
using talvane::skinkit::PicturePixel;

namespace {

// A 3 x 2 picture whose pixels are numbered 1 to 6 row by row from the top-left (the number in
// every byte), the way the EXIF standard draws its orientation letter F.
PictureImage numbered(int bitsPerPixel)
{
    PictureImage picture;
    picture.create(3, 2, bitsPerPixel);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const auto n = std::uint8_t(1 + y * 3 + x);
            picture.setPixel(x, y, {n, n, n});
        }
    return picture;
}

// The numbers of a picture row by row from the top-left.
QList<int> numbers(const PictureImage &picture)
{
    QList<int> out;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            out << picture.pixel(x, y)->red;
    return out;
}

// The body of an APP1 segment holding IFD0 with the given entries (tag, type, count, value).
struct Entry
{
    quint16 tag, type;
    quint32 count, value;
};
QByteArray exifBody(bool bigEndian, const QList<Entry> &entries)
{
    QByteArray tiff;
    const auto u16 = [&](quint16 v) {
        tiff += bigEndian ? char(v >> 8) : char(v & 0xff);
        tiff += bigEndian ? char(v & 0xff) : char(v >> 8);
    };
    const auto u32 = [&](quint32 v) {
        if (bigEndian) {
            u16(quint16(v >> 16));
            u16(quint16(v));
        } else {
            u16(quint16(v));
            u16(quint16(v >> 16));
        }
    };
    tiff += bigEndian ? "MM" : "II";
    u16(42);
    u32(8);
    u16(quint16(entries.size()));
    for (const Entry &e : entries) {
        u16(e.tag);
        u16(e.type);
        u32(e.count);
        // A SHORT value sits in the first two bytes of the value field.
        if (e.type == 3) {
            u16(quint16(e.value));
            u16(0);
        } else {
            u32(e.value);
        }
    }
    u32(0);
    return QByteArray("Exif\0\0", 6) + tiff;
}

QByteArray segment(quint8 marker, const QByteArray &body)
{
    const int length = int(body.size()) + 2;
    return QByteArray(1, char(0xff)) + char(marker) + char(length >> 8) + char(length & 0xff) + body;
}

const QByteArray kSoi("\xff\xd8", 2);
const QByteArray kJfif = segment(0xe0, QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));

// Writes picture as a JPEG at plain and, with an EXIF orientation 6 tag (stored on its side), at
// turned.
bool writePlainAndTurned(const PictureImage &picture, const QString &plain, const QString &turned)
{
    if (!talvane::picreel::testing::writeJpeg(plain, picture))
        return false;
    QFile file(plain);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray jpeg = file.readAll();
    jpeg.insert(2, segment(0xe1, exifBody(true, {{0x0112, 3, 1, 6}})));
    QFile out(turned);
    return out.open(QIODevice::WriteOnly) && out.write(jpeg) == jpeg.size();
}

int orientationOfStream(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return exifOrientation(buffer);
}

} // namespace

class TestOrientation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The eight orientations of the EXIF standard: how the stored picture
    //   1 2 3
    //   4 5 6
    // is turned for showing.
    void eightOrientations_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("1 as stored") << 1 << QSize(3, 2) << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("2 mirrored") << 2 << QSize(3, 2) << QList<int>{3, 2, 1, 6, 5, 4};
        QTest::newRow("3 upside down") << 3 << QSize(3, 2) << QList<int>{6, 5, 4, 3, 2, 1};
        QTest::newRow("4 mirrored vertically") << 4 << QSize(3, 2) << QList<int>{4, 5, 6, 1, 2, 3};
        QTest::newRow("5 transposed") << 5 << QSize(2, 3) << QList<int>{1, 4, 2, 5, 3, 6};
        QTest::newRow("6 quarter clockwise") << 6 << QSize(2, 3) << QList<int>{4, 1, 5, 2, 6, 3};
        QTest::newRow("7 transverse") << 7 << QSize(2, 3) << QList<int>{6, 3, 5, 2, 4, 1};
        QTest::newRow("8 quarter anticlockwise") << 8 << QSize(2, 3) << QList<int>{3, 6, 2, 5, 1, 4};
        QTest::newRow("0 out of range") << 0 << QSize(3, 2) << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("9 out of range") << 9 << QSize(3, 2) << QList<int>{1, 2, 3, 4, 5, 6};
    }
    void eightOrientations()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(QList<int>, shown);
        for (const int bits : {24, 8}) {
            PictureImage picture = numbered(bits);
            QVERIFY(applyOrientation(picture, orientation));
            QCOMPARE(QSize(picture.width(), picture.height()), size);
            QCOMPARE(picture.bitsPerPixel(), bits);
            QCOMPARE(numbers(picture), shown);
        }
        QCOMPARE(orientedSize(3, 2, orientation), size);
    }

    void readingTheTag_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("expected");
        QTest::newRow("little-endian") << exifBody(false, {{0x0112, 3, 1, 6}}) << 6;
        QTest::newRow("big-endian") << exifBody(true, {{0x0112, 3, 1, 8}}) << 8;
        QTest::newRow("among other tags")
            << exifBody(true, {{0x010f, 2, 4, 0x41424300}, {0x0112, 3, 1, 3}, {0x011a, 5, 1, 200}}) << 3;
        QTest::newRow("no tag") << exifBody(false, {{0x010f, 2, 4, 0}}) << 1;
        QTest::newRow("value 0") << exifBody(false, {{0x0112, 3, 1, 0}}) << 1;
        QTest::newRow("value 9") << exifBody(false, {{0x0112, 3, 1, 9}}) << 1;
        QTest::newRow("wrong type") << exifBody(false, {{0x0112, 4, 1, 6}}) << 1;
        QTest::newRow("wrong count") << exifBody(false, {{0x0112, 3, 2, 6}}) << 1;
        QTest::newRow("cut in the entry") << exifBody(false, {{0x0112, 3, 1, 6}}).left(6 + 8 + 2 + 6) << 1;
        QTest::newRow("IFD beyond the end") << QByteArray("Exif\0\0II*\0\xff\xff\0\0", 14) << 1;
        QTest::newRow("bad byte order") << QByteArray("Exif\0\0XX*\0\x08\0\0\0\0\0", 16) << 1;
        QTest::newRow("not EXIF") << QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 33) << 1;
        QTest::newRow("empty") << QByteArray() << 1;
    }
    void readingTheTag()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, expected);
        QCOMPARE(orientationFromExif(body), expected);
    }

    void findingTheSegment_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("expected");
        const QByteArray exif = segment(0xe1, exifBody(false, {{0x0112, 3, 1, 6}}));
        const QByteArray xmp = segment(0xe1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 33));
        const QByteArray scan = QByteArray("\xff\xda\0\x02", 4);
        QTest::newRow("after JFIF") << kSoi + kJfif + exif + scan << 6;
        QTest::newRow("right after the start") << kSoi + exif + kJfif + scan << 6;
        QTest::newRow("after an XMP segment") << kSoi + xmp + exif + scan << 6;
        QTest::newRow("fill bytes before a marker") << kSoi + QByteArray("\xff\xff", 2) + exif.mid(1) << 6;
        QTest::newRow("after the image data starts") << kSoi + kJfif + scan + exif << 1;
        QTest::newRow("none") << kSoi + kJfif + scan << 1;
        QTest::newRow("cut segment") << kSoi + exif.left(20) << 1;
        QTest::newRow("not a JPEG") << QByteArray("\x89PNG\r\n\x1a\n", 8) + exif << 1;
    }
    void findingTheSegment()
    {
        QFETCH(QByteArray, stream);
        QFETCH(int, expected);
        QCOMPARE(orientationOfStream(stream), expected);
    }

    // A photo held upright is stored on its side with orientation 6; the show takes it upright,
    // sized from its whole turned size even where it was decoded reduced.
    void showPicturesComeUpright_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("shown");
        // Whole and turned 32 x 64 in a large window: neither reduced nor scaled (width made a
        // multiple of 4 already).
        QTest::newRow("full screen") << QSize(64, 32) << QSize(800, 600) << QSize(32, 64);
        // Turned 512 x 1024 in the 168 x 126 preview of a 1280 x 1024 screen: 168 x 512 / 1280
        // = 67 wide, 126 high, widened to 68. The decode is reduced to a quarter.
        QTest::newRow("preview, reduced") << QSize(1024, 512) << QSize(168, 126) << QSize(68, 126);
    }
    void showPicturesComeUpright()
    {
        QFETCH(QSize, stored);
        QFETCH(QSize, window);
        QFETCH(QSize, shown);
        // Stored left half red, right half blue; turned a quarter clockwise the stored left
        // (red) comes to the top.
        PictureImage picture;
        QVERIFY(picture.create(stored.width(), stored.height()));
        for (int y = 0; y < stored.height(); ++y)
            for (int x = 0; x < stored.width(); ++x)
                picture.setPixel(x, y,
                                 x < stored.width() / 2 ? PicturePixel{0, 0, 220} : PicturePixel{220, 0, 0});
        QTemporaryDir dir;
        const QString plain = dir.filePath("plain.jpg");
        const QString turned = dir.filePath("turned.jpg");
        QVERIFY(writePlainAndTurned(picture, plain, turned));

        const QSize screen = window == QSize(800, 600) ? window : QSize(1280, 1024);
        PictureImage loaded;
        QVERIFY(loadShowPicture(loaded, turned, window.width(), window.height(), screen.width(),
                                screen.height(), ShowSettings{}));
        QCOMPARE(QSize(loaded.width(), loaded.height()), shown);
        QCOMPARE(loaded.bitsPerPixel(), 24);
        const auto top = loaded.pixel(shown.width() / 2, shown.height() / 8);
        const auto bottom = loaded.pixel(shown.width() / 2, shown.height() * 7 / 8);
        QVERIFY(top->red > 180 && top->blue < 60);
        QVERIFY(bottom->blue > 180 && bottom->red < 60);

        // Without the tag the same pixels stay as stored.
        QVERIFY(loadShowPicture(loaded, plain, window.width(), window.height(), screen.width(),
                                screen.height(), ShowSettings{}));
        QVERIFY(loaded.width() > loaded.height());
        QVERIFY(!loadShowPicture(loaded, dir.filePath("missing.jpg"), 800, 600, 800, 600, ShowSettings{}));
        QVERIFY(loaded.isNull());
    }

    // The show (full screen and preview alike) takes its pixels from a decode reduced to the
    // window's needs, turned or not: a checkerboard of single pixels shown at an eighth comes out
    // as the library's average, mid grey, where sampling every eighth pixel of a whole decode
    // would hit squares of one colour only.
    void showPicturesAreDecodedReduced_data()
    {
        QTest::addColumn<bool>("turned");
        QTest::newRow("as stored") << false;
        QTest::newRow("turned") << true;
    }
    void showPicturesAreDecodedReduced()
    {
        QFETCH(bool, turned);
        // 2048 x 1024 on a screen of that size, in a 256 x 128 window; stored on its side when
        // turned.
        const QSize stored = turned ? QSize(1024, 2048) : QSize(2048, 1024);
        PictureImage checkerboard;
        QVERIFY(checkerboard.create(stored.width(), stored.height()));
        for (int y = 0; y < stored.height(); ++y) {
            std::uint8_t *row = checkerboard.row(y);
            for (int x = 0; x < stored.width() * 3; ++x)
                row[x] = (x / 3 + y) % 2 ? 255 : 0;
        }
        QTemporaryDir dir;
        const QString plain = dir.filePath("plain.jpg");
        const QString sideways = dir.filePath("turned.jpg");
        QVERIFY(writePlainAndTurned(checkerboard, plain, sideways));
        PictureImage shown;
        QVERIFY(loadShowPicture(shown, turned ? sideways : plain, 256, 128, 2048, 1024, ShowSettings{}));
        QCOMPARE(QSize(shown.width(), shown.height()), QSize(256, 128));
        for (int y = 0; y < shown.height(); ++y) {
            const std::uint8_t *row = shown.row(y);
            for (int x = 0; x < shown.width() * 3; ++x)
                if (row[x] < 96 || row[x] > 160)
                    QFAIL(qPrintable(QStringLiteral("byte %1 of row %2 is %3").arg(x).arg(y).arg(row[x])));
        }
    }
};

QTEST_APPLESS_MAIN(TestOrientation)
#include "tst_orientation.moc"
