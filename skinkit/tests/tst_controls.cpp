#include "platform/prompt.h"
#include "skinkit/cbuttonex.h"
#include "skinkit/ccheckex.h"
#include "skinkit/cimage.h"
#include "skinkit/cimagearray.h"
#include "skinkit/connectsplash.h"
#include "skinkit/cprogressctrlex.h"
#include "skinkit/cradioex.h"
#include "skinkit/crescalebutton.h"
#include "skinkit/cstaticex.h"
#include "skinkit/skinfont.h"
#include "skinkit/startupwait.h"
#include "skinkit/waitcursor.h"
#include "skinkit/windowmessages.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane::skinkit;

namespace {

// Frame colours of the test strips: frame i is filled with kFrame[i].
const QColor kFrame[6] = {QColor(200, 0, 0),   QColor(0, 200, 0),   QColor(0, 0, 200),
                          QColor(200, 200, 0), QColor(0, 200, 200), QColor(200, 0, 200)};

QImage stripImage(int width, int height, int frames)
{
    QImage image(width, height, QImage::Format_RGB32);
    const int frameWidth = width / frames;
    for (int x = 0; x < width; ++x) {
        const int f = frameWidth > 0 ? qMin(x / frameWidth, frames - 1) : 0;
        for (int y = 0; y < height; ++y)
            image.setPixelColor(x, y, kFrame[f]);
    }
    return image;
}

// A strip whose frames are opaque in their left half, in the frame colours, and transparent in their right
// half.
QImage halfTransparentStrip(int width, int height, int frames)
{
    QImage image = stripImage(width, height, frames).convertToFormat(QImage::Format_ARGB32);
    const int frameWidth = width / frames;
    for (int x = 0; x < width; ++x)
        if (x % frameWidth >= frameWidth / 2)
            for (int y = 0; y < height; ++y)
                image.setPixelColor(x, y, Qt::transparent);
    return image;
}

QImage solidImage(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A font without antialiasing, so text pixels are exactly the pen colour.
QFont crispFont(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QRect boundsOf(const QImage &image, const QColor &colour)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QImage grabbed(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What a start-up wait leaves on the screen.
struct StartUpWaitState
{
    static QStringList splashTitles()
    {
        QStringList titles;
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<const ConnectSplash *>(w))
                titles << w->windowTitle() + (w->isVisible() ? QString() : QStringLiteral(" (hidden)"));
        return titles;
    }
    static bool up() { return !splashTitles().isEmpty() || QApplication::overrideCursor() != nullptr; }
};

// A shown window holding a button and room to move the mouse off it.
struct Stage
{
    QWidget window;
    Stage()
    {
        window.resize(300, 120);
        window.move(0, 0);
    }
    // Shows the window with the mouse resting on an empty corner of it.
    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        QTest::mouseMove(&window, kRestingPlace);
        return true;
    }
    static constexpr QPoint kRestingPlace{250, 100};
};

} // namespace

class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void waitCursorsNest()
    {
        QVERIFY(!QApplication::overrideCursor());
        {
            WaitCursor wait;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                WaitCursor busy(Qt::BusyCursor);
                QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
            }
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    void initTestCase();

    void loadBitmapTakesOneFrame_data();
    void loadBitmapTakesOneFrame();
    void loadBitmapIgnoresLetterCase();
    void loadBitmapMissingFileChangesNothing();
    void loadBitmapFromStrip();
    void loaderChoice();
    void narrowStripDrawsNothing();
    void frameForState_data();
    void frameForState();
    void backgroundUnderTransparentFrame_data();
    void backgroundUnderTransparentFrame();
    void hoverAndLeave();
    void disabledButtonHoversButIgnoresClicks();
    void customDisabledFrame();
    void textPlacement_data();
    void textPlacement();
    void pressedTextMovesOnePixel();
    void textColourForState_data();
    void textColourForState();
    void textShadow();
    void windowFontWithoutTextFont();
    void textFontFromFace();
    void toolTip();
    void rescaleButtonKeepsItsSize();

    void staticTextOverParent();
    void staticTextOverBrushAndPicture();
    void staticTextIsPlain();
    void progressText_data();
    void progressText();
    void progressBarDrawing();
    void toggleFrames_data();
    void toggleFrames();
    void toggleHoverAndDisabled();

    void pictures();
    void windowMessages();

    void connectSplash_data();
    void connectSplash();
    void startUpWaitGivesWayToPrompts();

private:
    QString savedStrip(const char *name, const QImage &image, const char *format = "PNG");
    QTemporaryDir m_dir;
};

void TestControls::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestControls::savedStrip(const char *name, const QImage &image, const char *format)
{
    const QString path = m_dir.filePath(QLatin1String(name));
    if (!image.save(path, format, 100))
        return {};
    return path;
}

void TestControls::loadBitmapTakesOneFrame_data()
{
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<QSize>("button");
    QTest::newRow("400 x 30") << QSize(400, 30) << QSize(100, 30);
    QTest::newRow("not a multiple of 4") << QSize(42, 12) << QSize(10, 12);
    QTest::newRow("narrower than 4 frames") << QSize(3, 9) << QSize(0, 9);
}

void TestControls::loadBitmapTakesOneFrame()
{
    QFETCH(QSize, strip);
    QFETCH(QSize, button);
    CButtonEx b;
    b.setGeometry(15, 20, 70, 70);
    b.setBackground(CImage(solidImage(5, 5, Qt::white)));
    const QString path = savedStrip("size.png", stripImage(strip.width(), strip.height(), 4));
    QCOMPARE(b.LoadBitmap(path), 1);
    QCOMPARE(b.size(), button);
    QCOMPARE(b.pos(), QPoint(15, 20));
    QCOMPARE(b.sizeHint(), button);
}

void TestControls::loadBitmapIgnoresLetterCase()
{
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Skin/Default")));
    QVERIFY(stripImage(80, 20, 4).save(m_dir.filePath(QStringLiteral("Skin/Default/Ok.png"))));
    CButtonEx b;
    QCOMPARE(b.LoadBitmap(m_dir.path() + QStringLiteral("/skin\\default\\OK.PNG")), 1);
    QCOMPARE(b.size(), QSize(20, 20));
    CStaticEx label;
    QCOMPARE(label.LoadBitmap(m_dir.path() + QStringLiteral("/SKIN/default/ok.png")), 1);
}

void TestControls::loadBitmapMissingFileChangesNothing()
{
    CButtonEx b;
    QCOMPARE(b.LoadBitmap(savedStrip("keep.png", stripImage(400, 30, 4))), 1);
    QCOMPARE(b.LoadBitmap(m_dir.filePath(QStringLiteral("missing.png"))), 0);
    QCOMPARE(b.LoadBitmap(QString()), 0);
    QCOMPARE(b.size(), QSize(100, 30));
    QVERIFY(!b.strip().isNull());

    // A file that exists but is no picture replaces the strip with an empty one.
    QFile text(m_dir.filePath(QStringLiteral("not-a-picture.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("hello");
    text.close();
    QCOMPARE(b.LoadBitmap(text.fileName()), 1);
    QVERIFY(b.strip().isNull());
    QCOMPARE(b.size(), QSize(0, 0));
}

void TestControls::loadBitmapFromStrip()
{
    CButtonEx b;
    b.setGeometry(7, 9, 30, 30);
    // A strip whose picture did not load leaves the button without size, so it cannot be seen or clicked.
    QCOMPARE(b.LoadBitmap(CImageArray(m_dir.filePath(QStringLiteral("missing.jpg")), 1, nullptr,
                                      PictureLoader::JpegOnly)),
             1);
    QCOMPARE(b.geometry(), QRect(7, 9, 0, 0));
    CImageArray strip(savedStrip("object.png", stripImage(80, 16, 4)));
    QCOMPARE(strip.count(), 1);
    QVERIFY(!strip.border());
    QCOMPARE(b.LoadBitmap(strip, 0), 1);
    QCOMPARE(b.geometry(), QRect(7, 9, 20, 16));
}

void TestControls::loaderChoice()
{
    const QString png = savedStrip("loader.png", stripImage(40, 10, 4));
    const QString jpeg = savedStrip("loader.jpg", stripImage(40, 10, 4), "JPG");
    CButtonEx b;
    b.setPictureLoader(PictureLoader::JpegOnly);
    QCOMPARE(b.LoadBitmap(jpeg), 1);
    QCOMPARE(b.size(), QSize(10, 10));
    // The JPEG-only loader tells the file by its first bytes: a PNG does not load.
    QCOMPARE(b.LoadBitmap(png), 1);
    QCOMPARE(b.size(), QSize(0, 0));
    b.setPictureLoader(PictureLoader::QtReaders);
    QCOMPARE(b.LoadBitmap(png), 1);
    QCOMPARE(b.size(), QSize(10, 10));
}

void TestControls::narrowStripDrawsNothing()
{
    CButtonEx b;
    QCOMPARE(b.LoadBitmap(savedStrip("narrow.png", stripImage(3, 8, 1))), 1);
    QImage canvas = solidImage(8, 8, Qt::white);
    QPainter painter(&canvas);
    b.DrawItem(painter);
    painter.end();
    QCOMPARE(boundsOf(canvas, Qt::white), QRect(0, 0, 8, 8));
}

void TestControls::frameForState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("frame");
    QTest::newRow("normal") << "normal" << 0;
    QTest::newRow("pressed") << "pressed" << 1;
    QTest::newRow("latched") << "latched" << 1;
    QTest::newRow("checked") << "checked" << 1;
    QTest::newRow("hover") << "hover" << 2;
    QTest::newRow("disabled") << "disabled" << 3;
    QTest::newRow("disabled, latched") << "disabled latched" << 3;
}

void TestControls::frameForState()
{
    QFETCH(QString, state);
    QFETCH(int, frame);
    Stage stage;
    CButtonEx b(&stage.window);
    QCOMPARE(b.LoadBitmap(savedStrip("frames.png", stripImage(400, 30, 4))), 1);
    b.move(10, 10);
    QVERIFY(stage.show());
    if (state == QLatin1String("pressed"))
        QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(50, 15));
    if (state.contains(QLatin1String("latched")))
        b.setLatched(true);
    if (state == QLatin1String("checked")) {
        b.setCheckable(true);
        b.setChecked(true);
    }
    if (state == QLatin1String("hover")) {
        QTest::mouseMove(&b, QPoint(50, 15));
        QTRY_VERIFY(b.isHovering());
    }
    if (state.startsWith(QLatin1String("disabled")))
        b.EnableWindow(false);
    QCOMPARE(b.currentFrame(), frame);
    // Frame i is taken from x = i * 100 of the strip, so every pixel has frame i's colour.
    const QImage shot = grabbed(b);
    QCOMPARE(shot.size(), QSize(100, 30));
    QCOMPARE(boundsOf(shot, kFrame[frame]), QRect(0, 0, 100, 30));
    if (state == QLatin1String("pressed"))
        QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(50, 15));
}

void TestControls::backgroundUnderTransparentFrame_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("frame");
    QTest::newRow("normal") << "normal" << 0;
    QTest::newRow("hover") << "hover" << 2;
    QTest::newRow("pressed") << "pressed" << 1;
}

void TestControls::backgroundUnderTransparentFrame()
{
    QFETCH(QString, state);
    QFETCH(int, frame);
    const QColor windowColour(90, 90, 90);
    const QColor backgroundColour(255, 128, 0);
    Stage stage;
    stage.window.setAutoFillBackground(true);
    QPalette colours = stage.window.palette();
    colours.setColor(QPalette::Window, windowColour);
    stage.window.setPalette(colours);
    CButtonEx b(&stage.window);
    const QString strip = savedStrip("half.png", halfTransparentStrip(400, 30, 4));
    QCOMPARE(b.LoadBitmap(strip), 1);
    b.setBackground(CImage(solidImage(100, 30, backgroundColour)));
    b.move(10, 10);
    QVERIFY(stage.show());
    if (state == QLatin1String("hover")) {
        QTest::mouseMove(&b, QPoint(50, 15));
        QTRY_VERIFY(b.isHovering());
    }
    if (state == QLatin1String("pressed"))
        QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(50, 15));

    // The frame's opaque half is its own colour, unchanged; its transparent half shows the background.
    auto onWindow = [&] {
        return stage.window.grab(b.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    QImage shot = onWindow();
    QCOMPARE(boundsOf(shot, kFrame[frame]), QRect(0, 0, 50, 30));
    QCOMPARE(boundsOf(shot, backgroundColour), QRect(50, 0, 50, 30));
    if (state == QLatin1String("pressed"))
        QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(50, 15));

    // Loading a strip, from a file or as an object, drops the background: the window shows instead.
    QCOMPARE(b.LoadBitmap(strip), 1);
    shot = onWindow();
    QVERIFY(!boundsOf(shot, backgroundColour).isValid());
    QCOMPARE(boundsOf(shot, windowColour), QRect(50, 0, 50, 30));
    b.setBackground(CImage(solidImage(100, 30, backgroundColour)));
    QCOMPARE(boundsOf(onWindow(), backgroundColour), QRect(50, 0, 50, 30));
    QCOMPARE(b.LoadBitmap(CImageArray(strip)), 1);
    QCOMPARE(boundsOf(onWindow(), windowColour), QRect(50, 0, 50, 30));
}

void TestControls::hoverAndLeave()
{
    Stage stage;
    CButtonEx b(&stage.window);
    QCOMPARE(b.LoadBitmap(savedStrip("hover.png", stripImage(400, 30, 4))), 1);
    b.move(10, 10);
    QVERIFY(stage.show());
    QSignalSpy hovered(&b, &CButtonEx::mouseHovered);
    QSignalSpy left(&b, &CButtonEx::mouseLeft);

    for (int round = 1; round <= 2; ++round) {
        QTest::mouseMove(&b, QPoint(20, 10));
        QTRY_COMPARE(hovered.count(), round);
        QVERIFY(b.isHovering());
        QCOMPARE(boundsOf(grabbed(b), kFrame[2]), QRect(0, 0, 100, 30));
        // Further moves on the button do not report again.
        QTest::mouseMove(&b, QPoint(30, 12));
        QTest::qWait(20);
        QCOMPARE(hovered.count(), round);

        QTest::mouseMove(&stage.window, Stage::kRestingPlace);
        QTRY_COMPARE(left.count(), round);
        QVERIFY(!b.isHovering());
        QCOMPARE(boundsOf(grabbed(b), kFrame[0]), QRect(0, 0, 100, 30));
    }
}

void TestControls::disabledButtonHoversButIgnoresClicks()
{
    Stage stage;
    CButtonEx b(&stage.window);
    QCOMPARE(b.LoadBitmap(savedStrip("disabled.png", stripImage(400, 30, 4))), 1);
    b.move(10, 10);
    QVERIFY(stage.show());
    QSignalSpy clicked(&b, &QAbstractButton::clicked);
    QSignalSpy hovered(&b, &CButtonEx::mouseHovered);
    QSignalSpy left(&b, &CButtonEx::mouseLeft);

    b.EnableWindow(false);
    QVERIFY(!b.IsWindowEnabled());
    QVERIFY(b.isEnabled());
    QTest::mouseMove(&b, QPoint(40, 10));
    QTRY_COMPARE(hovered.count(), 1);
    QVERIFY(b.isHovering());
    QCOMPARE(b.currentFrame(), 3);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(40, 10));
    {
        // A double click reaches the button as a press of its own.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(40, 10), b.mapToGlobal(QPointF(40, 10)),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&b, &dbl);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(40, 10), b.mapToGlobal(QPointF(40, 10)),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&b, &up);
    }
    QVERIFY(!b.isDown());
    b.setFocus();
    QTest::keyClick(&b, Qt::Key_Space);
    // Nor does the shortcut its text names click it.
    b.setText(QStringLiteral("&Open"));
    QTest::keyClick(&stage.window, Qt::Key_O, Qt::AltModifier);
    QTest::qWait(200);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseMove(&stage.window, Stage::kRestingPlace);
    QTRY_COMPARE(left.count(), 1);

    b.EnableWindow(true);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(40, 10));
    QCOMPARE(clicked.count(), 1);

    // Disabling in the middle of a press ends the press; the release is then ignored.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(40, 10));
    QVERIFY(b.isDown());
    b.EnableWindow(false);
    QVERIFY(!b.isDown());
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(40, 10));
    QCOMPARE(clicked.count(), 1);
}

void TestControls::customDisabledFrame()
{
    CButtonEx b;
    QCOMPARE(b.LoadBitmap(savedStrip("custom.png", stripImage(400, 30, 4))), 1);
    b.EnableWindow(false);
    b.setCustomDisabledFrame(true, 1);
    QCOMPARE(b.currentFrame(), 1);
    QCOMPARE(boundsOf(grabbed(b), kFrame[1]), QRect(0, 0, 100, 30));
    // Enabled, the custom frame does not apply; disabling again switches it off.
    b.EnableWindow(true);
    QCOMPARE(b.currentFrame(), 0);
    b.EnableWindow(false);
    QCOMPARE(b.currentFrame(), 3);
}

void TestControls::textPlacement_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("margin");
    QTest::newRow("left") << int(CButtonEx::AlignLeft) << 0;
    QTest::newRow("left, margin 6") << int(CButtonEx::AlignLeft) << 6;
    QTest::newRow("centred") << int(CButtonEx::AlignCenter) << 0;
    QTest::newRow("right") << int(CButtonEx::AlignRight) << 0;
    QTest::newRow("right, margin 6") << int(CButtonEx::AlignRight) << 6;
}

void TestControls::textPlacement()
{
    QFETCH(int, alignment);
    QFETCH(int, margin);
    CButtonEx b;
    QCOMPARE(b.LoadBitmap(CImageArray(savedStrip("white.png", solidImage(400, 30, Qt::white)))), 1);
    b.setFont(crispFont(12));
    b.setText(QStringLiteral("Menu"));
    b.setDrawText(true);
    b.setTextAlignment(alignment);
    b.setTextMargin(margin);
    const QFontMetrics metrics(crispFont(12));
    QCOMPARE(b.textRect(), QRect(margin, (30 - metrics.height()) / 2, 100 - 2 * margin, metrics.height()));

    const QRect ink = boundsOf(grabbed(b), Qt::black);
    QVERIFY(ink.isValid());
    QVERIFY(b.textRect().contains(ink));
    const int slack = 3; // side bearing of the first and last glyph
    if (alignment == CButtonEx::AlignLeft)
        QVERIFY2(ink.left() >= margin && ink.left() <= margin + slack,
                 qPrintable(QString::number(ink.left())));
    else if (alignment == CButtonEx::AlignRight)
        QVERIFY2(ink.right() <= 99 - margin && ink.right() >= 99 - margin - slack,
                 qPrintable(QString::number(ink.right())));
    else
        QVERIFY(qAbs(ink.center().x() - 50) <= slack);
}

void TestControls::pressedTextMovesOnePixel()
{
    CButtonEx b;
    QCOMPARE(b.LoadBitmap(CImageArray(savedStrip("white.png", solidImage(400, 30, Qt::white)))), 1);
    b.setFont(crispFont(12));
    b.setText(QStringLiteral("Open"));
    b.setDrawText(true);
    b.setTextColors(Qt::black);
    const QRect resting = boundsOf(grabbed(b), Qt::black);
    b.setDown(true);
    const QRect pressed = boundsOf(grabbed(b), Qt::black);
    QVERIFY(resting.isValid());
    QCOMPARE(pressed, resting.translated(1, 1));
}

void TestControls::textColourForState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("normal") << "normal" << QColor(10, 10, 10);
    QTest::newRow("down") << "down" << QColor(20, 120, 20);
    QTest::newRow("hover") << "hover" << QColor(30, 30, 130);
    QTest::newRow("down and hover") << "down hover" << QColor(150, 20, 20);
    QTest::newRow("disabled") << "disabled" << QColor(140, 140, 140);
    QTest::newRow("disabled and down") << "disabled down" << QColor(140, 140, 140);
}

void TestControls::textColourForState()
{
    QFETCH(QString, state);
    QFETCH(QColor, colour);
    Stage stage;
    CButtonEx b(&stage.window);
    QCOMPARE(b.LoadBitmap(CImageArray(savedStrip("white.png", solidImage(400, 30, Qt::white)))), 1);
    b.setFont(crispFont(12));
    b.setText(QStringLiteral("Play"));
    b.setDrawText(true);
    b.setTextColors(QColor(10, 10, 10), QColor(20, 120, 20), QColor(30, 30, 130), QColor(140, 140, 140));
    b.setDownHoverColor(QColor(150, 20, 20));
    b.move(10, 10);
    QVERIFY(stage.show());
    if (state.contains(QLatin1String("hover"))) {
        QTest::mouseMove(&b, QPoint(5, 5));
        QTRY_VERIFY(b.isHovering());
    }
    if (state.contains(QLatin1String("down")))
        b.setDown(true);
    if (state.contains(QLatin1String("disabled")))
        b.EnableWindow(false);
    QCOMPARE(b.currentTextColor(), colour);
    QVERIFY(boundsOf(grabbed(b), colour).isValid());
}

void TestControls::textShadow()
{
    CButtonEx b;
    QCOMPARE(b.LoadBitmap(CImageArray(savedStrip("white.png", solidImage(400, 30, Qt::white)))), 1);
    b.setFont(crispFont(12));
    b.setText(QStringLiteral("Setup"));
    b.setDrawText(true);
    const QRect plain = boundsOf(grabbed(b), Qt::black);
    QVERIFY(!boundsOf(grabbed(b), Qt::red).isValid());
    b.setShadow(QPoint(2, 1), Qt::red);
    const QImage shot = grabbed(b);
    QCOMPARE(boundsOf(shot, Qt::black), plain);
    const QRect shadow = boundsOf(shot, Qt::red);
    QVERIFY(shadow.isValid());
    QCOMPARE(shadow.right(), plain.right() + 2);
    QCOMPARE(shadow.bottom(), plain.bottom() + 1);
}

void TestControls::windowFontWithoutTextFont()
{
    CButtonEx b;
    QCOMPARE(b.LoadBitmap(CImageArray(savedStrip("white.png", solidImage(400, 30, Qt::white)))), 1);
    b.setText(QStringLiteral("Hg"));
    b.setDrawText(true);
    b.setFont(crispFont(20));
    QVERIFY(!b.textFont());
    QCOMPARE(b.textRect().height(), QFontMetrics(crispFont(20)).height());
    const QRect big = boundsOf(grabbed(b), Qt::black);
    b.setFont(crispFont(9));
    const QRect small = boundsOf(grabbed(b), Qt::black);
    QVERIFY2(big.height() > small.height() + 4,
             qPrintable(QStringLiteral("%1 %2").arg(big.height()).arg(small.height())));
    QVERIFY(big.width() > small.width());
}

void TestControls::textFontFromFace()
{
    CButtonEx b;
    b.SetTextFont("DejaVu Sans", 14, 1 | 2, 4);
    QVERIFY(b.textFont());
    QCOMPARE(b.textFont()->pixelSize(), 14);
    QVERIFY(b.textFont()->bold());
    QVERIFY(b.textFont()->italic());
    QVERIFY(!b.textFont()->underline());
    QCOMPARE(b.textRect().height(), QFontMetrics(*b.textFont()).height());
    b.SetTextFont("", 14, 0, 0);
    QVERIFY(!b.textFont());

    // No face and size 0 take the process-wide default font.
    vl_SetFontInfo("DejaVu Sans", 0, 15);
    b.SetTextFont(nullptr, 0, 4, 0);
    vl_SetFontInfo("", 0, 0);
    QVERIFY(b.textFont());
    QCOMPARE(b.textFont()->family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(b.textFont()->pixelSize(), 15);
    QVERIFY(b.textFont()->underline());
    QVERIFY(!b.textFont()->bold());
}

void TestControls::toolTip()
{
    CButtonEx b;
    b.SetToolTipText(QStringLiteral("Next"), true);
    QCOMPARE(b.toolTip(), QStringLiteral("Next"));
    b.SetToolTipText(QStringLiteral("Next"), false);
    QVERIFY(b.toolTip().isEmpty());
}

void TestControls::rescaleButtonKeepsItsSize()
{
    CRescaleButton b;
    b.setGeometry(5, 5, 60, 20);
    QCOMPARE(b.LoadBitmap(savedStrip("rescale.png", stripImage(400, 30, 4))), 1);
    QCOMPARE(b.geometry(), QRect(5, 5, 60, 20));
    QCOMPARE(boundsOf(grabbed(b), kFrame[0]), QRect(0, 0, 60, 20));
    b.EnableWindow(false);
    QCOMPARE(boundsOf(grabbed(b), kFrame[3]), QRect(0, 0, 60, 20));
}

void TestControls::staticTextOverParent()
{
    QWidget parent;
    parent.resize(200, 40);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    parent.setPalette(palette);
    CStaticEx label(&parent);
    label.setGeometry(10, 5, 150, 30);
    label.setFont(crispFont(12));
    const QColor ink(0, 0, 90);
    label.SetTextColor(&ink);
    label.SetWindowText(QStringLiteral("Inbox"));
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const QImage shot = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect text = boundsOf(shot, ink);
    QVERIFY(text.isValid());
    QVERIFY(QRect(10, 5, 150, 30).contains(text));
    QVERIFY2(text.right() >= 155, qPrintable(QString::number(text.right())));
    // Everything that is not text shows the parent's background.
    int other = 0;
    for (int y = 5; y < 35; ++y)
        for (int x = 10; x < 160; ++x)
            other += shot.pixelColor(x, y) != ink && shot.pixelColor(x, y) != QColor(0, 128, 0);
    QCOMPARE(other, 0);

    label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QRect leftText = boundsOf(parent.grab().toImage().convertToFormat(QImage::Format_RGB32), ink);
    QVERIFY(leftText.left() <= 13);
}

void TestControls::staticTextOverBrushAndPicture()
{
    CStaticEx label;
    label.resize(80, 20);
    label.setFont(crispFont(12));
    label.SetWindowText(QStringLiteral("Name"));
    label.SetBrushColor(QColor(255, 255, 0));
    QImage shot = grabbed(label);
    QCOMPARE(shot.pixelColor(1, 1), QColor(255, 255, 0));
    QVERIFY(boundsOf(shot, Qt::black).isValid());

    QCOMPARE(label.LoadBitmap(savedStrip("static.png", solidImage(4, 4, QColor(255, 0, 255)))), 1);
    shot = grabbed(label);
    QCOMPARE(shot.pixelColor(78, 18), QColor(255, 0, 255));
    QVERIFY(boundsOf(shot, Qt::black).isValid());
    QCOMPARE(label.LoadBitmap(m_dir.filePath(QStringLiteral("missing.png"))), 0);
    QCOMPARE(grabbed(label).pixelColor(1, 1), QColor(255, 255, 0));

    const QColor second(90, 90, 90);
    label.SetTextColor(nullptr, &second);
    QCOMPARE(label.textColor(), QColor(Qt::black));
    label.setEnabled(false);
    QVERIFY(boundsOf(grabbed(label), second).isValid());
}

void TestControls::staticTextIsPlain()
{
    // A text that looks like markup (a contact name, say) is shown as written and opens no file.
    const QString tall = savedStrip("tall.png", solidImage(40, 200, Qt::red));
    CStaticEx label;
    label.setFont(crispFont(12));
    label.SetWindowText(QStringLiteral("<img src=\"%1\">").arg(tall));
    const QSize hint = label.sizeHint();
    QVERIFY2(hint.height() < 40 && hint.width() > 200,
             qPrintable(QStringLiteral("%1 x %2").arg(hint.width()).arg(hint.height())));
}

void TestControls::progressText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("percent") << "%d%%" << 40 << "40%";
    QTest::newRow("words") << "Sent %d of 100" << 7 << "Sent 7 of 100";
    QTest::newRow("second %d stays") << "%d/%d" << 3 << "3/%d";
    QTest::newRow("other conversions stay") << "%s %x %d" << 5 << "%s %x 5";
    QTest::newRow("trailing percent") << "%d%" << 9 << "9%";
    QTest::newRow("no placeholder") << "busy" << 9 << "busy";
}

void TestControls::progressText()
{
    QFETCH(QString, format);
    QFETCH(int, position);
    QFETCH(QString, text);
    QCOMPARE(CProgressCtrlEx::formatPosition(format, position), text);
    CProgressCtrlEx bar;
    bar.setRange(0, 100);
    bar.SetTextFormat(format, 256);
    bar.setValue(position);
    QCOMPARE(bar.text(), text);
    QCOMPARE(bar.drawFlags(), 256u);
}

void TestControls::progressBarDrawing()
{
    CProgressCtrlEx bar;
    bar.resize(202, 20);
    bar.setRange(0, 100);
    bar.setBarColor(QColor(0, 0, 255));
    bar.setTextVisible(true);
    bar.SetTextFormat(QStringLiteral("%d%%"), 256);
    bar.setValue(25);
    QImage shot = grabbed(bar);
    const QRect blue = boundsOf(shot, QColor(0, 0, 255));
    // A quarter of the 200 inner pixels is bar; the text beyond it is drawn in the bar's colour too.
    QCOMPARE(blue.left(), 1);
    QCOMPARE(shot.pixelColor(49, 10), QColor(0, 0, 255));
    QCOMPARE(shot.pixelColor(51, 3), QColor(255, 255, 255));
    QCOMPARE(shot.pixelColor(190, 10), QColor(255, 255, 255));
    QVERIFY(boundsOf(shot, Qt::white).intersects(QRect(1, 1, 50, 18)) == false);
    bar.setValue(100);
    shot = grabbed(bar);
    QCOMPARE(shot.pixelColor(190, 10), QColor(0, 0, 255));
    QVERIFY(boundsOf(shot, Qt::white).isValid()); // the text over the full bar
}

void TestControls::toggleFrames_data()
{
    QTest::addColumn<bool>("radio");
    QTest::newRow("radio") << true;
    QTest::newRow("check") << false;
}

void TestControls::toggleFrames()
{
    QFETCH(bool, radio);
    Stage stage;
    std::unique_ptr<QAbstractButton> button;
    if (radio) {
        auto r = std::make_unique<CRadioEx>(QStringLiteral("Handset"), &stage.window);
        QCOMPARE(r->LoadBitmap(savedStrip("toggle.png", stripImage(60, 10, 6))), 1);
        button = std::move(r);
    } else {
        auto c = std::make_unique<CCheckEx>(QStringLiteral("Repeat"), &stage.window);
        QCOMPARE(c->LoadBitmap(savedStrip("toggle.png", stripImage(60, 10, 6))), 1);
        button = std::move(c);
    }
    button->setFont(crispFont(12));
    button->setGeometry(10, 10, 100, 20);
    QVERIFY(stage.show());
    // The frame sits at the left, centred in height.
    QCOMPARE(boundsOf(grabbed(*button), kFrame[0]), QRect(0, 5, 10, 10));
    QVERIFY(boundsOf(grabbed(*button), Qt::black).left() >= 14);
    QTest::mouseClick(button.get(), Qt::LeftButton, {}, QPoint(60, 10));
    QVERIFY(button->isChecked());
    QTest::mouseMove(&stage.window, Stage::kRestingPlace);
    QTRY_VERIFY(!button->underMouse());
    QCOMPARE(boundsOf(grabbed(*button), kFrame[1]), QRect(0, 5, 10, 10));
}

void TestControls::toggleHoverAndDisabled()
{
    Stage stage;
    CCheckEx box(QStringLiteral("Repeat"), &stage.window);
    QCOMPARE(box.LoadBitmap(savedStrip("toggle.png", stripImage(60, 10, 6))), 1);
    box.setGeometry(10, 10, 100, 20);
    QVERIFY(stage.show());
    QTest::mouseMove(&box, QPoint(5, 10));
    QTRY_COMPARE(box.currentFrame(), 2);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 10));
    QCOMPARE(box.currentFrame(), 3);
    QCOMPARE(boundsOf(grabbed(box), kFrame[3]), QRect(0, 5, 10, 10));
    box.setEnabled(false);
    QCOMPARE(box.currentFrame(), 5);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 10));
    QVERIFY(box.isChecked());
    box.setChecked(false);
    QCOMPARE(boundsOf(grabbed(box), kFrame[4]), QRect(0, 5, 10, 10));
    QVERIFY(boundsOf(grabbed(box), QColor(128, 128, 128)).isValid());
}

void TestControls::pictures()
{
    CImage empty;
    QVERIFY(!empty.load(m_dir.filePath(QStringLiteral("missing.png"))));
    QVERIFY(empty.isNull());
    QCOMPARE(empty.surface(), nullptr);
    QImage canvas = solidImage(10, 10, Qt::black);
    {
        QPainter painter(&canvas);
        empty.draw(painter, QRect(0, 0, 10, 10));
    }
    QCOMPARE(boundsOf(canvas, Qt::black), QRect(0, 0, 10, 10));

    CImage picture;
    QVERIFY(picture.create(4, 2, 24));
    QCOMPARE(picture.bitsPerPixel(), 24);
    QCOMPARE(boundsOf(picture.image().convertToFormat(QImage::Format_RGB32), Qt::white), QRect(0, 0, 4, 2));
    QVERIFY(!picture.create(0, 2));
    QVERIFY(picture.create(4, 2, 24));
    {
        QPainter onPicture(picture.surface());
        onPicture.fillRect(0, 0, 2, 2, Qt::red);
    }
    auto copy = picture.duplicate();
    {
        QPainter onPicture(picture.surface());
        onPicture.fillRect(0, 0, 4, 2, Qt::blue);
    }
    QCOMPARE(copy->image().pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(copy->image().pixelColor(3, 0), QColor(Qt::white));
    {
        QPainter painter(&canvas);
        copy->draw(painter, QRect(0, 0, 10, 10));
    }
    QCOMPARE(boundsOf(canvas, Qt::red), QRect(0, 0, 5, 10));

    const QString jpeg = savedStrip("picture.jpg", solidImage(8, 8, QColor(0, 200, 0)), "JPG");
    CImage fromJpeg;
    QVERIFY(fromJpeg.load(jpeg, PictureLoader::JpegOnly));
    QCOMPARE(fromJpeg.size(), QSize(8, 8));
    QVERIFY(qAbs(fromJpeg.image().pixelColor(4, 4).green() - 200) <= 4);
    const QString png = savedStrip("picture.png", solidImage(8, 8, Qt::red));
    QVERIFY(!fromJpeg.load(png, PictureLoader::JpegOnly));
    QVERIFY(fromJpeg.isNull());
    QVERIFY(fromJpeg.load(png, PictureLoader::QtReaders));
}

void TestControls::windowMessages()
{
    const ToolkitMessages before = toolkitMessages();
    QCOMPARE(before.panDown, 0u);
    const ToolkitMessages first = registerToolkitMessages();
    QVERIFY(first.panDown >= 0xC000 && first.panUp >= 0xC000 && first.dropperPos >= 0xC000);
    QVERIFY(first.panDown != first.panUp && first.panUp != first.dropperPos &&
            first.panDown != first.dropperPos);
    const ToolkitMessages again = registerToolkitMessages();
    QCOMPARE(again.panDown, first.panDown);
    QCOMPARE(again.dropperPos, first.dropperPos);
    QCOMPARE(toolkitMessages().panUp, first.panUp);
    QCOMPARE(registerWindowMessage(QStringLiteral("vho_photownd2_panup")), first.panUp);
    const unsigned other = registerWindowMessage(QStringLiteral("SOMETHING_ELSE"));
    QVERIFY(other >= 0xC000 && other != first.panDown && other != first.panUp && other != first.dropperPos);
    QCOMPARE(registerWindowMessage(QString()), 0u);
}

void TestControls::connectSplash_data()
{
    // The picture's place is 55 x 55 at (20, 20); the splash is 300 x 96.
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("drawnAt");
    QTest::newRow("fits its place") << QSize(55, 55) << QRect(20, 20, 55, 55);
    QTest::newRow("smaller: centred, not enlarged") << QSize(21, 21) << QRect(37, 37, 21, 21);
    QTest::newRow("larger: scaled down") << QSize(110, 54) << QRect(20, 34, 55, 27);
    QTest::newRow("missing") << QSize() << QRect();
}

void TestControls::connectSplash()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, drawnAt);
    const QString path =
        picture.isValid() ? savedStrip("splash.png", solidImage(picture.width(), picture.height(), Qt::red))
                          : m_dir.filePath(QStringLiteral("missing.png"));
    const ConnectSplash::Look look{QColor(212, 222, 234), QColor(47, 128, 209), QColor(11, 79, 149)};
    ConnectSplash splash(QStringLiteral("CardSync"), path, look);
    QCOMPARE(splash.windowType(), Qt::SplashScreen);
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(splash.size(), QSize(300, 96));
    const QImage shot = grabbed(splash);
    for (const QPoint edge : {QPoint(150, 0), QPoint(0, 48), QPoint(299, 48), QPoint(150, 95)})
        QCOMPARE(shot.pixelColor(edge), look.border);
    QCOMPARE(shot.pixelColor(10, 48), look.background);
    QCOMPARE(boundsOf(shot, Qt::red), drawnAt);
    // The title stands right of the picture's place, in the text colour.
    const QRect title = boundsOf(shot, look.text);
    QVERIFY(!title.isEmpty());
    QVERIFY2(title.left() >= 91 && title.right() < 284 && title.center().y() >= 40 &&
                 title.center().y() <= 56,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(title.x())
                            .arg(title.y())
                            .arg(title.width())
                            .arg(title.height())));
}

void TestControls::startUpWaitGivesWayToPrompts()
{
    // Notes whether the splash or the wait cursor was up when a message or file dialog came.
    struct Recording : talvane::platform::RecordingPrompt
    {
        talvane::platform::PromptAnswer message(const talvane::platform::MessageRequest &request) override
        {
            asked << request.text + (StartUpWaitState::up() ? QStringLiteral(" over the wait") : QString());
            return RecordingPrompt::message(request);
        }
        std::optional<QString> file(const talvane::platform::FileRequest &request) override
        {
            asked << request.caption +
                         (StartUpWaitState::up() ? QStringLiteral(" over the wait") : QString());
            return RecordingPrompt::file(request);
        }
        QStringList asked;
    };
    Recording recording;
    const ConnectSplash::Look look{Qt::white, Qt::blue, Qt::black};
    {
        StartUpWait wait;
        QVERIFY(!StartUpWaitState::up());
        wait.show(QStringLiteral("Msg Desk"), QString(), look);
        QCOMPARE(StartUpWaitState::splashTitles(), QStringList{QStringLiteral("Msg Desk")});
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        talvane::platform::showMessage(QStringLiteral("Can not connect"), QStringLiteral("Msg Desk"));
        QVERIFY(!StartUpWaitState::up());

        wait.show(QStringLiteral("CardSync"), QString(), look);
        wait.show(QStringLiteral("CardSync"), QString(), look); // a second show replaces the first
        QCOMPARE(StartUpWaitState::splashTitles(), QStringList{QStringLiteral("CardSync")});
        talvane::platform::FileRequest open;
        open.caption = QStringLiteral("Open");
        talvane::platform::prompt().file(open);
        QVERIFY(!StartUpWaitState::up());

        wait.show(QStringLiteral("CardSync"), QString(), look);
        wait.end();
        QVERIFY(!StartUpWaitState::up());
        wait.show(QStringLiteral("CardSync"), QString(), look);
    }
    // Its end takes everything down and gives the prompt back.
    QVERIFY(!StartUpWaitState::up());
    talvane::platform::showMessage(QStringLiteral("Later"), QString());
    QCOMPARE(recording.asked, (QStringList{QStringLiteral("Can not connect"), QStringLiteral("Open"),
                                           QStringLiteral("Later")}));
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
