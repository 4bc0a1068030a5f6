#pragma once

#include "hub/core/cphonesettings.h"
#include "hub/core/panellistener.h"
#include "hub/core/taskdispatch.h"
#include "hub/ui/busyprobe.h"

#include <QDialog>

class QComboBox;
class QMenu;

namespace talvane::skinkit {
class TextTable;
} // namespace talvane::skinkit

namespace talvane::hub {

class CMediaFolders;
class CPhoneSettings;
class CSkinPanel;

// The hub's main window: a borderless 800 x 570 window holding the system bar and the task panel.
// It listens to both panels and turns their button clicks and its popup menus' commands into the
// hub's tasks: starting the sibling programs, the task wizards, the Java upload, backup and restore.
class CHubDialog : public QDialog, public PanelListener
{
    Q_OBJECT

public:
    // `texts` is the hub's table, kept by reference; `folders`, when given, names the folders the
    // file dialogs open in.
    CHubDialog(CPhoneSettings &settings, const skinkit::TextTable &texts,
               const CMediaFolders *folders = nullptr, QWidget *parent = nullptr);
    ~CHubDialog() override;

    CSkinPanel *taskPanel() const { return m_taskPanel; }
    CSkinPanel *systemBar() const { return m_systemBar; }
    QComboBox *modelSelector() const;
    // The model last confirmed in the selector (the stored one when there is no selector).
    int confirmedModel() const { return m_confirmed; }

    void onTaskRequest(const TaskRequest &request) override;
    // A command of the popup menus, or one sent from elsewhere (see HubCommand).
    void onCommand(int command);
    // Sends a Java application to the handset as the Java task does, without checking the
    // descriptor and without the notice first. Returns 0.
    int uploadJavaApplication(const QString &jadPath);

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 570;
    static constexpr int kSystemBarHeight = 28;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void createPanels();
    void fillModelSelector();
    void modelChosen(int index);
    void applyFeatureState(int index);

    // Starts a program with the hub hidden while it starts.
    bool startAside(const QString &program, const QStringList &arguments);
    void runGuide(int task);
    void popupMenu(QMenu &menu, int buttonIndex);
    void photoMenu();
    void backupMenu();
    void javaTask();
    void backup(int code, bool confirm);
    void restore();
    QString backupFolder() const;

    CPhoneSettings &m_settings;
    const skinkit::TextTable &m_texts;
    const CMediaFolders *m_folders;
    BusyProbe m_probe;
    TaskDispatch m_dispatch;
    CSkinPanel *m_systemBar = nullptr;
    CSkinPanel *m_taskPanel = nullptr;
    int m_confirmed = 1;
};

} // namespace talvane::hub
