#include "picreel/core/uitext.h"
#include "picreel/tests/showfixtures.h"
#include "picreel/tests/testpictures.h"
#include "picreel/ui/aboutbox.h"
#include "picreel/ui/controlbar.h"
#include "picreel/ui/playerwindow.h"
#include "picreel/ui/settingsdialog.h"
#include "picreel/ui/slideview.h"
#include "platform/clock.h"
#include "platform/prompt.h"
#include "platform/widgetservices.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>

using namespace talvane::picreel;
using talvane::picreel::testing::FastClock;
using talvane::skinkit::PictureImage;

namespace {

// The player's own clock for the bar: the steady clock moved on by what a test adds.
std::atomic<std::int64_t> g_clockShift{0};
std::int64_t shiftedClock()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + g_clockShift.load();
}

// A show folder of `count` pictures with the staged control bar and texts, and its player.
struct Player
{
    explicit Player(int count, ShowClock &clock)
    {
        paths = testing::makeShowFolder(dir.path(), count);
        QFile::copy(testing::stagedShowFolder() + "picreel.ini", dir.filePath("picreel.ini"));
        window =
            std::make_unique<PlayerWindow>(dir.path() + '/', UiText(dir.filePath("picreel.ini")), clock, 9);
        changes = std::make_unique<QSignalSpy>(window->view(), &SlideView::pictureChanged);
        window->start();
    }
    ~Player()
    {
        if (window)
            window->close();
    }
    ControlBar &bar() { return *window->bar(); }
    bool enabled(ControlBar::Button id) { return bar().isButtonEnabled(id); }
    void click(ControlBar::Button id) { QTest::mouseClick(bar().button(id), Qt::LeftButton); }
    // The file names of the pictures shown so far.
    QStringList shown() const
    {
        QStringList names;
        for (const QList<QVariant> &change : *changes)
            names << QFileInfo(change.at(0).toString()).fileName();
        return names;
    }

    QTemporaryDir dir;
    QStringList paths;
    std::unique_ptr<PlayerWindow> window;
    std::unique_ptr<QSignalSpy> changes;
};

} // namespace

Q_DECLARE_METATYPE(EffectStyle)
Q_DECLARE_METATYPE(Direction)

class TestPlayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        talvane::platform::installWidgetServices();
        talvane::platform::setSteadyClock(shiftedClock);
    }
    void cleanupTestCase() { talvane::platform::setSteadyClock(nullptr); }

    void startsPausedOnTheFirstPicture()
    {
        Player p(3, m_clock);
        QCOMPARE(p.window->geometry(), QGuiApplication::primaryScreen()->geometry());
        QVERIFY(p.window->isFullScreen());
        QVERIFY(p.window->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(p.bar().geometry(), QRect(0, 0, 256, 33));
        QTRY_COMPARE(p.shown(), QStringList{"1.jpg"});
        QTRY_VERIFY(p.window->view()->framesPainted() > 0);
        for (ControlBar::Button id :
             {ControlBar::Settings, ControlBar::Play, ControlBar::Next, ControlBar::Close, ControlBar::About})
            QVERIFY2(p.enabled(id), ControlBar::imageFile(id));
        QVERIFY(!p.enabled(ControlBar::Pause));
        QVERIFY(!p.enabled(ControlBar::Previous));
        // Each button takes one frame of its strip and its tooltip from the text file.
        QCOMPARE(p.bar().button(ControlBar::Play)->geometry(), QRect(38, 4, 32, 26));
        QCOMPARE(p.bar().button(ControlBar::Play)->toolTip(), "Play");
        QCOMPARE(p.bar().button(ControlBar::Close)->toolTip(), "Close");
    }

    void missingPicturesAndTooltips()
    {
        QTemporaryDir dir;
        testing::makeShowFolder(dir.path(), 1);
        QFile::remove(dir.filePath("ss_ctrl_next.jpg"));
        QFile ini(dir.filePath("picreel.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[public]\nIDS_PLAY=Go\nIDS_NEXT=\n");
        ini.close();
        PlayerWindow window(dir.path() + '/', UiText(ini.fileName()), m_clock);
        QCOMPARE(window.bar()->button(ControlBar::Next)->size(), QSize(0, 0));
        QCOMPARE(window.bar()->button(ControlBar::Play)->toolTip(), "Go");
        QCOMPARE(window.bar()->button(ControlBar::Next)->toolTip(), QString());
        QCOMPARE(window.bar()->button(ControlBar::Pause)->toolTip(), QString());
    }

    // Play with one picture makes it enter again after every hold, repeat or not.
    void singlePictureReplays()
    {
        Player p(1, m_clock);
        QTRY_COMPARE(p.shown().size(), 1);
        p.click(ControlBar::Play);
        QVERIFY(!p.enabled(ControlBar::Play));
        QVERIFY(p.enabled(ControlBar::Pause));
        QTRY_VERIFY(p.shown().size() >= 4);
        QCOMPARE(p.shown().mid(0, 4), (QStringList{"1.jpg", "1.jpg", "1.jpg", "1.jpg"}));
        QVERIFY(!p.window->view()->show().isAtEnd());
    }

    // Without repeat the show passes 2 and 3, wraps to 1 with its transition and stops there
    // with Play and Next enabled; Next then shows 2 and ends the end state.
    void showStopsAfterWrapping()
    {
        Player p(3, m_clock);
        QTRY_COMPARE(p.shown().size(), 1);
        p.click(ControlBar::Play);
        QTRY_COMPARE(p.shown(), (QStringList{"1.jpg", "2.jpg", "3.jpg", "1.jpg"}));
        QTRY_VERIFY(p.enabled(ControlBar::Play) && p.enabled(ControlBar::Next));
        QTRY_VERIFY(!p.enabled(ControlBar::Previous) && !p.enabled(ControlBar::Pause));
        QVERIFY(p.window->view()->show().isAtEnd());
        QTest::qWait(150); // several holds at the test clock's pace
        QCOMPARE(p.shown().size(), 4);

        p.click(ControlBar::Next);
        QTRY_COMPARE(p.shown().size(), 5);
        QCOMPARE(p.shown().last(), "2.jpg");
        QTRY_VERIFY(!p.window->view()->show().isAtEnd());
        // A step shows its picture without an effect and leaves the show paused.
        QCOMPARE(p.window->view()->show().settings().load().effectStyle, EffectStyle::None);
        QTRY_VERIFY(p.enabled(ControlBar::Next) && p.enabled(ControlBar::Previous) &&
                    p.enabled(ControlBar::Play));
        QVERIFY(!p.window->view()->show().state().playing.load());
    }

    void noPicturesScreen()
    {
        Player p(0, m_clock);
        for (ControlBar::Button id : {ControlBar::Next, ControlBar::Play, ControlBar::Pause,
                                      ControlBar::Previous, ControlBar::Settings})
            QVERIFY2(!p.enabled(id), ControlBar::imageFile(id));
        QVERIFY(p.enabled(ControlBar::About) && p.enabled(ControlBar::Close));
        SlideView *view = p.window->view();
        QTRY_VERIFY(!view->noPicturesTextRect().isEmpty());
        const QRect first = view->noPicturesTextRect();
        QVERIFY(view->rect().contains(first));
        // Another place after a hold time (a second, at the test clock's pace a few ms).
        QTRY_VERIFY(view->noPicturesTextRect() != first);
        // White text on black: grabbing paints the screen again, at the text's next place.
        const QImage screen = view->grab().toImage();
        const QRect text = view->noPicturesTextRect();
        int white = 0, strayOutside = 0;
        for (int y = 0; y < screen.height(); y += 2)
            for (int x = 0; x < screen.width(); x += 2) {
                const QColor c = screen.pixelColor(x, y);
                if (!text.contains(x, y))
                    strayOutside += c != Qt::black;
                else
                    white += c.lightness() > 200;
            }
        QVERIFY(white > 10);
        QCOMPARE(strayOutside, 0);
    }

    // The bar and the cursor hide 3 s after the last activity; slow moves do not bring them
    // back, a quick diagonal move does.
    void barHidesAndComesBack()
    {
        Player p(1, m_clock);
        QTest::mouseMove(p.window->view(), QPoint(400, 300));
        QVERIFY(!p.window->isBarHidden());
        g_clockShift += 3000;
        QTRY_VERIFY(p.window->isBarHidden());
        QVERIFY(p.bar().isHidden());
        QCOMPARE(p.window->view()->cursor().shape(), Qt::BlankCursor);

        QTest::mouseMove(p.window->view(), QPoint(403, 303));
        QTest::mouseMove(p.window->view(), QPoint(420, 304));
        QVERIFY(p.bar().isHidden());
        QTest::mouseMove(p.window->view(), QPoint(430, 314));
        QVERIFY(!p.bar().isHidden());
        QCOMPARE(p.window->view()->cursor().shape(), Qt::ArrowCursor);

        // Slow moves over the pictures are no activity: the bar goes again.
        g_clockShift += 3000;
        QTest::mouseMove(p.window->view(), QPoint(432, 316));
        QTRY_VERIFY(p.bar().isHidden());
        QTest::mousePress(p.window->view(), Qt::RightButton, {}, QPoint(432, 316));
        QVERIFY(!p.bar().isHidden());
    }

    // Opening the settings dialog and waiting longer than the hold time makes the next picture
    // come as soon as the dialog is closed; the bar stays while the dialog is up.
    void settingsHeldOpenPastTheHold()
    {
        Player p(3, m_clock);
        // A hold of 20 s: a second at the test clock's pace.
        p.window->view()->show().settings().update([](ShowSettings &s) { s.holdTime = 20; });
        QTRY_COMPARE(p.shown().size(), 1);
        p.click(ControlBar::Play);
        QTRY_COMPARE(p.shown().size(), 2);
        std::int64_t closedAt = 0, nextAt = 0;
        connect(p.window->view(), &SlideView::pictureChanged, this, [&] {
            if (!nextAt && closedAt)
                nextAt = m_clock.nowMs();
        });
        int shownWhileOpen = -1;
        QTimer::singleShot(0, this, [&] {
            SettingsDialog *dialog = p.window->settingsDialog();
            QVERIFY(dialog);
            QVERIFY(!p.enabled(ControlBar::Close) && !p.enabled(ControlBar::Settings) &&
                    !p.enabled(ControlBar::About));
            const int before = p.shown().size();
            g_clockShift += 5000;
            QTest::qWait(1200); // longer than the hold
            shownWhileOpen = p.shown().size() - before;
            QVERIFY(!p.window->isBarHidden());
            closedAt = m_clock.nowMs();
            dialog->cancelButton()->click();
        });
        p.click(ControlBar::Settings);
        QCOMPARE(shownWhileOpen, 0);
        QTRY_COMPARE(p.shown().size(), 3);
        QVERIFY2(nextAt - closedAt < 10000, "the next picture waited for another hold");
        QVERIFY(p.enabled(ControlBar::Close) && p.enabled(ControlBar::Settings) &&
                p.enabled(ControlBar::About));
    }

    void aboutBox()
    {
        Player p(1, m_clock);
        QStringList lines;
        QTimer::singleShot(0, this, [&] {
            AboutBox *box = p.window->aboutBox();
            QVERIFY(box);
            QVERIFY(p.window->view()->show().state().aboutOpen.load());
            QVERIFY(!p.enabled(ControlBar::Close));
            QCOMPARE(box->windowTitle(), "About Slide Show");
            for (int i = 0; i < 3; ++i)
                lines << box->line(i)->text();
            box->okButton()->click();
        });
        p.click(ControlBar::About);
        QCOMPARE(lines, (QStringList{"PicReel Slide Show 1.0", "Part of the Talvane suite",
                                     "(C) the Talvane developers"}));
        QVERIFY(!p.window->view()->show().state().aboutOpen.load());
        QVERIFY(p.enabled(ControlBar::Close) && p.enabled(ControlBar::Settings));
    }

    void keysClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void keysClose()
    {
        QFETCH(int, key);
        Player p(2, m_clock);
        QTRY_COMPARE(p.shown().size(), 1);
        QTest::keyClick(p.window->view(), Qt::Key(key));
        QVERIFY(!p.window->isVisible());
        QVERIFY(!p.window->view()->show().isRunning());
    }

    // The window's screen is the frame the show drew, whatever the effect hands over: only the
    // changed blocks, a frame cleared black, a first frame waited for before anything was shown.
    void viewShowsTheFrameOfEveryEffect_data()
    {
        QTest::addColumn<EffectStyle>("style");
        QTest::addColumn<Direction>("direction");
        QTest::newRow("random, waited for from the first frame") << EffectStyle::Random << Direction::Right;
        QTest::newRow("vline, narrow columns") << EffectStyle::VLine << Direction::Right;
        QTest::newRow("wipe left, the stretch in place") << EffectStyle::Wipe << Direction::Left;
        QTest::newRow("motion, every pixel") << EffectStyle::Motion << Direction::Right;
        QTest::newRow("drop down") << EffectStyle::Drop << Direction::Down;
    }
    void viewShowsTheFrameOfEveryEffect()
    {
        QFETCH(EffectStyle, style);
        QFETCH(Direction, direction);
        QTemporaryDir dir;
        const PictureImage picture = talvane::picreel::testing::patternedPicture(120, 90);
        const QString path = dir.filePath(QStringLiteral("a.jpg"));
        QVERIFY(talvane::picreel::testing::writeJpeg(path, picture, 100));
        PictureImage decoded;
        QVERIFY(decoded.load(path));
        PictureList pictures;
        pictures.append(path);
        ShowSettings settings;
        settings.effectStyle = style;
        settings.direction = direction;
        SlideView view(ShowMode::Preview, pictures, settings, QString());
        view.resize(168, 126);
        view.setVisible(true);
        QSignalSpy ended(&view, &SlideView::transitionEnded);
        view.startShow(QSize(168, 126));
        QVERIFY(ended.wait(20000));
        view.show().stop();
        QCoreApplication::processEvents();
        const QImage &screen = view.frame();
        QCOMPARE(screen.size(), QSize(168, 126));
        // The 120 x 90 picture as it is, centred, black around it.
        const int w = 120, h = 90, left = (168 - w) / 2, top = (126 - h) / 2;
        int bad = 0;
        for (int y = 0; y < 126; ++y)
            for (int x = 0; x < 168; ++x) {
                QRgb want = qRgb(0, 0, 0);
                if (x >= left && x < left + w && y >= top && y < top + h) {
                    const auto p = decoded.pixel(x - left, y - top);
                    want = qRgb(p->red, p->green, p->blue);
                }
                if ((screen.pixel(x, y) & 0xffffff) != (want & 0xffffff))
                    ++bad;
            }
        QCOMPARE(bad, 0);
    }

    void unreadablePictureClosesTheShow()
    {
        Player p(2, m_clock);
        QFile broken(p.paths[1]);
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("no picture");
        broken.close();
        QTRY_COMPARE(p.shown().size(), 1);
        p.click(ControlBar::Play);
        QTRY_VERIFY(!p.window->isVisible());
        QVERIFY(!p.window->view()->show().isRunning());
    }

    // Closing in the middle of a slow transition (Slide: 5 pixels every 100 ms) ends the show
    // thread at once instead of after the transition's seconds.
    void closingDuringATransition()
    {
        Player p(1, ShowClock::steady());
        SlideView *view = p.window->view();
        QTRY_VERIFY(view->framesPainted() > 0);
        p.bar().remember(EffectStyle::Slide, Direction::Right);
        p.click(ControlBar::Play);
        const int before = view->framesPainted();
        QTRY_VERIFY(view->framesPainted() >= before + 2);
        QVERIFY(view->show().isRunning());
        QElapsedTimer timer;
        timer.start();
        p.click(ControlBar::Close);
        const qint64 took = timer.nsecsElapsed() / 1000;
        QVERIFY(!view->show().isRunning());
        QVERIFY(!p.window->isVisible());
        qInfo("the show thread ended %lld us after Close", took);
        QVERIFY2(took < 1000 * 1000, "Close waited for the transition");
    }

private:
    FastClock m_clock{20};
};

QTEST_MAIN(TestPlayer)
#include "tst_player.moc"
