// The frame editor lays the chosen frame over the first photo at the handset's screen size.
#include "borderkit/frameeditor.h"

#include <QDir>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

class TestFrameEditor : public QObject
{
    Q_OBJECT
private slots:
    void preview()
    {
        QTemporaryDir dir;
        const QString tree = dir.filePath("tree/");
        QVERIFY(QDir().mkpath(tree + "Photo/Sample") && QDir().mkpath(tree + "Frame/Sample"));
        QImage photo(64, 80, QImage::Format_RGB32);
        photo.fill(QColor(0, 200, 0));
        QVERIFY(photo.save(tree + "Photo/Sample/green.png"));
        // A frame: a red border 8 pixels wide around a clear middle.
        QImage frame(128, 160, QImage::Format_ARGB32);
        frame.fill(Qt::transparent);
        QPainter p(&frame);
        p.fillRect(0, 0, 128, 8, Qt::red);
        p.end();
        QVERIFY(frame.save(tree + "Frame/Sample/border.png"));
        QImage other(128, 160, QImage::Format_ARGB32);
        other.fill(QColor(0, 0, 255));
        QVERIFY(other.save(tree + "Frame/Sample/solid.png"));

        talvane::borderkit::FrameEditor editor(tree);
        QCOMPARE(editor.frames()->count(), 2);
        QCOMPARE(editor.frames()->item(0)->text(), QStringLiteral("border"));
        QCOMPARE(editor.preview().size(), QSize(128, 160));
        QCOMPARE(editor.preview().pixelColor(60, 2), QColor(Qt::red));
        QCOMPARE(editor.preview().pixelColor(60, 80), QColor(0, 200, 0));
        editor.frames()->setCurrentRow(1);
        QCOMPARE(editor.preview().pixelColor(60, 80), QColor(0, 0, 255));
    }
};

QTEST_MAIN(TestFrameEditor)
#include "tst_frameeditor.moc"
