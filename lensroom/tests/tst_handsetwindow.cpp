// The media manager's window with a handset (the emulator): its folder listed with thumbnails, copies
// by the buttons and by dragging, a handset that goes away before a copy, and every role, with the fit
// step for what does not fit.
#include "emulator/handsetemulator.h"
#include "guidepane/core/gifanimation.h"
#include "guidepane/core/picturefit.h"
#include "lensroom/core/handsetstore.h"
#include "lensroom/core/lensroomtexts.h"
#include "lensroom/ui/mediawindow.h"
#include "platform/prompt.h"
#include "skinkit/texttable.h"
#include "testhandset.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane;
using namespace talvane::lensroom;
using emulator::HandsetEmulator;
using emulator::HandsetState;
using namespace lensroomtest;

namespace {

constexpr int kPort = lensroomtest::EmulatedHandset::kPort;

// An animated GIF of two frames of the given size.
QByteArray animation(QSize size)
{
    guidepane::GifAnimation gif;
    gif.size = size;
    for (QColor colour : {QColor(Qt::red), QColor(Qt::yellow)}) {
        QImage frame(size, QImage::Format_ARGB32);
        frame.fill(colour);
        gif.frames.push_back(frame);
        gif.delaysMs.push_back(200);
    }
    return guidepane::writeGifAnimation(gif).valueOr(QByteArray());
}

} // namespace

class TestHandsetWindow : public QObject
{
    Q_OBJECT

private:
    lensroomtest::EmulatedHandset m_phone;

    QString pc(const QString &name) const { return m_phone.path("pc/" + name); }
    QString staging() const { return m_phone.path("stage"); }

private slots:
    void windowWithHandset()
    {
        HandsetState state = HandsetState::empty();
        state.model = "Plover";
        state.folders["Pictures"] = {{"blue.jpg", jpeg(QSize(100, 120), Qt::blue)}};
        m_phone.start(state);
        writeFile(pc("tree/Photo/red.jpg"), jpeg(QSize(60, 60), Qt::red));
        skinkit::TextTable texts(builtInTexts());
        platform::RecordingPrompt prompt;
        MediaWindowSetup setup;
        setup.favoriteTree = pc("tree/");
        setup.staging = staging();
        setup.findPort = [] { return kPort; };
        setup.model = [] { return 1; };
        MediaWindow window(texts, setup);
        QTRY_VERIFY_WITH_TIMEOUT(window.handsetConnected(), 10000);
        QTRY_VERIFY(!window.busy());
        QCOMPARE(window.handsetGrid()->names(), QStringList{"blue.jpg"});
        QVERIFY(window.handsetStatus()->text().startsWith("Orvik Plover on COM5"));
        // The picture's thumbnail arrives over the cable after the listing.
        const auto centre = [&] {
            const QImage tile = window.handsetGrid()->item(0)->icon().pixmap(MediaGrid::kTile).toImage();
            return tile.pixelColor(tile.width() / 2, tile.height() / 2);
        };
        QTRY_VERIFY_WITH_TIMEOUT(centre().blue() > 200 && centre().red() < 60, 10000);

        QSignalSpy ended(&window, &MediaWindow::jobEnded);
        window.pcGrid()->item(0)->setSelected(true);
        QVERIFY(window.copyToHandsetButton()->isEnabled());
        window.copyToHandsetButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 1, 20000);
        QCOMPARE(ended.front().front().toString(), QStringLiteral("Files copied: 1."));
        QTRY_VERIFY_WITH_TIMEOUT(!window.busy() && window.handsetGrid()->count() == 2, 10000);
        QCOMPARE(m_phone.folder("Pictures").at("red.jpg"), readFile(pc("tree/Photo/red.jpg")));

        // Dragged from the handset onto the PC: the copy takes the next free name there.
        writeFile(pc("tree/Photo/blue.jpg"), "the PC's own blue");
        window.showPcFolder(window.pcFolder());
        QMimeData drag;
        drag.setData(MediaGrid::kMimeType,
                     MediaGrid::encodeDrag(MediaGrid::HandsetSide, "Pictures", {"blue.jpg"}));
        ended.clear();
        window.dropOnto(window.pcGrid(), &drag);
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 1, 20000);
        QCOMPARE(ended.front().front().toString(), QStringLiteral("Files copied: 1."));
        QCOMPARE(readFile(pc("tree/Photo/blue(1).jpg")), m_phone.folder("Pictures").at("blue.jpg"));
        QCOMPARE(readFile(pc("tree/Photo/blue.jpg")), QByteArray("the PC's own blue"));
        QVERIFY(prompt.messages.empty());

        // The handset goes away; the next copy ends with a message and leaves nothing behind.
        QTRY_VERIFY_WITH_TIMEOUT(!window.busy() && window.handsetGrid()->count() == 2, 10000);
        for (int i = 0; i < window.handsetGrid()->count(); ++i)
            window.handsetGrid()->item(i)->setSelected(
                window.handsetGrid()->item(i)->data(Qt::UserRole).toString() == "blue.jpg");
        m_phone.handset().stop();
        ended.clear();
        window.copyToPcButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 1, 20000);
        QVERIFY(ended.front().front().toString().startsWith("The copy stopped: "));
        QCOMPARE(prompt.messages.size(), size_t(1));
        QCOMPARE(prompt.messages.front().icon, platform::PromptIcon::Warning);
        QCOMPARE(allNames(pc("tree/Photo")), QStringList({"blue(1).jpg", "blue.jpg", "red.jpg"}));
        QTRY_VERIFY_WITH_TIMEOUT(!window.busy() && !window.handsetConnected(), 20000);
        QVERIFY(window.handsetStatus()->text().startsWith("No handset: "));
    }

    // A fitted picture that finds no room on the handset: nothing new is left there, and the message
    // is one sentence, the handset's reason after the colon.
    void fittedPictureWithoutRoom()
    {
        const QByteArray big = jpeg(QSize(400, 300), Qt::green);
        HandsetState state = HandsetState::empty();
        state.model = "Plover";
        state.folders["Pictures"] = {{"big.jpg", big}};
        state.fileCapacity = big.size() + 16;
        m_phone.start(state);
        skinkit::TextTable texts(builtInTexts());
        platform::RecordingPrompt prompt;
        MediaWindowSetup setup;
        setup.favoriteTree = pc("full/");
        setup.staging = staging();
        setup.findPort = [] { return kPort; };
        setup.model = [] { return 1; };
        setup.chooseFit = [](const QImage &picture, QSize screen, const QString &) {
            return std::optional<guidepane::PictureFit>(guidepane::PictureFit(picture.size(), screen));
        };
        MediaWindow window(texts, setup);
        QTRY_VERIFY_WITH_TIMEOUT(window.handsetConnected() && !window.busy(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(window.handsetGrid()->names() == QStringList{"big.jpg"}, 10000);
        window.handsetGrid()->item(0)->setSelected(true);
        QSignalSpy ended(&window, &MediaWindow::jobEnded);
        window.roleButton(transferkit::MediaRole::MainWallpaper)->click();
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 1, 20000);
        const QString words = ended.front().front().toString();
        QVERIFY2(words.startsWith("The main wallpaper could not be set: "), qPrintable(words));
        QVERIFY2(words.contains("memory full"), qPrintable(words));
        QVERIFY2(!words.endsWith(".."), qPrintable(words));
        QCOMPARE(m_phone.folder("Pictures").size(), size_t(1));
        QCOMPARE(m_phone.folder("Pictures").at("big.jpg"), big);
        QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 10000);
    }

    // Each role: a file that fits is given the role as it is; a picture too large for the role's
    // screen, or an animation for a model that shows a still picture at start-up, goes through the
    // fit step and is sent anew, of the screen's size and under a new name, and that file gets the role.
    void roles_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("index"); // the same model as [Port] module keeps it
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("role");
        QTest::addColumn<QSize>("fitted");   // the screen of the fit step; invalid when there is none
        QTest::addColumn<QString>("sentTo"); // the folder a fitted file goes to
        QTest::addColumn<QString>("roleWords");
        const QByteArray tune("MThd\0\0\0\6\0\0\0\1\0\x60", 14);
        const QByteArray gif = animation(QSize(96, 96));
        QTest::newRow("main wallpaper that fits")
            << "Plover" << 1 << "Pictures"
            << "blue.jpg" << jpeg(QSize(100, 120), Qt::blue) << int(transferkit::MediaRole::MainWallpaper)
            << QSize() << QString() << "main wallpaper";
        QTest::newRow("ring tone") << "Plover" << 1 << "Ringtones"
                                   << "tune.mid" << tune << int(transferkit::MediaRole::RingTone) << QSize()
                                   << QString() << "ring tone";
        QTest::newRow("sub-wallpaper too large")
            << "Plover" << 1 << "Pictures"
            << "big.jpg" << jpeg(QSize(400, 300), Qt::green) << int(transferkit::MediaRole::SubWallpaper)
            << QSize(64, 96) << "Pictures"
            << "sub-wallpaper";
        QTest::newRow("start-up animation that fits")
            << "Sorrel" << 2 << "Animations"
            << "hello.gif" << gif << int(transferkit::MediaRole::Startup) << QSize() << QString()
            << transferkit::roleWords(transferkit::MediaRole::Startup);
        QTest::newRow("start-up animation where only a picture shows")
            << "Kestrel" << 0 << "Animations"
            << "hello.gif" << gif << int(transferkit::MediaRole::Startup) << QSize(128, 160) << "Pictures"
            << transferkit::roleWords(transferkit::MediaRole::Startup);
    }
    void roles()
    {
        QFETCH(QString, model);
        QFETCH(int, index);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QFETCH(int, role);
        QFETCH(QSize, fitted);
        QFETCH(QString, sentTo);
        QFETCH(QString, roleWords);
        HandsetState state = HandsetState::empty();
        state.model = model;
        state.folders[folder] = {{name, data}};
        // The name the fitted file would take is held already: by the picture itself when it goes back
        // into its own folder, else by another file.
        if (fitted.isValid() && sentTo != folder)
            state.folders[sentTo].push_back({QFileInfo(name).completeBaseName() + ".jpg", "taken"});
        m_phone.start(state);
        skinkit::TextTable texts(builtInTexts());
        platform::RecordingPrompt prompt;
        MediaWindowSetup setup;
        setup.favoriteTree = pc("roles/");
        setup.staging = staging();
        setup.findPort = [] { return kPort; };
        setup.model = [index] { return index; };
        QList<QSize> screens;
        setup.chooseFit = [&](const QImage &picture, QSize screen, const QString &) {
            screens << screen;
            return std::optional<guidepane::PictureFit>(guidepane::PictureFit(picture.size(), screen));
        };
        MediaWindow window(texts, setup);
        QTRY_VERIFY_WITH_TIMEOUT(window.handsetConnected() && !window.busy(), 10000);
        for (int row = 0; row < window.handsetFolders()->count(); ++row)
            if (window.handsetFolders()->item(row)->data(Qt::UserRole).toString() == folder)
                window.handsetFolders()->setCurrentRow(row);
        QTRY_VERIFY_WITH_TIMEOUT(!window.busy() && window.handsetGrid()->names() == QStringList{name}, 10000);
        window.handsetGrid()->item(0)->setSelected(true);
        QPushButton *button = window.roleButton(transferkit::MediaRole(role));
        QVERIFY(button->isEnabled());
        QSignalSpy ended(&window, &MediaWindow::jobEnded);
        button->click();
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 1, 20000);
        const QString words = ended.front().front().toString();
        QVERIFY2(words.endsWith(" is now the " + roleWords + "."), qPrintable(words));
        QVERIFY2(prompt.messages.empty(),
                 prompt.messages.empty() ? "" : qPrintable(prompt.messages.front().text));
        const QString given = words.left(words.indexOf(" is now"));
        QString givenFolder = folder;
        if (!fitted.isValid()) {
            QCOMPARE(given, name);
            QVERIFY(screens.isEmpty());
        } else {
            QCOMPARE(screens, QList<QSize>{fitted});
            givenFolder = sentTo;
            const auto files = m_phone.folder(sentTo);
            if (sentTo != folder)
                QCOMPARE(files.at(QFileInfo(name).completeBaseName() + ".jpg"), QByteArray("taken"));
            QVERIFY2(files.count(given), qPrintable(given));
            QImage sent;
            QVERIFY(sent.loadFromData(files.at(given)));
            QCOMPARE(sent.size(), fitted);
            QCOMPARE(m_phone.folder(folder).at(name), data);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 10000);
        const auto assigned = HandsetStore(kPort, staging()).assignments();
        QVERIFY2(assigned, qPrintable(assigned.error()));
        bool found = false;
        for (const transferkit::MediaAssignment &a : *assigned)
            found = found || (int(a.role) == role && a.folder == givenFolder && a.name == given);
        QVERIFY(found);
    }
};

QTEST_MAIN(TestHandsetWindow)
#include "tst_handsetwindow.moc"
