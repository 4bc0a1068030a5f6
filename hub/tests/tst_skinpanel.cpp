// The skinned panel on screen (offscreen), laid out from the fixture skin: its controls, its back
// buffer, hover texts and click notifications.
#include "hub/core/hubtexts.h"
#include "hub/core/panellistener.h"
#include "hub/ui/cskinpanel.h"
#include "platform/paths.h"
#include "skinkit/cbuttonex.h"
#include "skinkit/cstaticex.h"
#include "skinkit/texttable.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane;
using namespace talvane::hub;

namespace {

const QColor kBack(10, 120, 30);
const QColor kLogo(200, 20, 20);

// A four-frame strip of 64 x 64 frames, each frame a colour of its own.
QImage strip()
{
    QImage image(256, 64, QImage::Format_RGB32);
    QPainter p(&image);
    const QColor frames[] = {QColor(0, 0, 255), QColor(0, 0, 128), QColor(0, 255, 255),
                             QColor(128, 128, 128)};
    for (int i = 0; i < 4; ++i)
        p.fillRect(i * 64, 0, 64, 64, frames[i]);
    return image;
}

QImage filled(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

const QByteArray kPanel =
    "[Ver]\nver=103\n[Panel]\nSkin=Fixture\\Fixture.ini\nMsgId=23000\nTitleId=25002\n"
    "BuddyAlign=1\nButtons=3\nShowMsg=1\nShowTitle=1\nShowBuddy=1\nTexts=2\nPics=1\n"
    "[Text1]\nSecName=Txt1\nTextId=25001\n[Text2]\nSecName=Txt2\nTextId=25003\nDisplay=0\n"
    "[Pic1]\nSecName=Pic1\n"
    "[Button1]\nSecName=Btn1\nLunchName=Manager\nMsgId=23001\nBuddyId=22001\n"
    "[Button2]\nSecName=Btn2\nLunchName=PhotoLab\nMsgId=0\nBuddyId=22002\nEnable=0\n"
    "[Button3]\nSecName=Btn3\nLunchName=PIM\nBuddyId=22003\nDisplay=0\n";

class Recorder : public PanelListener
{
public:
    void onTaskRequest(const TaskRequest &r) override { requests.push_back(r); }
    std::vector<TaskRequest> requests;
};

} // namespace

class TestSkinPanel : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        const QString skin = m_dir->filePath("skin/default/Fixture/");
        QVERIFY(QDir().mkpath(skin));
        QVERIFY(QFile::copy(QStringLiteral(TALVANE_TEST_DATA "/skin/default/Fixture/Fixture.ini"),
                            skin + "Fixture.ini"));
        QVERIFY(filled(QSize(40, 30), kBack).save(skin + "back.png"));
        QVERIFY(filled(QSize(8, 8), kLogo).save(skin + "logo.png"));
        for (const char *name : {"one.png", "two.png", "THREE.png"})
            QVERIFY(strip().save(skin + name));
        QVERIFY(QDir().mkpath(m_dir->filePath("skin/default/Wizard")));
        write("skin/default/Wizard/Panel.ini", "[SwitchCombo]\nrect=200,260,150,24\n");
        platform::setProgramDir(m_dir->path());
        m_window.emplace();
        m_window->resize(420, 320);
    }
    void cleanup()
    {
        m_window.reset();
        platform::setProgramDir(QString());
    }

    void layout()
    {
        write("Panel.ini", kPanel);
        CSkinPanel panel(kTaskPanelId, m_texts, &*m_window);
        panel.setGeometry(0, 0, 400, 300);
        QCOMPARE(panel.loadPanel("panel.ini"), 1);
        showWindow();

        QVERIFY(panel.messageLine()->isVisible());
        QCOMPARE(panel.messageLine()->text(),
                 QStringLiteral("Welcome to Orvik Talvane. Enjoy your Mobile life with easy and fun."));
        QCOMPARE(panel.messageLine()->geometry(), QRect(10, 250, 380, 20));
        QCOMPARE(panel.titleLine()->text(), QStringLiteral("Use task to finish your own job............"));
        QCOMPARE(panel.titleLine()->textColor(), QColor(11, 79, 149));
        QVERIFY(panel.titleLine()->textFont()->bold());
        QCOMPARE(panel.titleLine()->textFont()->pixelSize(), 18);
        QVERIFY(panel.text(0)->isVisible());
        QCOMPARE(panel.text(0)->text(), QStringLiteral("Orvik Talvane"));
        QVERIFY(!panel.text(1)->isVisible());

        // Each button takes the size of one frame of its strip; its caption goes below it.
        QCOMPARE(panel.button(0)->geometry(), QRect(20, 60, 64, 64));
        QCOMPARE(panel.caption(0)->geometry(), QRect(-20, 124, 144, 16));
        QCOMPARE(panel.caption(0)->text(), QStringLiteral("Media Manager"));
        QVERIFY(panel.caption(0)->isVisible());
        QVERIFY(panel.button(1)->isVisible());
        QVERIFY(!panel.button(1)->IsWindowEnabled());
        QVERIFY(!panel.button(2)->isVisible());
        QVERIFY(!panel.caption(2)->isVisible());

        // The background stretched to the panel rectangle, the picture into its own.
        const QImage &buffer = panel.backBuffer();
        QCOMPARE(buffer.size(), QSize(400, 300));
        QCOMPARE(buffer.pixelColor(5, 5), kBack);
        QCOMPARE(buffer.pixelColor(395, 295), kBack);
        QCOMPARE(buffer.pixelColor(340, 220), kLogo);
        const QImage onScreen = panel.grab().toImage();
        QCOMPARE(onScreen.pixelColor(395, 5), kBack);
        QCOMPARE(onScreen.pixelColor(40, 70), QColor(0, 0, 255));

        // The task panel's model selector sits where the wizard skin puts it.
        QVERIFY(panel.modelSelector());
        QCOMPARE(panel.modelSelector()->geometry(), QRect(200, 260, 150, 24));
        QCOMPARE(panel.modelSelector()->objectName(), QStringLiteral("60001"));
        CSkinPanel bar(kSystemBarId, m_texts, &*m_window);
        bar.loadPanel("Panel.ini");
        QVERIFY(!bar.modelSelector());
    }

    void ignoredVersion()
    {
        write("Panel.ini", QByteArray(kPanel).replace("ver=103", "ver=205"));
        CSkinPanel panel(kTaskPanelId, m_texts, &*m_window);
        panel.setGeometry(0, 0, 400, 300);
        QCOMPARE(panel.loadPanel("Panel.ini"), 1);
        showWindow();
        QVERIFY(!panel.button(0));
        QVERIFY(!panel.messageLine()->isVisible());
        QVERIFY(!panel.titleLine()->isVisible());
        QCOMPARE(panel.backBuffer().pixelColor(200, 150), QColor(Qt::black));
    }

    void noCaptionWithoutShowBuddy()
    {
        write("Panel.ini", QByteArray(kPanel).replace("ShowBuddy=1", "ShowBuddy=0"));
        CSkinPanel panel(kTaskPanelId, m_texts, &*m_window);
        panel.loadPanel("Panel.ini");
        showWindow();
        QVERIFY(panel.button(0)->isVisible());
        QVERIFY(!panel.caption(0)->isVisible());
    }

    // A file that does not open leaves the panel as it was.
    void missingDescription()
    {
        write("Panel.ini", kPanel);
        CSkinPanel panel(kTaskPanelId, m_texts, &*m_window);
        QCOMPARE(panel.loadPanel("Panel.ini"), 1);
        QCOMPARE(panel.loadPanel("Nothing.ini"), 0);
        QCOMPARE(panel.description().buttons.size(), std::size_t(3));
        QCOMPARE(panel.button(0)->geometry(), QRect(20, 60, 64, 64));
    }

    void hoverTexts()
    {
        write("Panel.ini", kPanel);
        CSkinPanel panel(kTaskPanelId, m_texts, &*m_window);
        panel.setGeometry(0, 0, 400, 300);
        panel.loadPanel("Panel.ini");
        showWindow();
        const QString welcome = panel.messageLine()->text();

        QTest::mouseMove(panel.button(0), QPoint(30, 30));
        QTRY_COMPARE(panel.messageLine()->text(),
                     QStringLiteral("Quick & easy to organize, search , edit  and share your medias."));
        QTest::mouseMove(&*m_window, QPoint(410, 310));
        QTRY_COMPARE(panel.messageLine()->text(), welcome);
        // A disabled button still tells what it does; one without a text clears the line.
        QTest::mouseMove(panel.button(1), QPoint(30, 30));
        QTRY_COMPARE(panel.messageLine()->text(), QString());
        QTest::mouseMove(&*m_window, QPoint(410, 310));
        QTRY_COMPARE(panel.messageLine()->text(), welcome);
    }

    void clicks()
    {
        write("Panel.ini", QByteArray(kPanel).replace("BuddyId=22003\nDisplay=0", "BuddyId=22003"));
        CSkinPanel panel(kTaskPanelId, m_texts, &*m_window);
        panel.setGeometry(0, 0, 400, 300);
        panel.loadPanel("Panel.ini");
        showWindow();
        Recorder first, second;
        panel.addListener(&first);
        panel.addListener(&second);
        panel.addListener(&first);

        QTest::mouseClick(panel.button(2), Qt::LeftButton);
        QTest::mouseClick(panel.button(1), Qt::LeftButton); // disabled
        QTest::mouseClick(panel.button(0), Qt::LeftButton);
        QCOMPARE(first.requests.size(), std::size_t(2));
        QCOMPARE(first.requests[0].panelId, kTaskPanelId);
        QCOMPARE(first.requests[0].buttonIndex, 2);
        QCOMPARE(first.requests[0].launchName, QByteArray("PIM"));
        QCOMPARE(first.requests[1].buttonIndex, 0);
        QCOMPARE(first.requests[1].launchName, QByteArray("Manager"));
        QCOMPARE(second.requests.size(), std::size_t(2));

        panel.removeListener(&first);
        QTest::mouseClick(panel.button(0), Qt::LeftButton);
        QCOMPARE(first.requests.size(), std::size_t(2));
        QCOMPARE(second.requests.size(), std::size_t(3));
    }

private:
    void write(const QString &name, const QByteArray &content)
    {
        QFile f(m_dir->filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    void showWindow()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(&*m_window));
    }

    std::optional<QTemporaryDir> m_dir;
    const skinkit::TextTable m_texts{builtInTexts()};
    std::optional<QWidget> m_window;
};

QTEST_MAIN(TestSkinPanel)
#include "tst_skinpanel.moc"
