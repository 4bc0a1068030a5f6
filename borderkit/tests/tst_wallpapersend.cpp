// "Send as wallpaper" against the handset emulator: the composite arrives byte for byte in the
// handset's Pictures folder and becomes its main wallpaper; without a handset the failure says why.
#include "borderkit/core/composition.h"
#include "borderkit/core/wallpapersend.h"
#include "emulator/handsetemulator.h"
#include "guidepane/core/picturefit.h"
#include "transferkit/handsetjob.h"

#include <QTemporaryDir>
#include <QTest>

using namespace talvane;
using emulator::HandsetEmulator;
using emulator::HandsetState;

class TestWallpaperSend : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath("config")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_home.filePath("runtime")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath("data")));
    }

    void sendsAndAssigns()
    {
        HandsetState state = HandsetState::empty();
        state.model = "Sorrel";
        state.folders["Pictures"] = {{"Sea-Window.jpg", "a picture of the user's"}};
        HandsetEmulator handset;
        handset.setState(state);
        QVERIFY(handset.start());
        QVERIFY(handset.linkComPort(7));

        borderkit::Composition composition(borderkit::mainScreenOf(2));
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(QColor(0, 0, 255));
        composition.setPhoto(photo);
        QVERIFY(composition.loadFrame(TALVANE_TEST_DATA "/window-frame.png"));
        const Result<QByteArray> jpeg = guidepane::encodeBaselineJpeg(composition.render());
        QVERIFY(jpeg);
        QList<int> percents;
        const Result<QString> sent = borderkit::sendAsWallpaper(
            "sea-window.jpg", *jpeg, [&](int p) { percents << p; }, 7);
        QVERIFY2(sent, qPrintable(sent.error()));
        // The handset holds that name already (in other letters): the composite takes the next one.
        QCOMPARE(*sent, QStringLiteral("sea-window(1).jpg"));
        QVERIFY(!percents.isEmpty());

        const HandsetState after = handset.state();
        bool arrived = false;
        for (const emulator::HandsetFile &f : after.folders.at("Pictures"))
            arrived = arrived || (f.name == "sea-window(1).jpg" && f.data == *jpeg);
        QCOMPARE(int(after.folders.at("Pictures").size()), 2);
        QCOMPARE(after.folders.at("Pictures").front().data, QByteArray("a picture of the user's"));
        QVERIFY(arrived);
        std::optional<Result<std::vector<transferkit::MediaAssignment>>> roles;
        QVERIFY(
            transferkit::runOnHandset(7, [&](transferkit::HandsetClient &c) { roles = c.assignments(); }));
        QVERIFY(roles && *roles);
        bool main = false;
        for (const transferkit::MediaAssignment &a : roles->value())
            main = main || (a.role == transferkit::MediaRole::MainWallpaper && a.folder == "Pictures" &&
                            a.name == "sea-window(1).jpg");
        QVERIFY(main);
    }

    // A handset without room keeps what it had; the reason reads as a clause for the window's
    // sentence, without a full stop of its own.
    void memoryFull()
    {
        HandsetState state = HandsetState::empty();
        state.fileCapacity = 1000;
        HandsetEmulator handset;
        handset.setState(state);
        QVERIFY(handset.start());
        QVERIFY(handset.linkComPort(8));
        const QByteArray jpeg = QByteArray("\xff\xd8") + QByteArray(4000, 'x');
        const Result<QString> sent = borderkit::sendAsWallpaper("big.jpg", jpeg, {}, 8);
        QVERIFY(!sent);
        QVERIFY2(sent.error().contains("memory full"), qPrintable(sent.error()));
        QVERIFY2(!sent.error().endsWith('.'), qPrintable(sent.error()));
        QVERIFY(handset.state().folders.at("Pictures").empty());
    }

    void noHandset()
    {
        const Result<QString> sent = borderkit::sendAsWallpaper("x.jpg", "\xff\xd8", {}, 9);
        QVERIFY(!sent);
        QVERIFY(!sent.error().isEmpty());
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(TestWallpaperSend)
#include "tst_wallpapersend.moc"
