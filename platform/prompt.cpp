#include "platform/prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <atomic>
#include <memory>

namespace talvane::platform {

namespace {

// A folder browser whose OK stays enabled whatever is typed, and which takes a folder that does
// not exist yet as it stands instead of refusing it.
class NewFolderDialog : public QFileDialog
{
public:
    NewFolderDialog(QWidget *parent, const QString &caption, const QString &directory)
        : QFileDialog(parent, caption, directory)
    {
        setFileMode(QFileDialog::Directory);
        setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        if (auto *box = findChild<QDialogButtonBox *>()) {
            for (QAbstractButton *button : box->buttons())
                if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    m_ok = button;
        }
        if (m_ok) {
            m_ok->setEnabled(true);
            m_ok->installEventFilter(this);
        }
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && !files.front().isEmpty() && !QFileInfo::exists(files.front())) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The browser disables OK for a path that does not exist; it is enabled again at once.
        if (watched == m_ok && event->type() == QEvent::EnabledChange && !m_ok->isEnabled())
            m_ok->setEnabled(true);
        return QFileDialog::eventFilter(watched, event);
    }

private:
    QAbstractButton *m_ok = nullptr;
};

class DialogPrompt : public Prompt
{
public:
    PromptAnswer message(const MessageRequest &request) override
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (request.icon) {
        case PromptIcon::None:
            icon = QMessageBox::NoIcon;
            break;
        case PromptIcon::Information:
            icon = QMessageBox::Information;
            break;
        case PromptIcon::Warning:
            icon = QMessageBox::Warning;
            break;
        case PromptIcon::Error:
            icon = QMessageBox::Critical;
            break;
        case PromptIcon::Question:
            icon = QMessageBox::Question;
            break;
        }
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        if (request.buttons == PromptButtons::OkCancel)
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
        else if (request.buttons == PromptButtons::YesNo)
            buttons = QMessageBox::Yes | QMessageBox::No;
        QMessageBox box(icon, request.caption, request.text, buttons, QApplication::activeWindow());
        switch (box.exec()) {
        case QMessageBox::Cancel:
            return PromptAnswer::Cancel;
        case QMessageBox::Yes:
            return PromptAnswer::Yes;
        case QMessageBox::No:
            return PromptAnswer::No;
        default:
            return PromptAnswer::Ok;
        }
    }

    std::optional<QString> file(const FileRequest &request) override
    {
        QWidget *parent = QApplication::activeWindow();
        QString start = request.directory;
        if (!request.fileName.isEmpty())
            start = start.isEmpty() ? request.fileName : start + QLatin1Char('/') + request.fileName;
        QString chosen;
        switch (request.kind) {
        case FileDialogKind::Open:
            chosen = QFileDialog::getOpenFileName(parent, request.caption, start, request.filter);
            break;
        case FileDialogKind::Save: {
            QFileDialog dialog(parent, request.caption, start, request.filter);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setDefaultSuffix(request.defaultSuffix);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                chosen = dialog.selectedFiles().front();
            break;
        }
        case FileDialogKind::Folder: {
            if (!request.newFolderAllowed) {
                chosen = QFileDialog::getExistingDirectory(parent, request.caption, request.directory);
                break;
            }
            std::unique_ptr<QFileDialog> dialog(makeFolderDialog(request, parent));
            if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
                chosen = dialog->selectedFiles().front();
            break;
        }
        }
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
    }
};

DialogPrompt g_dialogs;
std::atomic<Prompt *> g_current{nullptr};

} // namespace

QFileDialog *makeFolderDialog(const FileRequest &request, QWidget *parent)
{
    if (request.newFolderAllowed)
        return new NewFolderDialog(parent, request.caption, request.directory);
    auto *dialog = new QFileDialog(parent, request.caption, request.directory);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return dialog;
}

Prompt &prompt()
{
    Prompt *p = g_current.load();
    return p ? *p : g_dialogs;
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
    if (!fileAnswers.empty()) {
        std::optional<QString> answer = fileAnswers.front();
        fileAnswers.erase(fileAnswers.begin());
        return answer;
    }
    return std::nullopt;
}

} // namespace talvane::platform
