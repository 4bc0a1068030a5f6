// The frame editor's composite: the photo shows through the frame's transparent middle and is hidden
// by its opaque border, a half-transparent band blends the two, a photo smaller than the screen still
// fills it, a photo is upright as its EXIF orientation says, and a saved composite replaces nothing.
//
// Fixtures: window-frame.png is 128 x 160, opaque red (255,0,0) 10 pixels wide at every edge,
// clear inside, with a white band of alpha 128 across rows 60 to 69. turned.jpg is a 40 x 20 JPEG,
// red on its left half and blue on its right, whose EXIF orientation is 6 (turn 90 degrees clockwise).
#include "borderkit/core/composition.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane::borderkit;

namespace {

QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestComposition : public QObject
{
    Q_OBJECT
private slots:
    void frameOverPhoto_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("top border") << QPoint(64, 4) << QColor(255, 0, 0);
        QTest::newRow("left border") << QPoint(3, 100) << QColor(255, 0, 0);
        QTest::newRow("bottom border") << QPoint(64, 155) << QColor(255, 0, 0);
        QTest::newRow("clear middle") << QPoint(64, 30) << QColor(0, 0, 255);
        QTest::newRow("clear middle low") << QPoint(20, 140) << QColor(0, 0, 255);
        // White at alpha 128 over blue: 255 * 128/255 = 128 for red and green, blue stays 255.
        QTest::newRow("half-clear band") << QPoint(64, 65) << QColor(128, 128, 255);
    }
    void frameOverPhoto()
    {
        QFETCH(QPoint, at);
        QFETCH(QColor, expected);
        Composition c(QSize(128, 160));
        c.setPhoto(solid(QSize(256, 320), QColor(0, 0, 255)));
        QVERIFY(c.loadFrame(TALVANE_TEST_DATA "/window-frame.png"));
        const QImage out = c.render();
        QCOMPARE(out.size(), QSize(128, 160));
        QVERIFY2(near(out.pixelColor(at), expected, 2), qPrintable(out.pixelColor(at).name()));
    }

    // A photo smaller than the screen, or of another shape, is enlarged to cover it: no pixel of the
    // screen is left empty (white), and zooming or moving never uncovers one either.
    void smallPhotoFillsTheScreen_data()
    {
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("quarter size") << QSize(32, 40) << QSize(128, 160);
        QTest::newRow("narrow") << QSize(10, 90) << QSize(128, 160);
        QTest::newRow("wide") << QSize(90, 12) << QSize(128, 160);
        QTest::newRow("one pixel") << QSize(1, 1) << QSize(128, 128);
    }
    void smallPhotoFillsTheScreen()
    {
        QFETCH(QSize, photo);
        QFETCH(QSize, screen);
        Composition c(screen);
        c.setPhoto(solid(photo, QColor(0, 160, 0)));
        for (int step = 0; step < 3; ++step) {
            const QImage out = c.render();
            QCOMPARE(out.size(), screen);
            for (int y = 0; y < out.height(); ++y)
                for (int x = 0; x < out.width(); ++x)
                    QVERIFY2(near(out.pixelColor(x, y), QColor(0, 160, 0), 3),
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            c.fit().setZoom(1.0 + step);
            c.fit().moveBy(QPointF(500, -500));
        }
    }

    // Upright as the EXIF orientation says: the photo's left half (red) is on top.
    void exifOrientation()
    {
        Composition c(QSize(128, 160));
        QVERIFY(c.loadPhoto(TALVANE_TEST_DATA "/turned.jpg"));
        QCOMPARE(c.photo().size(), QSize(20, 40));
        const QImage out = c.render();
        QVERIFY(near(out.pixelColor(64, 20), QColor(255, 0, 0), 40));
        QVERIFY(near(out.pixelColor(64, 140), QColor(0, 0, 255), 40));
        QVERIFY(!c.loadPhoto(TALVANE_TEST_DATA "/missing.jpg"));
    }

    // The photo follows the pointer: zoomed in and dragged to the left, what was right of the middle
    // comes to the middle.
    void moveAndZoom()
    {
        QImage halves(200, 200, QImage::Format_RGB32);
        halves.fill(QColor(255, 0, 0));
        for (int y = 0; y < 200; ++y)
            for (int x = 100; x < 200; ++x)
                halves.setPixelColor(x, y, QColor(0, 0, 255));
        Composition c(QSize(100, 100));
        c.setPhoto(halves);
        c.fit().setZoom(2.0);
        QVERIFY(near(c.render().pixelColor(40, 50), QColor(255, 0, 0), 10));
        c.fit().moveBy(QPointF(-30, 0));
        QVERIFY(near(c.render().pixelColor(40, 50), QColor(0, 0, 255), 10));
    }

    void screens_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("Kestrel") << 0;
        QTest::newRow("Plover") << 1;
        QTest::newRow("Sorrel") << 2;
        QTest::newRow("Tansy") << 3;
    }
    void screens()
    {
        QFETCH(int, model);
        // Every model's main screen is 128 x 160.
        QCOMPARE(mainScreenOf(model), QSize(128, 160));
    }

    // Saved as a JPEG of the screen's size into the photo folder, never over a name present.
    void saveReplacesNothing()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("Photo");
        QVERIFY(QDir().mkpath(folder));
        {
            QFile present(folder + "/sea-hearts.jpg");
            QVERIFY(present.open(QIODevice::WriteOnly));
            present.write("present");
        }
        Composition c(QSize(128, 160));
        c.setPhoto(solid(QSize(300, 300), QColor(0, 0, 255)));
        QVERIFY(c.loadFrame(TALVANE_TEST_DATA "/window-frame.png"));
        const talvane::Result<QString> first = saveComposite(c.render(), folder, "sea-hearts");
        QVERIFY(first);
        const talvane::Result<QString> second = saveComposite(c.render(), folder, "sea-hearts");
        QVERIFY(second);
        QVERIFY(*first != folder + "/sea-hearts.jpg");
        QVERIFY(*second != *first);
        QFile present(folder + "/sea-hearts.jpg");
        QVERIFY(present.open(QIODevice::ReadOnly));
        QCOMPARE(present.readAll(), QByteArray("present"));
        QImageReader reader(*first);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage saved = reader.read();
        QCOMPARE(saved.size(), QSize(128, 160));
        QVERIFY(near(saved.pixelColor(4, 80), QColor(255, 0, 0), 24));
        QVERIFY(near(saved.pixelColor(64, 30), QColor(0, 0, 255), 24));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestComposition)
#include "tst_composition.moc"
