#include "picreel/core/effectstyle.h"
#include "picreel/core/exiforientation.h"
#include "picreel/core/picturelist.h"
#include "picreel/core/pictureorientation.h"
#include "picreel/core/uitext.h"
#include "picreel/tests/showfixtures.h"
#include "picreel/ui/controlbar.h"

#include <QFileInfo>
#include <QTest>

using namespace talvane::picreel;
using talvane::skinkit::PictureImage;

namespace {

// Mean brightness of the rows from..to of a picture.
double brightness(const PictureImage &picture, int from, int to)
{
    double sum = 0;
    int count = 0;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < picture.width(); x += 4) {
            const auto p = picture.pixel(x, y);
            sum += p->red + p->green + p->blue;
            ++count;
        }
    return sum / count;
}

} // namespace

// The show folder as the build stages it: the player's texts, the control bar and the samples.
class TestShowFolder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyTextIsThere()
    {
        const UiText texts(testing::stagedShowFolder() + "picreel.ini");
        QStringList keys = {
            "IDS_SETTINGS",     "IDS_SPEED",      "IDS_FAST",       "IDS_SLOW",          "IDS_SIZE",
            "IDS_SMALL",        "IDS_LARGE",      "IDS_REPEAT",     "IDS_EXTRACT",       "IDS_EFFECT_OPTION",
            "IDS_EFFECT_STYLE", "IDS_DIRECTION",  "IDS_RANDOM",     "IDS_CANCEL",        "IDS_OK",
            "IDS_STR_NONE",     "IDS_STR_VLINE",  "IDS_STR_HLINE",  "IDS_STR_SLIDE",     "IDS_STR_DROP",
            "IDS_STR_RANDOM",   "IDS_STR_CYCLE",  "IDS_STR_WIPE",   "IDS_STR_MOVEIN",    "IDS_STR_BWIPE",
            "IDS_STR_CROSS",    "IDS_STR_MATTE",  "IDS_STR_MOTION", "IDS_STR_RANDSTYLE", "IDS_STR_RIGHT",
            "IDS_STR_LEFT",     "IDS_STR_UP",     "IDS_STR_DOWN",   "IDS_EXIT",          "IDS_SET",
            "IDS_PLAY",         "IDS_PAUSE",      "IDS_PREV",       "IDS_NEXT",          "IDS_ABOUT",
            "IDS_COPYRIGHT1",   "IDS_COPYRIGHT2", "IDS_COPYRIGHT3", "IDS_FIND_NO_IMG"};
        QCOMPARE(keys.size(), 44);
        for (const QString &key : keys)
            QVERIFY2(texts.text(key.toLatin1().constData()), qPrintable(key));
        QCOMPARE(texts.text("IDS_STR_RIGHT"), std::optional<QString>("Right"));
    }

    // Each button shows one frame of its four-frame strip, inside the bar and clear of the others.
    void controlBarFits()
    {
        const ControlBar bar(testing::stagedShowFolder(),
                             UiText(testing::stagedShowFolder() + "picreel.ini"));
        PictureImage background;
        QVERIFY(background.load(testing::stagedShowFolder() + "ss_ctrl_bg.jpg"));
        QCOMPARE(QSize(background.width(), background.height()), ControlBar::kSize);
        QList<QRect> taken;
        for (ControlBar::Button id : ControlBar::kButtons) {
            PictureImage strip;
            QVERIFY2(strip.load(testing::stagedShowFolder() + ControlBar::imageFile(id)),
                     ControlBar::imageFile(id));
            QCOMPARE(strip.width() % 4, 0);
            const QRect place = bar.button(id)->geometry();
            QCOMPARE(place, QRect(ControlBar::buttonPosition(id), QSize(strip.width() / 4, strip.height())));
            QVERIFY2(QRect(QPoint(0, 0), ControlBar::kSize).contains(place), ControlBar::imageFile(id));
            for (const QRect &other : taken)
                QVERIFY2(!other.intersects(place), ControlBar::imageFile(id));
            taken << place;
        }
    }

    // The samples are pictures of the show, and the portrait photo that is stored on its side
    // comes out upright: taller than wide, the sky above the sea.
    void samplePhotographs()
    {
        const PictureList pictures = PictureList::fromFolder(testing::stagedShowFolder());
        QVERIFY(pictures.count() >= 4);
        int turned = 0;
        for (const QString &path : pictures.paths()) {
            PictureImage stored;
            QVERIFY2(stored.load(path), qPrintable(path));
            const int orientation = exifOrientationOfFile(path);
            if (orientation == kOrientationAsStored)
                continue;
            ++turned;
            QVERIFY(stored.width() > stored.height());
            PictureImage upright = stored;
            QVERIFY(applyOrientation(upright, orientation));
            QVERIFY(upright.height() > upright.width());
            const int band = upright.height() / 10;
            QVERIFY(brightness(upright, 0, band) >
                    brightness(upright, upright.height() - band, upright.height()));
        }
        QCOMPARE(turned, 1);
    }
};

QTEST_MAIN(TestShowFolder)
#include "tst_showfolder.moc"
