#include "msgdesk/ui/skinnedprompt.h"

#include "msgdesk/ui/cconfirmdlg.h"

#include <QApplication>

namespace talvane::msgdesk {

SkinnedPrompt::SkinnedPrompt() : m_fallback(platform::prompt())
{
    platform::setPrompt(this);
}

SkinnedPrompt::~SkinnedPrompt()
{
    platform::setPrompt(&m_fallback);
}

platform::PromptAnswer SkinnedPrompt::message(const platform::MessageRequest &request)
{
    if (request.buttons != platform::PromptButtons::OkCancel ||
        request.icon != platform::PromptIcon::Question)
        return m_fallback.message(request);
    CConfirmDlg dialog(request.text, QApplication::activeWindow());
    dialog.setWindowTitle(request.caption);
    return dialog.exec() == QDialog::Accepted ? platform::PromptAnswer::Ok : platform::PromptAnswer::Cancel;
}

std::optional<QString> SkinnedPrompt::file(const platform::FileRequest &request)
{
    return m_fallback.file(request);
}

} // namespace talvane::msgdesk
