#include "platform/desktop.h"
#include "platform/widgetservices.h"
#include "setupdeck/ui/aboutdialog.h"
#include "setupdeck/ui/cinstallerwindow.h"
#include "setupdeck/ui/setupdialog.h"
#include "skinkit/skinfont.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace talvane;
using namespace talvane::setupdeck;
using talvane::skinkit::CButtonEx;

namespace {

// The faces of the strip's four frames, and the text colours of the panel: far apart, so that a
// picture tells them apart after JPEG compression.
const QColor kFace[4] = {QColor(235, 235, 235), QColor(190, 250, 190), QColor(200, 200, 255),
                         QColor(150, 150, 150)};
const QColor kNormal(180, 0, 0), kDown(0, 120, 0), kHover(0, 0, 170), kGray(90, 90, 90), kShadow(255, 190, 0);
const QColor kBackground(120, 170, 220);

const char kAutorun[] = R"([panel]
image=pictures\back.jpg
title_eng=Setup
title_tc=安裝程式
title_sc=安装程序
font_name_eng=DejaVu Sans
font_size_eng=16
charset_eng=0
font_color_normal=180,0,0
font_color_down=0,120,0
font_color_hover=0,0,170
font_color_gray=90,90,90
font_color_shadow=255,190,0
shadow_size=2,2

[button1]
image_eng=Pictures\Strip.JPG
title_eng=Install
title_tc=安裝
title_sc=安装
rect_eng=100,200,150,30
setup=Suite\setup

[button2]
image_eng=pictures/strip.jpg
title_eng=Driver
rect_eng=300,40,150,30
setup=Driver\setup /s

[button3]
image_eng=pictures/strip.jpg
title_eng=Runtime
setup=Runtime\setup

[button4]
image_eng=pictures/strip.jpg
title_eng=Close
rect_eng=300,260,1,1
)";

QImage stripImage()
{
    QImage strip(480, 40, QImage::Format_RGB32);
    for (int f = 0; f < 4; ++f)
        for (int x = f * 120; x < (f + 1) * 120; ++x)
            for (int y = 0; y < 40; ++y)
                strip.setPixelColor(x, y, kFace[f]);
    return strip;
}

// A disc folder: Autorun.inf, the pictures (JPEG, or PNG under the same names), the window's icon and
// two installers.
struct Disc
{
    QTemporaryDir dir;
    QString path; // with its trailing '/'

    explicit Disc(const char *format = "JPG")
    {
        path = dir.path() + QLatin1Char('/');
        QDir().mkpath(path + QStringLiteral("pictures"));
        QDir().mkpath(path + QStringLiteral("Suite"));
        QDir().mkpath(path + QStringLiteral("Driver"));
        QImage back(480, 320, QImage::Format_RGB32);
        back.fill(kBackground);
        back.save(path + QStringLiteral("pictures/back.jpg"), format, 95);
        stripImage().save(path + QStringLiteral("pictures/strip.jpg"), format, 95);
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::darkBlue);
        icon.save(path + QStringLiteral("pictures/setupdeck.png"), "PNG");
        write(QStringLiteral("Autorun.inf"), kAutorun);
        write(QStringLiteral("Suite/setup"), "#!/bin/sh\n");
        write(QStringLiteral("Driver/setup"), "#!/bin/sh\n");
    }
    void write(const QString &name, const QByteArray &content, bool executable = false)
    {
        QFile file(path + name);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    QByteArray read(const QString &name) const
    {
        QFile file(path + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= tolerance;
}

// How many pixels of the picture have (about) this colour.
int pixelsOf(const QImage &image, const QColor &colour, int tolerance = 30)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += near(image.pixelColor(x, y), colour, tolerance);
    return n;
}

QImage grabbed(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Calls act with the first visible top-level widget of type W, from a timer, so that it runs while a
// menu or a modal dialog holds its own event loop. Gives up after five seconds, closing what is open.
template <typename W>
void whenVisible(std::function<void(W *)> act)
{
    auto *timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, started, act] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<W *>(w); found && found->isVisible()) {
                timer->deleteLater();
                timer->stop();
                act(found);
                return;
            }
        }
        if (started->elapsed() > 5000) {
            timer->deleteLater();
            timer->stop();
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    timer->start(10);
}

} // namespace

class TestSetupDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { talvane::platform::installWidgetServices(); }
    void cleanup();
    void languageVariant_data();
    void languageVariant();
    void windowAndButtonPlaces();
    void installersDecideEnabledButtons();
    void clickStartsInstaller();
    void installerWindow_data();
    void installerWindow();
    void theSuitesInstallerInItsWindow_data();
    void theSuitesInstallerInItsWindow();
    void notJpegLeavesPlaceEmpty();
    void buttonText();
    void closing_data();
    void closing();
    void aboutFromContextMenu();
};

void TestSetupDialog::cleanup()
{
    platform::setSystemLanguageId(std::nullopt);
    vl_SetFontInfo("", 0, 0);
}

void TestSetupDialog::languageVariant_data()
{
    QTest::addColumn<int>("languageId");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("button1");
    QTest::newRow("English (US)") << 1033 << "Setup"
                                  << "Install";
    QTest::newRow("German") << 1031 << "Setup"
                            << "Install";
    QTest::newRow("Japanese") << 1041 << "Setup"
                              << "Install";
    QTest::newRow("Chinese (Taiwan)") << 1028 << QString::fromUtf8("安裝程式") << QString::fromUtf8("安裝");
    QTest::newRow("Chinese (PRC)") << 2052 << QString::fromUtf8("安装程序") << QString::fromUtf8("安装");
}

void TestSetupDialog::languageVariant()
{
    QFETCH(int, languageId);
    QFETCH(QString, title);
    QFETCH(QString, button1);
    // The language comes from the system, as the program's start-up reads it.
    platform::setSystemLanguageId(languageId);
    Disc disc;
    SetupDialog dlg(disc.path, languageSuffix(platform::systemLanguageId()));
    QCOMPARE(dlg.windowTitle(), title);
    QCOMPARE(dlg.button(1)->text(), button1);
    // Only the English keys name a strip: in Chinese the buttons keep their template places and sizes.
    const bool english = title == QLatin1String("Setup");
    QCOMPARE(dlg.button(1)->geometry(), english ? QRect(100, 200, 120, 40) : SetupDialog::kTemplatePlaces[0]);
}

void TestSetupDialog::windowAndButtonPlaces()
{
    Disc disc;
    SetupDialog dlg(disc.path, "_eng");
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.size(), QSize(480, 320));
    QCOMPARE(dlg.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
    QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
    // rect_eng places a button; its size is that of one frame of its strip.
    QCOMPARE(dlg.button(1)->geometry(), QRect(100, 200, 120, 40));
    QCOMPARE(dlg.button(2)->geometry(), QRect(300, 40, 120, 40));
    QCOMPARE(dlg.button(3)->geometry(), QRect(SetupDialog::kTemplatePlaces[2].topLeft(), QSize(120, 40)));
    QCOMPARE(dlg.button(4)->geometry(), QRect(300, 260, 120, 40));
    // The background is drawn at its own size where no button covers it.
    const QImage shot = grabbed(dlg);
    QVERIFY(near(shot.pixelColor(10, 10), kBackground, 12));
    QVERIFY(near(shot.pixelColor(470, 310), kBackground, 12));
}

void TestSetupDialog::installersDecideEnabledButtons()
{
    Disc disc;
    SetupDialog dlg(disc.path, "_eng");
    QVERIFY(dlg.button(1)->IsWindowEnabled());
    QVERIFY(!dlg.button(2)->IsWindowEnabled()); // "Driver\setup /s" names no file
    QVERIFY(!dlg.button(3)->IsWindowEnabled()); // Runtime\setup is not on the disc
    QVERIFY(dlg.button(4)->IsWindowEnabled());
    QCOMPARE(dlg.button(2)->currentFrame(), 3);
    QVERIFY(pixelsOf(grabbed(*dlg.button(2)), kFace[3], 12) > 1000);
    QVERIFY(pixelsOf(grabbed(*dlg.button(1)), kFace[0], 12) > 1000);

    // An installer added while the panel is open does not enable its button.
    QDir().mkpath(disc.path + QStringLiteral("Runtime"));
    disc.write(QStringLiteral("Runtime/setup"), "#!/bin/sh\n");
    QVERIFY(!dlg.button(3)->IsWindowEnabled());
    SetupDialog again(disc.path, "_eng");
    QVERIFY(again.button(3)->IsWindowEnabled());
}

void TestSetupDialog::clickStartsInstaller()
{
    Disc disc;
    // The installer notes how many arguments it was given, and says nothing.
    disc.write(QStringLiteral("Suite/setup"), "#!/bin/sh\necho \"$#\" >> \"$(dirname \"$0\")/started\"\n",
               true);
    SetupDialog dlg(disc.path, "_eng");
    QSignalSpy started(&dlg, &SetupDialog::installerStarted);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.button(1), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(started.size(), 1);
    QPointer<CInstallerWindow> window = started[0][0].value<CInstallerWindow *>();
    // An installer that writes nothing shows no window; its window goes when it ends.
    QTRY_VERIFY(window.isNull());
    QCOMPARE(disc.read(QStringLiteral("Suite/started")), QByteArray("0\n"));
    QVERIFY(dlg.isVisible());

    // Disabled buttons start nothing; an installer that cannot be run leaves the panel as it was.
    QTest::mouseClick(dlg.button(2), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(dlg.button(3), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(started.size(), 1);
    QVERIFY(QFile::setPermissions(disc.path + QStringLiteral("Suite/setup"),
                                  QFile::ReadOwner | QFile::WriteOwner));
    QTest::mouseClick(dlg.button(1), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(started.size(), 1);
    QTRY_VERIFY(dlg.findChildren<CInstallerWindow *>().isEmpty());
    QVERIFY(dlg.isVisible());
}

void TestSetupDialog::installerWindow_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("answered") << true;
    QTest::newRow("closed without an answer") << false;
}

// An installer that finds no terminal talks to the user in the panel's own window: its output and
// questions as they come, its errors, and the answers typed there.
void TestSetupDialog::installerWindow()
{
    QFETCH(bool, answer);
    Disc disc;
    disc.write(QStringLiteral("Suite/setup"),
               "#!/bin/sh\n"
               "echo 'Installing for you.'\n"
               "printf 'Go on? [y/N] '\n"
               "read reply || echo\n"
               "echo \"answered <$reply>\"\n"
               "echo 'a warning' >&2\n"
               "[ \"$reply\" = yes ] && exit 0\n"
               "exit 3\n",
               true);
    SetupDialog dlg(disc.path, "_eng");
    QSignalSpy started(&dlg, &SetupDialog::installerStarted);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.button(1), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(started.size(), 1);
    QPointer<CInstallerWindow> window = started[0][0].value<CInstallerWindow *>();
    QVERIFY(window);
    QSignalSpy finished(window.data(), &CInstallerWindow::installerFinished);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Install"));
    // The question waits on the line it was asked on, before any answer.
    QTRY_COMPARE(window->transcript(), QStringLiteral("Installing for you.\nGo on? [y/N] "));
    QVERIFY(window->answerLine()->isEnabled());

    if (answer) {
        // The panel closed meanwhile leaves the installer's window open; SetupDeck ends with it.
        dlg.accept();
        QVERIFY(!dlg.isVisible());
        QVERIFY(window->isVisible());
        QTest::keyClicks(window->answerLine(), QStringLiteral("yes"));
        QTest::keyClick(window->answerLine(), Qt::Key_Return);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toInt(), 0);
        QCOMPARE(window->transcript(), QStringLiteral("Installing for you.\nGo on? [y/N] yes\n"
                                                      "answered <yes>\na warning\n"));
        QCOMPARE(window->statusLine()->text(), QStringLiteral("The installer has finished."));
        QVERIFY(!window->answerLine()->isEnabled());
        QVERIFY(!window->sendButton()->isEnabled());
        // Finished, the window stays until it is closed.
        QVERIFY(window->isVisible());
        QTest::mouseClick(window->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(window.isNull());
        return;
    }
    // Closed while the installer waits: it sees the end of its input, which is no answer, and the
    // window goes when it has ended.
    QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toInt(), 3);
    QTRY_VERIFY(window.isNull());
    QVERIFY(dlg.isVisible());
}

void TestSetupDialog::theSuitesInstallerInItsWindow_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("installs");
    QTest::newRow("no") << "n" << false;
    QTest::newRow("yes") << "y" << true;
}

// The disc's own installer, started from the panel on a desktop where it finds no terminal, asks in
// the panel's window and takes the answer given there.
void TestSetupDialog::theSuitesInstallerInItsWindow()
{
    QFETCH(QString, answer);
    QFETCH(bool, installs);
    // A program directory of one program, around the staged disc's panel and installers.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program/"));
    const QString stagedDisc = QStringLiteral(TALVANE_STAGE_DIR "/disc/");
    QDirIterator it(stagedDisc, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString rel = source.mid(stagedDisc.size());
        if (rel == QLatin1String("SetupDeck"))
            continue;
        QVERIFY(QDir().mkpath(QFileInfo(program + QStringLiteral("disc/") + rel).absolutePath()));
        QVERIFY(QFile::copy(source, program + QStringLiteral("disc/") + rel));
    }
    QVERIFY(QDir().mkpath(program + QStringLiteral("skin")));
    QFile hub(program + QStringLiteral("PhoneHub"));
    QVERIFY(hub.open(QIODevice::WriteOnly));
    hub.write("#!/bin/sh\n");
    hub.close();
    QVERIFY(hub.setPermissions(hub.permissions() | QFile::ExeOwner));
    QFile list(program + QStringLiteral("disc/Talvane/files.txt"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("PhoneHub\n");
    list.close();
    const QString home = dir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.toLocal8Bit());
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_HOME"})
        qunsetenv(name);
    const auto restore = qScopeGuard([&] { qputenv("HOME", savedHome); });

    SetupDialog dlg(program + QStringLiteral("disc/"), "_eng");
    QSignalSpy started(&dlg, &SetupDialog::installerStarted);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.button(1), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(started.size(), 1);
    QPointer<CInstallerWindow> window = started[0][0].value<CInstallerWindow *>();
    QVERIFY(window);
    QSignalSpy finished(window.data(), &CInstallerWindow::installerFinished);
    QTRY_VERIFY_WITH_TIMEOUT(window->transcript().endsWith(QStringLiteral("Install Talvane? [y/N] ")), 10000);
    QCOMPARE(window->windowTitle(), QStringLiteral("Install Talvane"));
    QVERIFY(window->isVisible());
    QTest::keyClicks(window->answerLine(), answer);
    QTest::keyClick(window->answerLine(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(finished[0][0].toInt(), 0);
    const QString installed = home + QStringLiteral("/.local/lib/talvane/PhoneHub");
    QCOMPARE(QFileInfo(installed).isExecutable(), installs);
    QVERIFY2(window->transcript().contains(installs ? QStringLiteral("Talvane is installed (")
                                                    : QStringLiteral("Nothing was changed.")),
             qPrintable(window->transcript()));
    if (!installs)
        QVERIFY(QDir(home).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestSetupDialog::notJpegLeavesPlaceEmpty()
{
    Disc disc("PNG");
    SetupDialog dlg(disc.path, "_eng");
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(dlg.background().isNull());
    // Without its picture the window keeps the template's size, so it can still be seen and closed.
    QCOMPARE(dlg.size(), SetupDialog::kTemplateSize);
    QCOMPARE(dlg.button(1)->geometry(), QRect(100, 200, 0, 0));
    QCOMPARE(pixelsOf(grabbed(dlg), kBackground, 12), 0);
}

void TestSetupDialog::buttonText()
{
    Disc disc;
    SetupDialog dlg(disc.path, "_eng");
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseMove(&dlg, QPoint(5, 5));

    const skinkit::DefaultFont font = skinkit::defaultFont();
    QCOMPARE(font.faceName, QByteArray("DejaVu Sans"));
    QCOMPARE(font.size, 16);
    CButtonEx *install = dlg.button(1);
    QVERIFY(install->textFont());
    QCOMPARE(install->textFont()->family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(install->textFont()->pixelSize(), 16);
    QVERIFY(install->textFont()->bold() && install->textFont()->italic());
    // Left aligned without a margin, centred in height.
    QCOMPARE(install->textRect().left(), 0);

    QImage shot = grabbed(*install);
    QVERIFY(pixelsOf(shot, kNormal) > 10);
    QVERIFY(pixelsOf(shot, kShadow) > 10);
    QCOMPARE(pixelsOf(shot, kHover), 0);

    QTest::mouseMove(install, QPoint(60, 20));
    QTRY_VERIFY(install->isHovering());
    shot = grabbed(*install);
    QVERIFY(pixelsOf(shot, kHover) > 10);
    QCOMPARE(pixelsOf(shot, kNormal), 0);
    QTest::mousePress(install, Qt::LeftButton, {}, QPoint(60, 20));
    QVERIFY(pixelsOf(grabbed(*install), kDown) > 10); // down and hovering take the down colour
    QTest::mouseRelease(install, Qt::LeftButton, {}, QPoint(150, 150));

    QVERIFY(pixelsOf(grabbed(*dlg.button(2)), kGray) > 10);
}

void TestSetupDialog::closing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("OK button") << false;
    QTest::newRow("Escape") << true;
}

void TestSetupDialog::closing()
{
    QFETCH(bool, escape);
    Disc disc;
    SetupDialog dlg(disc.path, "_eng");
    QSignalSpy finished(&dlg, &QDialog::finished);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (escape)
        QTest::keyClick(&dlg, Qt::Key_Escape);
    else
        QTest::mouseClick(dlg.button(4), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!dlg.isVisible());
}

void TestSetupDialog::aboutFromContextMenu()
{
    Disc disc;
    SetupDialog dlg(disc.path, "_eng");
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    QString entry, title, version;
    bool hasIcon = false;
    whenVisible<QMenu>([&](QMenu *menu) {
        QAction *about = menu->actions().value(0);
        entry = about ? about->text() : QString();
        whenVisible<AboutDialog>([&](AboutDialog *box) {
            title = box->windowTitle();
            version = box->findChild<QLabel *>(QStringLiteral("version"))->text();
            hasIcon = !box->findChild<QLabel *>(QStringLiteral("icon"))->pixmap().isNull();
            QTest::mouseClick(box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        if (about)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(about).center());
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), dlg.mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(&dlg, &event);
    QTRY_VERIFY(!title.isEmpty());
    QCOMPARE(entry, QStringLiteral("&About SetupDeck..."));
    QCOMPARE(title, QStringLiteral("About SetupDeck"));
    QCOMPARE(version, QStringLiteral("SetupDeck Version 1.0"));
    QVERIFY(hasIcon);
    QVERIFY(!dlg.windowIcon().isNull());
    QVERIFY(dlg.isVisible());
}

QTEST_MAIN(TestSetupDialog)
#include "tst_setupdialog.moc"
