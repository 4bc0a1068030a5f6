#pragma once

#include "msgdesk/core/handsetlink.h"
#include "msgdesk/core/startup.h"
#include "skinkit/texttable.h"

#include <QMainWindow>
#include <functional>
#include <map>

class QAction;
class QLabel;
class QProgressBar;
class QSplitter;
class QToolBar;

namespace talvane::msgdesk {

class CLeftView;
class CMsgDeskView;

// The main window: a flat toolbar with New, Save, Delete, DeleteAll and Refresh, a status bar
// with the lock indicators, and the folder tree beside the message list.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    // Command numbers of the toolbar and the accelerators.
    enum Command
    {
        CmdNew = 32771,
        CmdOpen = 32772, // Ctrl+O: no handler, does nothing
        CmdSave = 32773,
        CmdDelete = 32774,
        CmdDeleteAll = 32775,
        CmdRefresh = 32783,
    };
    static constexpr QSize kMinimumSize{800, 580};
    static constexpr QSize kButtonImage{40, 34};
    static constexpr int kTreeWidth = 200;
    static constexpr int kTreeMinimumWidth = 100;

    CMainFrame(HandsetLink &link, const skinkit::TextTable &texts, QWidget *parent = nullptr);
    ~CMainFrame() override;

    CLeftView *tree() const { return m_tree; }
    CMsgDeskView *list() const { return m_list; }
    QToolBar *toolBar() const { return m_toolBar; }
    QSplitter *splitter() const { return m_splitter; }
    QAction *action(Command command) const;
    QLabel *indicator(int textId) const;
    // The status bar's message pane ("Ready" when idle) and the bar beside it while the handset
    // is read.
    QLabel *statusText() const { return m_status; }
    QProgressBar *readingBar() const { return m_readingBar; }
    bool isReading() const { return m_reading; }

    // Reads both handset folders and the PC folders and shows the handset's Inbox.
    void readFolders();
    // Runs one reading of the handset (start-up or Refresh) on this thread while the status bar
    // says so and shows how far it has come; the window keeps being drawn, user input waits.
    // Afterwards the status bar says "Ready", or that the handset's messages were not read whole.
    HandsetReading showReading(const std::function<HandsetReading(const HandsetLink::ReadProgress &)> &read);
    // Brings the commands' enabled states and the lock indicators up to date.
    void updateCommands();
    void updateIndicators();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *addCommand(Command command, const QKeySequence &shortcut);
    void onNew();
    void onRefresh();

    HandsetLink &m_link;
    const skinkit::TextTable &m_texts;
    CLeftView *m_tree = nullptr;
    CMsgDeskView *m_list = nullptr;
    QSplitter *m_splitter = nullptr;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_readingBar = nullptr;
    bool m_reading = false;
    std::map<int, QAction *> m_actions;
    std::map<int, QLabel *> m_indicators;
};

} // namespace talvane::msgdesk
