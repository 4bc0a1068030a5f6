#pragma once

#include <QDialog>

class QLabel;

namespace talvane::skinkit {
class CButtonEx;
}

namespace talvane::guidepane {

// The task wizard the hub starts for its picture, ring tone and start-up animation tasks: a small
// modal window that names the task, says what it is for and closes when the user is done. Laid out
// from [Wizard] of skin/default/Wizard/Panel.ini in the program directory.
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

    explicit CTaskFrameDlg(QWidget *parent = nullptr);
    ~CTaskFrameDlg() override;

    // Chooses the task; 0 for a number that is no task (the wizard then only offers to close).
    int FromTask(int task);
    // Runs the wizard modally; returns when the user has finished with it.
    int DoModal();

    int task() const { return m_task; }
    QString heading() const;
    skinkit::CButtonEx *doneButton() const { return m_done; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void layOut();

    int m_task = 0;
    QImage m_background;
    QLabel *m_heading = nullptr;
    QLabel *m_body = nullptr;
    QLabel *m_icon = nullptr;
    skinkit::CButtonEx *m_done = nullptr;
};

} // namespace talvane::guidepane
