#include "picreel/ui/playerwindow.h"

#include "picreel/ui/aboutbox.h"
#include "picreel/ui/settingsdialog.h"
#include "picreel/ui/slideview.h"

#include "picreel/core/logging.h"
#include "platform/checks.h"
#include "platform/clock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

namespace talvane::picreel {

namespace {

QFont noPicturesFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(18);
    return font;
}

} // namespace

PlayerWindow::PlayerWindow(const QString &folder, const UiText &texts, ShowClock &clock,
                           std::optional<std::uint32_t> seed)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_folder(folder),
      m_texts(texts), m_clock(clock), m_hiding(platform::steadyMs(), QCursor::pos())
{
    setWindowTitle(QStringLiteral("PicReel"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    const PictureList pictures = PictureList::fromFolder(folder);
    const QRect screen = platform::screenGeometry();
    setGeometry(screen);

    m_bar = new ControlBar(folder, texts, this);
    m_bar->move(0, 0);
    ShowSettings settings;
    m_view = new SlideView(ShowMode::FullScreen, pictures, settings,
                           texts.text("IDS_FIND_NO_IMG", QStringLiteral("Find no image files!")), this, clock,
                           seed);
    m_view->setFont(noPicturesFont());
    m_view->setGeometry(0, 0, screen.width(), screen.height());
    m_bar->raise();

    connect(m_bar, &ControlBar::clicked, this, &PlayerWindow::buttonClicked);
    connect(m_view, &SlideView::buttonEnableRequested, this, &PlayerWindow::enableFromShow);
    connect(m_view, &SlideView::unreadablePicture, this, [this](const QString &path) {
        qCWarning(lcPicReel) << "cannot read" << path << "- the show ends";
        closeShow();
    });
    connect(m_view, &SlideView::mouseMoved, this, [this](const QPoint &at) {
        if (m_hiding.mouseMoved(m_view->mapToGlobal(at), platform::steadyMs()))
            showBar();
    });
    connect(m_view, &SlideView::mousePressed, this, [this] {
        if (m_hiding.mousePressed(platform::steadyMs()))
            showBar();
    });

    if (!m_view->hasPictures()) {
        for (ControlBar::Button id : {ControlBar::Next, ControlBar::Play, ControlBar::Pause,
                                      ControlBar::Previous, ControlBar::Settings})
            m_bar->enableButton(id, false);
    }
}

PlayerWindow::~PlayerWindow() = default;

void PlayerWindow::start()
{
    showFullScreen();
    m_view->startShow(platform::screenSize());
    m_hiding = BarHiding(platform::steadyMs(), QCursor::pos());
    m_timer.start(kTimerMs, this);
    m_view->setFocus();
}

void PlayerWindow::touch()
{
    m_hiding.touch(platform::steadyMs());
}

void PlayerWindow::buttonClicked(ControlBar::Button id)
{
    touch();
    switch (id) {
    case ControlBar::Play:
        play();
        break;
    case ControlBar::Pause:
        pause();
        break;
    case ControlBar::Next:
        step(true);
        break;
    case ControlBar::Previous:
        step(false);
        break;
    case ControlBar::Settings:
        openSettings();
        break;
    case ControlBar::About:
        openAbout();
        break;
    case ControlBar::Close:
        closeShow();
        break;
    }
}

void PlayerWindow::play()
{
    m_bar->enableButton(ControlBar::Play, false);
    m_bar->enableButton(ControlBar::Pause, true);
    m_bar->enableButton(ControlBar::Previous, false);
    m_bar->enableButton(ControlBar::Next, false);
    SlideShow &show = m_view->show();
    show.settings().update([this](ShowSettings &s) {
        s.effectStyle = m_bar->rememberedStyle();
        s.direction = m_bar->rememberedDirection();
    });
    show.play();
}

void PlayerWindow::pause()
{
    m_bar->enableButton(ControlBar::Pause, false);
    m_bar->enableButton(ControlBar::Play, true);
    m_bar->enableButton(ControlBar::Previous, true);
    m_bar->enableButton(ControlBar::Next, true);
    m_view->show().pause();
}

void PlayerWindow::step(bool forward)
{
    // A step shows its picture without an effect.
    SlideShow &show = m_view->show();
    show.settings().update([](ShowSettings &s) {
        s.effectStyle = EffectStyle::None;
        s.direction = Direction::Right;
    });
    show.requestStep(forward);
}

void PlayerWindow::setDialogButtonsEnabled(bool enabled)
{
    m_bar->enableButton(ControlBar::Close, enabled);
    m_bar->enableButton(ControlBar::About, enabled);
    m_bar->enableButton(ControlBar::Settings, enabled && m_view->hasPictures());
}

void PlayerWindow::openSettings()
{
    setDialogButtonsEnabled(false);
    SlideShow &show = m_view->show();
    show.state().openSettingsDialog();
    show.settings().update([this](ShowSettings &s) {
        s.effectStyle = m_bar->rememberedStyle();
        s.direction = m_bar->rememberedDirection();
    });
    SettingsDialog dialog(*m_view, m_texts, this, m_clock);
    m_settings = &dialog;
    const bool ok = dialog.exec() == QDialog::Accepted;
    m_settings = nullptr;
    if (ok) {
        const ShowSettings chosen = show.settings().load();
        m_bar->remember(chosen.effectStyle, chosen.direction);
    }
    show.state().closeSettingsDialog(ok);
    show.state().settingsDialog.store(int(SettingsDialogState::Closed));
    setDialogButtonsEnabled(true);
    touch();
}

void PlayerWindow::openAbout()
{
    setDialogButtonsEnabled(false);
    SlideShow &show = m_view->show();
    show.state().aboutOpen.store(true);
    AboutBox box(m_texts, this);
    m_about = &box;
    box.exec();
    m_about = nullptr;
    show.state().aboutOpen.store(false);
    setDialogButtonsEnabled(true);
    touch();
}

void PlayerWindow::enableFromShow(ShowButton button, bool enabled)
{
    switch (button) {
    case ShowButton::Play:
        m_bar->enableButton(ControlBar::Play, enabled);
        break;
    case ShowButton::Pause:
        m_bar->enableButton(ControlBar::Pause, enabled);
        break;
    case ShowButton::Previous:
        m_bar->enableButton(ControlBar::Previous, enabled);
        break;
    case ShowButton::Next:
        m_bar->enableButton(ControlBar::Next, enabled);
        break;
    }
}

void PlayerWindow::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // Strictly inside: the bar's edge does not count.
    const bool cursorInBar =
        QRect(QPoint(1, 1), m_bar->size() - QSize(2, 2)).contains(m_bar->mapFromGlobal(QCursor::pos()));
    const bool dialogOpen = m_settings || m_about;
    if (m_hiding.tick(platform::steadyMs(), cursorInBar, dialogOpen))
        hideBar();
}

void PlayerWindow::hideBar()
{
    m_bar->hide();
    setCursor(Qt::BlankCursor);
    m_view->setCursor(Qt::BlankCursor);
    m_view->setFocus();
}

void PlayerWindow::showBar()
{
    m_bar->show();
    m_bar->raise();
    unsetCursor();
    m_view->unsetCursor();
}

void PlayerWindow::closeShow()
{
    // A modal box (the picture loader's message) finishes first; the window closes after it.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(100, this, &PlayerWindow::closeShow);
        return;
    }
    close();
}

void PlayerWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        m_closing = true;
        m_timer.stop();
        m_view->show().stop();
        unsetCursor();
        m_view->unsetCursor();
    }
    event->accept();
}

void PlayerWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        closeShow();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace talvane::picreel
