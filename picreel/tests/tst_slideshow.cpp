#include "picreel/core/framebuffer.h"
#include "picreel/core/placement.h"
#include "picreel/core/randomsource.h"
#include "picreel/core/sharedsettings.h"
#include "picreel/core/slideshow.h"
#include "picreel/core/slideshowhost.h"
#include "picreel/tests/showfixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <map>

using namespace talvane::picreel;
using talvane::picreel::testing::FastClock;

namespace {

// A window that shows every frame at once and hands what the show tells it to the test's
// thread, as the real view does.
class RecordingHost : public QObject, public SlideShowHost
{
public:
    void attach(SlideShow &show) { m_show = &show; }
    void present(const FrameBuffer &frame) override
    {
        lastFrameWidth.store(frame.width());
        ++frames;
        // Where the frame is not black, from the bottom-left.
        QRect drawn;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.pixel(x, y) != FrameBuffer::Pixel{0, 0, 0})
                    drawn |= QRect(x, y, 1, 1);
        QMetaObject::invokeMethod(
            this, [this, drawn] { drawnBoxes << drawn; }, Qt::QueuedConnection);
        m_show->state().frameShown.store(true);
    }
    void setButtonEnabled(ShowButton button, bool enabled) override
    {
        QMetaObject::invokeMethod(
            this, [this, button, enabled] { buttons[button] = enabled; }, Qt::QueuedConnection);
    }
    void showingPicture(const QString &path) override
    {
        QMetaObject::invokeMethod(
            this, [this, path] { shown << QFileInfo(path).fileName(); }, Qt::QueuedConnection);
    }
    void pictureUnreadable(const QString &path) override
    {
        QMetaObject::invokeMethod(
            this, [this, path] { unreadable = QFileInfo(path).fileName(); }, Qt::QueuedConnection);
    }
    void repaintWindow() override { ++repaints; }

    QStringList shown;
    QList<QRect> drawnBoxes;
    std::map<ShowButton, bool> buttons;
    QString unreadable;
    std::atomic<int> frames{0};
    std::atomic<int> repaints{0};
    std::atomic<int> lastFrameWidth{0};

private:
    SlideShow *m_show = nullptr;
};

struct Show
{
    Show(ShowMode mode, const QStringList &paths, ShowSettings settings = {})
    {
        PictureList list;
        for (const QString &path : paths)
            list.append(path);
        show = std::make_unique<SlideShow>(mode, list, host, clock, 5);
        host.attach(*show);
        show->settings().store(settings);
    }
    void start(const QString &startPath = {}) { show->start({160, 120, 640, 480}, startPath); }
    FastClock clock{20};
    RecordingHost host;
    std::unique_ptr<SlideShow> show;
};

} // namespace

class TestSlideShow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_paths = testing::makeShowFolder(m_dir.path(), 3);
    }

    void placement_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("random");
        QTest::addColumn<QRect>("range"); // where the corner may land
        QTest::newRow("centred") << QSize(100, 50) << false << QRect(50, 75, 1, 1);
        QTest::newRow("fills the width") << QSize(300, 50) << false << QRect(0, 75, 1, 1);
        QTest::newRow("random, fits") << QSize(100, 50) << true << QRect(0, 0, 100, 150);
        QTest::newRow("random, fits across only") << QSize(100, 200) << true << QRect(50, 0, 1, 1);
        QTest::newRow("random, fits down only") << QSize(200, 50) << true << QRect(0, 75, 1, 1);
        QTest::newRow("random, fits neither") << QSize(200, 200) << true << QRect(0, 0, 1, 1);
    }
    void placement()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, random);
        QFETCH(QRect, range);
        RandomSource source(3);
        QSet<int> xs;
        for (int i = 0; i < 200; ++i) {
            const Placement at = placePicture(picture.width(), picture.height(), 200, 200, random, source);
            QVERIFY2(range.contains(at.x, at.y), qPrintable(QStringLiteral("%1,%2").arg(at.x).arg(at.y)));
            xs << at.x;
        }
        QCOMPARE(xs.size() > 1, range.width() > 1);
        QCOMPARE(centredPlacement(100, 200, 200, 200, {7, 9}), (Placement{50, 9}));
    }

    void settingsWordKeepsEveryField_data()
    {
        QTest::addColumn<ShowSettings>("settings");
        QTest::newRow("defaults") << ShowSettings{};
        QTest::newRow("every maximum")
            << ShowSettings{120, 100, EffectStyle::RandStyle, Direction::Down, true, false, true, true};
        QTest::newRow("every minimum")
            << ShowSettings{1, 25, EffectStyle::None, Direction::Right, false, false, false, false};
        QTest::newRow("mixed") << ShowSettings{75,    60,  EffectStyle::Motion, Direction::Up, false, true,
                                               false, true};
    }
    void settingsWordKeepsEveryField()
    {
        QFETCH(ShowSettings, settings);
        const SharedSettings shared(settings);
        QCOMPARE(shared.load(), settings);
        // Values out of range are brought into it.
        const SharedSettings clamped(ShowSettings{500, 5, EffectStyle(40), Direction(9)});
        QCOMPARE(clamped.load().holdTime, 120);
        QCOMPARE(clamped.load().size, 25);
        QCOMPARE(clamped.load().effectStyle, EffectStyle::None);
        QCOMPARE(clamped.load().direction, Direction::Right);
    }

    // Paused, the buttons follow the picture on screen: Previous off at the first, Next off at
    // the last; Previous from the first wraps to the last.
    void steppingWhilePaused()
    {
        Show s(ShowMode::FullScreen, m_paths);
        s.start();
        QTRY_COMPARE(s.host.shown, QStringList{"1.jpg"});
        QTRY_VERIFY(s.host.buttons.count(ShowButton::Previous) && !s.host.buttons[ShowButton::Previous]);
        QTRY_VERIFY(s.host.buttons[ShowButton::Next]);

        s.show->requestStep(false);
        QTRY_COMPARE(s.host.shown, (QStringList{"1.jpg", "3.jpg"}));
        QTRY_VERIFY(!s.host.buttons[ShowButton::Next] && s.host.buttons[ShowButton::Previous]);
        s.show->requestStep(false);
        QTRY_COMPARE(s.host.shown.size(), 3);
        QCOMPARE(s.host.shown.last(), "2.jpg");
        QTRY_VERIFY(s.host.buttons[ShowButton::Next] && s.host.buttons[ShowButton::Previous]);
        QVERIFY(!s.show->state().playing.load());
    }

    void repeatCyclesWithoutEnd()
    {
        ShowSettings settings;
        settings.repeat = true;
        Show s(ShowMode::FullScreen, m_paths, settings);
        s.start();
        s.show->play();
        QTRY_VERIFY(s.host.shown.size() >= 7);
        QCOMPARE(s.host.shown.mid(0, 7),
                 (QStringList{"1.jpg", "2.jpg", "3.jpg", "1.jpg", "2.jpg", "3.jpg", "1.jpg"}));
        QVERIFY(s.show->state().playing.load());
    }

    // Closing the settings dialog with OK abandons the hold in progress: the next picture comes
    // at once under the new settings. Cancel lets the hold run to its end.
    void settingsOkEndsTheHold()
    {
        ShowSettings settings;
        settings.holdTime = 120; // 6 s at the test clock's pace
        Show s(ShowMode::FullScreen, m_paths, settings);
        s.start();
        QTRY_COMPARE(s.host.shown.size(), 1);
        s.show->play();
        // Play can land before the first picture's hold is set, which then is the whole hold.
        QTRY_COMPARE_WITH_TIMEOUT(s.host.shown.size(), 2, 10000);
        ShowState &state = s.show->state();
        state.openSettingsDialog();
        state.closeSettingsDialog(false);
        state.settingsDialog.store(int(SettingsDialogState::Closed));
        QTest::qWait(100);
        QCOMPARE(s.host.shown.size(), 2);

        state.openSettingsDialog();
        state.closeSettingsDialog(true);
        state.settingsDialog.store(int(SettingsDialogState::Closed));
        // Well before the 6 s hold would have ended by itself, even on a loaded machine.
        QTRY_COMPARE_WITH_TIMEOUT(s.host.shown.size(), 3, 4000);
    }

    // Before a cross-fade the previous picture is centred too, wherever it was placed, so that
    // both pictures fade on the same point.
    void motionCentresThePreviousPicture()
    {
        QTemporaryDir dir;
        const QStringList paths = testing::makeShowFolder(dir.path(), 2, QSize(40, 32));
        ShowSettings scattered;
        scattered.randomPlacement = true;
        Show s(ShowMode::FullScreen, paths, scattered);
        s.show->start({160, 120, 160, 120});
        QTRY_COMPARE(s.host.drawnBoxes.size(), 1);
        const QRect centred(60, 44, 40, 32);
        QVERIFY2(s.host.drawnBoxes[0].size() == centred.size() && s.host.drawnBoxes[0] != centred,
                 "the first picture was meant to land off-centre");

        ShowSettings motion;
        motion.effectStyle = EffectStyle::Motion;
        s.show->settings().store(motion);
        s.show->requestStep(true);
        // The cross-fade's first frame is the previous picture alone, at its place.
        QTRY_VERIFY(s.host.drawnBoxes.size() >= 2);
        QCOMPARE(s.host.drawnBoxes[1], centred);
        QTRY_VERIFY(s.host.drawnBoxes.size() >= 32);
        QCOMPARE(s.host.drawnBoxes[31], centred);
    }

    void unreadablePictureEndsTheShow()
    {
        QTemporaryDir dir;
        QFile broken(dir.filePath("2.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture at all");
        broken.close();
        Show s(ShowMode::FullScreen, {m_paths[0], broken.fileName(), m_paths[2]});
        s.start();
        s.show->play();
        QTRY_COMPARE(s.host.unreadable, "2.jpg");
        QTRY_VERIFY(!s.show->isRunning());
    }

    void withoutPicturesRepaintsEveryHold()
    {
        Show s(ShowMode::FullScreen, {});
        s.start();
        QTRY_VERIFY(s.host.repaints.load() >= 3);
        QCOMPARE(s.host.frames.load(), 0);
        QVERIFY(s.show->state().paintingEnabled.load());
    }

    // The preview starts on the player's picture, plays one transition per request and goes on
    // from the head after the tail; its frames are the preview's size.
    void previewCyclesOnRequest()
    {
        Show s(ShowMode::Preview, m_paths);
        s.start(m_paths[1]);
        QTRY_COMPARE(s.host.shown, QStringList{"2.jpg"});
        QTest::qWait(50);
        QCOMPARE(s.host.shown.size(), 1);
        for (int i = 0; i < 3; ++i) {
            s.show->requestNextTransition();
            QTRY_COMPARE(s.host.shown.size(), i + 2);
        }
        QCOMPARE(s.host.shown, (QStringList{"2.jpg", "3.jpg", "1.jpg", "2.jpg"}));
        QCOMPARE(s.host.lastFrameWidth.load(), 160);
        s.show->stop();
        QVERIFY(!s.show->isRunning());
        QVERIFY(!s.show->state().stopRequest.load()); // acknowledged
    }

private:
    QTemporaryDir m_dir;
    QStringList m_paths;
};

QTEST_GUILESS_MAIN(TestSlideShow)
#include "tst_slideshow.moc"
