#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace talvane::platform {

// Every message box, file dialog and folder browser of the suite goes through Prompt, so
// that tests can answer it and see exactly what the user would have been asked.

enum class PromptButtons
{
    Ok,
    OkCancel,
    YesNo
};
enum class PromptIcon
{
    None,
    Information,
    Warning,
    Error,
    Question
};
enum class PromptAnswer
{
    Ok,
    Cancel,
    Yes,
    No
};

struct MessageRequest
{
    QString text;
    QString caption;
    PromptButtons buttons = PromptButtons::Ok;
    PromptIcon icon = PromptIcon::None;
};

enum class FileDialogKind
{
    Open,
    Save,
    Folder
};

struct FileRequest
{
    FileDialogKind kind = FileDialogKind::Open;
    QString caption;
    QString directory; // starting folder
    QString fileName;  // proposed name (save) or preselected file
    QString filter;    // Qt form, e.g. "Java Files (*.jad)"
    QString defaultSuffix;
    // Folder: the browser's OK is always enabled, and a folder that does not exist yet is taken
    // as typed (the caller creates it).
    bool newFolderAllowed = false;
};

class Prompt
{
public:
    virtual ~Prompt() = default;
    virtual PromptAnswer message(const MessageRequest &request) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> file(const FileRequest &request) = 0;
};

// The process-wide prompt: a test's own, else the system's dialogs (installed by a program's
// main.cpp through platform/widgetservices.h), else one that logs and answers Cancel or No.
Prompt &prompt();
// Installs a prompt for the whole process (not owned); nullptr restores the system's.
void setPrompt(Prompt *replacement);
// Installs the real dialogs (not owned); nullptr leaves the process without dialogs.
void setSystemPrompt(Prompt *dialogs);

// Shorthand for the common case.
PromptAnswer showMessage(const QString &text, const QString &caption,
                         PromptButtons buttons = PromptButtons::Ok, PromptIcon icon = PromptIcon::None);

// Converts a filter written "Java Files (*.jad)|*.jad||" into the Qt form "Java Files (*.jad)";
// a filter already in Qt form is returned unchanged.
QString qtFilterFromWindows(const QString &filter);

// Records every request and answers from queues set up by the test; when a queue is empty
// it answers the default button (Ok, Yes) and cancels file dialogs. Installs itself on
// construction and restores the previous prompt on destruction.
class RecordingPrompt : public Prompt
{
public:
    RecordingPrompt();
    ~RecordingPrompt() override;
    RecordingPrompt(const RecordingPrompt &) = delete;
    RecordingPrompt &operator=(const RecordingPrompt &) = delete;

    PromptAnswer message(const MessageRequest &request) override;
    std::optional<QString> file(const FileRequest &request) override;

    std::vector<MessageRequest> messages;
    std::vector<FileRequest> files;
    std::vector<PromptAnswer> messageAnswers;        // consumed front to back
    std::vector<std::optional<QString>> fileAnswers; // consumed front to back

private:
    Prompt *m_previous = nullptr;
};

} // namespace talvane::platform
