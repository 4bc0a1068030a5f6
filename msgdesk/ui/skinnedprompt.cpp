#include "msgdesk/ui/skinnedprompt.h"

#include "msgdesk/ui/confirmdialog.h"

#include <QApplication>

namespace talvane::msgdesk {

SkinnedPrompt::SkinnedPrompt(const skinkit::TextTable &texts) : m_texts(texts), m_fallback(platform::prompt())
{
    platform::setPrompt(this);
}

SkinnedPrompt::~SkinnedPrompt()
{
    platform::setPrompt(&m_fallback);
}

namespace {

// A message asked in the middle of a phone action shows the normal pointer, not the wait cursor.
class NormalPointer
{
public:
    NormalPointer() : m_waiting(QApplication::overrideCursor() != nullptr)
    {
        if (m_waiting)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer()
    {
        if (m_waiting)
            QApplication::restoreOverrideCursor();
    }
    NormalPointer(const NormalPointer &) = delete;
    NormalPointer &operator=(const NormalPointer &) = delete;

private:
    bool m_waiting;
};

} // namespace

platform::PromptAnswer SkinnedPrompt::message(const platform::MessageRequest &request)
{
    NormalPointer pointer;
    if (request.buttons != platform::PromptButtons::OkCancel ||
        request.icon != platform::PromptIcon::Question)
        return m_fallback.message(request);
    ConfirmDialog dialog(request.text, m_texts, QApplication::activeWindow());
    dialog.setWindowTitle(request.caption);
    return dialog.exec() == QDialog::Accepted ? platform::PromptAnswer::Ok : platform::PromptAnswer::Cancel;
}

std::optional<QString> SkinnedPrompt::file(const platform::FileRequest &request)
{
    NormalPointer pointer;
    return m_fallback.file(request);
}

} // namespace talvane::msgdesk
