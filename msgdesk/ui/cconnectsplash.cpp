#include "msgdesk/ui/cconnectsplash.h"

#include "msgdesk/core/msgtexts.h"
#include "msgdesk/core/skinfiles.h"
#include "msgdesk/ui/skinui.h"
#include "msgdesk/ui/waitcursor.h"
#include "platform/prompt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>

namespace talvane::msgdesk {

namespace {
constexpr QSize kSize(300, 96);
constexpr int kPicture = 55;
} // namespace

CConnectSplash::CConnectSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setWindowTitle(msgText(text::MsgDesk));
    setFixedSize(kSize);
    setCursor(Qt::WaitCursor);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void CConnectSplash::showNow()
{
    show();
    raise();
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    repaint();
}

void CConnectSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kDialogBackground);
    p.setPen(QPen(kMarkColour, 1));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const QRect picture(20, (height() - kPicture) / 2, kPicture, kPicture);
    if (const auto path = skinPicture("Mobile", "image"))
        p.drawImage(picture, QImage(*path));
    QFont title = font();
    title.setPixelSize(18);
    title.setBold(true);
    p.setFont(title);
    p.setPen(kDialogText);
    p.drawText(QRect(picture.right() + 16, 0, width() - picture.right() - 32, height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, windowTitle());
}

namespace {

// While it lives, `before` runs ahead of every message and file dialog.
class PromptBefore : public platform::Prompt
{
public:
    explicit PromptBefore(std::function<void()> before)
        : m_next(platform::prompt()), m_before(std::move(before))
    {
        platform::setPrompt(this);
    }
    ~PromptBefore() override { platform::setPrompt(&m_next); }
    PromptBefore(const PromptBefore &) = delete;
    PromptBefore &operator=(const PromptBefore &) = delete;

    platform::PromptAnswer message(const platform::MessageRequest &request) override
    {
        m_before();
        return m_next.message(request);
    }
    std::optional<QString> file(const platform::FileRequest &request) override
    {
        m_before();
        return m_next.file(request);
    }

private:
    platform::Prompt &m_next;
    std::function<void()> m_before;
};

} // namespace

StartUpBranch startUpShowingWait(HandsetLink &link, StartUpOptions options)
{
    std::optional<WaitCursor> wait;
    std::unique_ptr<CConnectSplash> splash;
    // A message of the start-up ("Can not connect") takes the splash's place.
    PromptBefore gone([&] {
        splash.reset();
        wait.reset();
    });
    options.connecting = [&] {
        wait.emplace();
        splash = std::make_unique<CConnectSplash>();
        splash->showNow();
    };
    return startUp(link, options);
}

} // namespace talvane::msgdesk
