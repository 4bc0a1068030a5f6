#include "picreel/core/nearestscaler.h"
#include "picreel/core/picturepreparation.h"
#include "picreel/tests/testpictures.h"
#include "platform/prompt.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace talvane::picreel;
using talvane::picreel::testing::patternedPicture;
using talvane::picreel::testing::smoothPicture;
using talvane::picreel::testing::writeCmykJpeg;
using talvane::picreel::testing::writeJpeg;
using talvane::skinkit::PictureImage;

namespace {

// Picture pixel (x, y), y from the top, as a comparable value.
std::optional<talvane::skinkit::PicturePixel> at(const PictureImage &p, int x, int y)
{
    return p.pixel(x, y);
}

// The source index nearest to destination index i when from indices are scaled to to.
int nearest(int i, int from, int to)
{
    return std::min(int(std::floor(double(i) * from / to + 0.5)), from - 1);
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

    // Every path of the scaler (word moves, shuffled chunks, grey) gives each destination pixel
    // the source pixel nearest to it, rounding halves upward, rows counted from the top.
    void scalerMatchesNearestPixel_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QSize>("out");
        QTest::addColumn<int>("bits");
        QTest::newRow("enlarge") << QSize(100, 100) << QSize(768, 768) << QSize(768, 768) << 24;
        QTest::newRow("shrink") << QSize(1600, 1200) << QSize(1024, 768) << QSize(1024, 768) << 24;
        QTest::newRow("slight shrink") << QSize(700, 90) << QSize(640, 80) << QSize(640, 80) << 24;
        QTest::newRow("odd widths") << QSize(333, 101) << QSize(336, 101) << QSize(336, 101) << 24;
        QTest::newRow("grey enlarge") << QSize(333, 101) << QSize(500, 150) << QSize(500, 150) << 8;
        QTest::newRow("grey shrink") << QSize(640, 480) << QSize(64, 48) << QSize(64, 48) << 8;
        QTest::newRow("tiny") << QSize(7, 5) << QSize(3, 2) << QSize(3, 2) << 24;
        QTest::newRow("top-left part only") << QSize(200, 150) << QSize(400, 300) << QSize(124, 90) << 24;
    }
    void scalerMatchesNearestPixel()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, target);
        QFETCH(QSize, out);
        QFETCH(int, bits);
        PictureImage picture = patternedPicture(source.width(), source.height());
        if (bits == 8) {
            PictureImage grey;
            QVERIFY(grey.create(source.width(), source.height(), 8));
            for (int y = 0; y < source.height(); ++y)
                for (int x = 0; x < source.width(); ++x)
                    grey.row(y)[x] = std::uint8_t((x * 7 + y * 3) % 256);
            picture = grey;
        }
        PictureImage result;
        QVERIFY(result.create(out.width(), out.height()));
        QVERIFY(NearestScaler::scale(viewOf(picture), target.width(), target.height(), result.bits(),
                                     result.stride(), out.width(), out.height()));
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                QCOMPARE(at(result, x, y), at(picture, nearest(x, source.width(), target.width()),
                                              nearest(y, source.height(), target.height())));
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
        QTest::newRow("2000x500 fit large by width")
            << QSize(2000, 500) << xga << xga << true << false << 100 << QSize(1024, 256) << QSize(1024, 256);
        QTest::newRow("tall only, by height")
            << QSize(800, 1536) << xga << xga << true << false << 100 << QSize(400, 768) << QSize(400, 768);
        QTest::newRow("641 wide becomes 644")
            << QSize(641, 400) << xga << xga << false << false << 100 << QSize(644, 400) << QSize(644, 400);
        QTest::newRow("size 50") << QSize(802, 400) << xga << xga << false << false << 50 << QSize(404, 200)
                                 << QSize(404, 200);
        QTest::newRow("100x100 fit small")
            << QSize(100, 100) << xga << xga << false << true << 100 << QSize(768, 768) << QSize(768, 768);
        QTest::newRow("fit small needs both smaller")
            << QSize(1100, 100) << xga << xga << false << true << 100 << QSize(1100, 100) << QSize(1024, 100);
        QTest::newRow("miniature of a full-screen picture")
            << QSize(1920, 1080) << QSize(168, 126) << QSize(1920, 1080) << true << false << 100
            << QSize(168, 126) << QSize(168, 126);
        QTest::newRow("miniature of a smaller picture")
            << QSize(800, 600) << QSize(168, 126) << QSize(1920, 1080) << true << false << 100
            << QSize(72, 70) << QSize(72, 70);
        QTest::newRow("a sliver stays a pixel high") << QSize(2000, 1) << QSize(168, 126) << QSize(1920, 1080)
                                                     << true << true << 100 << QSize(168, 1) << QSize(168, 1);
        QTest::newRow("width rounded past an odd window")
            << QSize(1366, 700) << QSize(1366, 768) << QSize(1366, 768) << true << false << 100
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

    // Whatever its size, a grey picture comes out as 24-bit colour, every pixel the grey of the
    // source pixel nearest to it.
    void greyComesOutColour_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("prepared");
        QTest::newRow("own size") << QSize(320, 200) << QSize(1024, 768) << QSize(320, 200);
        QTest::newRow("shrunk") << QSize(1600, 1200) << QSize(1024, 768) << QSize(1024, 768);
        QTest::newRow("odd width") << QSize(333, 101) << QSize(1024, 768) << QSize(336, 101);
    }
    void greyComesOutColour()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, window);
        QFETCH(QSize, prepared);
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
        QCOMPARE(QSize(picture.width(), picture.height()), prepared);
        for (int y = 0; y < prepared.height(); ++y) {
            const int sy = nearest(y, size.height(), prepared.height());
            for (int x = 0; x < prepared.width(); ++x) {
                const std::uint8_t v = loaded.row(sy)[nearest(x, size.width(), prepared.width())];
                if (at(picture, x, y) != std::optional(talvane::skinkit::PicturePixel{v, v, v}))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
    }

    // A picture at least twice the size it is shown at is decoded reduced, yet prepares to
    // exactly the size a whole decode gives, with pixels close to it; below twice it is decoded
    // whole and comes out the same to the byte.
    void reducedDecodeKeepsTheGeometry_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("fitLarge");
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("decoded");
        QTest::addColumn<QSize>("prepared");
        const QSize vga(640, 480);
        const QString colour = QStringLiteral("colour");
        QTest::newRow("just under twice the screen")
            << QSize(1279, 959) << colour << vga << vga << true << 100 << QSize(1279, 959) << QSize(640, 479);
        QTest::newRow("exactly twice the screen")
            << QSize(1280, 960) << colour << vga << vga << true << 100 << QSize(640, 480) << QSize(640, 480);
        QTest::newRow("narrower than the screen, far taller")
            << QSize(300, 2000) << colour << vga << vga << true << 100 << QSize(75, 500) << QSize(72, 480);
        QTest::newRow("grey") << QSize(1600, 1200) << QStringLiteral("grey") << vga << vga << true << 100
                              << QSize(800, 600) << QSize(640, 480);
        // Three eighths (750 x 563) would cover 640 x 480; the faster half is taken.
        QTest::newRow("cmyk, a half where three eighths covers")
            << QSize(2000, 1500) << QStringLiteral("cmyk") << vga << vga << true << 100 << QSize(1000, 750)
            << QSize(640, 480);
        QTest::newRow("miniature in the preview")
            << QSize(2400, 1600) << colour << QSize(168, 126) << QSize(1920, 1080) << true << 100
            << QSize(300, 200) << QSize(144, 126);
        QTest::newRow("size 50") << QSize(1280, 960) << colour << vga << vga << true << 50 << QSize(320, 240)
                                 << QSize(320, 240);
        QTest::newRow("cut, not fitted") << QSize(1400, 1000) << colour << vga << vga << false << 100
                                         << QSize(1400, 1000) << QSize(640, 480);
    }
    void reducedDecodeKeepsTheGeometry()
    {
        QFETCH(QSize, picture);
        QFETCH(QString, form);
        QFETCH(QSize, window);
        QFETCH(QSize, screen);
        QFETCH(bool, fitLarge);
        QFETCH(int, size);
        QFETCH(QSize, decoded);
        QFETCH(QSize, prepared);
        ShowSettings settings;
        settings.fitLarge = fitLarge;
        settings.size = size;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.jpg"));
        const PictureImage source = smoothPicture(picture.width(), picture.height());
        if (form == QLatin1String("grey")) {
            PictureImage grey;
            QVERIFY(grey.create(picture.width(), picture.height(), 8));
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    grey.row(y)[x] = source.row(y)[3 * x + 1];
            QVERIFY(writeJpeg(path, grey));
        } else if (form == QLatin1String("cmyk")) {
            QVERIFY(writeCmykJpeg(path, source));
        } else {
            QVERIFY(writeJpeg(path, source));
        }
        const int W = window.width();
        const int H = window.height();
        const int SW = screen.width();
        const int SH = screen.height();

        PictureImage whole;
        QVERIFY(whole.load(path));
        QVERIFY(preparePicture(whole, W, H, SW, SH, settings));
        QCOMPARE(QSize(whole.width(), whole.height()), prepared);

        PictureImage forWindow;
        QVERIFY(loadForWindow(forWindow, path, W, H, SW, SH, settings));
        QCOMPARE(QSize(forWindow.width(), forWindow.height()), decoded);
        QCOMPARE(QSize(forWindow.fullWidth(), forWindow.fullHeight()), picture);

        PictureImage shown;
        QVERIFY(loadPreparedPicture(shown, path, W, H, SW, SH, settings));
        QCOMPARE(QSize(shown.width(), shown.height()), prepared);
        QCOMPARE(shown.bitsPerPixel(), 24);
        QCOMPARE(shown.byteCount(), whole.byteCount());

        if (decoded == picture) {
            QVERIFY(std::equal(shown.bits(), shown.bits() + shown.byteCount(), whole.bits()));
            return;
        }
        // Close: a reduced pixel is the mean of a few whole ones around the same place (up to 8 x 8
        // in the miniature), where a pixel from the wrong place or channel is off by tens.
        std::int64_t total = 0;
        int worst = 0;
        for (int y = 0; y < prepared.height(); ++y) {
            const std::uint8_t *a = shown.row(y);
            const std::uint8_t *b = whole.row(y);
            for (int i = 0; i < prepared.width() * 3; ++i) {
                const int d = std::abs(int(a[i]) - int(b[i]));
                total += d;
                worst = std::max(worst, d);
            }
        }
        const double mean = double(total) / (double(prepared.width()) * prepared.height() * 3);
        QVERIFY2(mean <= 3.0, qPrintable(QString::number(mean)));
        QVERIFY2(worst <= 16, qPrintable(QString::number(worst)));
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
