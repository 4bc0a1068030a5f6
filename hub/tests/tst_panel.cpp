// Panel descriptions and their skin layout files, the caption places, the listener list and the
// task table.
#include "hub/core/clistenerlist.h"
#include "hub/core/hubpaths.h"
#include "hub/core/paneldescription.h"
#include "hub/core/tasktable.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "platform/processstarter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane;
using namespace talvane::hub;
using skinkit::SkinRect;

Q_DECLARE_METATYPE(SkinRect)
Q_DECLARE_METATYPE(std::optional<HubTask>)

namespace {

const QString kSkinDir = QStringLiteral(TALVANE_TEST_DATA "/skin/default/");

// The header and three buttons every description below starts from.
const QByteArray kHead = "[Ver]\nver=%VER%\n[Panel]\nSkin=Fixture/Fixture.ini\nMsgId=23000\nTitleId=25002\n"
                         "BuddyAlign=3\nButtons=3\nShowMsg=1\nShowTitle=1\nShowBuddy=1\nTexts=2\nPics=1\n";
const QByteArray kButtons =
    "[Button1]\nSecName=Btn1\nLunchName=Manager\nLunchMode=2\nMsgId=23001\nBuddyId=22001\n"
    "[Button2]\nSecName=Btn2\nLunchName=PhotoLab\nDisplay=0\nEnable=0\n"
    "[Button3]\nSecName=Btn3\nLunchName=PIM\n";
const QByteArray kTexts =
    "[Text1]\nSecName=Txt1\nTextId=25001\n[Text2]\nSecName=Txt2\nDisplay=0\n[Pic1]\nSecName=Pic1\n";

QString recordedDocument;
bool recordDocument(const QString &path)
{
    recordedDocument = path;
    return true;
}

} // namespace

class RecordingListener : public PanelListener
{
public:
    RecordingListener(std::vector<QByteArray> &log, QByteArray name) : m_log(log), m_name(std::move(name)) {}
    void onTaskRequest(const TaskRequest &r) override
    {
        m_log.push_back(m_name + ':' + QByteArray::number(r.panelId) + ':' +
                        QByteArray::number(r.buttonIndex) + ':' + r.launchName);
        if (removeFrom)
            removeFrom->remove(this);
    }
    CListenerList *removeFrom = nullptr;

private:
    std::vector<QByteArray> &m_log;
    QByteArray m_name;
};

class TestPanel : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void fullDescription()
    {
        const PanelDescription d = read(head(103) + kButtons + kTexts);
        QVERIFY(d.opened);
        QCOMPARE(d.skinLayoutFile, kSkinDir + "Fixture/Fixture.ini");
        const PanelHeader &h = d.header;
        QCOMPARE(h.msgId, 23000);
        QCOMPARE(h.titleId, 25002);
        QCOMPARE(h.buddyAlign, 3);
        QCOMPARE(h.showMsg + h.showTitle + h.showBuddy, 3);
        QCOMPARE(h.background, kSkinDir + "Fixture/back.png");
        QCOMPARE(h.panelRect, (SkinRect{0, 0, 400, 300}));
        QCOMPARE(h.msgRect, (SkinRect{10, 250, 390, 270}));
        QCOMPARE(h.titleRect, (SkinRect{10, 10, 390, 34}));
        QCOMPARE(QByteArray(h.titleFont.faceName), QByteArray("DejaVu Sans"));
        QCOMPARE(h.titleFont.size, 18);
        QCOMPARE(h.titleFont.color, 0x954F0Bu);
        QCOMPARE(h.titleFont.style, std::uint16_t(1));
        QCOMPARE(QByteArray(h.msgFont.faceName), QByteArray());
        QCOMPARE(h.msgFont.size, 12);

        QCOMPARE(d.buttons.size(), std::size_t(3));
        const PanelButton &b1 = d.buttons[0];
        QCOMPARE(b1.launchName, QByteArray("Manager"));
        QCOMPARE(b1.lunchMode, 2);
        QCOMPARE(b1.display, 1);
        QCOMPARE(b1.enable, 1);
        QCOMPARE(b1.msgId, 23001);
        QCOMPARE(b1.buddyId, 22001);
        QCOMPARE(b1.picture, kSkinDir + "Fixture/one.png");
        QCOMPARE(b1.rect, (SkinRect{20, 60, 84, 124}));
        QCOMPARE(b1.font.size, 12);
        QCOMPARE(d.buttons[1].display, 0);
        QCOMPARE(d.buttons[1].enable, 0);
        QCOMPARE(d.buttons[1].picture, kSkinDir + "Fixture/two.png");
        // The picture's path is matched without regard to case.
        QCOMPARE(d.buttons[2].picture, kSkinDir + "Fixture/THREE.png");

        QCOMPARE(d.texts.size(), std::size_t(2));
        QCOMPARE(d.texts[0].textId, 25001);
        QCOMPARE(d.texts[0].display, 1);
        QCOMPARE(d.texts[0].font.size, 18);
        QCOMPARE(d.texts[1].display, 0);
        QCOMPARE(d.texts[1].rect, (SkinRect{10, 220, 210, 236}));
        QCOMPARE(d.pics.size(), std::size_t(1));
        QCOMPARE(d.pics[0].picture, kSkinDir + "Fixture/logo.png");
        QCOMPARE(d.pics[0].rect, (SkinRect{300, 200, 380, 240}));
    }

    // Versions outside 100 to 199 are not read at all; the sub-version decides what is.
    void versions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("texts");
        QTest::addColumn<int>("pics");
        QTest::newRow("205") << 205 << 0 << 0 << 0;
        QTest::newRow("99") << 99 << 0 << 0 << 0;
        QTest::newRow("101") << 101 << 3 << 0 << 0;
        QTest::newRow("102") << 102 << 3 << 2 << 0;
        QTest::newRow("103") << 103 << 3 << 2 << 1;
        QTest::newRow("199") << 199 << 3 << 2 << 1;
    }
    void versions()
    {
        QFETCH(int, version);
        QFETCH(int, buttons);
        QFETCH(int, texts);
        QFETCH(int, pics);
        const PanelDescription d = read(head(version) + kButtons + kTexts);
        QCOMPARE(int(d.buttons.size()), buttons);
        QCOMPARE(int(d.texts.size()), texts);
        QCOMPARE(int(d.pics.size()), pics);
        QCOMPARE(d.header.msgId, buttons ? 23000 : 0);
        if (buttons)
            QCOMPARE(d.buttons[2].launchName, QByteArray("PIM"));
        if (texts)
            QCOMPARE(d.texts[0].textId, 25001);
        if (pics)
            QCOMPARE(d.pics[0].picture, kSkinDir + "Fixture/logo.png");
    }

    void layoutFileName_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("file");
        QTest::newRow("100: a folder of its name") << 100 << kSkinDir + "Fixture/Fixture.ini";
        QTest::newRow("101: a relative path") << 101 << kSkinDir + "Fixture";
    }
    void layoutFileName()
    {
        QFETCH(int, version);
        QFETCH(QString, file);
        const PanelDescription d = read("[Ver]\nver=" + QByteArray::number(version) +
                                        "\n[Panel]\nSkin=Fixture\nButtons=1\n[Button1]\nSecName=Btn1\n");
        QCOMPARE(d.skinLayoutFile, file);
        // Only the file that opens is read.
        QCOMPARE(d.buttons[0].picture.isEmpty(), version != 100);
    }

    // Reading stops at the first missing required value; what was not read stays cleared.
    void stopsAtFirstMissing()
    {
        const QByteArray fourButtons = kButtons + "[Button4]\nSecName=Btn4\nLunchName=MMS\n";
        PanelDescription d = read(head(101).replace("Buttons=3", "Buttons=4") +
                                  QByteArray(fourButtons).replace("SecName=Btn3\n", ""));
        QCOMPARE(d.buttons.size(), std::size_t(4));
        QCOMPARE(d.buttons[1].launchName, QByteArray("PhotoLab"));
        QCOMPARE(d.buttons[1].rect, (SkinRect{100, 60, 164, 124}));
        for (int i : {2, 3}) {
            QCOMPARE(d.buttons[i].display, 0);
            QCOMPARE(d.buttons[i].launchName, QByteArray());
            QVERIFY(d.buttons[i].picture.isEmpty());
        }

        // A text without its section name stops the pictures and buttons too.
        d = read(head(103) + kButtons + QByteArray(kTexts).replace("SecName=Txt2\n", ""));
        QCOMPARE(d.texts[0].textId, 25001);
        QCOMPARE(d.texts[1].rect, SkinRect{});
        QVERIFY(d.pics[0].picture.isEmpty());
        QCOMPARE(d.buttons[0].launchName, QByteArray());

        // A skin section without its rectangle.
        d = read(head(101) + QByteArray(kButtons).replace("SecName=Btn2", "SecName=Txt1"));
        QCOMPARE(d.buttons[0].launchName, QByteArray("Manager"));
        QCOMPARE(d.buttons[1].rect, SkinRect{});
        QCOMPARE(d.buttons[2].launchName, QByteArray());

        // Without Skin nothing but the version is read.
        d = read("[Ver]\nver=100\n[Panel]\nMsgId=5\nButtons=2\n");
        QVERIFY(d.opened);
        QCOMPARE(d.header.msgId, 0);
        QVERIFY(d.buttons.empty());

        d = readFile(m_dir->filePath("missing.ini"));
        QVERIFY(!d.opened);
    }

    void limits()
    {
        const PanelDescription d = read(head(103)
                                            .replace("Buttons=3", "Buttons=20")
                                            .replace("Texts=2", "Texts=9")
                                            .replace("Pics=1", "Pics=12") +
                                        kButtons + kTexts);
        QCOMPARE(d.header.buttons, 16);
        QCOMPARE(d.buttons.size(), std::size_t(16));
        QCOMPARE(d.texts.size(), std::size_t(8));
        QCOMPARE(d.pics.size(), std::size_t(8));
    }

    void launchNameCut()
    {
        const PanelDescription d =
            read(head(101) + QByteArray(kButtons).replace("LunchName=PIM",
                                                          "LunchName=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
        QCOMPARE(d.buttons[2].launchName, QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"));
    }

    void captions_data()
    {
        QTest::addColumn<SkinRect>("button");
        QTest::addColumn<int>("align");
        QTest::addColumn<SkinRect>("caption");
        const SkinRect b{10, 10, 40, 40};
        QTest::newRow("below") << b << 1 << SkinRect{-30, 40, 80, 56};
        QTest::newRow("above") << b << 2 << SkinRect{10, -6, 40, 10};
        QTest::newRow("right") << b << 3 << SkinRect{40, 17, 70, 33};
        QTest::newRow("left") << b << 4 << SkinRect{-20, 17, 10, 33};
        QTest::newRow("none") << b << 0 << SkinRect{};
        QTest::newRow("five") << b << 5 << SkinRect{};
        QTest::newRow("odd height") << SkinRect{0, 0, 10, 25} << 3 << SkinRect{10, 4, 20, 20};
        // (5 - 16) / 2 rounds toward zero.
        QTest::newRow("lower than a caption") << SkinRect{0, 0, 10, 5} << 4 << SkinRect{-10, -5, 0, 11};
    }
    void captions()
    {
        QFETCH(SkinRect, button);
        QFETCH(int, align);
        QFETCH(SkinRect, caption);
        QCOMPARE(buddyRect(button, align), caption);
    }

    void listeners()
    {
        std::vector<QByteArray> log;
        CListenerList list;
        std::vector<std::unique_ptr<RecordingListener>> all;
        for (int i = 0; i < 17; ++i)
            all.push_back(std::make_unique<RecordingListener>(log, QByteArray::number(i)));
        QVERIFY(list.add(all[0].get()));
        QVERIFY(!list.add(all[0].get()));
        QVERIFY(!list.add(nullptr));
        for (int i = 1; i < 16; ++i)
            QVERIFY(list.add(all[i].get()));
        QVERIFY(!list.add(all[16].get()));
        QCOMPARE(list.size(), std::size_t(16));

        QVERIFY(!list.remove(all[16].get()));
        QVERIFY(list.remove(all[1].get()));
        for (int i = 3; i < 16; ++i)
            QVERIFY(list.remove(all[i].get()));
        // Packed at the front, in the order they came.
        QCOMPARE(list.size(), std::size_t(2));
        QCOMPARE(list.at(0), all[0].get());
        QCOMPARE(list.at(1), all[2].get());

        // A listener that leaves during a notification does not keep the next one from hearing it.
        all[0]->removeFrom = &list;
        list.notify(TaskRequest{kTaskPanelId, 3, "MMS"});
        QCOMPARE(log, (std::vector<QByteArray>{"0:10003:3:MMS", "2:10003:3:MMS"}));
        QCOMPARE(list.size(), std::size_t(1));
    }

    void tasks_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<std::optional<HubTask>>("task");
        const std::optional<HubTask> none;
        QTest::newRow("Manager") << kTaskPanelId << QByteArray("Manager")
                                 << std::optional(HubTask::MediaManager);
        QTest::newRow("manager") << kTaskPanelId << QByteArray("manager") << none;
        QTest::newRow("Manager on the system bar") << kSystemBarId << QByteArray("Manager") << none;
        QTest::newRow("PhotoLab") << kTaskPanelId << QByteArray("PhotoLab")
                                  << std::optional(HubTask::PhotoMenu);
        QTest::newRow("PIM") << kTaskPanelId << QByteArray("PIM") << std::optional(HubTask::Sync);
        QTest::newRow("MMS") << kTaskPanelId << QByteArray("MMS") << std::optional(HubTask::Sms);
        QTest::newRow("Animation") << kTaskPanelId << QByteArray("Animation")
                                   << std::optional(HubTask::Animation);
        QTest::newRow("Ring") << kTaskPanelId << QByteArray("Ring") << std::optional(HubTask::Ring);
        QTest::newRow("Java") << kTaskPanelId << QByteArray("Java") << std::optional(HubTask::Java);
        QTest::newRow("Backup") << kTaskPanelId << QByteArray("Backup") << std::optional(HubTask::BackupMenu);
        QTest::newRow("Close") << kSystemBarId << QByteArray("Close") << std::optional(HubTask::Close);
        QTest::newRow("Close on the task panel") << kTaskPanelId << QByteArray("Close") << none;
        QTest::newRow("Min") << kSystemBarId << QByteArray("Min") << std::optional(HubTask::Minimise);
        QTest::newRow("Help") << kSystemBarId << QByteArray("Help") << std::optional(HubTask::Help);
        QTest::newRow("trailing blank") << kSystemBarId << QByteArray("Help ") << none;
        QTest::newRow("empty") << kTaskPanelId << QByteArray() << none;
        QTest::newRow("other panel") << 10004 << QByteArray("Java") << none;
    }
    void tasks()
    {
        QFETCH(int, panel);
        QFETCH(QByteArray, name);
        QFETCH(std::optional<HubTask>, task);
        QCOMPARE(matchTask(panel, name), task);
    }

    void programsAndHelp()
    {
        platform::setProgramDir(m_dir->path());
        platform::RecordingProcessStarter starter;
        starter.answers = {false};
        QVERIFY(!startProgram(kMediaManager, {kMediaManagerArgument}));
        QVERIFY(startProgram(kSmsManager));
        QCOMPARE(starter.starts.size(), std::size_t(2));
        QCOMPARE(starter.starts[0].program, m_dir->path() + "/LensRoom");
        QCOMPARE(starter.starts[0].arguments, QStringList{"/load:0"});
        QCOMPARE(starter.starts[1].program, m_dir->path() + "/MsgDesk");
        QVERIFY(starter.starts[1].arguments.isEmpty());

        QVERIFY(QDir().mkpath(m_dir->filePath("help")));
        platform::setDocumentOpener(recordDocument);
        QVERIFY(openHelpPage());
        QCOMPARE(recordedDocument, m_dir->path() + "/help/index.htm");
        platform::setDocumentOpener(nullptr);
        platform::setProgramDir(QString());

        QCOMPARE(popupMenuPoint(QRect(100, 200, 120, 104)), QPoint(195, 267));
        QCOMPARE(animationGuideTask(phoneModel(0)), 5);
        QCOMPARE(animationGuideTask(phoneModel(3)), 10);
    }

private:
    static QByteArray head(int version)
    {
        return QByteArray(kHead).replace("%VER%", QByteArray::number(version));
    }
    PanelDescription read(const QByteArray &content)
    {
        const QString path = m_dir->filePath("Panel.ini");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        f.write(content);
        f.close();
        return readFile(path);
    }
    static PanelDescription readFile(const QString &path) { return readPanelDescription(path, kSkinDir); }

    std::optional<QTemporaryDir> m_dir;
};

QTEST_APPLESS_MAIN(TestPanel)
#include "tst_panel.moc"
