#include "skinkit/startupwait.h"

#include <QApplication>

namespace talvane::skinkit {

StartUpWait::StartUpWait() : m_next(platform::prompt())
{
    platform::setPrompt(this);
}

StartUpWait::~StartUpWait()
{
    end();
    platform::setPrompt(&m_next);
}

void StartUpWait::show(const QString &title, const QString &picture, const ConnectSplash::Look &look)
{
    if (!m_waiting) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_waiting = true;
    }
    m_splash = std::make_unique<ConnectSplash>(title, picture, look);
    m_splash->showNow();
}

void StartUpWait::end()
{
    if (m_splash) {
        m_splash->close();
        m_splash.reset();
    }
    if (m_waiting) {
        QApplication::restoreOverrideCursor();
        m_waiting = false;
    }
}

platform::PromptAnswer StartUpWait::message(const platform::MessageRequest &request)
{
    end();
    return m_next.message(request);
}

std::optional<QString> StartUpWait::file(const platform::FileRequest &request)
{
    end();
    return m_next.file(request);
}

} // namespace talvane::skinkit
