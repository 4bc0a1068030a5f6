#pragma once

#include "guidepane/core/gifanimation.h"
#include "guidepane/core/mediachoice.h"
#include "guidepane/core/picturefit.h"
#include "guidepane/core/sendjob.h"

#include <QDialog>
#include <QTimer>
#include <optional>

class QLabel;
class QListWidget;
class QSlider;
class QStackedWidget;

namespace talvane::skinkit {
class CButtonEx;
class CProgressCtrlEx;
} // namespace talvane::skinkit

namespace talvane::guidepane {

class FitView;

// The task wizard the hub starts for its picture, ring tone and start-up animation tasks: a modal
// window of three steps. Choose a file (the task's My Favorite folder as thumbnails, or any other
// file); fit it (a picture or animation at the handset screen's size, moved and zoomed, shown at
// real size and enlarged; a ring tone's name, length and size, played where the desktop can); send
// it (converted as the handset takes it, with progress) and read what happened. Skinned from
// [Wizard] of skin/default/Wizard/Panel.ini in the program directory.
class CTaskFrameDlg : public QDialog
{
    Q_OBJECT

public:
    enum Task
    {
        MainWallpaper = 1,
        SubWallpaper = 2,
        StartupAnimation = 5,
        RingTone = 6,
        StartupAnimationFull = 10,
    };
    enum Page
    {
        ChoosePage,
        FitPage,
        TonePage,
        SendPage,
    };

    explicit CTaskFrameDlg(QWidget *parent = nullptr);
    ~CTaskFrameDlg() override;

    // Chooses the task (the model comes from Port.ini); 0 for a number that is no task (the wizard
    // then only offers to close).
    int FromTask(int task);
    // Runs the wizard modally; returns when the user has finished with it.
    int DoModal();

    int task() const { return m_task; }
    int model() const { return m_model; }
    QString heading() const;
    Page page() const;

    // The controls, for tests and the window's own wiring.
    skinkit::CButtonEx *doneButton() const { return m_done; }
    skinkit::CButtonEx *nextButton() const { return m_next; }
    skinkit::CButtonEx *backButton() const { return m_back; }
    skinkit::CButtonEx *otherButton() const { return m_other; }
    skinkit::CButtonEx *playButton() const { return m_play; }
    QListWidget *choices() const { return m_choices; }
    QLabel *emptyNote() const { return m_empty; }
    FitView *enlarged() const { return m_enlarged; }
    QLabel *realSize() const { return m_real; }
    QSlider *zoomSlider() const { return m_zoom; }
    QLabel *message() const { return m_message; }
    QLabel *toneText() const { return m_toneText; }
    QLabel *resultText() const { return m_resultText; }
    skinkit::CProgressCtrlEx *progressBar() const { return m_progress; }
    QString chosenPath() const { return m_chosen ? m_chosen->path : QString(); }
    const SendResult *lastResult() const { return m_result ? &*m_result : nullptr; }
    int shownFrame() const { return m_frame; }

    // Chooses a file as a click on its thumbnail or "Other file..." would.
    bool choose(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layOut();
    QWidget *makeChoosePage();
    QWidget *makeFitPage();
    QWidget *makeTonePage();
    QWidget *makeSendPage();
    void fillChoices();
    void showPage(Page page);
    void onSelection();
    void onOther();
    void onNext();
    void onBack();
    void startFit();
    void showFit(const PictureFit &fit);
    void nextFrame();
    void startSend();
    void onSent(const SendResult &result);
    void say(const QString &text, bool problem = false);
    QString stepText(Page page) const;

    int m_task = 0;
    int m_model = 1;
    QImage m_background;
    QLabel *m_heading = nullptr;
    QLabel *m_step = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_message = nullptr;
    QStackedWidget *m_pages = nullptr;
    skinkit::CButtonEx *m_back = nullptr;
    skinkit::CButtonEx *m_next = nullptr;
    skinkit::CButtonEx *m_done = nullptr;

    // Choose
    QListWidget *m_choices = nullptr;
    QLabel *m_empty = nullptr; // over the list while the folder holds nothing
    skinkit::CButtonEx *m_other = nullptr;
    std::vector<MediaCandidate> m_candidates;
    std::optional<MediaCandidate> m_chosen;

    // Fit
    QLabel *m_real = nullptr;
    FitView *m_enlarged = nullptr;
    QSlider *m_zoom = nullptr;
    QLabel *m_fitText = nullptr;
    QImage m_picture;
    std::optional<GifAnimation> m_animation;
    PictureFit m_fit;
    QTimer m_player;
    int m_frame = 0;

    // Ring tone
    QLabel *m_toneText = nullptr;
    skinkit::CButtonEx *m_play = nullptr;

    // Send
    QLabel *m_sendTitle = nullptr;
    QLabel *m_resultText = nullptr;
    skinkit::CProgressCtrlEx *m_progress = nullptr;
    SendJob m_job;
    std::optional<SendResult> m_result;
    std::optional<PreparedMedia> m_prepared; // what was sent last, for sending it again
    QString m_preparedPath;
    PictureFit m_preparedFit;
};

} // namespace talvane::guidepane
