#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

namespace talvane::lensroom {

// The media manager's window: the favourite folders of the suite's media tree on the left, the
// pictures and tones of the chosen one as a grid of thumbnails on the right.
class MediaBrowser : public QWidget
{
    Q_OBJECT

public:
    // `favoriteTree` is the root of the tree (trailing '/'); `folder` the one shown first.
    MediaBrowser(const QString &favoriteTree, int folder, QWidget *parent = nullptr);

    QListWidget *folders() const { return m_folders; }
    QListWidget *items() const { return m_items; }
    // Shows the files of one favourite folder (0 Photo, 1 Ring, 2 Frame, 3 Animation) and its sub-folders.
    void showFolder(int index);

private:
    QString m_root;
    QListWidget *m_folders = nullptr;
    QListWidget *m_items = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace talvane::lensroom
