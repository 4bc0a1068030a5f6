#include "picreel/core/settingslabels.h"
#include "picreel/core/uitext.h"
#include "picreel/tests/showfixtures.h"
#include "picreel/ui/progresswindow.h"
#include "picreel/ui/settingsdialog.h"
#include "picreel/ui/slideview.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/userstore.h"
#include "platform/widgetservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane::picreel;
using talvane::picreel::testing::FastClock;

namespace {

QString writeTexts(const QString &folder, const QByteArray &extra = {})
{
    QFile staged(testing::stagedShowFolder() + "picreel.ini");
    if (!staged.open(QIODevice::ReadOnly))
        return {};
    const QString path = folder + "/picreel.ini";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // Keys given in extra come first in the staged file's one section, so they win over its own.
    QByteArray texts = staged.readAll();
    const qsizetype section = texts.indexOf("[public]");
    if (section < 0)
        return {};
    texts.insert(section + qsizetype(sizeof "[public]" - 1), "\n" + extra);
    file.write(texts);
    return path;
}

QStringList entries(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// A player (not started) over a folder of pictures, and the dialog opened on it.
struct Rig
{
    Rig(int pictures, const ShowSettings &settings = {}, const QByteArray &texts = {})
    {
        paths = testing::makeShowFolder(dir.path(), pictures);
        player = std::make_unique<SlideView>(ShowMode::FullScreen, PictureList::fromFolder(dir.path()),
                                             settings, QString(), nullptr, clock);
        player->resize(800, 600);
        dialog =
            std::make_unique<SettingsDialog>(*player, UiText(writeTexts(dir.path(), texts)), nullptr, clock);
        dialog->show();
    }
    FastClock clock{20};
    QTemporaryDir dir;
    QStringList paths;
    std::unique_ptr<SlideView> player;
    std::unique_ptr<SettingsDialog> dialog;
};

const QStringList kFileDirections = {"Right", "Left", "Up", "Down"};

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { talvane::platform::installWidgetServices(); }

    void valueLabels_data()
    {
        QTest::addColumn<int>("hold");
        QTest::addColumn<QString>("holdText");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("sizeText");
        QTest::newRow("75 s") << 75 << "1 min 15 sec" << 100 << "100%";
        QTest::newRow("59 s") << 59 << "59 sec" << 25 << "25%";
        QTest::newRow("120 s") << 120 << "2 min 0 sec" << 60 << "60%";
        QTest::newRow("1 s") << 1 << "1 sec" << 99 << "99%";
    }
    void valueLabels()
    {
        QFETCH(int, hold);
        QFETCH(QString, holdText);
        QFETCH(int, size);
        QFETCH(QString, sizeText);
        Rig rig(2);
        rig.dialog->holdSlider()->setValue(hold);
        rig.dialog->sizeSlider()->setValue(size);
        QCOMPARE(rig.dialog->holdValueLabel()->text(), holdText);
        QCOMPARE(rig.dialog->sizeValueLabel()->text(), sizeText);
        QCOMPARE(holdTimeLabel(hold), holdText);
        // The preview takes the new values at once.
        QCOMPARE(rig.dialog->preview()->show().settings().load().holdTime, hold);
        QCOMPARE(rig.dialog->preview()->show().settings().load().size, size);
    }

    // Every hold and size the sliders reach and every style and direction fits its control, in
    // the dialog's own font; the lists, the group around them and the preview stay inside the
    // dialog without overlapping, also with longer texts from the file.
    void everyLabelShowsWhole_data()
    {
        QTest::addColumn<QByteArray>("texts");
        QTest::newRow("the show's texts") << QByteArray();
        QTest::newRow("longer texts") << QByteArray("IDS_STR_RANDOM=Random blocks of every size\n"
                                                    "IDS_STR_DOWN=Downwards from the top\n");
    }
    void everyLabelShowsWhole()
    {
        QFETCH(QByteArray, texts);
        Rig rig(2, {}, texts);
        SettingsDialog &d = *rig.dialog;
        const auto fits = [](const QLabel *label) {
            return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
        };
        for (int hold = ShowSettings::kMinHoldTime; hold <= ShowSettings::kMaxHoldTime; ++hold) {
            d.holdSlider()->setValue(hold);
            QVERIFY2(fits(d.holdValueLabel()), qPrintable(d.holdValueLabel()->text()));
        }
        for (int size = ShowSettings::kMinSize; size <= ShowSettings::kMaxSize; ++size) {
            d.sizeSlider()->setValue(size);
            QVERIFY2(fits(d.sizeValueLabel()), qPrintable(d.sizeValueLabel()->text()));
        }
        const auto listFits = [](QComboBox *list) {
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = false;
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, list);
            for (int i = 0; i < list->count(); ++i)
                if (list->fontMetrics().horizontalAdvance(list->itemText(i)) > field.width())
                    return list->itemText(i);
            return QString();
        };
        QCOMPARE(listFits(d.styleList()), QString());
        QVERIFY(d.styleList()->count() == 14);
        d.chooseStyle(int(EffectStyle::Slide));
        QCOMPARE(listFits(d.directionList()), QString());
        QVERIFY(d.directionList()->count() == 4);

        const QRect dialog = d.rect();
        const QRect group = d.findChild<QGroupBox *>()->geometry();
        const QRect preview = d.preview()->geometry();
        for (const QWidget *w :
             {static_cast<QWidget *>(d.styleList()), static_cast<QWidget *>(d.directionList()),
              static_cast<QWidget *>(d.randomBox())})
            QVERIFY(group.contains(w->geometry()));
        QVERIFY(dialog.contains(group));
        QVERIFY(dialog.contains(preview));
        QVERIFY(!group.intersects(preview));
        QVERIFY(dialog.contains(d.okButton()->geometry()));
        QVERIFY(dialog.contains(d.cancelButton()->geometry()));
    }

    void opensWithTheShowsSettings()
    {
        ShowSettings settings;
        settings.holdTime = 75;
        settings.size = 40;
        settings.repeat = true;
        settings.effectStyle = EffectStyle::Wipe;
        settings.direction = Direction::Up;
        settings.randomPlacement = true;
        Rig rig(2, settings);
        SettingsDialog &d = *rig.dialog;
        QCOMPARE(d.windowTitle(), "Slide Show Settings");
        QCOMPARE(d.holdValueLabel()->text(), "1 min 15 sec");
        QCOMPARE(d.sizeValueLabel()->text(), "40%");
        QVERIFY(d.repeatBox()->isChecked());
        QVERIFY(d.randomBox()->isChecked() && d.randomBox()->isEnabled());
        QVERIFY(d.fitLargeBox()->isChecked() && !d.fitSmallBox()->isChecked());
        QVERIFY(d.fitLargeBox()->isHidden() && d.fitSmallBox()->isHidden() && d.motionBox()->isHidden());
        QCOMPARE(d.styleList()->count(), 14);
        QCOMPARE(d.styleList()->currentText(), "Wipe");
        QCOMPARE(entries(d.directionList()), kFileDirections);
        QCOMPARE(d.directionList()->currentText(), "Up");
        QVERIFY(d.directionList()->isEnabled());
        QCOMPARE(d.preview()->size(), SettingsDialog::kPreviewSize);
        QCOMPARE(d.preview()->show().settings().load(), settings);
    }

    void motionDisablesPlacementAndDirection()
    {
        ShowSettings settings;
        settings.effectStyle = EffectStyle::Motion;
        Rig rig(2, settings);
        QVERIFY(!rig.dialog->randomBox()->isEnabled());
        QCOMPARE(rig.dialog->directionList()->count(), 0);
        QVERIFY(!rig.dialog->directionList()->isEnabled());
    }

    // Choosing Slide after Motion fills the direction list with the fixed English words, even when
    // the text file names the directions otherwise; choosing Motion clears random placement.
    void slideAfterMotion()
    {
        ShowSettings settings;
        settings.effectStyle = EffectStyle::Drop;
        settings.direction = Direction::Left;
        settings.randomPlacement = true;
        Rig rig(2, settings, "IDS_STR_RIGHT=Rechts\nIDS_STR_LEFT=Links\nIDS_STR_UP=Auf\nIDS_STR_DOWN=Ab\n");
        SettingsDialog &d = *rig.dialog;
        QCOMPARE(entries(d.directionList()), (QStringList{"Rechts", "Links", "Auf", "Ab"}));
        QCOMPARE(d.directionList()->currentText(), "Links");

        d.chooseStyle(d.styleList()->findText("Cross-fade"));
        QCOMPARE(d.settings().effectStyle, EffectStyle::Motion);
        QVERIFY(!d.randomBox()->isEnabled() && !d.randomBox()->isChecked());
        QVERIFY(!d.settings().randomPlacement);
        QCOMPARE(d.directionList()->count(), 0);

        d.chooseStyle(d.styleList()->findText("Slide"));
        QCOMPARE(entries(d.directionList()), kFileDirections);
        QCOMPARE(d.directionList()->currentText(), "Right");
        QCOMPARE(d.settings().direction, Direction::Right);
        QVERIFY(d.randomBox()->isEnabled() && d.directionList()->isEnabled());

        d.chooseStyle(d.styleList()->findText("Spiral"));
        QCOMPARE(d.directionList()->count(), 0);
        QVERIFY(!d.directionList()->isEnabled() && d.randomBox()->isEnabled());
    }

    // Every choice plays the next picture in the preview.
    void choicesPlayThePreview()
    {
        Rig rig(3);
        QSignalSpy changes(rig.dialog->preview(), &SlideView::pictureChanged);
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(QFileInfo(changes.at(0).at(0).toString()).fileName(), "1.jpg");
        rig.dialog->chooseStyle(rig.dialog->styleList()->findText("Wipe"));
        QTRY_COMPARE(changes.size(), 2);
        rig.dialog->chooseDirection(2);
        QTRY_COMPARE(changes.size(), 3);
        QCOMPARE(QFileInfo(changes.at(2).at(0).toString()).fileName(), "3.jpg");
        QCOMPARE(rig.dialog->preview()->show().settings().load().effectStyle, EffectStyle::Wipe);
        QCOMPARE(rig.dialog->preview()->show().settings().load().direction, Direction::Up);
        QTRY_VERIFY(rig.dialog->preview()->framesPainted() > 0);
        QCOMPARE(rig.dialog->preview()->frame().size(), SettingsDialog::kPreviewSize);
    }

    // A style missing from the text file leaves its entry out; the others keep their meaning.
    void missingStyleText()
    {
        Rig rig(2, {}, "IDS_STR_DROP=\n");
        SettingsDialog &d = *rig.dialog;
        QCOMPARE(d.styleList()->count(), 13);
        d.chooseStyle(d.styleList()->findText("Random blocks"));
        QCOMPARE(d.settings().effectStyle, EffectStyle::Random);
    }

    void cancelKeepsAndOkWrites()
    {
        Rig rig(2);
        const ShowSettings before = rig.player->show().settings().load();
        rig.dialog->holdSlider()->setValue(90);
        rig.dialog->sizeSlider()->setValue(50);
        rig.dialog->reject();
        QCOMPARE(rig.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(rig.player->show().settings().load(), before);
        QVERIFY(!rig.dialog->preview()->show().isRunning());

        Rig second(2);
        second.dialog->holdSlider()->setValue(90);
        second.dialog->sizeSlider()->setValue(50);
        second.dialog->repeatBox()->setChecked(true);
        second.dialog->chooseStyle(second.dialog->styleList()->findText("Move in"));
        second.dialog->chooseDirection(3);
        second.dialog->randomBox()->setChecked(true);
        second.dialog->okButton()->click();
        QCOMPARE(second.dialog->result(), int(QDialog::Accepted));
        QVERIFY(!second.dialog->preview()->show().isRunning());
        const ShowSettings written = second.player->show().settings().load();
        QCOMPARE(written,
                 (ShowSettings{90, 50, EffectStyle::MoveIn, Direction::Down, true, true, false, true}));
    }

    // A picture the preview cannot read ends its pictures; the dialog still closes with OK.
    void previewMeetsAnUnreadablePicture()
    {
        Rig rig(2);
        QFile broken(rig.paths[1]);
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("no picture");
        broken.close();
        QTRY_VERIFY(rig.dialog->preview()->framesPainted() > 0);
        rig.dialog->chooseStyle(rig.dialog->styleList()->findText("Wipe"));
        QTRY_VERIFY(!rig.dialog->preview()->show().isRunning());
        rig.dialog->holdSlider()->setValue(30);
        rig.dialog->okButton()->click();
        QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(rig.player->show().settings().load().holdTime, 30);
    }

    void noPictures()
    {
        Rig rig(0);
        QCOMPARE(rig.dialog->styleList()->count(), 0);
        QCOMPARE(rig.dialog->directionList()->count(), 0);
        QVERIFY(!rig.dialog->styleList()->isEnabled());
        QVERIFY(!rig.dialog->directionList()->isEnabled());
        QVERIFY(!rig.dialog->randomBox()->isEnabled());
        QTRY_VERIFY(!rig.dialog->preview()->noPicturesTextRect().isEmpty());
        QVERIFY(rig.dialog->preview()->rect().contains(rig.dialog->preview()->noPicturesTextRect()));
    }

    void extractCopiesThePictures()
    {
        talvane::platform::RecordingPrompt prompt;
        Rig rig(3);
        QTemporaryDir target;
        const QString folder = target.filePath("new/deep");
        prompt.fileAnswers = {folder, folder, std::nullopt};
        rig.dialog->extractButton()->click();
        rig.dialog->extractButton()->click();
        rig.dialog->extractButton()->click();
        QCOMPARE(prompt.files.size(), 3u);
        QCOMPARE(prompt.files[0].kind, talvane::platform::FileDialogKind::Folder);
        QCOMPARE(prompt.files[0].caption, "Select the folder to extract image");
        // The browser takes a folder that does not exist yet, such as this one.
        QVERIFY(prompt.files[0].newFolderAllowed);
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{"1(0).jpg", "1.jpg", "2(0).jpg", "2.jpg", "3(0).jpg", "3.jpg"}));
        QCOMPARE(rig.dialog->extractFolder(), folder);
        QVERIFY(rig.dialog->isVisible());
    }

    // Escape reaches the extraction through the events it lets through between two files.
    void escapeStopsTheExtraction()
    {
        talvane::platform::RecordingPrompt prompt;
        Rig rig(3);
        QTemporaryDir target;
        prompt.fileAnswers = {target.path()};
        QCoreApplication::postEvent(rig.dialog.get(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        rig.dialog->extract();
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList());
        // The Escape went to the extraction, not to the dialog.
        QVERIFY(rig.dialog->isVisible());
        QCOMPARE(rig.dialog->result(), 0);
    }

    // The progress window: its caption, Escape wherever the focus is, and its place kept.
    void progressWindow()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        QWidget owner;
        owner.show();
        {
            ProgressWindow progress(&owner);
            progress.setTitle("Extract Image Files");
            progress.setPersistent(true);
            QCOMPARE(progress.windowTitle(), "Extract Image Files [0%]");
            progress.setPosition(33);
            QCOMPARE(progress.windowTitle(), "Extract Image Files [33%]");
            progress.setRange(0, 300);
            progress.setPosition(100);
            QCOMPARE(progress.windowTitle(), "Extract Image Files [33%]");
            progress.setPosition(200);
            QCOMPARE(progress.windowTitle(), "Extract Image Files [67%]");
            QCOMPARE(ProgressWindow::percentOf(5, 10, 10), 0);
            progress.open();
            progress.move(120, 80);
            QVERIFY(!progress.cancelled());
            QTest::keyClick(&owner, Qt::Key_Escape);
            QVERIFY(progress.cancelled());
            QVERIFY(!progress.isVisible());
        }
        const talvane::platform::UserStore store(config.path() + "/Talvane/PicReel.ini");
        QCOMPARE(store.value("Settings", "X"), std::optional<QString>("120"));
        QCOMPARE(store.value("Settings", "Y"), std::optional<QString>("80"));
        ProgressWindow again(&owner);
        again.setPersistent(true);
        again.open();
        QCOMPARE(again.pos(), QPoint(120, 80));
        again.cancelButton()->click();
        QVERIFY(again.isCancelled());
        qunsetenv("XDG_CONFIG_HOME");
    }
};

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
