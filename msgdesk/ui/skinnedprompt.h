#pragma once

#include "platform/prompt.h"
#include "skinkit/texttable.h"

namespace talvane::msgdesk {

// MsgDesk's prompt: questions with Ok and Cancel appear in the program's skinned confirmation
// dialog; every other message box and file dialog is the suite's own. Installs itself for the
// whole process while it lives.
class SkinnedPrompt : public platform::Prompt
{
public:
    // `texts` labels the confirmation dialog's buttons; it outlives the prompt.
    explicit SkinnedPrompt(const skinkit::TextTable &texts);
    ~SkinnedPrompt() override;
    SkinnedPrompt(const SkinnedPrompt &) = delete;
    SkinnedPrompt &operator=(const SkinnedPrompt &) = delete;

    platform::PromptAnswer message(const platform::MessageRequest &request) override;
    std::optional<QString> file(const platform::FileRequest &request) override;

private:
    const skinkit::TextTable &m_texts;
    platform::Prompt &m_fallback;
};

} // namespace talvane::msgdesk
