#include "picreel/core/effectchoice.h"
#include "picreel/core/randomsource.h"
#include "picreel/core/showsettings.h"

#include <QtTest>
#include <set>

using namespace talvane::picreel;

Q_DECLARE_METATYPE(EffectStyle)
Q_DECLARE_METATYPE(Direction)
Q_DECLARE_METATYPE(TransitionEffect)

class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaults()
    {
        const ShowSettings s;
        QCOMPARE(s.holdTime, 1);
        QCOMPARE(s.size, 100);
        QCOMPARE(s.effectStyle, EffectStyle::None);
        QCOMPARE(s.direction, Direction::Right);
        QVERIFY(!s.randomPlacement);
        QVERIFY(s.fitLarge);
        QVERIFY(!s.fitSmall);
        QVERIFY(!s.repeat);
    }

    void clampedKeepsTheRanges_data()
    {
        QTest::addColumn<int>("hold");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("wantHold");
        QTest::addColumn<int>("wantSize");
        QTest::addColumn<int>("wantStyle");
        QTest::addColumn<int>("wantDirection");
        QTest::newRow("inside") << 75 << 60 << 12 << 3 << 75 << 60 << 12 << 3;
        QTest::newRow("below") << 0 << 24 << -1 << -1 << 1 << 25 << 0 << 0;
        QTest::newRow("above") << 121 << 101 << 14 << 4 << 120 << 100 << 0 << 0;
    }
    void clampedKeepsTheRanges()
    {
        QFETCH(int, hold);
        QFETCH(int, size);
        QFETCH(int, style);
        QFETCH(int, direction);
        ShowSettings s;
        s.holdTime = hold;
        s.size = size;
        s.effectStyle = EffectStyle(style);
        s.direction = Direction(direction);
        const ShowSettings c = s.clamped();
        QTEST(c.holdTime, "wantHold");
        QTEST(c.size, "wantSize");
        QTEST(int(c.effectStyle), "wantStyle");
        QTEST(int(c.direction), "wantDirection");
    }

    void chooseByStyleAndDirection_data()
    {
        QTest::addColumn<EffectStyle>("style");
        QTest::addColumn<QList<int>>("effects"); // for Right, Left, Up, Down
        QTest::newRow("none") << EffectStyle::None << QList<int>{0, 0, 0, 0};
        QTest::newRow("vline") << EffectStyle::VLine << QList<int>{1, 1, 1, 1};
        QTest::newRow("hline") << EffectStyle::HLine << QList<int>{2, 2, 2, 2};
        QTest::newRow("slide") << EffectStyle::Slide << QList<int>{3, 4, 6, 5};
        QTest::newRow("drop") << EffectStyle::Drop << QList<int>{9, 10, 8, 7};
        QTest::newRow("random") << EffectStyle::Random << QList<int>{11, 11, 11, 11};
        QTest::newRow("cycle") << EffectStyle::Cycle << QList<int>{12, 12, 12, 12};
        QTest::newRow("wipe") << EffectStyle::Wipe << QList<int>{13, 14, 16, 15};
        QTest::newRow("movein") << EffectStyle::MoveIn << QList<int>{17, 18, 20, 19};
        QTest::newRow("bwipe") << EffectStyle::BWipe << QList<int>{21, 21, 21, 21};
        QTest::newRow("cross") << EffectStyle::Cross << QList<int>{22, 22, 22, 22};
        QTest::newRow("matte") << EffectStyle::Matte << QList<int>{23, 23, 23, 23};
        QTest::newRow("motion") << EffectStyle::Motion << QList<int>{24, 24, 24, 24};
        QTest::newRow("style past the list") << EffectStyle(14) << QList<int>{0, 0, 0, 0};
        QTest::newRow("negative style") << EffectStyle(-1) << QList<int>{0, 0, 0, 0};
    }
    void chooseByStyleAndDirection()
    {
        QFETCH(EffectStyle, style);
        QFETCH(QList<int>, effects);
        RandomSource random(1);
        for (int d = 0; d < 4; ++d) {
            QCOMPARE(int(chooseEffect(style, Direction(d), false, random)), effects[d]);
            QCOMPARE(int(chooseEffect(style, Direction(d), true, random)), effects[d]);
        }
        // A direction outside the list counts as Right.
        QCOMPARE(int(chooseEffect(style, Direction(7), false, random)), effects[0]);
    }

    // RandStyle draws every effect, but never Motion while placement is random.
    void randStyleRanges_data()
    {
        QTest::addColumn<bool>("randomPlacement");
        QTest::addColumn<int>("highest");
        QTest::newRow("centred") << false << 24;
        QTest::newRow("random placement") << true << 23;
    }
    void randStyleRanges()
    {
        QFETCH(bool, randomPlacement);
        QFETCH(int, highest);
        RandomSource random(42);
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int e = int(chooseEffect(EffectStyle::RandStyle, Direction::Up, randomPlacement, random));
            QVERIFY(e >= 0 && e <= highest);
            seen.insert(e);
        }
        QCOMPARE(int(seen.size()), highest + 1);
    }

    void textKeys()
    {
        QCOMPARE(QByteArray(effectStyleTextKey(EffectStyle::None)), QByteArray("IDS_STR_NONE"));
        QCOMPARE(QByteArray(effectStyleTextKey(EffectStyle::MoveIn)), QByteArray("IDS_STR_MOVEIN"));
        QCOMPARE(QByteArray(effectStyleTextKey(EffectStyle::RandStyle)), QByteArray("IDS_STR_RANDSTYLE"));
        QCOMPARE(effectStyleTextKey(EffectStyle(14)), nullptr);
        QCOMPARE(QByteArray(directionTextKey(Direction::Up)), QByteArray("IDS_STR_UP"));
        QCOMPARE(directionTextKey(Direction(4)), nullptr);
        QVERIFY(styleUsesDirection(EffectStyle::Wipe));
        QVERIFY(!styleUsesDirection(EffectStyle::Motion));
    }

    void seededSourceRepeatsAfterRestart()
    {
        RandomSource random(5);
        const auto a = random.next();
        const auto b = random.next();
        random.restart();
        QCOMPARE(random.next(), a);
        QCOMPARE(random.next(), b);
        for (int i = 0; i < 100; ++i) {
            const int v = random.below(10);
            QVERIFY(v >= 0 && v < 10);
        }
    }
};

QTEST_APPLESS_MAIN(TestSettings)
#include "tst_settings.moc"
