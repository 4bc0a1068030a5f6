#include "hub/ui/chubdialog.h"

#include "guidepane/ui/ctaskframedlg.h"
#include "hub/core/backupname.h"
#include "hub/core/cmediafolders.h"
#include "hub/core/cphonesettings.h"
#include "hub/core/hubpaths.h"
#include "hub/core/hubtexts.h"
#include "hub/core/jadcheck.h"
#include "hub/core/logging.h"
#include "hub/core/tasktable.h"
#include "hub/ui/cskinpanel.h"
#include "hub/ui/hubstyle.h"
#include "hub/ui/transferjobs.h"
#include "platform/prompt.h"
#include "skinkit/cbuttonex.h"
#include "skinkit/inifile.h"
#include "skinkit/settings.h"
#include "skinkit/skinfont.h"
#include "skinkit/texttable.h"
#include "skinkit/waitcursor.h"
#include "transferkit/updownload.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>

namespace talvane::hub {

namespace {

const QString kMpdFilter = QStringLiteral("Mobile Phone Data (*.mpd)|*.mpd||");
const QString kJadFilter = QStringLiteral("Java Files (*.jad)|*.jad||");

QAction *addCommand(QMenu &menu, const skinkit::TextTable &texts, const QString &text, int command,
                    const QString &icon)
{
    QAction *action = menu.addAction(QIcon(skinFile(QStringLiteral("Menu/") + icon)),
                                     menuText(texts, unsigned(command), text));
    action->setData(command);
    return action;
}

} // namespace

CHubDialog::CHubDialog(CPhoneSettings &settings, const skinkit::TextTable &texts,
                       const CMediaFolders *folders, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_texts(texts), m_folders(folders), m_probe(settings),
      m_dispatch(m_probe, texts, [this](const QString &program, const QStringList &arguments) {
          return startAside(program, arguments);
      })
{
    setWindowIcon(QIcon(skinFile(QStringLiteral("Icon/PhoneHub.png"))));
    // A window without a frame: the skin draws everything, the system bar moves it.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_systemBar = new CSkinPanel(kSystemBarId, texts, this);
    m_taskPanel = new CSkinPanel(kTaskPanelId, texts, this);

    const QString fontIni = skinDir() + QStringLiteral("/Font.ini");
    const QByteArray face = skinkit::settingString(fontIni, "Font", "facename").value_or(QByteArray());
    const int charSet = skinkit::settingInt(fontIni, "Font", "characterSet").value_or(0);
    const int size = skinkit::settingInt(fontIni, "Font", "fontsize").value_or(0);
    vl_SetFontInfo(face.constData(), charSet, size);
    if (const auto font = skinkit::skinFont(nullptr, 0, 0, 4))
        setFont(*font);

    createPanels();
}

CHubDialog::~CHubDialog()
{
    m_systemBar->removeListener(this);
    m_taskPanel->removeListener(this);
}

void CHubDialog::createPanels()
{
    move(0, 0);
    setFixedSize(kWidth, kHeight);
    const QString title = m_texts.text(kTextProductTitle);
    setWindowTitle(title);
    if (const auto written = skinkit::iniWrite(portIniForWrite(), "Task", "Title", title.toUtf8()); !written)
        qCWarning(lcHub) << "cannot write the title to Port.ini:" << written.error();

    m_taskPanel->addListener(this);
    m_systemBar->addListener(this);
    m_taskPanel->setGeometry(0, kSystemBarHeight, kWidth, kHeight - kSystemBarHeight);
    m_taskPanel->loadPanel(QStringLiteral("Panel.ini"));
    m_systemBar->setGeometry(0, 0, kWidth, kSystemBarHeight);
    m_systemBar->loadPanel(QStringLiteral("SystemBar.ini"));
    fillModelSelector();
    m_taskPanel->show();
    m_systemBar->show();
}

QComboBox *CHubDialog::modelSelector() const
{
    return m_taskPanel->modelSelector();
}

void CHubDialog::fillModelSelector()
{
    m_confirmed = m_settings.currentModel();
    if (QComboBox *selector = modelSelector()) {
        for (const PhoneModel &model : phoneModels())
            selector->addItem(QString::fromUtf8(model.displayName));
        selector->setVisible(m_taskPanel->description().showCombo == 1);
        selector->setCurrentIndex(m_confirmed);
        connect(selector, &QComboBox::activated, this, &CHubDialog::modelChosen);
    }
    applyFeatureState(m_confirmed);
}

void CHubDialog::modelChosen(int index)
{
    if (index == m_confirmed)
        return;
    const auto answer =
        platform::showMessage(m_texts.text(kTextModelWarning), hubCaption(),
                              platform::PromptButtons::OkCancel, platform::PromptIcon::Warning);
    if (answer != platform::PromptAnswer::Ok) {
        modelSelector()->setCurrentIndex(m_confirmed);
        return;
    }
    applyFeatureState(index);
    m_settings.setCurrentModel(index);
    m_confirmed = index;
}

void CHubDialog::applyFeatureState(int index)
{
    skinkit::CButtonEx *fifth = m_taskPanel->button(kFrameFeatureButton);
    if (!fifth)
        return;
    if (phoneModel(index).frameFeatures) {
        fifth->EnableWindow(true);
        return;
    }
    // Hidden and shown again, so that it is drawn anew as disabled.
    const bool visible = fifth->isVisible();
    fifth->hide();
    fifth->EnableWindow(false);
    if (visible)
        fifth->show();
}

void CHubDialog::onTaskRequest(const TaskRequest &request)
{
    const auto task = matchTask(request.panelId, request.launchName);
    if (!task)
        return;
    switch (*task) {
    case HubTask::MediaManager:
        // The hub makes way for the media manager whether or not it could start.
        startProgram(QString::fromLatin1(kMediaManager), {QString::fromLatin1(kMediaManagerArgument)});
        close();
        break;
    case HubTask::PhotoMenu:
        photoMenu();
        break;
    case HubTask::Sync:
        m_dispatch.startPhoneProgram(QString::fromUtf8(m_settings.currentRow().syncProgram));
        break;
    case HubTask::Sms:
        m_dispatch.startPhoneProgram(QString::fromLatin1(kSmsManager));
        break;
    case HubTask::Animation:
        runGuide(animationGuideTask(m_settings.currentRow()));
        break;
    case HubTask::Ring:
        runGuide(kGuideRing);
        break;
    case HubTask::Java:
        javaTask();
        break;
    case HubTask::BackupMenu:
        backupMenu();
        break;
    case HubTask::Close:
        reject();
        break;
    case HubTask::Minimise:
        showMinimized();
        break;
    case HubTask::Help:
        openHelpPage();
        break;
    }
}

void CHubDialog::onCommand(int command)
{
    switch (command) {
    case kCmdMms:
        platform::showMessage(QString::fromLatin1(kMmsUnderConstruction), hubCaption(),
                              platform::PromptButtons::Ok);
        break;
    case kCmdMainWallpaper:
        repaint();
        runGuide(kGuideMainWallpaper);
        break;
    case kCmdSubWallpaper:
    case kCmdSubWallpaperToo:
        repaint();
        runGuide(kGuideSubWallpaper);
        break;
    case kCmdSms:
        m_dispatch.startPhoneProgram(QString::fromLatin1(kSmsManager));
        break;
    case kCmdFrameEditor:
        m_dispatch.startFrameEditor();
        break;
    case kCmdBackupAll:
        backup(FileDataAllFolders, true);
        break;
    case kCmdBackupContacts:
        backup(FileDataContacts, false);
        break;
    case kCmdRestore:
        restore();
        break;
    default:
        break;
    }
}

bool CHubDialog::startAside(const QString &program, const QStringList &arguments)
{
    hide();
    const bool started = startProgram(program, arguments);
    show();
    return started;
}

void CHubDialog::runGuide(int task)
{
    guidepane::CTaskFrameDlg *wizard = nullptr;
    {
        skinkit::WaitCursor busy;
        wizard = new guidepane::CTaskFrameDlg(nullptr);
        wizard->FromTask(task);
    }
    wizard->DoModal();
    delete wizard;
    show();
}

void CHubDialog::popupMenu(QMenu &menu, int buttonIndex)
{
    skinkit::CButtonEx *anchor = m_taskPanel->button(buttonIndex);
    if (!anchor)
        return;
    menu.setStyleSheet(popupMenuStyle());
    // The menu and its submenus tell what was chosen, however it was chosen; the command runs once
    // the menu has closed.
    int command = 0;
    connect(&menu, &QMenu::triggered, this, [&command](const QAction *action) {
        if (action->data().isValid())
            command = action->data().toInt();
    });
    const QRect onScreen(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    menu.exec(popupMenuPoint(onScreen));
    if (command)
        onCommand(command);
}

void CHubDialog::photoMenu()
{
    QMenu menu(this);
    addCommand(menu, m_texts, QStringLiteral("Main-Wallpaper"), kCmdMainWallpaper,
               QStringLiteral("photo.png"));
    addCommand(menu, m_texts, QStringLiteral("Sub-Wallpaper"), kCmdSubWallpaper, QStringLiteral("photo.png"));
    QAction *frames = addCommand(menu, m_texts, QStringLiteral("Frame Editor"), kCmdFrameEditor,
                                 QStringLiteral("frame.png"));
    frames->setEnabled(phoneModel(m_confirmed).frameFeatures);
    popupMenu(menu, kPhotoMenuButton);
}

void CHubDialog::backupMenu()
{
    QMenu menu(this);
    QMenu *backups = menu.addMenu(QIcon(skinFile(QStringLiteral("Menu/backup.png"))),
                                  menuText(m_texts, 25003, QStringLiteral("Backup")));
    backups->setStyleSheet(popupMenuStyle());
    addCommand(*backups, m_texts, QStringLiteral("Backup all data"), kCmdBackupAll,
               QStringLiteral("backup.png"));
    addCommand(*backups, m_texts, QStringLiteral("Backup contacts"), kCmdBackupContacts,
               QStringLiteral("contacts.png"));
    addCommand(menu, m_texts, QStringLiteral("Restore"), kCmdRestore, QStringLiteral("restore.png"));
    popupMenu(menu, kBackupMenuButton);
}

void CHubDialog::javaTask()
{
    platform::FileRequest request;
    request.kind = platform::FileDialogKind::Open;
    request.filter = platform::qtFilterFromWindows(kJadFilter);
    const auto path = platform::prompt().file(request);
    if (!path)
        return;
    repaint();
    if (!checkJad(*path)) {
        inform(m_texts.text(kTextJadIncorrect));
        return;
    }
    inform(m_texts.text(kTextJavaNotice));
    runUpload(FileDataJava, *path, m_settings, m_texts, this);
}

int CHubDialog::uploadJavaApplication(const QString &jadPath)
{
    runUpload(FileDataJava, jadPath, m_settings, m_texts, this);
    return 0;
}

void CHubDialog::backup(int code, bool confirm)
{
    if (confirm &&
        platform::showMessage(m_texts.text(kTextBackupWarning), hubCaption(), platform::PromptButtons::YesNo,
                              platform::PromptIcon::Question) != platform::PromptAnswer::Yes)
        return;
    platform::FileRequest request;
    request.kind = platform::FileDialogKind::Save;
    request.directory = backupFolder();
    request.filter = platform::qtFilterFromWindows(kMpdFilter);
    const auto chosen = platform::prompt().file(request);
    if (!chosen)
        return;
    // A failed backup leaves the chosen file as it was: TransferKit replaces it only with a whole
    // backup, so there is nothing to clean up.
    runDownload(code, backupFileName(*chosen), m_settings, m_texts, this);
}

void CHubDialog::restore()
{
    if (platform::showMessage(m_texts.text(kTextRestoreWarning), hubCaption(), platform::PromptButtons::YesNo,
                              platform::PromptIcon::Question) != platform::PromptAnswer::Yes)
        return;
    platform::FileRequest request;
    request.kind = platform::FileDialogKind::Open;
    request.directory = backupFolder();
    request.filter = platform::qtFilterFromWindows(kMpdFilter);
    const auto chosen = platform::prompt().file(request);
    if (!chosen)
        return;
    runUpload(FileDataAllFolders, *chosen, m_settings, m_texts, this);
}

QString CHubDialog::backupFolder() const
{
    // Backups go beside what comes from the handset.
    return m_folders ? m_folders->folderPath(CMediaFolders::MobileDownload) : QString();
}

void CHubDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter never closes the hub, and there is no context help.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_F1) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CHubDialog::event(QEvent *event)
{
    if (event->type() == QEvent::WhatsThis || event->type() == QEvent::EnterWhatsThisMode) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

} // namespace talvane::hub
