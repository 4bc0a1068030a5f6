#include "picreel/core/picturepreparation.h"
#include "testpictures.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using talvane::skinkit::PictureImage;

namespace {

struct Result
{
    int exitCode = -1;
    QStringList frames;
};

Result runTool(const QStringList &arguments, const QString &outDir)
{
    QProcess process;
    process.start(QStringLiteral(TALVANE_STAGE_DIR "/effect-frames"), arguments);
    Result result;
    if (!process.waitForFinished(60000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.frames = QDir(outDir).entryList({QStringLiteral("frame-*.png")}, QDir::Files, QDir::Name);
    return result;
}

} // namespace

class TestEffectFrames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_picture = m_dir.filePath(QStringLiteral("picture.jpg"));
        m_previous = m_dir.filePath(QStringLiteral("previous.jpg"));
        QVERIFY(talvane::picreel::testing::writeJpeg(m_picture,
                                                     talvane::picreel::testing::patternedPicture(120, 90)));
        QVERIFY(talvane::picreel::testing::writeJpeg(
            m_previous, talvane::picreel::testing::patternedPicture(160, 120, 50)));
        QVERIFY(m_decoded.load(m_picture));
    }

    // Every frame is written; the last holds the decoded picture at its place and black around it.
    void writesEveryFrame_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QPoint>("corner"); // lower-left corner of the picture
        QTest::newRow("none, centred") << QStringList{"--effect", "0"} << 1 << QPoint(24, 18);
        QTest::newRow("slide right, full-screen strips")
            << QStringList{"--effect", "3", "--size", "160x100", "--at", "0,0"} << 24 << QPoint(0, 0);
        QTest::newRow("slide right, preview strips")
            << QStringList{"--effect", "3", "--preview", "--at", "40,2"} << 12 << QPoint(40, 2);
        QTest::newRow("random, seeded")
            << QStringList{"--effect", "11", "--preview", "--seed", "9"} << 13 * 10 + 1 << QPoint(24, 18);
        QTest::newRow("motion from a previous picture")
            << QStringList{"--effect", "24", "--previous", m_previous} << 31 << QPoint(24, 18);
    }
    void writesEveryFrame()
    {
        QFETCH(QStringList, options);
        QFETCH(int, frames);
        QFETCH(QPoint, corner);
        QTemporaryDir out;
        const Result result = runTool(options + QStringList{m_picture, out.path()}, out.path());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.frames.size(), frames);
        QCOMPARE(result.frames.first(), QStringLiteral("frame-0001.png"));
        const QImage last(out.filePath(result.frames.last()));
        QVERIFY(!last.isNull());
        const int top = last.height() - corner.y() - m_decoded.height();
        for (int y = 0; y < last.height(); ++y)
            for (int x = 0; x < last.width(); ++x) {
                const int ix = x - corner.x();
                const int iy = y - top;
                QRgb want = qRgb(0, 0, 0);
                if (ix >= 0 && iy >= 0 && ix < m_decoded.width() && iy < m_decoded.height()) {
                    const auto p = m_decoded.pixel(ix, iy);
                    want = qRgb(p->red, p->green, p->blue);
                }
                QCOMPARE(last.pixel(x, y), want);
            }
    }

    void refusesWhatItCannotRun_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no effect") << QStringList{} << 2;
        QTest::newRow("effect 25") << QStringList{"--effect", "25"} << 2;
        QTest::newRow("frame too small") << QStringList{"--effect", "1", "--size", "100x80"} << 2;
        QTest::newRow("bad size") << QStringList{"--effect", "1", "--size", "big"} << 2;
    }
    void refusesWhatItCannotRun()
    {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QTemporaryDir out;
        const Result result = runTool(options + QStringList{m_picture, out.path()}, out.path());
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY(result.frames.isEmpty());
    }

    void missingPictureFails()
    {
        QTemporaryDir out;
        const Result result =
            runTool({"--effect", "0", m_dir.filePath(QStringLiteral("none.jpg")), out.path()}, out.path());
        QCOMPARE(result.exitCode, 1);
    }

private:
    QTemporaryDir m_dir;
    QString m_picture;
    QString m_previous;
    PictureImage m_decoded;
};

QTEST_APPLESS_MAIN(TestEffectFrames)
#include "tst_effectframes.moc"
