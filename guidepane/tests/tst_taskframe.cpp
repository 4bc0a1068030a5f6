// The task wizards' pages, offscreen: what each step shows, how the user moves through them, and
// what the handset (the emulator) holds at the end.
#include "guidepane/tests/testpictures.h"

#include "emulator/handsetemulator.h"
#include "guidepane/core/sendjob.h"
#include "guidepane/ui/ctaskframedlg.h"
#include "guidepane/ui/fitview.h"
#include "hub/core/cmediafolders.h"
#include "platform/atomicfile.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/serialport.h"
#include "platform/usbserial.h"
#include "skinkit/cbuttonex.h"
#include "skinkit/cprogressctrlex.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using talvane::guidepane::CTaskFrameDlg;
using talvane::guidepane::PictureFit;
using namespace talvane::guidepane::tests;
using talvane::emulator::EmulatorOptions;
using talvane::emulator::HandsetEmulator;
using talvane::emulator::HandsetState;
namespace platform = talvane::platform;

namespace {

QStringList captions(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList g_opened;
bool recordOpen(const QString &path)
{
    g_opened << path;
    return true;
}

// One track at 96 ticks a quarter note and 120 quarters a minute: 192 ticks are one second.
const QByteArray kOneSecondMidi("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60"
                                "MTrk\x00\x00\x00\x0D\x00\x90\x3C\x40\x81\x40\x3C\x00\x00\xFF\x2F\x00",
                                35);

} // namespace

class TestTaskFrame : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_program;
    std::unique_ptr<HandsetEmulator> m_handset;

    QString file(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir.filePath(QStringLiteral("mine/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!platform::writeFileAtomically(path, data))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    void setModel(int model)
    {
        QVERIFY(platform::writeFileAtomically(m_program + QStringLiteral("Port.ini"),
                                              "[Port]\r\nmodule=" + QByteArray::number(model) + "\r\n"));
    }

    HandsetEmulator &handset(const QString &model, qint64 capacity = 16 << 20)
    {
        EmulatorOptions options;
        options.model = model;
        m_handset = std::make_unique<HandsetEmulator>(options);
        HandsetState state = HandsetState::empty();
        state.fileCapacity = capacity;
        m_handset->setState(state);
        if (!m_handset->start() || !m_handset->linkComPort(3))
            qFatal("cannot start the handset");
        return *m_handset;
    }

    // Walks a wizard to its send step with a file and waits for the result page's words.
    QString sendThrough(CTaskFrameDlg &wizard, const QString &path)
    {
        if (!wizard.choose(path))
            return QStringLiteral("not chosen: ") + wizard.message()->text();
        QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
        QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return wizard.lastResult() != nullptr; }, 20000))
            return QStringLiteral("no result");
        return wizard.resultText()->text();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const char *name : {"config", "data", "program"})
            QDir().mkpath(m_dir.filePath(QLatin1String(name)));
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
        m_program = m_dir.filePath(QStringLiteral("program/"));
        const QString stage = QStringLiteral(TALVANE_STAGE_DIR "/");
        for (const char *shared : {"skin", "My Favorite"})
            QVERIFY(QFile::link(stage + QLatin1String(shared), m_program + QLatin1String(shared)));
        platform::setProgramDir(m_program);
        for (int n = 1; n <= 16; ++n)
            QVERIFY(platform::setComPortLink(n, m_dir.filePath(QStringLiteral("no-such-device"))));
        talvane::hub::CMediaFolders().prepareMediaFolders();
        platform::setDocumentOpener(recordOpen);
        QDir().mkpath(m_dir.filePath(QStringLiteral("by-id")));
        platform::setUsbSerialFolder(m_dir.filePath(QStringLiteral("by-id")));
    }

    void cleanup()
    {
        if (m_handset)
            m_handset->stop();
        m_handset.reset();
        for (int n = 1; n <= 16; ++n)
            platform::setComPortLink(n, m_dir.filePath(QStringLiteral("no-such-device")));
        QFile::remove(m_program + QStringLiteral("Port.ini"));
    }

    // Each task opens on its choice, named, with the matching My Favorite folder as thumbnails, and
    // ends when the user is done.
    void tasks_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("choices");
        const QStringList photos{"Meadow", "Mountain Lake", "Sunset"};
        QTest::newRow("1") << 1 << "Main Wallpaper" << photos;
        QTest::newRow("2") << 2 << "Sub-Wallpaper" << photos;
        QTest::newRow("5") << 5 << "Start-up Animation" << QStringList();
        QTest::newRow("6") << 6 << "Ring Tones" << QStringList{"Chime", "Harbour Lights", "Morning Bell"};
        QTest::newRow("10") << 10 << "Start-up Animation" << QStringList();
        QTest::newRow("no such task") << 3 << QString() << QStringList();
    }
    void tasks()
    {
        QFETCH(int, task);
        QFETCH(QString, heading);
        QFETCH(QStringList, choices);
        CTaskFrameDlg wizard;
        QCOMPARE(wizard.FromTask(task), heading.isEmpty() ? 0 : 1);
        QCOMPARE(wizard.heading(), heading);
        QCOMPARE(wizard.page(), CTaskFrameDlg::ChoosePage);
        QCOMPARE(captions(wizard.choices()), choices);
        QCOMPARE(wizard.emptyNote()->isVisibleTo(&wizard), choices.isEmpty() && !heading.isEmpty());
        QCOMPARE(wizard.nextButton()->IsWindowEnabled(), false);
        // Nothing overlaps: the page, the message line and the buttons each have their own place.
        const QRect pageArea = wizard.choices()->parentWidget()->parentWidget()->geometry();
        for (QWidget *w :
             {static_cast<QWidget *>(wizard.message()), static_cast<QWidget *>(wizard.doneButton()),
              static_cast<QWidget *>(wizard.nextButton())})
            QVERIFY(!pageArea.intersects(w->geometry()));
        QVERIFY(!wizard.message()->geometry().intersects(wizard.doneButton()->geometry()));
        QVERIFY(QRect(QPoint(), wizard.size()).contains(wizard.doneButton()->geometry()));
        QTimer::singleShot(0, &wizard, [&wizard] {
            QVERIFY(wizard.isVisible());
            QTest::mouseClick(wizard.doneButton(), Qt::LeftButton);
        });
        QCOMPARE(wizard.DoModal(), int(QDialog::Accepted));
        QVERIFY(!wizard.isVisible());
    }

    // What cannot be used says why before going on; what can opens the next step.
    void choosing()
    {
        CTaskFrameDlg wizard;
        wizard.FromTask(6);
        const int bell = captions(wizard.choices()).indexOf(QStringLiteral("Morning Bell"));
        wizard.choices()->setCurrentRow(bell);
        QVERIFY2(wizard.message()->text().contains(QStringLiteral("no ring tone the handset plays")),
                 qPrintable(wizard.message()->text()));
        QVERIFY(!wizard.nextButton()->IsWindowEnabled());
        wizard.choices()->setCurrentRow(captions(wizard.choices()).indexOf(QStringLiteral("Chime")));
        QVERIFY(wizard.nextButton()->IsWindowEnabled());

        // "Other file..." asks in a file dialog that starts in My Favorite and takes the task's kinds.
        platform::RecordingPrompt prompt;
        prompt.fileAnswers = {file(QStringLiteral("notes.mid"), "not a tune"),
                              file(QStringLiteral("tune.mid"), kOneSecondMidi)};
        QTest::mouseClick(wizard.otherButton(), Qt::LeftButton);
        QCOMPARE(prompt.files.size(), size_t(1));
        QVERIFY(prompt.files[0].directory.endsWith(QStringLiteral("My Favorite/Ring/")));
        QVERIFY(
            prompt.files[0].filter.startsWith(QStringLiteral("Ring tones (*.mid *.midi *.mp3 *.amr *.wav)")));
        QCOMPARE(wizard.page(), CTaskFrameDlg::ChoosePage);
        QVERIFY(wizard.message()->text().contains(QStringLiteral("notes.mid is no ring tone")));
        QTest::mouseClick(wizard.otherButton(), Qt::LeftButton);
        QCOMPARE(wizard.page(), CTaskFrameDlg::TonePage);
        QVERIFY(wizard.chosenPath().endsWith(QStringLiteral("mine/tune.mid")));
    }

    // A ring tone's page: its name, kind, length and size; Play where the desktop has a player.
    void ringTonePage_data()
    {
        QTest::addColumn<bool>("player");
        QTest::newRow("a MIDI player") << true;
        QTest::newRow("no player") << false;
    }
    void ringTonePage()
    {
        QFETCH(bool, player);
        const QString apps = m_dir.filePath(QStringLiteral("data/applications/"));
        QDir().mkpath(apps);
        QVERIFY(platform::writeFileAtomically(apps + QStringLiteral("mimeinfo.cache"),
                                              player ? "[MIME Cache]\naudio/midi=player.desktop;\n"
                                                     : "[MIME Cache]\n"));
        CTaskFrameDlg wizard;
        wizard.FromTask(6);
        const QString path = file(QStringLiteral("Bells.mid"), kOneSecondMidi);
        QVERIFY(wizard.choose(path));
        QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
        QCOMPARE(wizard.page(), CTaskFrameDlg::TonePage);
        const QString text = wizard.toneText()->text();
        for (const char *part : {"Bells.mid", "MIDI tune", "Length: 1.0 seconds", "Size: 35 bytes"})
            QVERIFY2(text.contains(QLatin1String(part)), qPrintable(text));
        QCOMPARE(wizard.playButton()->isVisibleTo(&wizard), player);
        g_opened.clear();
        if (player) {
            QTest::mouseClick(wizard.playButton(), Qt::LeftButton);
            QCOMPARE(g_opened, QStringList{path});
        } else {
            QVERIFY(text.contains(QStringLiteral("no player for MIDI tunes")));
        }
        QFile::remove(apps + QStringLiteral("mimeinfo.cache"));
    }

    // The fit step: the screen of the model at real size and enlarged; dragging and the slider move
    // and zoom what the handset will show.
    void fitPage_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<int>("model");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("factor");
        QTest::newRow("main, Kestrel") << 1 << 0 << QSize(128, 160) << 2;
        QTest::newRow("sub, Plover") << 2 << 1 << QSize(64, 96) << 3;
        QTest::newRow("sub, Sorrel") << 2 << 2 << QSize(128, 128) << 2;
        QTest::newRow("sub, Tansy") << 2 << 3 << QSize(96, 96) << 2;
        QTest::newRow("start-up picture, Kestrel") << 5 << 0 << QSize(128, 160) << 2;
    }
    void fitPage()
    {
        QFETCH(int, task);
        QFETCH(int, model);
        QFETCH(QSize, screen);
        QFETCH(int, factor);
        setModel(model);
        CTaskFrameDlg wizard;
        wizard.FromTask(task);
        QCOMPARE(wizard.model(), model);
        const QString path =
            file(QStringLiteral("wide.png"),
                 encodedPicture(twoColours(QSize(400, 200), Qt::red, Qt::blue, true), "PNG"));
        QVERIFY(wizard.choose(path));
        QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
        QCOMPARE(wizard.page(), CTaskFrameDlg::FitPage);
        QCOMPARE(wizard.realSize()->size(), screen + QSize(2, 2));
        QCOMPARE(wizard.enlarged()->size(), screen * factor + QSize(2, 2));
        QCOMPARE(wizard.realSize()->pixmap().size(), screen);
        // Side by side, inside the page.
        QVERIFY(!wizard.realSize()->geometry().intersects(wizard.enlarged()->geometry()));
        QVERIFY(!wizard.enlarged()->geometry().intersects(wizard.zoomSlider()->geometry()));
        QVERIFY(wizard.enlarged()->parentWidget()->rect().contains(wizard.enlarged()->geometry()));

        const QRectF before = wizard.enlarged()->fit().sourceRect();
        // Dragging the enlarged picture 30 screen pixels (times the factor) to the right.
        QWidget *view = wizard.enlarged();
        const QPoint from(view->width() / 2, view->height() / 2);
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(30 * factor, 0)),
                         view->mapToGlobal(QPointF(from)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, from + QPoint(30 * factor, 0));
        const PictureFit moved = wizard.enlarged()->fit();
        QCOMPARE(moved.sourceRect().left(), std::max(0.0, before.left() - 30 * moved.scale()));
        wizard.zoomSlider()->setValue(100);
        QCOMPARE(wizard.enlarged()->fit().zoom(), PictureFit::kMaxZoom);
        wizard.zoomSlider()->setValue(0);
        QCOMPARE(wizard.enlarged()->fit().zoom(), wizard.enlarged()->fit().minZoom());
        // The real-size picture is the screen's: here the whole picture, white above and below.
        const QImage shown = wizard.realSize()->pixmap().toImage();
        QCOMPARE(QColor(shown.pixel(screen.width() / 2, 1)), QColor(Qt::white));
    }

    // Task 10 plays the animation at its own pace; task 5 shows one still picture.
    void animationPlays()
    {
        setModel(1);
        const QString gif =
            file(QStringLiteral("wave.gif"), plainGif(QSize(128, 160), {Qt::red, Qt::green, Qt::blue},
                                                      {{filled(QSize(128, 160), Qt::red), {0, 0}, 10, 1},
                                                       {filled(QSize(128, 160), Qt::green), {0, 0}, 10, 1},
                                                       {filled(QSize(128, 160), Qt::blue), {0, 0}, 10, 1}}));
        CTaskFrameDlg animated;
        animated.FromTask(10);
        QVERIFY(animated.choose(gif));
        QTest::mouseClick(animated.nextButton(), Qt::LeftButton);
        QCOMPARE(animated.shownFrame(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(animated.shownFrame(), 1, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(animated.shownFrame(), 2, 2000);
        QCOMPARE(QColor(animated.realSize()->pixmap().toImage().pixel(64, 80)), QColor(Qt::blue));

        setModel(0);
        CTaskFrameDlg still;
        still.FromTask(5);
        QVERIFY(still.choose(gif));
        QTest::mouseClick(still.nextButton(), Qt::LeftButton);
        QTest::qWait(400);
        QCOMPARE(still.shownFrame(), 0);
        QCOMPARE(QColor(still.realSize()->pixmap().toImage().pixel(64, 80)), QColor(Qt::red));
    }

    // The send step: the wizard finds the handset, shows progress, sends, assigns and says so; the
    // handset holds the file and uses it; a converted copy stays in My Favorite.
    void sendsAndAssigns()
    {
        setModel(2);
        HandsetEmulator &h = handset(QStringLiteral("Sorrel"));
        CTaskFrameDlg wizard;
        wizard.FromTask(2);
        wizard.choices()->setCurrentRow(captions(wizard.choices()).indexOf(QStringLiteral("Sunset")));
        QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
        QCOMPARE(wizard.page(), CTaskFrameDlg::FitPage);
        QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
        QCOMPARE(wizard.page(), CTaskFrameDlg::SendPage);
        // While the handset is written the wizard cannot be left.
        QVERIFY(!wizard.doneButton()->IsWindowEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(wizard.lastResult() != nullptr, 20000);
        QVERIFY2(wizard.resultText()->text().startsWith(
                     QStringLiteral("Done. The handset now uses Sunset.jpg as its "
                                    "sub-wallpaper.")),
                 qPrintable(wizard.resultText()->text()));
        QCOMPARE(wizard.progressBar()->value(), 100);
        QVERIFY(wizard.doneButton()->IsWindowEnabled());
        QCOMPARE(wizard.doneButton()->text(), QStringLiteral("Done"));
        const HandsetState state = h.state();
        QCOMPARE(state.assignments.at(QStringLiteral("SUB")), QStringLiteral("Pictures/Sunset.jpg"));
        QImage onHandset;
        QVERIFY(onHandset.loadFromData(state.folders.at(QStringLiteral("Pictures")).front().data, "JPG"));
        QCOMPARE(onHandset.size(), QSize(128, 128));
        const QString kept = talvane::guidepane::favoriteFolder(2) + QStringLiteral("Sunset 128x128.jpg");
        QCOMPARE(*platform::readRegularFile(kept), state.folders.at(QStringLiteral("Pictures")).front().data);
        QFile::remove(kept);
    }

    // The result page in words when it did not work; Back and Send again do not keep a second copy.
    void sendFailures_data()
    {
        QTest::addColumn<QString>("handsetModel"); // empty: no handset
        QTest::addColumn<qint64>("capacity");
        QTest::addColumn<int>("model"); // as Port.ini says
        QTest::addColumn<QString>("words");
        QTest::newRow("no handset") << QString() << qint64(0) << 1 << "No handset answers.";
        QTest::newRow("memory full") << "Plover" << qint64(500) << 1 << "Mobile memory full.";
        QTest::newRow("the handset refuses")
            << "Plover" << qint64(16 << 20) << 2
            << "would not use it as its sub-wallpaper: the picture is larger";
    }
    void sendFailures()
    {
        QFETCH(QString, handsetModel);
        QFETCH(qint64, capacity);
        QFETCH(int, model);
        QFETCH(QString, words);
        setModel(model);
        if (!handsetModel.isEmpty())
            handset(handsetModel, capacity);
        const QString keep = talvane::guidepane::favoriteFolder(2);
        const QStringList keptBefore = QDir(keep).entryList(QDir::Files);
        CTaskFrameDlg wizard;
        wizard.FromTask(2);
        const QString path =
            file(QStringLiteral("Dunes.jpg"), encodedPicture(filled(QSize(300, 300), Qt::yellow), "JPG"));
        const QString text = sendThrough(wizard, path);
        QVERIFY2(text.contains(words), qPrintable(text));
        QVERIFY(!wizard.progressBar()->isVisible());
        QVERIFY(wizard.backButton()->IsWindowEnabled());
        QTest::mouseClick(wizard.backButton(), Qt::LeftButton);
        QCOMPARE(wizard.page(), CTaskFrameDlg::FitPage);
        QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(wizard.lastResult() != nullptr, 20000);
        QCOMPARE(QDir(keep).entryList(QDir::Files).size(), keptBefore.size() + 1);
        if (m_handset)
            QVERIFY(m_handset->state().assignments.empty());
        for (const QString &name : QDir(keep).entryList(QDir::Files))
            if (!keptBefore.contains(name))
                QFile::remove(keep + name);
    }
};

QTEST_MAIN(TestTaskFrame)
#include "tst_taskframe.moc"
