#pragma once

#include "borderkit/core/composition.h"

#include <QThread>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;

namespace talvane::skinkit {
class TextTable;
}

namespace talvane::guidepane {
class FitView;
}

namespace talvane::borderkit {

// What the editor works on.
struct FrameEditorSetup
{
    QString photoFolder; // My Favorite/Photo/: the photos offered, and where composites are saved
    QString frameFolder; // My Favorite/Frame/
    // The chosen handset model ([Port] module), read afresh when the editor starts.
    std::function<int()> model;
    // Sends the composite (a JPEG named `name`) as the main wallpaper; runs on a worker. The name it
    // took on the handset, or why not in words.
    std::function<Result<QString>(const QString &name, const QByteArray &jpeg,
                                  const std::function<void(int)> &progress)>
        send;
};

// The frame editor's window: the photo folder's photos (or any picture) on the left, the frames on
// the right, and between them the photo under the frame at the handset's main screen size, enlarged
// to move and zoom it and at real size; saved into the photo folder or sent as the wallpaper.
class FrameEditorWindow : public QWidget
{
    Q_OBJECT

public:
    FrameEditorWindow(const skinkit::TextTable &texts, FrameEditorSetup setup, QWidget *parent = nullptr);
    ~FrameEditorWindow() override;

    QListWidget *photos() const { return m_photos; }
    QListWidget *frames() const { return m_frames; }
    guidepane::FitView *enlarged() const { return m_enlarged; }
    QLabel *realSize() const { return m_real; }
    QLabel *screenLabel() const { return m_screenLabel; }
    QLabel *status() const { return m_status; }
    QSlider *zoom() const { return m_zoom; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *sendButton() const { return m_send; }
    const Composition &composition() const { return m_composition; }
    bool sending() const { return m_worker != nullptr; }

    // Chooses a photo by path (from the list or the "Other photo..." dialog).
    void choosePhoto(const QString &path);
    void chooseOtherPhoto();
    void save();
    void send();

signals:
    void sendEnded(bool ok, const QString &words);

private:
    void recompose();
    QString compositeBase() const;

    const skinkit::TextTable &m_texts;
    FrameEditorSetup m_setup;
    Composition m_composition;
    QString m_photoPath;
    QString m_framePath;
    QThread *m_worker = nullptr;

    QListWidget *m_photos = nullptr;
    QPushButton *m_other = nullptr;
    QListWidget *m_frames = nullptr;
    guidepane::FitView *m_enlarged = nullptr;
    QLabel *m_real = nullptr;
    QLabel *m_screenLabel = nullptr;
    QSlider *m_zoom = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_send = nullptr;
};

} // namespace talvane::borderkit
