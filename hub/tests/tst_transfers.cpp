// The transfer dialogs against the handset emulator, offscreen: backups, contacts backups, restores
// and Java uploads through the hub's commands, their layout, their results, and what they leave on
// disk when the line fails.
#include "emulator/handsetemulator.h"
#include "hub/core/cphonesettings.h"
#include "hub/core/hubtexts.h"
#include "hub/core/tasktable.h"
#include "hub/tests/hubtestenv.h"
#include "hub/tests/modalwatch.h"
#include "hub/ui/cdownloaddlg.h"
#include "hub/ui/chubdialog.h"
#include "hub/ui/cskinpanel.h"
#include "hub/ui/cuploaddlg.h"
#include "hub/ui/transferjobs.h"
#include "platform/prompt.h"
#include "skinkit/cbuttonex.h"
#include "skinkit/cprogressctrlex.h"
#include "skinkit/crescalebutton.h"
#include "skinkit/cstaticex.h"
#include "skinkit/texttable.h"
#include "transferkit/mpdarchive.h"

#include <QDir>
#include <QTest>

using namespace talvane;
using namespace talvane::hub;
using namespace talvane::hub::tests;
using emulator::HandsetState;
using platform::PromptAnswer;

namespace {

const QString kSucceeded = QStringLiteral("Transfer Successfully.");
const QString kBackupQuestion =
    QStringLiteral("It will backup all data in mobile phone folders, but not include the data in SIM card.");

QByteArray bytes(int size, int seed)
{
    QByteArray b(size, '\0');
    quint32 x = quint32(seed) * 2654435761u + 1;
    for (char &c : b) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    return b;
}

HandsetState sampleHandset(int pictureBytes = 30000)
{
    HandsetState s = HandsetState::empty();
    s.folders[QStringLiteral("Pictures")] = {{QStringLiteral("beach.jpg"), bytes(pictureBytes, 1)},
                                             {QStringLiteral("cat.jpg"), bytes(5000, 2)}};
    s.folders[QStringLiteral("Ringtones")] = {{QStringLiteral("tune.mid"), bytes(700, 3)}};
    emulator::Contact c;
    c.index = 1;
    c.name = QStringLiteral("Åsa Berg");
    c.mobile = QStringLiteral("+46701234567");
    s.contacts = {c};
    return s;
}

// The files of a folder with their content, to see that nothing changed.
std::map<QString, QByteArray> snapshot(const QString &dir)
{
    std::map<QString, QByteArray> files;
    for (const QFileInfo &f : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        files[f.fileName()] = readFile(f.absoluteFilePath());
    return files;
}

QStringList texts(const std::vector<platform::MessageRequest> &messages)
{
    QStringList out;
    for (const auto &m : messages)
        out << m.text;
    return out;
}

// What a transfer dialog showed while it ran.
struct Watched
{
    bool seen = false;
    QString title;
    QString label;
    bool labelShown = false;
    std::vector<int> progress;
};

void watch(Watched &w)
{
    whenShown<TransferDialog>([&w](TransferDialog *dialog) {
        w.seen = true;
        w.title = dialog->windowTitle();
        w.label = dialog->label()->text();
        w.labelShown = dialog->label()->isVisible();
        QObject::connect(dialog->progressBar(), &QProgressBar::valueChanged,
                         [&w](int value) { w.progress.push_back(value); });
    });
}

} // namespace

class TestTransfers : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_env.emplace();
        QVERIFY(m_env->valid());
        m_prompt.emplace();
        setHubCaption(m_texts.text(kTextProductTitle));
        m_env->writePortIni("[Port]\r\nCom=6\r\n");
        QVERIFY(QDir().mkpath(m_env->path("backups")));
    }
    void cleanup()
    {
        stopWatching();
        m_hub.reset();
        m_prompt.reset();
        m_env.reset();
    }

    void layout_data()
    {
        QTest::addColumn<bool>("download");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        const QString backup = QStringLiteral("Backup in progress, please don't disconnect.");
        const QString restore = QStringLiteral("Restore in progress, please don't disconnect.");
        QTest::newRow("backup") << true << 15 << true << QSize(400, 100) << "Uploading..." << backup;
        QTest::newRow("contacts") << true << 110 << true << QSize(400, 100) << "Uploading..." << backup;
        QTest::newRow("restore") << false << 15 << true << QSize(400, 100) << "Downloading..." << restore;
        QTest::newRow("java: no label")
            << false << 8 << true << QSize(400, 100) << "Downloading..." << QString();
        QTest::newRow("backup, first placement kept")
            << true << 15 << false << QSize(360, 130) << "Uploading..." << backup;
        QTest::newRow("restore, first placement kept")
            << false << 15 << false << QSize(300, 90) << "Downloading..." << restore;
    }
    void layout()
    {
        QFETCH(bool, download);
        QFETCH(int, code);
        QFETCH(bool, direct);
        QFETCH(QSize, size);
        QFETCH(QString, title);
        QFETCH(QString, label);
        // A skin of its own for the dialogs.
        QVERIFY(QFile::remove(m_env->programDir() + "skin"));
        const QByteArray ini = QByteArray("[panel]\nrectMulti=10,10,360,130\nrectSingle=20,20,300,90\n") +
                               (direct ? "rectDirect=0,0,400,100\n" : "") +
                               "[Progress]\nrect=12,50,250,20\n[CountText]\nrect=12,10,250,24\n";
        QVERIFY(writeFile(m_env->programDir() + "skin/default/Wizard/Upload.ini", ini));

        QWidget owner;
        owner.setGeometry(100, 100, 800, 570);
        std::unique_ptr<TransferDialog> dialog;
        if (download)
            dialog = std::make_unique<CDownloadDlg>(code, m_env->path("backups/x.mpd"), m_texts, &owner);
        else
            dialog = std::make_unique<CUploadDlg>(code, m_env->path("backups/x.mpd"), m_texts, &owner);
        dialog->show();
        QCOMPARE(dialog->size(), size);
        QVERIFY((dialog->geometry().center() - owner.geometry().center()).manhattanLength() <= 2);
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->progressBar()->geometry(), QRect(12, 50, 250, 20));
        QCOMPARE(dialog->progressBar()->barColor(), QColor(0, 0, 255));
        QVERIFY(dialog->progressBar()->isTextVisible());
        QCOMPARE(dialog->progressBar()->drawFlags(), 256u);
        QCOMPARE(dialog->progressBar()->text(), QStringLiteral("0%"));
        QCOMPARE(dialog->label()->geometry(), QRect(12, 10, 250, 24));
        QCOMPARE(dialog->label()->isVisible(), !label.isEmpty());
        if (!label.isEmpty())
            QCOMPARE(dialog->label()->text(), label);
        QVERIFY(!dialog->startButton()->isVisible());
        QVERIFY(!dialog->stopButton()->isVisible());
        QVERIFY(!dialog->closeButton()->isVisible());
        // Its transfer, bound to no port, fails; the dialog then ends by itself.
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(texts(m_prompt->messages), QStringList{download ? QStringLiteral("Upload failture.")
                                                                 : QStringLiteral("Download failure.")});
    }

    // The chosen name gets ".mpd" unless it has that extension in some case.
    void backups_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("file");
        QTest::newRow("phone") << int(kCmdBackupAll) << "phone"
                               << "phone.mpd";
        QTest::newRow("phone.MPD") << int(kCmdBackupAll) << "phone.MPD"
                                   << "phone.MPD";
        QTest::newRow("phone.txt") << int(kCmdBackupAll) << "phone.txt"
                                   << "phone.txt.mpd";
        QTest::newRow("contacts") << int(kCmdBackupContacts) << "contacts"
                                  << "contacts.mpd";
    }
    void backups()
    {
        QFETCH(int, command);
        QFETCH(QString, chosen);
        QFETCH(QString, file);
        const HandsetState handset = sampleHandset();
        QVERIFY(m_env->handset(6, {}, handset));
        m_prompt->fileAnswers = {m_env->path("backups/" + chosen)};
        Watched w;
        watch(w);
        hub().onCommand(command);

        const bool all = command == kCmdBackupAll;
        const QStringList expected = all ? QStringList{kBackupQuestion, kSucceeded} : QStringList{kSucceeded};
        QCOMPARE(texts(m_prompt->messages), expected);
        QCOMPARE(m_prompt->messages.back().icon, platform::PromptIcon::Information);
        QCOMPARE(QDir(m_env->path("backups")).entryList(QDir::Files), QStringList{file});
        const auto backup = transferkit::readMpdFile(m_env->path("backups/" + file));
        QVERIFY2(backup, qPrintable(backup.error()));
        if (all) {
            QCOMPARE(backup->content, transferkit::MpdContent::AllFolders);
            QCOMPARE(backup->files.size(), std::size_t(3));
            QCOMPARE(backup->totalBytes(), qint64(30000 + 5000 + 700));
        } else {
            QCOMPARE(backup->content, transferkit::MpdContent::Contacts);
        }
        QVERIFY(w.seen);
        QCOMPARE(w.title, QStringLiteral("Uploading..."));
        QCOMPARE(w.label, QStringLiteral("Backup in progress, please don't disconnect."));
        QVERIFY(!w.progress.empty());
        QVERIFY(std::is_sorted(w.progress.begin(), w.progress.end()));
        QCOMPARE(w.progress.back(), 100);
    }

    // A restore asks first, then writes the chosen backup back to the handset.
    void restore()
    {
        const QString file = m_env->path("backups/phone.mpd");
        QVERIFY(m_env->handset(7, {}, sampleHandset()));
        CPhoneSettings settings;
        m_env->writePortIni("[Port]\r\nCom=7\r\n");
        QCOMPARE(runDownload(15, file, settings, m_texts), 1);

        emulator::HandsetEmulator *fresh = m_env->handset(6, {}, HandsetState::empty());
        QVERIFY(fresh);
        m_env->writePortIni("[Port]\r\nCom=6\r\n");
        m_prompt->messages.clear();
        m_prompt->fileAnswers = {file};
        Watched w;
        watch(w);
        hub().onCommand(kCmdRestore);
        QCOMPARE(m_prompt->messages.size(), std::size_t(2));
        QCOMPARE(m_prompt->messages[0].buttons, platform::PromptButtons::YesNo);
        QCOMPARE(m_prompt->messages[1].text, kSucceeded);
        QCOMPARE(m_prompt->files.size(), std::size_t(1));
        QCOMPARE(m_prompt->files[0].kind, platform::FileDialogKind::Open);
        QCOMPARE(w.title, QStringLiteral("Downloading..."));
        QCOMPARE(w.label, QStringLiteral("Restore in progress, please don't disconnect."));
        const HandsetState restored = fresh->state();
        const auto pictures = restored.folders.find(QStringLiteral("Pictures"));
        QVERIFY(pictures != restored.folders.end());
        QCOMPARE(pictures->second.size(), std::size_t(2));
        QCOMPARE(restored.folders.at(QStringLiteral("Ringtones")).at(0).data, bytes(700, 3));
    }

    void javaMemoryFull()
    {
        HandsetState small = HandsetState::empty();
        small.fileCapacity = 2000;
        QVERIFY(m_env->handset(6, {}, small));
        const QString jad = m_env->path("apps/Snake.jad");
        QVERIFY(writeFile(jad, "MIDlet-Name: Snake\r\nMIDlet-Jar-URL: Snake.jar\r\n"));
        QVERIFY(writeFile(m_env->path("apps/Snake.jar"), bytes(40000, 9)));
        m_prompt->fileAnswers = {jad};
        Watched w;
        watch(w);
        QTest::mouseClick(hub().taskPanel()->button(7), Qt::LeftButton);
        QCOMPARE(texts(m_prompt->messages), (QStringList{"Before downloading JAVA files, please ensure the "
                                                         "\"Connecting...\" shows on the mobile screen.",
                                                         "Mobile memory full."}));
        QCOMPARE(w.title, QStringLiteral("Downloading..."));
        QVERIFY(!w.labelShown);
    }

    // The hub's own entry point for a Java application: no check of the descriptor, no notice.
    void javaEntryPoint()
    {
        emulator::HandsetEmulator *phone = m_env->handset(6, {}, HandsetState::empty());
        QVERIFY(phone);
        const QString jad = m_env->path("apps/Tool.jad");
        QVERIFY(writeFile(jad, "MIDlet-Vendor: Orvik\r\n"));
        QVERIFY(writeFile(m_env->path("apps/Tool.jar"), bytes(3000, 4)));
        QCOMPARE(hub().uploadJavaApplication(jad), 0);
        QCOMPARE(texts(m_prompt->messages), QStringList{kSucceeded});
        const HandsetState after = phone->state();
        QCOMPARE(after.folders.at(QStringLiteral("Applications")).size(), std::size_t(2));
    }

    // A line that fails in the middle of a backup leaves the earlier backup at that path whole, and
    // every other file of the folder as it was.
    void cutBackup()
    {
        emulator::EmulatorOptions options;
        options.faults.cutAfter = 12000;
        QVERIFY(m_env->handset(6, options, sampleHandset()));
        const QString folder = m_env->path("backups/");
        QVERIFY(writeFile(folder + "phone.mpd", bytes(9000, 5)));
        QVERIFY(writeFile(folder + "phone.mpd.old", bytes(100, 6)));
        QVERIFY(writeFile(folder + "phone-2019.mpd", bytes(200, 7)));
        const auto before = snapshot(folder);
        m_prompt->fileAnswers = {folder + "phone.mpd"};
        hub().onCommand(kCmdBackupAll);
        QCOMPARE(texts(m_prompt->messages), (QStringList{kBackupQuestion, "Upload failture."}));
        QCOMPARE(snapshot(folder), before);
    }

    void noHandset()
    {
        CPhoneSettings settings;
        Watched w;
        watch(w);
        QCOMPARE(runDownload(15, m_env->path("backups/x.mpd"), settings, m_texts), 2);
        QCOMPARE(runUpload(8, m_env->path("backups/x.jad"), settings, m_texts), 2);
        QCOMPARE(texts(m_prompt->messages), (QStringList{"Connecting failed with mobile phone.",
                                                         "Connecting failed with mobile phone."}));
        QVERIFY(!w.seen);
        QVERIFY(QDir(m_env->path("backups")).isEmpty());
    }

    // A standard phone answers, but not the transfer commands: the task says so instead.
    void standardPhoneHasNoTransfer()
    {
        emulator::EmulatorOptions options;
        options.standard = true;
        QVERIFY(m_env->handset(6, options, HandsetState::empty()));
        CPhoneSettings settings;
        Watched w;
        watch(w);
        QCOMPARE(runDownload(15, m_env->path("backups/x.mpd"), settings, m_texts), 2);
        QCOMPARE(texts(m_prompt->messages),
                 QStringList{"This mobile phone has no file transfer that this program can use."});
        QVERIFY(!w.seen);
        QVERIFY(QDir(m_env->path("backups")).isEmpty());
    }

    // The close box, Escape and the Close command do nothing while the transfer runs; the dialog
    // closes itself on the result.
    void closeRefused()
    {
        emulator::EmulatorOptions options;
        options.baud = 115200;
        QVERIFY(m_env->handset(6, options, sampleHandset(40000)));
        CPhoneSettings settings;
        bool stayed = false;
        bool running = false;
        whenShown<TransferDialog>([&](TransferDialog *dialog) {
            QTimer::singleShot(300, dialog, [&, dialog] {
                running = dialog->transferRunning();
                dialog->close();
                QTest::keyClick(dialog, Qt::Key_Escape);
                dialog->onCommand(TransferDialog::kCmdClose);
                stayed = dialog->isVisible();
            });
        });
        QCOMPARE(runDownload(15, m_env->path("backups/slow.mpd"), settings, m_texts), 1);
        QVERIFY(running);
        QVERIFY(stayed);
        QCOMPARE(texts(m_prompt->messages), QStringList{kSucceeded});
        QVERIFY(transferkit::readMpdFile(m_env->path("backups/slow.mpd")));
    }

    // A job right after a Java upload finds the handset ready again.
    void backupAfterJava()
    {
        QVERIFY(m_env->handset(6, {}, sampleHandset()));
        const QString jad = m_env->path("apps/Snake.jad");
        QVERIFY(writeFile(jad, "MIDlet-Name: Snake\r\n"));
        QVERIFY(writeFile(m_env->path("apps/Snake.jar"), bytes(20000, 9)));
        QCOMPARE(hub().uploadJavaApplication(jad), 0);
        m_prompt->fileAnswers = {m_env->path("backups/after.mpd")};
        hub().onCommand(kCmdBackupAll);
        QCOMPARE(texts(m_prompt->messages), (QStringList{kSucceeded, kBackupQuestion, kSucceeded}));
        QVERIFY(transferkit::readMpdFile(m_env->path("backups/after.mpd")));
    }

private:
    CHubDialog &hub()
    {
        if (!m_hub) {
            m_hub.emplace(m_settings, m_texts);
            m_hub->show();
        }
        return *m_hub;
    }

    std::optional<HubTestEnv> m_env;
    std::optional<platform::RecordingPrompt> m_prompt;
    CPhoneSettings m_settings;
    const skinkit::TextTable m_texts{builtInTexts()};
    std::optional<CHubDialog> m_hub;
};

QTEST_MAIN(TestTransfers)
#include "tst_transfers.moc"
