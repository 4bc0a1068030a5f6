#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QListWidget;

namespace talvane::borderkit {

// The frame editor's window: the frames of the favourite Frame folder, and the chosen one laid over a
// photo of the Photo folder as the handset would show it.
class FrameEditor : public QWidget
{
    Q_OBJECT

public:
    explicit FrameEditor(const QString &favoriteTree, QWidget *parent = nullptr);

    QListWidget *frames() const { return m_frames; }
    // The photo with the chosen frame over it.
    QImage preview() const { return m_preview; }

private:
    void choose(int row);

    QString m_root;
    QImage m_photo;
    QImage m_preview;
    QStringList m_framePaths;
    QListWidget *m_frames = nullptr;
    QLabel *m_view = nullptr;
};

} // namespace talvane::borderkit
