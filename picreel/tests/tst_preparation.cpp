#include "picreel/core/nearestscaler.h"
#include "picreel/core/picturepreparation.h"
#include "platform/prompt.h"
#include "testpictures.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace talvane::picreel;
using talvane::picreel::testing::patternedPicture;
using talvane::picreel::testing::writeJpeg;
using talvane::skinkit::PictureImage;

namespace {

// Picture pixel (x, y), y from the top, as a comparable value.
std::optional<talvane::skinkit::PicturePixel> at(const PictureImage &p, int x, int y)
{
    return p.pixel(x, y);
}

} // namespace

class TestPreparation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void maps_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("map");
        QTest::newRow("unchanged") << 3 << 3 << QList<int>{0, 1, 2};
        QTest::newRow("halves round upward") << 3 << 2 << QList<int>{0, 2};
        QTest::newRow("shrink by two") << 4 << 2 << QList<int>{0, 2};
        QTest::newRow("enlarge, last index limited") << 2 << 4 << QList<int>{0, 1, 1, 1};
        QTest::newRow("enlarge by three") << 2 << 6 << QList<int>{0, 0, 1, 1, 1, 1};
        QTest::newRow("no target") << 4 << 0 << QList<int>{};
    }
    void maps()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QList<int>, map);
        const std::vector<int> got = NearestScaler::buildMap(source, target);
        QCOMPARE(QList<int>(got.begin(), got.end()), map);
    }

    void sizes_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("fitLarge");
        QTest::addColumn<bool>("fitSmall");
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("scaled");
        QTest::addColumn<QSize>("kept");
        const QSize xga(1024, 768);
        QTest::newRow("1600x1200 fit large") << QSize(1600, 1200) << xga << xga << true << false << 100
                                             << QSize(1024, 768) << QSize(1024, 768);
        QTest::newRow("1600x1200 cut") << QSize(1600, 1200) << xga << xga << false << false << 100
                                       << QSize(1600, 1200) << QSize(1024, 768);
        QTest::newRow("2000x500 cut") << QSize(2000, 500) << xga << xga << false << false << 100
                                      << QSize(2000, 500) << QSize(1024, 500);
        QTest::newRow("2000x500 fit large by width") << QSize(2000, 500) << xga << xga << true << false << 100
                                                     << QSize(1024, 256) << QSize(1024, 256);
        QTest::newRow("tall only, by height") << QSize(800, 1536) << xga << xga << true << false << 100
                                              << QSize(400, 768) << QSize(400, 768);
        QTest::newRow("641 wide becomes 644") << QSize(641, 400) << xga << xga << false << false << 100
                                              << QSize(644, 400) << QSize(644, 400);
        QTest::newRow("size 50") << QSize(802, 400) << xga << xga << false << false << 50 << QSize(404, 200)
                                 << QSize(404, 200);
        QTest::newRow("100x100 fit small") << QSize(100, 100) << xga << xga << false << true << 100
                                           << QSize(768, 768) << QSize(768, 768);
        QTest::newRow("fit small needs both smaller") << QSize(1100, 100) << xga << xga << false << true << 100
                                                      << QSize(1100, 100) << QSize(1024, 100);
        QTest::newRow("miniature of a full-screen picture") << QSize(1920, 1080) << QSize(168, 126)
                                                            << QSize(1920, 1080) << true << false << 100
                                                            << QSize(168, 126) << QSize(168, 126);
        QTest::newRow("miniature of a smaller picture") << QSize(800, 600) << QSize(168, 126)
                                                        << QSize(1920, 1080) << true << false << 100
                                                        << QSize(72, 70) << QSize(72, 70);
        QTest::newRow("a sliver stays a pixel high") << QSize(2000, 1) << QSize(168, 126) << QSize(1920, 1080)
                                                     << true << true << 100 << QSize(168, 1) << QSize(168, 1);
        QTest::newRow("width rounded past an odd window") << QSize(1366, 700) << QSize(1366, 768)
                                                          << QSize(1366, 768) << true << false << 100
                                                          << QSize(1368, 700) << QSize(1364, 700);
    }
    void sizes()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, window);
        QFETCH(QSize, screen);
        QFETCH(bool, fitLarge);
        QFETCH(bool, fitSmall);
        QFETCH(int, size);
        QFETCH(QSize, scaled);
        QFETCH(QSize, kept);
        ShowSettings settings;
        settings.fitLarge = fitLarge;
        settings.fitSmall = fitSmall;
        settings.size = size;
        const auto got = preparedSize(picture.width(), picture.height(), window.width(), window.height(),
                                      screen.width(), screen.height(), settings);
        QVERIFY(got.has_value());
        QCOMPARE(QSize(got->scaledWidth, got->scaledHeight), scaled);
        QCOMPARE(QSize(got->width, got->height), kept);
    }

    void refusesWindowsTooSmall()
    {
        QVERIFY(!preparedSize(10, 10, 3, 100, 1024, 768, ShowSettings()));
        QVERIFY(!preparedSize(0, 10, 100, 100, 1024, 768, ShowSettings()));
    }

    // Without fitting, the prepared picture is the top-left part of the original, pixel for pixel.
    void cutKeepsTheTopLeft()
    {
        PictureImage picture = patternedPicture(1600, 1200);
        const PictureImage original = picture;
        ShowSettings settings;
        settings.fitLarge = false;
        QVERIFY(preparePicture(picture, 1024, 768, 1024, 768, settings));
        QCOMPARE(picture.width(), 1024);
        QCOMPARE(picture.height(), 768);
        QCOMPARE(picture.bitsPerPixel(), 24);
        for (int y = 0; y < 768; y += 7)
            for (int x = 0; x < 1024; x += 5)
                QCOMPARE(at(picture, x, y), at(original, x, y));
        QCOMPARE(at(picture, 1023, 767), at(original, 1023, 767));
    }

    // Enlarging 100 x 100 to 768 x 768 repeats the last source row and column at the edges, and
    // every source column appears in order.
    void enlargingRepeatsTheLastRowAndColumn()
    {
        PictureImage picture = patternedPicture(100, 100);
        const PictureImage original = picture;
        ShowSettings settings;
        settings.fitSmall = true;
        QVERIFY(preparePicture(picture, 1024, 768, 1024, 768, settings));
        QCOMPARE(picture.width(), 768);
        QCOMPARE(picture.height(), 768);
        for (int k = 757; k < 768; ++k) {
            QCOMPARE(at(picture, k, 0), at(original, 99, 0));
            QCOMPARE(at(picture, 0, k), at(original, 0, 99));
        }
        QCOMPARE(at(picture, 767, 767), at(original, 99, 99));
        int source = 0;
        for (int x = 0; x < 768; ++x) {
            if (at(picture, x, 0) != at(original, source, 0))
                ++source;
            QCOMPARE(at(picture, x, 0), at(original, source, 0));
        }
        QCOMPARE(source, 99);
    }

    void widthRaisedToAMultipleOfFour()
    {
        PictureImage picture = patternedPicture(641, 300);
        const PictureImage original = picture;
        QVERIFY(preparePicture(picture, 1024, 768, 1024, 768, ShowSettings()));
        QCOMPARE(picture.width(), 644);
        QCOMPARE(picture.height(), 300);
        QCOMPARE(at(picture, 643, 10), at(original, 640, 10));
        QCOMPARE(at(picture, 0, 299), at(original, 0, 299));
    }

    void greyComesOutColour_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("window");
        QTest::newRow("own size") << QSize(320, 200) << QSize(1024, 768);
        QTest::newRow("shrunk") << QSize(1600, 1200) << QSize(1024, 768);
        QTest::newRow("odd width") << QSize(333, 101) << QSize(1024, 768);
    }
    void greyComesOutColour()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, window);
        QTemporaryDir dir;
        PictureImage grey;
        QVERIFY(grey.create(size.width(), size.height(), 8));
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                grey.row(y)[x] = std::uint8_t((x / 16 * 40 + y / 16 * 20) % 256);
        const QString path = dir.filePath(QStringLiteral("grey.jpg"));
        QVERIFY(writeJpeg(path, grey));
        PictureImage picture;
        QVERIFY(picture.load(path));
        QCOMPARE(picture.bitsPerPixel(), 8);
        const PictureImage loaded = picture;
        QVERIFY(preparePicture(picture, window.width(), window.height(), window.width(), window.height(),
                               ShowSettings()));
        QCOMPARE(picture.bitsPerPixel(), 24);
        QVERIFY(picture.width() % 4 == 0);
        QVERIFY(picture.width() <= window.width() && picture.height() <= window.height());
        if (picture.width() == loaded.width() && picture.height() == loaded.height()) {
            for (int y = 0; y < loaded.height(); y += 9)
                for (int x = 0; x < loaded.width(); x += 11)
                    QCOMPARE(at(picture, x, y), at(loaded, x, y));
        }
        const auto p = at(picture, 1, 1);
        QVERIFY(p && p->red == p->green && p->green == p->blue);
    }

    void pngNamedJpgFailsQuietly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("photo.jpg"));
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path, "PNG"));
        talvane::platform::RecordingPrompt prompts;
        PictureImage picture;
        QVERIFY(!picture.load(path));
        QVERIFY(picture.isNull());
        QVERIFY(!preparePicture(picture, 1024, 768, 1024, 768, ShowSettings()));
        QCOMPARE(prompts.messages.size(), std::size_t(0));
    }

    void scaledCopyAndCut()
    {
        const PictureImage picture = patternedPicture(10, 8);
        const auto same = scaledCopy(picture, 10, 8);
        QVERIFY(same);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                QCOMPARE(at(*same, x, y), at(picture, x, y));
        const auto half = scaledCopy(picture, 5, 4);
        QVERIFY(half);
        QCOMPARE(at(*half, 1, 1), at(picture, 2, 2));
        QCOMPARE(at(*half, 4, 3), at(picture, 8, 6));
        QVERIFY(!scaledCopy(picture, 0, 4));

        const auto cut = cutPicture(picture, 12, 4);
        QVERIFY(cut);
        QCOMPARE(at(*cut, 9, 3), at(picture, 9, 3));
        const talvane::skinkit::PicturePixel white{255, 255, 255};
        QCOMPARE(at(*cut, 10, 0), std::optional(white));
    }
};

QTEST_APPLESS_MAIN(TestPreparation)
#include "tst_preparation.moc"
