#include "skinkit/startupwait.h"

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
    if (!m_cursor)
        m_cursor.emplace();
    m_splash = std::make_unique<ConnectSplash>(title, picture, look);
    m_splash->showNow();
}

void StartUpWait::end()
{
    if (m_splash) {
        m_splash->close();
        m_splash.reset();
    }
    m_cursor.reset();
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
