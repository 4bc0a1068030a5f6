// The frame editor's window: the photo folder's photos and the frame folder's frames to choose from,
// the composite at the model's main screen size at real size and enlarged, the photo moved by dragging
// it, saved into the photo folder, and sent through the send function it was given.
#include "borderkit/core/borderkittexts.h"
#include "borderkit/ui/frameeditorwindow.h"
#include "guidepane/ui/fitview.h"
#include "platform/prompt.h"
#include "skinkit/texttable.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane;
using namespace talvane::borderkit;

namespace {

void writePicture(const QString &path, QImage picture)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(picture.save(path));
}

QImage halves(QSize size, QColor left, QColor right)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(left);
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x)
            picture.setPixelColor(x, y, right);
    return picture;
}

QStringList texts(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void chooseMoveSaveSend()
    {
        const QString photo = m_dir.filePath("Photo/"), frame = m_dir.filePath("Frame/");
        writePicture(photo + "Sample/beach.png",
                     halves(QSize(400, 400), QColor(0, 160, 0), QColor(0, 0, 255)));
        writePicture(photo + "field.png", halves(QSize(50, 50), Qt::yellow, Qt::yellow));
        QVERIFY(QDir().mkpath(frame + "Sample"));
        QVERIFY(QFile::copy(TALVANE_TEST_DATA "/window-frame.png", frame + "Sample/window.png"));
        skinkit::TextTable table(builtInTexts());
        platform::RecordingPrompt prompt;
        QString sentName;
        QByteArray sentJpeg;
        FrameEditorSetup setup{
            photo, frame, [] { return 2; },
            [&](const QString &name, const QByteArray &jpeg, const std::function<void(int)> &progress) {
                progress(50);
                sentName = name;
                sentJpeg = jpeg;
                return talvane::Result<QString>(name + "!");
            }};
        FrameEditorWindow window(table, setup);
        window.show();
        QCOMPARE(texts(window.photos()), QStringList({"field", "beach"}));
        QCOMPARE(texts(window.frames()), QStringList({"No frame", "window"}));
        QCOMPARE(window.frames()->currentRow(), 1);
        QCOMPARE(window.screenLabel()->text(), QStringLiteral("Orvik Sorrel: main screen 128 x 160"));

        window.photos()->setCurrentRow(1); // beach: green left, blue right
        QCOMPARE(window.realSize()->pixmap().size(), QSize(128, 160));
        QImage shown = window.realSize()->pixmap().toImage();
        QCOMPARE(shown.pixelColor(4, 80), QColor(255, 0, 0)); // the frame's border
        QCOMPARE(shown.pixelColor(30, 30).green(), 160);      // the photo through the middle
        QCOMPARE(window.enlarged()->size(), QSize(256, 320) + QSize(2, 2));

        // Zoomed in and dragged to the left by 30 screen pixels (60 enlarged): the blue half
        // comes under the point that showed green.
        window.zoom()->setValue(window.zoom()->value() * 2);
        QVERIFY(window.composition().fit().zoom() > 1.9);
        const QPoint start = window.enlarged()->rect().center();
        QTest::mousePress(window.enlarged(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window.enlarged(), start - QPoint(60, 0));
        QTest::mouseRelease(window.enlarged(), Qt::LeftButton, {}, start - QPoint(60, 0));
        shown = window.realSize()->pixmap().toImage();
        QVERIFY2(shown.pixelColor(50, 30).blue() > 200, qPrintable(shown.pixelColor(50, 30).name()));

        // Saved twice: two files, neither over the other, shown among the photos.
        window.save();
        window.save();
        QCOMPARE(QDir(photo).entryList({"beach-window*.jpg"}, QDir::Files).size(), 2);
        QCOMPARE(window.photos()->count(), 4);
        QVERIFY(window.status()->text().startsWith("Saved as beach-window"));
        const QImage saved(photo + "beach-window.jpg");
        QCOMPARE(saved.size(), QSize(128, 160));

        QSignalSpy ended(&window, &FrameEditorWindow::sendEnded);
        window.sendButton()->click();
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.front().front().toBool(), true);
        QCOMPARE(ended.front().back().toString(),
                 QStringLiteral("Sent as beach-window.jpg!: it is the handset's main wallpaper now."));
        QCOMPARE(sentName, QStringLiteral("beach-window.jpg"));
        QImage sent;
        QVERIFY(sent.loadFromData(sentJpeg, "JPG"));
        QCOMPARE(sent.size(), QSize(128, 160));
        QVERIFY(prompt.messages.empty());
    }

    // A failed send says why; "Other photo..." takes a picture from anywhere.
    void failedSendAndOtherPhoto()
    {
        const QString photo = m_dir.filePath("P/"), frame = m_dir.filePath("F/");
        QDir().mkpath(photo);
        QDir().mkpath(frame);
        writePicture(m_dir.filePath("elsewhere/cat.png"), halves(QSize(64, 80), Qt::cyan, Qt::cyan));
        skinkit::TextTable table(builtInTexts());
        platform::RecordingPrompt prompt;
        FrameEditorSetup setup{photo, frame, [] { return 1; },
                               [](const QString &, const QByteArray &, const std::function<void(int)> &) {
                                   return talvane::Result<QString>(
                                       talvane::failure("no handset answers on COM3"));
                               }};
        FrameEditorWindow window(table, setup);
        QCOMPARE(window.status()->text(), QStringLiteral("No photos in the photo folder yet."));
        QVERIFY(!window.saveButton()->isEnabled());
        QVERIFY(!window.sendButton()->isEnabled());
        prompt.fileAnswers = {m_dir.filePath("elsewhere/cat.png")};
        window.chooseOtherPhoto();
        QVERIFY(window.sendButton()->isEnabled());
        QCOMPARE(window.realSize()->pixmap().toImage().pixelColor(64, 80), QColor(Qt::cyan));
        QSignalSpy ended(&window, &FrameEditorWindow::sendEnded);
        window.send();
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.front().front().toBool(), false);
        QCOMPARE(prompt.messages.size(), size_t(1));
        QCOMPARE(prompt.messages.front().text,
                 QStringLiteral("The wallpaper could not be sent: no handset answers on COM3."));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
