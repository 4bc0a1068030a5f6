#pragma once

#include "guidepane/core/picturefit.h"
#include "lensroom/core/copyjob.h"
#include "lensroom/core/handsetstore.h"
#include "lensroom/core/pcstore.h"
#include "lensroom/ui/jobrunner.h"
#include "lensroom/ui/mediagrid.h"
#include "transferkit/mediarole.h"

#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMimeData;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace talvane::skinkit {
class TextTable;
}

namespace talvane::lensroom {

// What the window works on: the media tree's folders and how it reaches the handset.
struct MediaWindowSetup
{
    QString favoriteTree;
    QString mobileDownload;
    QString staging; // temp_Upload: where files wait that go to the handset under another name
    int load = 0;    // the "/load:N" folder shown first
    // The COM port at which the handset answers, -1 for none; blocks, runs on a worker.
    std::function<int()> findPort;
    // The chosen handset model ([Port] module), read afresh at each use.
    std::function<int()> model;
    // The fit step for a picture larger than the role's screen: the part to show, nothing when the
    // user cancelled. By default the fit dialog.
    std::function<std::optional<guidepane::PictureFit>(const QImage &picture, QSize screen,
                                                       const QString &heading)>
        chooseFit;
};

// The media manager's window: the PC's folders on the left, the handset's on the right, each as
// tiles; copies either way by the middle buttons or by dragging, with a progress bar and Cancel;
// delete on both sides, rename and import on the PC, and the handset's roles for a file there.
class MediaWindow : public QWidget
{
    Q_OBJECT

public:
    MediaWindow(const skinkit::TextTable &texts, MediaWindowSetup setup, QWidget *parent = nullptr);
    ~MediaWindow() override;

    QTreeWidget *pcTree() const { return m_pcTree; }
    MediaGrid *pcGrid() const { return m_pcGrid; }
    QListWidget *handsetFolders() const { return m_handsetFolders; }
    MediaGrid *handsetGrid() const { return m_handsetGrid; }
    QLabel *handsetStatus() const { return m_handsetStatus; }
    QLabel *status() const { return m_status; }
    QProgressBar *progress() const { return m_progress; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *roleButton(transferkit::MediaRole role) const;
    QPushButton *copyToHandsetButton() const { return m_toHandset; }
    QPushButton *copyToPcButton() const { return m_toPc; }
    // Busy with a job of the user's (the thumbnails fetched meanwhile do not count: they give way).
    bool busy() const { return m_jobs.busy() && !m_thumbing; }
    // Handset pictures up to this size get a thumbnail; larger ones would hold the line too long.
    static constexpr qint64 kHandsetThumbBytes = 64 * 1024;
    bool handsetConnected() const { return m_handset != nullptr; }

    QString pcFolder() const { return m_pcGrid->folder(); }
    void showPcFolder(const QString &path);
    void showHandsetFolder(const QString &folder);

    // Looks for the handset again and reads the folder shown.
    void refreshHandset();
    void copySelectedToHandset();
    void copySelectedToPc();
    void deleteSelectedOnPc();
    void deleteSelectedOnHandset();
    void renameSelectedOnPc();
    void importFiles();
    void setSelectedAs(transferkit::MediaRole role);
    void cancelJob();
    // What a drop of `data` onto a grid does.
    void dropOnto(MediaGrid *grid, const QMimeData *data);

signals:
    // A job (copy, delete, role, listing) ended; the words are what the status line shows.
    void jobEnded(const QString &words);

private:
    struct CopyPlan
    {
        MediaStore *from;
        QString fromFolder;
        QStringList names;
    };
    void copyInto(std::vector<CopyPlan> plans, MediaGrid::Side targetSide, const QString &targetFolder);
    void copyPathsInto(const QStringList &paths, MediaGrid::Side targetSide, const QString &targetFolder);
    void fillHandsetGrid(const MediaList &entries);
    void handsetLost(const QString &why);
    void startProgress(const QString &words);
    void endJob(const QString &words, bool failed);
    void updateButtons();
    void assignInJob(transferkit::MediaRole role, const QString &folder, const QString &name);
    void fitAndSend(transferkit::MediaRole role, const QString &name, const QByteArray &data);
    QString handsetFolderLabel(const QString &folder) const;
    // The model chosen in the hub, or the hub's default when the setup gives none.
    int currentModel() const;
    // Asks whether the files are to be deleted from the folder named `where`.
    bool confirmDelete(const QStringList &names, const QString &where) const;
    // Fetches the thumbnails of the handset folder shown, one picture at a time, on the worker.
    void startHandsetThumbnails();
    // While thumbnails are fetched: stops them and runs `action` once they have stopped (true).
    bool deferred(std::function<void()> action);
    static QString thumbKey(const QString &folder, const MediaEntry &entry);
    static bool wantsThumbnail(const MediaEntry &entry);

    const skinkit::TextTable &m_texts;
    MediaWindowSetup m_setup;
    PcStore m_pc;
    std::unique_ptr<HandsetStore> m_handset;
    JobRunner m_jobs;
    std::vector<std::unique_ptr<CopyJob>> m_copies; // the copy under way, for Cancel
    QListWidgetItem *m_renaming = nullptr;          // the tile whose name is being edited
    bool m_thumbing = false;
    std::shared_ptr<std::atomic<bool>> m_thumbStop = std::make_shared<std::atomic<bool>>(false);
    std::function<void()> m_afterThumbs;
    std::map<QString, QImage> m_handsetThumbs; // tiles by folder, name and size

    QTreeWidget *m_pcTree = nullptr;
    MediaGrid *m_pcGrid = nullptr;
    QListWidget *m_handsetFolders = nullptr;
    MediaGrid *m_handsetGrid = nullptr;
    QLabel *m_pcStatus = nullptr;
    QLabel *m_handsetStatus = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_rename = nullptr;
    QPushButton *m_deletePc = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_deleteHandset = nullptr;
    QPushButton *m_toHandset = nullptr;
    QPushButton *m_toPc = nullptr;
    QPushButton *m_roles[4] = {};
};

} // namespace talvane::lensroom
