#pragma once

#include "picreel/ui/controlbar.h"

#include "picreel/core/barhiding.h"
#include "picreel/core/showclock.h"
#include "picreel/core/slideshowhost.h"
#include "picreel/core/uitext.h"

#include <QBasicTimer>
#include <QWidget>

#include <optional>

namespace talvane::picreel {

class SlideView;
class SettingsDialog;
class AboutBox;

// PicReel's main window: the whole screen, on top of everything, showing the pictures of its
// folder with the control bar in the top-left corner. It builds the picture list once, runs the
// full-screen SlideView, carries out the bar's buttons, hides the bar and the cursor when the
// mouse rests, and closes with the stop handshake of the show thread (Close, Escape, Enter).
class PlayerWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTimerMs = 500;

    // folder: the show folder, with its trailing separator.
    PlayerWindow(const QString &folder, const UiText &texts, ShowClock &clock = ShowClock::steady(),
                 std::optional<std::uint32_t> seed = std::nullopt);
    ~PlayerWindow() override;

    // Covers the screen and starts the show.
    void start();

    ControlBar *bar() const { return m_bar; }
    SlideView *view() const { return m_view; }
    bool isBarHidden() const { return m_hiding.isHidden(); }
    // The dialog open now, if any (for tests driving them).
    SettingsDialog *settingsDialog() const { return m_settings; }
    AboutBox *aboutBox() const { return m_about; }

    // Ends the show and closes the window, as Close does.
    void closeShow();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void buttonClicked(ControlBar::Button id);
    void play();
    void pause();
    void step(bool forward);
    void openSettings();
    void openAbout();
    void enableFromShow(ShowButton button, bool enabled);
    void hideBar();
    void showBar();
    void touch();
    void setDialogButtonsEnabled(bool enabled);

    QString m_folder;
    UiText m_texts;
    ShowClock &m_clock;
    ControlBar *m_bar = nullptr;
    SlideView *m_view = nullptr;
    BarHiding m_hiding;
    QBasicTimer m_timer;
    SettingsDialog *m_settings = nullptr; // the dialog while it runs
    AboutBox *m_about = nullptr;
    bool m_closing = false;
};

} // namespace talvane::picreel
