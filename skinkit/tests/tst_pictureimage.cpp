#include "platform/prompt.h"
#include "skinkit/jpegloader.h"
#include "skinkit/pictureimage.h"
#include "skinkit/picturestrip.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <thread>

using talvane::platform::PromptIcon;
using talvane::platform::RecordingPrompt;
using talvane::skinkit::JpegColourOrder;
using talvane::skinkit::PictureFileKind;
using talvane::skinkit::PictureImage;
using talvane::skinkit::PicturePixel;

Q_DECLARE_METATYPE(PictureFileKind)
Q_DECLARE_METATYPE(JpegColourOrder)

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(TALVANE_TEST_DATA "/") + QLatin1String(name);
}

// JPEG is lossy; the fixtures are written at full quality, so a few levels of error remain.
bool near(int actual, int expected)
{
    return qAbs(actual - expected) <= 4;
}

struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};

// A file decoded by the JPEG library on its own at scale eighths, in the picture's form: rows from
// the top, blue, green, red for colour, and for four components (inverted CMYK as Adobe files
// store it) each of the first three times the fourth, divided by 255.
struct ReferenceDecode
{
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    std::vector<std::uint8_t> rows;
};

ReferenceDecode referenceDecode(const QString &path, int eighths)
{
    ReferenceDecode result;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(path).constData(), "rb"));
    if (!file)
        return result;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file.get());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = unsigned(eighths);
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    const int components = cinfo.output_components;
    result.width = int(cinfo.output_width);
    result.height = int(cinfo.output_height);
    result.bytesPerPixel = components == 1 ? 1 : 3;
    const std::size_t rowBytes = std::size_t(result.width) * std::size_t(result.bytesPerPixel);
    result.rows.resize(rowBytes * std::size_t(result.height));
    std::vector<JSAMPLE> line(std::size_t(result.width) * std::size_t(components));
    for (int y = 0; y < result.height; ++y) {
        JSAMPROW row = line.data();
        jpeg_read_scanlines(&cinfo, &row, 1);
        std::uint8_t *out = result.rows.data() + std::size_t(y) * rowBytes;
        for (int x = 0; x < result.width; ++x) {
            const JSAMPLE *in = &line[std::size_t(x * components)];
            if (components == 1) {
                out[x] = in[0];
            } else if (components == 3) {
                out[3 * x] = in[2];
                out[3 * x + 1] = in[1];
                out[3 * x + 2] = in[0];
            } else {
                out[3 * x] = std::uint8_t(in[2] * in[3] / 255);
                out[3 * x + 1] = std::uint8_t(in[1] * in[3] / 255);
                out[3 * x + 2] = std::uint8_t(in[0] * in[3] / 255);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return result;
}

} // namespace

class TestPictureImage : public QObject
{
    Q_OBJECT

private slots:
    // A strip of three 2 x 2 frames and one column over, written out pixel by pixel.
    void stripsAreKeyedAndSliced()
    {
        using talvane::skinkit::ColourKey;
        const QRgb magenta = qRgb(255, 0, 255), black = qRgb(0, 0, 0), face = qRgb(212, 208, 200);
        const QRgb red = qRgb(200, 10, 10), halfMagenta = qRgba(255, 0, 255, 128);
        QImage strip(7, 2, QImage::Format_ARGB32);
        strip.fill(red);
        strip.setPixel(0, 0, magenta);
        strip.setPixel(1, 0, black);
        strip.setPixel(2, 1, halfMagenta);
        strip.setPixel(4, 0, qRgb(1, 2, 3));

        // The toolbar's rule: magenta is the face, black transparent, only opaque pixels keyed.
        const ColourKey toolbar[] = {{0xFF00FF, face}, {0x000000, 0}};
        const QImage keyed = talvane::skinkit::keyColours(strip, toolbar, true);
        QCOMPARE(keyed.format(), QImage::Format_ARGB32);
        QCOMPARE(keyed.pixel(0, 0), face);
        QCOMPARE(keyed.pixel(1, 0), QRgb(0));
        QCOMPARE(keyed.pixel(2, 1), halfMagenta);
        QCOMPARE(keyed.pixel(3, 0), red);
        // Without the rule for opaque pixels every magenta goes; the first key that matches wins,
        // so a face of black is not made transparent afterwards.
        const ColourKey blackFace[] = {{0xFF00FF, black}, {0x000000, 0}};
        const QImage all = talvane::skinkit::keyColours(strip, blackFace);
        QCOMPARE(all.pixel(0, 0), black);
        QCOMPARE(all.pixel(1, 0), QRgb(0));
        QCOMPARE(all.pixel(2, 1), black);

        const std::vector<QImage> frames = talvane::skinkit::stripFrames(strip, QSize(2, 2));
        QCOMPARE(frames.size(), size_t(3)); // the seventh column makes no frame
        QCOMPARE(frames[2].size(), QSize(2, 2));
        QCOMPARE(frames[2].pixel(0, 0), qRgb(1, 2, 3));
        QCOMPARE(talvane::skinkit::stripFrame(strip, 1, QSize(2, 2)).pixel(0, 1), halfMagenta);
        QVERIFY(talvane::skinkit::stripFrame(strip, 3, QSize(2, 2)).isNull());
        QVERIFY(talvane::skinkit::stripFrame(strip, -1, QSize(2, 2)).isNull());
        QVERIFY(talvane::skinkit::stripFrames(QImage(), QSize(2, 2)).empty());
        // A strip lower than its frames: the rows it lacks come out transparent.
        const QImage tall = talvane::skinkit::stripFrame(strip, 0, QSize(2, 3));
        QCOMPARE(tall.size(), QSize(2, 3));
        QCOMPARE(qAlpha(tall.pixel(0, 2)), 0);
    }

    void fileKind_data();
    void fileKind();
    void greyPicture();
    void colourPicture();
    void cmykPicture_data();
    void cmykPicture();
    void dataStoppingEarlyLoadsWithOneWarning();
    void badFilesFail_data();
    void badFilesFail();
    void decodeFailureSaysWhy_data();
    void decodeFailureSaysWhy();
    void loadDataMatchesLoad();
    void failedLoadEmptiesPicture();
    void createFillsWhite();
    void pixelAccessIsBoundsChecked();
    void copyIsDeep();
    void byteLimitRefusesLargePictures();
    void workerMessageIsPostedToUserThread();
    void decodeMatchesTheLibraryByteForByte_data();
    void decodeMatchesTheLibraryByteForByte();
    void reducedLoadNeedsTwiceTheShownSize();
};

void TestPictureImage::fileKind_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<PictureFileKind>("kind");
    QTest::newRow("bitmap") << QByteArray("BM\x36\0\0\0\0\0", 8) << PictureFileKind::Bitmap;
    QTest::newRow("jpeg") << QByteArray("\xff\xd8\xff\xe0\0\x10JF", 8) << PictureFileKind::Jpeg;
    QTest::newRow("jpeg, two bytes") << QByteArray("\xff\xd8", 2) << PictureFileKind::Jpeg;
    QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n", 8) << PictureFileKind::Png;
    QTest::newRow("png, cut short") << QByteArray("\x89PNG\r\n\x1a", 7) << PictureFileKind::Unknown;
    QTest::newRow("png, one byte wrong") << QByteArray("\x89PNG\r\n\x1b\n", 8) << PictureFileKind::Unknown;
    QTest::newRow("empty") << QByteArray() << PictureFileKind::Unknown;
    QTest::newRow("one byte") << QByteArray("\xff", 1) << PictureFileKind::Unknown;
    QTest::newRow("gif") << QByteArray("GIF89a\0\0", 8) << PictureFileKind::Unknown;
}

void TestPictureImage::fileKind()
{
    QFETCH(QByteArray, head);
    QFETCH(PictureFileKind, kind);
    QCOMPARE(talvane::skinkit::pictureFileKind(head), kind);
}

void TestPictureImage::greyPicture()
{
    RecordingPrompt prompt;
    PictureImage picture;
    QVERIFY(picture.load(fixture("grey.jpg")));
    QVERIFY(prompt.messages.empty());
    QCOMPARE(picture.width(), 33);
    QCOMPARE(picture.height(), 16);
    QCOMPARE(picture.bitsPerPixel(), 8);
    QCOMPARE(picture.stride(), 36);
    QCOMPARE(picture.byteCount(), std::size_t(36 * 16));
    QCOMPARE(picture.palette().size(), std::size_t(256));
    for (int i = 0; i < 256; ++i)
        QCOMPARE(picture.palette()[std::size_t(i)],
                 (PicturePixel{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)}));

    // Rows are kept bottom-up: the table's top row is the last row of the buffer.
    QCOMPARE(picture.row(0), picture.bits() + 15 * 36);
    QCOMPARE(picture.row(15), picture.bits());
    const int levels[4] = {0, 85, 170, 255};
    for (int block = 0; block < 4; ++block) {
        const int x = block * 8 + 4;
        QVERIFY2(near(picture.row(3)[x], levels[block]), qPrintable(QString::number(picture.row(3)[x])));
        QVERIFY(near(picture.row(12)[x], 255 - levels[block]));
        // The first stored row is the picture's bottom row.
        QVERIFY(near(picture.bits()[x], 255 - levels[block]));
        const auto p = picture.pixel(x, 3);
        QVERIFY(p);
        QVERIFY(near(p->red, levels[block]) && p->red == p->green && p->green == p->blue);
    }
}

void TestPictureImage::colourPicture()
{
    RecordingPrompt prompt;
    PictureImage picture;
    QVERIFY(picture.load(fixture("colour.jpg")));
    QVERIFY(prompt.messages.empty());
    QCOMPARE(picture.width(), 33);
    QCOMPARE(picture.height(), 32);
    QCOMPARE(picture.bitsPerPixel(), 24);
    QCOMPARE(picture.stride(), 100);
    QVERIFY(picture.palette().empty());
    // Stored blue, green, red.
    const std::uint8_t *top = picture.row(4);
    QVERIFY(near(top[4 * 3 + 0], 0) && near(top[4 * 3 + 1], 0) && near(top[4 * 3 + 2], 255));
    const struct
    {
        int x;
        int red, green, blue;
    } expected[] = {
        {4, 255, 0, 0}, {12, 0, 255, 0}, {20, 0, 0, 255}, {28, 255, 255, 255}, {32, 255, 255, 255}};
    for (const auto &e : expected) {
        const auto p = picture.pixel(e.x, 4);
        QVERIFY(p);
        QVERIFY2(
            near(p->red, e.red) && near(p->green, e.green) && near(p->blue, e.blue),
            qPrintable(QStringLiteral("x %1: %2,%3,%4").arg(e.x).arg(p->red).arg(p->green).arg(p->blue)));
        const auto bottom = picture.pixel(e.x, 28);
        QVERIFY(bottom && near(bottom->red, 0) && near(bottom->green, 0) && near(bottom->blue, 0));
    }
    const QImage image = picture.toQImage();
    QCOMPARE(image.size(), QSize(33, 32));
    QVERIFY(near(qRed(image.pixel(12, 4)), 0) && near(qGreen(image.pixel(12, 4)), 255));
}

void TestPictureImage::cmykPicture_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::newRow("255,0,0,255 is red") << 4 << 255 << 0 << 0;
    QTest::newRow("0,255,0,255 is green") << 12 << 0 << 255 << 0;
    QTest::newRow("255,255,255,128 is grey") << 20 << 128 << 128 << 128;
    QTest::newRow("255,255,0,200 is dark yellow") << 28 << 200 << 200 << 0;
}

void TestPictureImage::cmykPicture()
{
    QFETCH(int, x);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    RecordingPrompt prompt;
    PictureImage picture;
    QVERIFY(picture.load(fixture("cmyk.jpg")));
    QCOMPARE(picture.bitsPerPixel(), 24);
    QCOMPARE(picture.width(), 32);
    QCOMPARE(picture.stride(), 96);
    for (int y : {1, 8, 14}) {
        const auto p = picture.pixel(x, y);
        QVERIFY(p);
        QVERIFY2(near(p->red, red) && near(p->green, green) && near(p->blue, blue),
                 qPrintable(QStringLiteral("%1,%2,%3").arg(p->red).arg(p->green).arg(p->blue)));
    }
}

void TestPictureImage::dataStoppingEarlyLoadsWithOneWarning()
{
    RecordingPrompt prompt;
    PictureImage picture;
    QVERIFY(picture.load(fixture("truncated.jpg")));
    QCOMPARE(picture.width(), 64);
    QCOMPARE(picture.height(), 64);
    QCOMPARE(prompt.messages.size(), std::size_t(1));
    QCOMPARE(prompt.messages[0].caption, QStringLiteral("JPEG Library Error"));
    QCOMPARE(prompt.messages[0].icon, PromptIcon::Error);
    QVERIFY(!prompt.messages[0].text.isEmpty());
    // What was decoded before the data stopped is there.
    const auto p = picture.pixel(10, 2);
    QVERIFY(p && near(p->red, 255) && near(p->green, 0) && near(p->blue, 0));
}

void TestPictureImage::badFilesFail_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("messageShown");
    QTest::newRow("zero bytes") << fixture("empty.jpg") << false;
    QTest::newRow("png named .jpg") << fixture("png-named.jpg") << false;
    QTest::newRow("missing") << fixture("no-such-picture.jpg") << false;
    QTest::newRow("a folder") << QStringLiteral(TALVANE_TEST_DATA) << false;
    QTest::newRow("enormous") << fixture("enormous.jpg") << false;
    QTest::newRow("header truncated") << fixture("header-truncated.jpg") << true;
    QTest::newRow("corrupt") << fixture("corrupt.jpg") << true;
}

void TestPictureImage::badFilesFail()
{
    QFETCH(QString, path);
    QFETCH(bool, messageShown);
    RecordingPrompt prompt;
    PictureImage picture;
    QVERIFY(!picture.load(path));
    QVERIFY(picture.isNull());
    QCOMPARE(picture.width(), 0);
    QCOMPARE(picture.row(0), nullptr);
    QCOMPARE(!prompt.messages.empty(), messageShown);
    for (const auto &m : prompt.messages)
        QCOMPARE(m.caption, QStringLiteral("JPEG Library Error"));
}

void TestPictureImage::decodeFailureSaysWhy_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason"); // empty: the library's own message, as shown
    QTest::newRow("header truncated") << fixture("header-truncated.jpg") << QString();
    QTest::newRow("corrupt") << fixture("corrupt.jpg") << QString();
    QTest::newRow("enormous") << fixture("enormous.jpg") << QStringLiteral("over the memory limit");
}

void TestPictureImage::decodeFailureSaysWhy()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    RecordingPrompt prompt;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(path).constData(), "rb"));
    QVERIFY(file);
    PictureImage picture;
    const talvane::Result<QSize> got = talvane::skinkit::decodeJpeg(file.get(), picture);
    QVERIFY(!got);
    QVERIFY(picture.isNull());
    if (reason.isEmpty()) {
        QVERIFY(!prompt.messages.empty());
        QCOMPARE(got.error(), prompt.messages.back().text);
    } else {
        QVERIFY2(got.error().contains(reason), qPrintable(got.error()));
    }
}

void TestPictureImage::loadDataMatchesLoad()
{
    QFile file(fixture("colour.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    PictureImage fromFile;
    PictureImage fromMemory;
    QVERIFY(fromFile.load(fixture("colour.jpg")));
    QVERIFY(fromMemory.loadData(file.readAll()));
    QCOMPARE(fromMemory.byteCount(), fromFile.byteCount());
    QVERIFY(std::equal(fromFile.bits(), fromFile.bits() + fromFile.byteCount(), fromMemory.bits()));
}

void TestPictureImage::failedLoadEmptiesPicture()
{
    RecordingPrompt prompt;
    PictureImage picture;
    QVERIFY(picture.load(fixture("colour.jpg")));
    QVERIFY(!picture.load(fixture("corrupt.jpg")));
    QVERIFY(picture.isNull());
    QCOMPARE(picture.height(), 0);
    QVERIFY(!picture.pixel(0, 0));
}

void TestPictureImage::createFillsWhite()
{
    PictureImage picture;
    QVERIFY(picture.create(5, 3));
    QCOMPARE(picture.bitsPerPixel(), 24);
    QCOMPARE(picture.stride(), 16);
    QCOMPARE(picture.byteCount(), std::size_t(48));
    QVERIFY(std::all_of(picture.bits(), picture.bits() + 48, [](std::uint8_t b) { return b == 255; }));
    QVERIFY(!picture.create(0, 3));
    QVERIFY(!picture.create(3, -1));
    QVERIFY(picture.isNull());
}

void TestPictureImage::pixelAccessIsBoundsChecked()
{
    PictureImage picture;
    QVERIFY(picture.create(3, 2));
    picture.setPixel(2, 0, {1, 2, 3});
    // Top row (y 0) is stored last; pixel 2 starts at byte 6 of it.
    const std::uint8_t *stored = picture.bits() + picture.stride();
    QCOMPARE(int(stored[6]), 1);
    QCOMPARE(int(stored[7]), 2);
    QCOMPARE(int(stored[8]), 3);
    QCOMPARE(picture.pixel(2, 0), std::optional<PicturePixel>(PicturePixel{1, 2, 3}));

    const std::vector<std::uint8_t> before(picture.bits(), picture.bits() + picture.byteCount());
    for (QPoint outside :
         {QPoint(-1, 0), QPoint(3, 0), QPoint(0, -1), QPoint(0, 2), QPoint(INT_MAX, INT_MIN)}) {
        QVERIFY(!picture.pixel(outside.x(), outside.y()));
        picture.setPixel(outside.x(), outside.y(), {0, 0, 0});
    }
    QVERIFY(std::equal(before.begin(), before.end(), picture.bits()));
    QCOMPARE(picture.row(2), nullptr);
    QCOMPARE(picture.row(-1), nullptr);

    PictureImage grey;
    QVERIFY(grey.create(2, 2, 8));
    grey.setPixel(1, 1, {30, 60, 90});
    QCOMPARE(int(grey.bits()[1]), 60);
    QCOMPARE(grey.pixel(1, 1), std::optional<PicturePixel>(PicturePixel{60, 60, 60}));
}

void TestPictureImage::copyIsDeep()
{
    PictureImage original;
    QVERIFY(original.load(fixture("colour.jpg")));
    PictureImage copy(original);
    QVERIFY(copy.bits() != original.bits());
    QCOMPARE(copy.row(0), copy.bits() + std::size_t(31) * 100);
    copy.setPixel(0, 0, {1, 2, 3});
    QVERIFY(original.pixel(0, 0) != copy.pixel(0, 0));
    PictureImage assigned;
    assigned = copy;
    QCOMPARE(assigned.pixel(0, 0), copy.pixel(0, 0));
    QCOMPARE(assigned.row(5), assigned.bits() + std::size_t(26) * 100);
    PictureImage moved(std::move(assigned));
    QCOMPARE(moved.row(5), moved.bits() + std::size_t(26) * 100);
}

void TestPictureImage::byteLimitRefusesLargePictures()
{
    const std::size_t saved = PictureImage::byteLimit();
    PictureImage::setByteLimit(3000);
    PictureImage picture;
    const bool loaded = picture.load(fixture("colour.jpg")); // 100 x 32 bytes
    const bool created = picture.create(33, 30);             // 100 x 30 bytes
    PictureImage::setByteLimit(saved);
    QVERIFY(!loaded);
    QVERIFY(created);
    QVERIFY(picture.load(fixture("colour.jpg")));
}

void TestPictureImage::workerMessageIsPostedToUserThread()
{
    RecordingPrompt prompt;
    bool loaded = false;
    std::size_t seenOnWorker = 1;
    std::thread worker([&] {
        PictureImage picture;
        loaded = picture.load(fixture("truncated.jpg"));
        seenOnWorker = prompt.messages.size();
    });
    worker.join();
    QVERIFY(loaded);
    QCOMPARE(seenOnWorker, std::size_t(0));
    QTRY_COMPARE(prompt.messages.size(), std::size_t(1));
    QCOMPARE(prompt.messages[0].caption, QStringLiteral("JPEG Library Error"));
}

// Every row lands in its place and form as the library decodes it, whole or at a reduced scale,
// whichever way the colour rows are put in blue, green, red order; the padding at each row's end
// is white.
void TestPictureImage::decodeMatchesTheLibraryByteForByte_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<JpegColourOrder>("order");
    QTest::addColumn<QSize>("decoded");
    QTest::addColumn<int>("eighths");
    const auto library = JpegColourOrder::Library;
    const auto swapped = JpegColourOrder::SwapRows;
    QTest::newRow("colour") << fixture("colour.jpg") << QSize() << library << QSize(33, 32) << 8;
    QTest::newRow("colour, rows swapped")
        << fixture("colour.jpg") << QSize() << swapped << QSize(33, 32) << 8;
    QTest::newRow("grey") << fixture("grey.jpg") << QSize() << library << QSize(33, 16) << 8;
    QTest::newRow("cmyk") << fixture("cmyk.jpg") << QSize() << library << QSize(32, 16) << 8;
    QTest::newRow("data stopping early")
        << fixture("truncated.jpg") << QSize() << library << QSize(64, 64) << 8;
    QTest::newRow("colour at a half")
        << fixture("colour.jpg") << QSize(16, 16) << library << QSize(17, 16) << 4;
    // Three eighths (13 x 12) would cover 12 x 12 too; the half is the faster decode.
    QTest::newRow("colour at a half where three eighths covers")
        << fixture("colour.jpg") << QSize(12, 12) << library << QSize(17, 16) << 4;
    QTest::newRow("colour at a half where three eighths covers, rows swapped")
        << fixture("colour.jpg") << QSize(12, 12) << swapped << QSize(17, 16) << 4;
    QTest::newRow("colour at a quarter")
        << fixture("colour.jpg") << QSize(5, 5) << library << QSize(9, 8) << 2;
    QTest::newRow("colour at an eighth")
        << fixture("colour.jpg") << QSize(4, 4) << library << QSize(5, 4) << 1;
    QTest::newRow("grey at a half") << fixture("grey.jpg") << QSize(8, 8) << library << QSize(17, 8) << 4;
    QTest::newRow("cmyk at a quarter") << fixture("cmyk.jpg") << QSize(8, 4) << library << QSize(8, 4) << 2;
}

void TestPictureImage::decodeMatchesTheLibraryByteForByte()
{
    QFETCH(QString, path);
    QFETCH(QSize, shown);
    QFETCH(JpegColourOrder, order);
    QFETCH(QSize, decoded);
    QFETCH(int, eighths);
    RecordingPrompt prompt;
    PictureImage picture;
    if (order == JpegColourOrder::Library) {
        QVERIFY(picture.load(path, [shown](QSize) { return shown; }));
    } else {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(path).constData(), "rb"));
        QVERIFY(file);
        talvane::skinkit::JpegDecodeRequest request;
        request.colourOrder = order;
        request.shownSize = [shown](QSize) { return shown; };
        QVERIFY(talvane::skinkit::decodeJpeg(file.get(), picture, request));
    }
    QCOMPARE(QSize(picture.width(), picture.height()), decoded);
    const ReferenceDecode reference = referenceDecode(path, eighths);
    QCOMPARE(QSize(reference.width, reference.height), decoded);
    QCOMPARE(picture.bitsPerPixel(), reference.bytesPerPixel * 8);
    const std::size_t rowBytes = std::size_t(reference.width) * std::size_t(reference.bytesPerPixel);
    for (int y = 0; y < reference.height; ++y) {
        const std::uint8_t *row = picture.row(y);
        QVERIFY2(std::equal(row, row + rowBytes, reference.rows.data() + std::size_t(y) * rowBytes),
                 qPrintable(QStringLiteral("row %1").arg(y)));
        QVERIFY(std::all_of(row + rowBytes, row + picture.stride(), [](std::uint8_t b) { return b == 255; }));
    }
}

// A picture is decoded reduced only where it is at least twice the shown size both ways; its full
// size stays known either way.
void TestPictureImage::reducedLoadNeedsTwiceTheShownSize()
{
    const struct
    {
        QSize shown;
        QSize decoded;
    } cases[] = {
        {QSize(16, 16), QSize(17, 16)},                           // 33 x 32 is twice 16 x 16 and more
        {QSize(17, 16), QSize(33, 32)},                           // 33 is under twice 17
        {QSize(16, 17), QSize(33, 32)}, {QSize(), QSize(33, 32)}, // no shown size: the whole picture
        {QSize(0, 8), QSize(33, 32)},
    };
    for (const auto &c : cases) {
        QSize askedWith;
        PictureImage picture;
        QVERIFY(picture.load(fixture("colour.jpg"), [&](QSize full) {
            askedWith = full;
            return c.shown;
        }));
        QCOMPARE(askedWith, QSize(33, 32));
        QCOMPARE(QSize(picture.width(), picture.height()), c.decoded);
        QCOMPARE(QSize(picture.fullWidth(), picture.fullHeight()), QSize(33, 32));
        QCOMPARE(picture.isReduced(), c.decoded != QSize(33, 32));
        // A copy keeps the full size; a created picture is whole.
        const PictureImage copy(picture);
        QCOMPARE(QSize(copy.fullWidth(), copy.fullHeight()), QSize(33, 32));
        QVERIFY(picture.create(4, 4));
        QVERIFY(!picture.isReduced());
    }
    // A picture made from a reduced one can carry the whole one's size on, but never a size
    // smaller than its own.
    PictureImage turned;
    turned.setFullSize(64, 64);
    QCOMPARE(turned.fullWidth(), 0);
    QVERIFY(turned.create(16, 17));
    turned.setFullSize(32, 33);
    QCOMPARE(QSize(turned.fullWidth(), turned.fullHeight()), QSize(32, 33));
    QVERIFY(turned.isReduced());
    turned.setFullSize(15, 40);
    QCOMPARE(QSize(turned.fullWidth(), turned.fullHeight()), QSize(32, 33));
}

QTEST_GUILESS_MAIN(TestPictureImage)
#include "tst_pictureimage.moc"
