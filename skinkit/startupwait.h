#pragma once

#include "platform/prompt.h"
#include "skinkit/connectsplash.h"
#include "skinkit/waitcursor.h"

#include <memory>
#include <optional>

namespace talvane::skinkit {

// A program's start-up shown to be at work while it reaches the handset: show() puts up the wait
// cursor and the splash; end() takes them down. While it lives it stands in front of the prompt,
// so a message or file dialog of the start-up takes their place instead of coming up over them.
class StartUpWait : public platform::Prompt
{
public:
    StartUpWait();
    ~StartUpWait() override;
    StartUpWait(const StartUpWait &) = delete;
    StartUpWait &operator=(const StartUpWait &) = delete;

    void show(const QString &title, const QString &picture, const ConnectSplash::Look &look);
    void end();

    platform::PromptAnswer message(const platform::MessageRequest &request) override;
    std::optional<QString> file(const platform::FileRequest &request) override;

private:
    platform::Prompt &m_next;
    std::unique_ptr<ConnectSplash> m_splash;
    std::optional<WaitCursor> m_cursor;
};

} // namespace talvane::skinkit
