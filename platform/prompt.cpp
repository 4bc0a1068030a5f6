#include "platform/prompt.h"

#include "platform/logging.h"

#include <atomic>

namespace talvane::platform {

namespace {

// Stands in for the dialogs where none are installed (tools without a window, core tests): the
// question is logged and answered the cautious way, Cancel or No, and file dialogs cancel.
class HeadlessPrompt : public Prompt
{
public:
    PromptAnswer message(const MessageRequest &request) override
    {
        qCWarning(lcPlatform) << "No dialogs installed; answered without asking:" << request.caption
                              << request.text;
        switch (request.buttons) {
        case PromptButtons::OkCancel:
            return PromptAnswer::Cancel;
        case PromptButtons::YesNo:
            return PromptAnswer::No;
        case PromptButtons::Ok:
            break;
        }
        return PromptAnswer::Ok;
    }

    std::optional<QString> file(const FileRequest &request) override
    {
        qCWarning(lcPlatform) << "No dialogs installed; cancelled the file dialog:" << request.caption;
        return std::nullopt;
    }
};

HeadlessPrompt g_headless;
std::atomic<Prompt *> g_system{nullptr};
std::atomic<Prompt *> g_current{nullptr};

} // namespace

Prompt &prompt()
{
    if (Prompt *p = g_current.load())
        return *p;
    Prompt *system = g_system.load();
    return system ? *system : g_headless;
}

void setSystemPrompt(Prompt *dialogs)
{
    g_system.store(dialogs);
}

void setPrompt(Prompt *replacement)
{
    g_current.store(replacement);
}

PromptAnswer showMessage(const QString &text, const QString &caption, PromptButtons buttons, PromptIcon icon)
{
    return prompt().message({text, caption, buttons, icon});
}

QString qtFilterFromWindows(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    // "Label (*.a)|*.a|Other (*.b)|*.b||": every label is followed by its pattern.
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList labels;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        labels << parts[i];
    return labels.join(QStringLiteral(";;"));
}

RecordingPrompt::RecordingPrompt() : m_previous(g_current.load())
{
    setPrompt(this);
}

RecordingPrompt::~RecordingPrompt()
{
    setPrompt(m_previous);
}

PromptAnswer RecordingPrompt::message(const MessageRequest &request)
{
    messages.push_back(request);
    if (!messageAnswers.empty()) {
        PromptAnswer answer = messageAnswers.front();
        messageAnswers.erase(messageAnswers.begin());
        return answer;
    }
    return request.buttons == PromptButtons::YesNo ? PromptAnswer::Yes : PromptAnswer::Ok;
}

std::optional<QString> RecordingPrompt::file(const FileRequest &request)
{
    files.push_back(request);
    std::optional<QString> answer;
    if (!fileAnswers.empty()) {
        answer.swap(fileAnswers.front());
        fileAnswers.erase(fileAnswers.begin());
    }
    return answer;
}

} // namespace talvane::platform
