// The media manager as a user meets it without a handset: it holds the media manager's lock while it
// runs (so the hub does not start), one copy runs at a time, the PC side shows the tree and its files,
// copies dropped files in without replacing any, renames and deletes after a question, and the
// handset side says why it is empty.
#include "guidepane/ui/fitview.h"
#include "hub/core/cmainframe.h"
#include "hub/core/hubstartup.h"
#include "hub/core/hubtexts.h"
#include "lensroom/core/lensroomtexts.h"
#include "lensroom/ui/fitdialog.h"
#include "lensroom/ui/mediawindow.h"
#include "platform/checks.h"
#include "platform/instancelock.h"
#include "platform/prompt.h"
#include "skinkit/texttable.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

using namespace talvane;
using namespace talvane::lensroom;
using lensroomtest::readFile;
using lensroomtest::writeFile;

namespace {

void writePicture(const QString &path, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path));
}

QStringList treeLabels(QTreeWidget *tree)
{
    QStringList labels;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        labels << (*it)->text(0);
    return labels;
}

MediaWindowSetup setupFor(const QString &tree, const QString &download, const QString &staging, int load,
                          std::function<int()> findPort)
{
    MediaWindowSetup setup;
    setup.favoriteTree = tree;
    setup.mobileDownload = download;
    setup.staging = staging;
    setup.load = load;
    setup.findPort = std::move(findPort);
    setup.model = [] { return 1; };
    return setup;
}

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(m_dir.filePath("runtime")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.filePath("runtime")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath("data")));
        qputenv("HOME", QFile::encodeName(m_dir.filePath("home")));
    }

    void singleInstance()
    {
        QProcess first;
        first.start(QStringLiteral(TALVANE_STAGE_DIR "/LensRoom"), {"/load:0"});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(platform::InstanceLock::isHeld(hub::CMainFrame::kMediaManagerClass), 10000);

        QProcess second;
        second.start(QStringLiteral(TALVANE_STAGE_DIR "/LensRoom"), {"/load:0"});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);

        platform::setScreenSize(QSize(1024, 768));
        skinkit::TextTable hubTexts(hub::builtInTexts());
        QCOMPARE(hub::HubStartup(hubTexts).run(), hub::StartBranch::AlreadyRunning);

        first.terminate();
        QVERIFY(first.waitForFinished(10000));
        QVERIFY(!platform::InstanceLock::isHeld(hub::CMainFrame::kMediaManagerClass));
        platform::setScreenSize(std::nullopt);
    }

    // The tree, the "/load:N" folder chosen first, the files of a folder, and the handset side's
    // reason for being empty.
    void pcSideWithoutHandset()
    {
        const QString tree = m_dir.filePath("tree/");
        writePicture(tree + "Photo/b.jpg", Qt::red);
        writePicture(tree + "Photo/Sample/a.jpg", Qt::green);
        writeFile(tree + "Ring/Sample/tune.imy", "BEGIN:IMELODY");
        skinkit::TextTable texts(builtInTexts());
        int asked = 0;
        MediaWindow window(texts, setupFor(tree, m_dir.filePath("download"), m_dir.filePath("stage"), 0, [&] {
                               ++asked;
                               return -1;
                           }));
        QCOMPARE(treeLabels(window.pcTree()),
                 QStringList({"My Favorite", "Photos", "Sample", "Ring tones", "Sample", "Animations",
                              "Frames", "MobileDownload"}));
        QCOMPARE(window.pcTree()->currentItem()->text(0), QStringLiteral("Photos"));
        QCOMPARE(window.pcGrid()->names(), QStringList{"b.jpg"});
        QVERIFY(window.pcGrid()->item(0)->text().startsWith("b.jpg\n"));
        QVERIFY(window.pcGrid()->item(0)->toolTip().startsWith("b.jpg\n"));

        QTRY_VERIFY(!window.busy());
        QCOMPARE(asked, 1);
        QVERIFY(!window.handsetConnected());
        QCOMPARE(window.handsetGrid()->count(), 0);
        QCOMPARE(
            window.handsetStatus()->text(),
            QStringLiteral("No handset: no handset answers on the COM ports. Connect the handset with its "
                           "cable, switch it on and press Refresh."));
        window.pcGrid()->item(0)->setSelected(true);
        QVERIFY(!window.copyToHandsetButton()->isEnabled());
        QVERIFY(!window.copyToPcButton()->isEnabled());
        for (transferkit::MediaRole role : transferkit::kMediaRoles)
            QVERIFY(!window.roleButton(role)->isEnabled());

        // The ring tone folder: a tone has an icon, not a thumbnail.
        for (QTreeWidgetItemIterator it(window.pcTree()); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == tree + "Ring/Sample/")
                window.pcTree()->setCurrentItem(*it);
        }
        QCOMPARE(window.pcGrid()->names(), QStringList{"tune.imy"});
    }

    void loadOpensFolder_data()
    {
        QTest::addColumn<int>("load");
        QTest::addColumn<QString>("label");
        QTest::newRow("photo") << 0 << "Photos";
        QTest::newRow("ring, only samples") << 1 << "Sample";
        QTest::newRow("frame") << 2 << "Frames";
        QTest::newRow("downloads") << 4 << "MobileDownload";
    }
    void loadOpensFolder()
    {
        QFETCH(int, load);
        QFETCH(QString, label);
        skinkit::TextTable texts(builtInTexts());
        MediaWindow window(texts, setupFor(m_dir.filePath("tree"), m_dir.filePath("download"),
                                           m_dir.filePath("stage"), load, [] { return -1; }));
        QCOMPARE(window.pcTree()->currentItem()->text(0), label);
        if (load == 1)
            QCOMPARE(window.pcTree()->currentItem()->parent()->text(0), QStringLiteral("Ring tones"));
        QTRY_VERIFY(!window.busy());
    }

    // The photo folder with nothing of its own yet opens on its samples; one with a file of its own
    // opens on itself.
    void emptyFolderOpensSample()
    {
        const QString tree = m_dir.filePath("samples/tree/");
        writePicture(tree + "Photo/Sample/a.jpg", Qt::green);
        skinkit::TextTable texts(builtInTexts());
        {
            MediaWindow window(texts,
                               setupFor(tree, QString(), m_dir.filePath("stage"), 0, [] { return -1; }));
            QCOMPARE(window.pcFolder(), tree + "Photo/Sample/");
            QCOMPARE(window.pcGrid()->names(), QStringList{"a.jpg"});
            QTRY_VERIFY(!window.busy());
        }
        writePicture(tree + "Photo/mine.jpg", Qt::red);
        MediaWindow window(texts, setupFor(tree, QString(), m_dir.filePath("stage"), 0, [] { return -1; }));
        QCOMPARE(window.pcFolder(), tree + "Photo/");
        QTRY_VERIFY(!window.busy());
    }

    // Files dropped from a file manager (and the Import dialog) are copied in whole; a name present
    // takes name(1) and the file present stays as it was.
    void dropAndImport()
    {
        const QString tree = m_dir.filePath("drop/tree/");
        const QString outside = m_dir.filePath("drop/outside/");
        writeFile(tree + "Photo/sky.jpg", "old sky");
        writeFile(outside + "sky.jpg", "new sky");
        writeFile(outside + "deep/sea.png", "sea");
        writeFile(outside + "tone.mid", "MThd");
        skinkit::TextTable texts(builtInTexts());
        platform::RecordingPrompt prompt;
        MediaWindow window(texts, setupFor(tree, QString(), m_dir.filePath("stage"), 0, [] { return -1; }));
        QTRY_VERIFY(!window.busy());
        QSignalSpy ended(&window, &MediaWindow::jobEnded);
        QMimeData data;
        data.setUrls(
            {QUrl::fromLocalFile(outside + "sky.jpg"), QUrl::fromLocalFile(outside + "deep/sea.png")});
        window.dropOnto(window.pcGrid(), &data);
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.front().front().toString(), QStringLiteral("Files copied: 2."));
        QCOMPARE(window.pcGrid()->names(), QStringList({"sea.png", "sky(1).jpg", "sky.jpg"}));
        QCOMPARE(readFile(tree + "Photo/sky.jpg"), QByteArray("old sky"));
        QCOMPARE(readFile(tree + "Photo/sky(1).jpg"), QByteArray("new sky"));
        QCOMPARE(readFile(tree + "Photo/sea.png"), QByteArray("sea"));
        QVERIFY(prompt.messages.empty());

        prompt.fileAnswers = {outside + "tone.mid"};
        window.importFiles();
        QTRY_COMPARE(ended.count(), 2);
        QCOMPARE(prompt.files.size(), size_t(1));
        QCOMPARE(prompt.files.front().caption, QStringLiteral("Import into Photo"));
        QCOMPARE(readFile(tree + "Photo/tone.mid"), QByteArray("MThd"));
        QVERIFY(!window.progress()->isVisible());
    }

    // Delete asks first and deletes only on Yes; rename edits the name in place and refuses a name
    // present.
    void deleteAndRename()
    {
        const QString tree = m_dir.filePath("delete/tree/");
        writeFile(tree + "Photo/a.jpg", "A");
        writeFile(tree + "Photo/b.jpg", "B");
        writeFile(tree + "Photo/c.jpg", "C");
        skinkit::TextTable texts(builtInTexts());
        platform::RecordingPrompt prompt;
        MediaWindow window(texts, setupFor(tree, QString(), m_dir.filePath("stage"), 0, [] { return -1; }));
        QTRY_VERIFY(!window.busy());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.pcGrid()->item(0)->setSelected(true);
        window.pcGrid()->item(1)->setSelected(true);
        prompt.messageAnswers = {platform::PromptAnswer::No, platform::PromptAnswer::Yes};
        window.deleteSelectedOnPc();
        QCOMPARE(window.pcGrid()->names(), QStringList({"a.jpg", "b.jpg", "c.jpg"}));
        window.deleteSelectedOnPc();
        QCOMPARE(window.pcGrid()->names(), QStringList{"c.jpg"});
        QCOMPARE(prompt.messages.size(), size_t(2));
        QCOMPARE(prompt.messages[0].text, QStringLiteral("Delete these 2 files from Photo?"));
        QCOMPARE(prompt.messages[0].buttons, platform::PromptButtons::YesNo);

        writeFile(tree + "Photo/taken.jpg", "T");
        window.showPcFolder(window.pcFolder());
        for (const auto &[to, expected] : std::vector<std::pair<QString, QStringList>>{
                 {"taken.jpg", {"c.jpg", "taken.jpg"}}, {"d.jpg", {"d.jpg", "taken.jpg"}}}) {
            window.pcGrid()->clearSelection();
            window.pcGrid()->item(0)->setSelected(true);
            window.renameSelectedOnPc();
            auto *editor = window.pcGrid()->findChild<QLineEdit *>();
            QVERIFY(editor);
            editor->setText(to);
            QTest::keyClick(editor, Qt::Key_Return);
            // The edit is over when its editor has gone.
            QTRY_VERIFY(!window.pcGrid()->findChild<QLineEdit *>());
            QTRY_COMPARE(window.pcGrid()->names(), expected);
        }
        QCOMPARE(readFile(tree + "Photo/taken.jpg"), QByteArray("T"));
        QCOMPARE(readFile(tree + "Photo/d.jpg"), QByteArray("C"));
        QCOMPARE(prompt.messages.back().text,
                 QStringLiteral("The file could not be renamed: a file named taken.jpg is there already."));
    }

    // The fit step: the role's screen shown enlarged twice, the picture dragged with the pointer and
    // zoomed with the slider.
    void fitDialog()
    {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 0));
        for (int y = 0; y < 300; ++y)
            for (int x = 200; x < 400; ++x)
                picture.setPixelColor(x, y, QColor(0, 0, 255));
        FitDialog dialog(picture, QSize(64, 96), "big.jpg is larger than the screen (64 x 96)");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.view()->size(), QSize(130, 194));
        QCOMPARE(dialog.shown().size(), QSize(64, 96));
        // At zoom 1 the screen shows the middle 200 x 300 of the picture: red left, blue right.
        QVERIFY(dialog.shown().pixelColor(10, 48).red() > 200);
        QVERIFY(dialog.shown().pixelColor(40, 48).blue() > 200);
        // Dragged right by 20 screen pixels (40 enlarged), the red half comes further in.
        const QPoint start = dialog.view()->rect().center();
        QTest::mousePress(dialog.view(), Qt::LeftButton, {}, start);
        QTest::mouseMove(dialog.view(), start + QPoint(40, 0));
        QTest::mouseRelease(dialog.view(), Qt::LeftButton, {}, start + QPoint(40, 0));
        QVERIFY2(dialog.shown().pixelColor(40, 48).red() > 200,
                 qPrintable(dialog.shown().pixelColor(40, 48).name()));
        dialog.zoom()->setValue(dialog.zoom()->value() * 2);
        QCOMPARE(dialog.fit().zoom(), 2.0);
        QCOMPARE(dialog.view()->fit().zoom(), 2.0);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
