#include "platform/prompt.h"
#include "skinkit/pictureimage.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <thread>

using talvane::platform::PromptIcon;
using talvane::platform::RecordingPrompt;
using talvane::skinkit::PictureFileKind;
using talvane::skinkit::PictureImage;
using talvane::skinkit::PicturePixel;

Q_DECLARE_METATYPE(PictureFileKind)

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(SKINKIT_FIXTURES "/") + QLatin1String(name);
}

// JPEG is lossy; the fixtures are written at full quality, so a few levels of error remain.
bool near(int actual, int expected)
{
    return qAbs(actual - expected) <= 4;
}

} // namespace

class TestPictureImage : public QObject
{
    Q_OBJECT

private slots:
    void fileKind_data();
    void fileKind();
    void greyPicture();
    void colourPicture();
    void cmykPicture_data();
    void cmykPicture();
    void dataStoppingEarlyLoadsWithOneWarning();
    void badFilesFail_data();
    void badFilesFail();
    void loadDataMatchesLoad();
    void failedLoadEmptiesPicture();
    void createFillsWhite();
    void pixelAccessIsBoundsChecked();
    void copyIsDeep();
    void byteLimitRefusesLargePictures();
    void workerMessageIsPostedToUserThread();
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
    QTest::newRow("a folder") << QStringLiteral(SKINKIT_FIXTURES) << false;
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

QTEST_GUILESS_MAIN(TestPictureImage)
#include "tst_pictureimage.moc"
