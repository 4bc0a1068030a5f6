#pragma once

#include "picreel/core/pictureextraction.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace talvane::picreel {

// A small top-most window with a text line, a progress bar and Cancel, for a long job that runs
// on the UI thread and lets the events through between its steps. Its caption shows the title
// and the percentage; Escape or Cancel stop the job. Its position can be kept in the program's
// own profile store for the next time.
class ProgressWindow : public QWidget, public ExtractionProgress
{
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget *owner = nullptr);
    ~ProgressWindow() override;

    void setTitle(const QString &title);
    void setText(const QString &text);
    void setCancelText(const QString &text);
    void setRange(int lower, int upper);
    void setStep(int step) { m_step = step; }
    void stepIt() { setPosition(m_position + m_step); }
    // Whether the window's position is kept (read when it opens, written on cancel and close).
    void setPersistent(bool on) { m_persistent = on; }
    // A modal window blocks its owner while it is up.
    void setModalToOwner(bool on);

    // Shows the window where it was last time, or centred.
    void open();

    int position() const { return m_position; }
    int percent() const;
    // The caption: "%s [%d%%]".
    static QString caption(const QString &title, int percent);
    static int percentOf(int position, int lower, int upper);

    // ExtractionProgress
    void setPosition(int position) override;
    bool cancelled() override;
    bool isCancelled() const { return m_cancelled; }

    void cancel();

    QPushButton *cancelButton() const { return m_cancel; }
    QProgressBar *bar() const { return m_bar; }
    QLabel *textLine() const { return m_text; }

    // Where the position is kept: section "Settings", values "X" and "Y".
    static QString profilePath();

protected:
    // Escape cancels wherever the keyboard focus is while the window is up.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void savePosition();
    void layOut();
    void stopWatchingKeys();

    QLabel *m_text = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_cancel = nullptr;
    QString m_title = QStringLiteral("Progress");
    int m_lower = 0;
    int m_upper = 100;
    int m_step = 1;
    int m_position = 0;
    int m_shownPercent = -1;
    bool m_cancelled = false;
    bool m_persistent = false;
    bool m_saved = false;
    bool m_watchingKeys = false;
};

} // namespace talvane::picreel
