// The media manager's window with a handset (the emulator): its folder listed, a copy by the buttons,
// a role set, a picture too large for its role fitted and sent anew, and a handset that goes away in
// the middle of a copy.
#include "emulator/handsetemulator.h"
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
        QList<QSize> fitScreens;
        setup.chooseFit = [&](const QImage &picture, QSize screen, const QString &) {
            fitScreens << screen;
            guidepane::PictureFit fit(picture.size(), screen);
            fit.setZoom(2.0);
            return std::optional<guidepane::PictureFit>(fit);
        };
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
        QCOMPARE(ended.front().front().toString(), QStringLiteral("1 files copied."));
        QTRY_VERIFY_WITH_TIMEOUT(!window.busy() && window.handsetGrid()->count() == 2, 10000);
        QCOMPARE(m_phone.folder("Pictures").at("red.jpg"), readFile(pc("tree/Photo/red.jpg")));

        window.handsetGrid()->clearSelection();
        for (int i = 0; i < window.handsetGrid()->count(); ++i)
            window.handsetGrid()->item(i)->setSelected(
                window.handsetGrid()->item(i)->data(Qt::UserRole).toString() == "blue.jpg");
        QVERIFY(window.roleButton(transferkit::MediaRole::MainWallpaper)->isEnabled());
        QVERIFY(!window.roleButton(transferkit::MediaRole::RingTone)->isEnabled());
        ended.clear();
        window.roleButton(transferkit::MediaRole::MainWallpaper)->click();
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 1, 10000);
        QCOMPARE(ended.front().front().toString(), QStringLiteral("blue.jpg is now the main wallpaper."));
        QVERIFY(prompt.messages.empty());
        QVERIFY(fitScreens.isEmpty());

        // A picture larger than the sub screen (64 x 96 on this model) goes through the fit step and is
        // sent anew as a picture of the screen's size, under a name the folder does not hold.
        m_phone.handset().updateState([](HandsetState &s) {
            s.folders["Pictures"].push_back({"big.jpg", jpeg(QSize(400, 300), Qt::green)});
        });
        window.showHandsetFolder("Pictures");
        QTRY_VERIFY_WITH_TIMEOUT(!window.busy() && window.handsetGrid()->count() == 3, 10000);
        for (int i = 0; i < window.handsetGrid()->count(); ++i)
            window.handsetGrid()->item(i)->setSelected(
                window.handsetGrid()->item(i)->data(Qt::UserRole).toString() == "big.jpg");
        ended.clear();
        window.roleButton(transferkit::MediaRole::SubWallpaper)->click();
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 1, 20000);
        QCOMPARE(fitScreens, QList<QSize>{QSize(64, 96)});
        const QString words = ended.front().front().toString();
        QVERIFY2(words.endsWith(" is now the sub-wallpaper."), qPrintable(words));
        const QString fitted = words.left(words.indexOf(" is now"));
        QVERIFY(fitted != "big.jpg");
        const auto pictures = m_phone.folder("Pictures");
        QVERIFY(pictures.count(fitted));
        QImage sent;
        QVERIFY(sent.loadFromData(pictures.at(fitted), "JPG"));
        QCOMPARE(sent.size(), QSize(64, 96));
        QCOMPARE(pictures.at("big.jpg"), jpeg(QSize(400, 300), Qt::green));
        HandsetStore phone(kPort, staging());
        QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 10000);
        const auto roles = phone.assignments();
        QVERIFY2(roles, qPrintable(roles.error()));
        bool sub = false;
        for (const transferkit::MediaAssignment &a : *roles)
            sub = sub || (a.role == transferkit::MediaRole::SubWallpaper && a.name == fitted);
        QVERIFY(sub);
        QVERIFY(prompt.messages.empty());

        // The handset goes away; the next copy ends with a message and leaves nothing behind.
        QTRY_VERIFY_WITH_TIMEOUT(!window.busy() && window.handsetGrid()->count() == 4, 10000);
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
        QStringList photos = allNames(pc("tree/Photo"));
        photos.removeIf(
            [](const QString &n) { return n.startsWith("big"); }); // the fitted copy kept on the PC
        QCOMPARE(photos, QStringList{"red.jpg"});
        QTRY_VERIFY_WITH_TIMEOUT(!window.busy() && !window.handsetConnected(), 20000);
        QVERIFY(window.handsetStatus()->text().startsWith("No handset: "));
    }
};

QTEST_MAIN(TestHandsetWindow)
#include "tst_handsetwindow.moc"
