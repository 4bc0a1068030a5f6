#include "msgdesk/ui/cmainframe.h"

#include "msgdesk/core/msgtexts.h"
#include "msgdesk/core/skinfiles.h"
#include "msgdesk/core/startup.h"
#include "msgdesk/ui/cleftview.h"
#include "msgdesk/ui/cmsgdeskview.h"
#include "msgdesk/ui/newsmsdialog.h"
#include "msgdesk/ui/skinui.h"
#include "platform/checks.h"
#include "platform/desktop.h"
#include "skinkit/cprogressctrlex.h"
#include "skinkit/picturestrip.h"
#include "skinkit/waitcursor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

namespace talvane::msgdesk {

namespace {

// One of the toolbar's three strips (normal, hot, disabled) of five images side by side, named by
// the skin file. Pure magenta becomes the button face and black is transparent.
QImage toolbarStrip(const QByteArray &key, const QColor &buttonFace)
{
    const auto path = skinPicture("Toolbar", key);
    QImage strip;
    if (!path || !strip.load(*path))
        return QImage();
    const skinkit::ColourKey keys[] = {{0xFF00FF, buttonFace.rgb()}, {0x000000, qRgba(0, 0, 0, 0)}};
    return skinkit::keyColours(strip, keys, true);
}

QPixmap stripImage(const QImage &strip, int index)
{
    return QPixmap::fromImage(skinkit::stripFrame(strip, index, CMainFrame::kButtonImage));
}

} // namespace

CMainFrame::CMainFrame(HandsetLink &link, const skinkit::TextTable &texts, QWidget *parent)
    : QMainWindow(parent), m_link(link), m_texts(texts)
{
    setWindowTitle(m_texts.text(text::MsgDesk));
    setMinimumSize(kMinimumSize);
    // The suite's panel surface around the panes, and its accent for what is chosen.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(220, 225, 238));
    colours.setColor(QPalette::Highlight, kMarkColour);
    colours.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(colours);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setIconSize(kButtonImage);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    const QColor face = palette().color(QPalette::Button);
    const QImage normal = toolbarStrip("normal", face);
    const QImage hot = toolbarStrip("hot", face);
    const QImage disabled = toolbarStrip("disabled", face);
    const std::pair<Command, QKeySequence> commands[] = {
        {CmdNew, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {CmdSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {CmdDelete, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {CmdDeleteAll, QKeySequence()},
        {CmdRefresh, QKeySequence()},
    };
    for (int i = 0; i < 5; ++i) {
        QAction *a = addCommand(commands[i].first, commands[i].second);
        QIcon icon;
        icon.addPixmap(stripImage(normal, i), QIcon::Normal);
        icon.addPixmap(stripImage(hot, i), QIcon::Active);
        icon.addPixmap(stripImage(disabled, i), QIcon::Disabled);
        a->setIcon(icon);
        m_toolBar->addAction(a);
    }
    // Ctrl+O reaches a command that nothing handles.
    auto *open = new QAction(this);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    addAction(open);
    m_actions[CmdOpen] = open;

    m_status = new QLabel(m_texts.text(text::Ready));
    statusBar()->addWidget(m_status, 1);
    auto *bar = new skinkit::CProgressCtrlEx;
    bar->setRange(0, 100);
    bar->setFixedWidth(200);
    bar->hide();
    m_readingBar = bar;
    statusBar()->addWidget(m_readingBar);
    for (int id : {text::IndicatorCaps, text::IndicatorNum, text::IndicatorScroll}) {
        auto *indicator = new QLabel(m_texts.text(id));
        indicator->setAlignment(Qt::AlignCenter);
        indicator->setMinimumWidth(indicator->fontMetrics().horizontalAdvance(m_texts.text(id)) + 12);
        indicator->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addPermanentWidget(indicator);
        m_indicators[id] = indicator;
    }

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_tree = new CLeftView(m_texts, m_splitter);
    m_list = new CMsgDeskView(m_texts, m_splitter);
    m_tree->setMinimumWidth(kTreeMinimumWidth);
    m_tree->setListView(m_list);
    m_list->setTree(m_tree);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_list);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kTreeWidth, kMinimumSize.width() - kTreeWidth});
    setCentralWidget(m_splitter);

    connect(m_tree, &CLeftView::folderChanged, this, &CMainFrame::updateCommands);
    connect(m_list, &CMsgDeskView::commandsChanged, this, &CMainFrame::updateCommands);
    connect(action(CmdNew), &QAction::triggered, this, &CMainFrame::onNew);
    connect(action(CmdSave), &QAction::triggered, m_list, &CMsgDeskView::onSave);
    connect(action(CmdDelete), &QAction::triggered, m_list, &CMsgDeskView::onDelete);
    connect(action(CmdDeleteAll), &QAction::triggered, m_list, &CMsgDeskView::onDeleteAll);
    connect(action(CmdRefresh), &QAction::triggered, this, &CMainFrame::onRefresh);

    // Lock keys change the indicators; so may a return to the window.
    qApp->installEventFilter(this);

    resize(kMinimumSize);
    if (const QRect screen = platform::screenWorkArea(); !screen.isEmpty())
        move(screen.center() - rect().center());
    updateCommands();
    updateIndicators();
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
}

QAction *CMainFrame::addCommand(Command command, const QKeySequence &shortcut)
{
    auto *a = new QAction(m_texts.text(unsigned(command)), this);
    a->setToolTip(m_texts.text(unsigned(command)));
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    m_actions[command] = a;
    return a;
}

QAction *CMainFrame::action(Command command) const
{
    const auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

QLabel *CMainFrame::indicator(int textId) const
{
    const auto it = m_indicators.find(textId);
    return it == m_indicators.end() ? nullptr : it->second;
}

void CMainFrame::readFolders()
{
    showReading([this](const HandsetLink::ReadProgress &progress) {
        return readAllFolders(m_link, m_tree->store(), progress);
    });
    m_tree->updateLabels();
    m_tree->selectFolder(FolderId::MInbox);
}

HandsetReading
CMainFrame::showReading(const std::function<HandsetReading(const HandsetLink::ReadProgress &)> &read)
{
    // Drawing only: clicks and keys wait until the reading is over, so nothing starts in the
    // middle of it.
    const auto draw = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    m_reading = true;
    m_status->setText(m_texts.textOrBuiltIn(text::ReadingHandset));
    m_readingBar->setValue(0);
    m_readingBar->show();
    draw();
    HandsetReading result = HandsetReading::Whole;
    {
        skinkit::WaitCursor wait;
        result = read([&](int percent) {
            if (percent > m_readingBar->value()) {
                m_readingBar->setValue(percent);
                draw();
            }
        });
    }
    m_readingBar->hide();
    m_status->setText(result == HandsetReading::Whole ? m_texts.text(text::Ready)
                                                      : m_texts.textOrBuiltIn(text::HandsetNotRead));
    m_reading = false;
    return result;
}

void CMainFrame::updateCommands()
{
    action(CmdSave)->setEnabled(m_list->canSave());
    action(CmdDelete)->setEnabled(m_list->canDelete());
    action(CmdDeleteAll)->setEnabled(m_list->canDeleteAll());
}

void CMainFrame::updateIndicators()
{
    const platform::KeyboardLocks locks = platform::keyboardLocks();
    // An indicator shows its text only while its lock is on.
    const std::pair<int, bool> states[] = {{text::IndicatorCaps, locks.caps},
                                           {text::IndicatorNum, locks.num},
                                           {text::IndicatorScroll, locks.scroll}};
    for (const auto &[id, on] : states)
        m_indicators[id]->setText(on ? m_texts.text(unsigned(id)) : QString());
}

bool CMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
            updateIndicators();
    } else if (event->type() == QEvent::WindowActivate && watched == this) {
        updateIndicators();
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // The reading runs inside this window's own code: it closes once that is over.
    if (m_reading)
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

void CMainFrame::onNew()
{
    NewSmsDialog compose(m_link, *m_tree, m_texts, this);
    compose.exec();
}

void CMainFrame::onRefresh()
{
    if (!m_reading)
        m_tree->refresh(m_link, [this](const auto &read) { return showReading(read); });
}

} // namespace talvane::msgdesk
