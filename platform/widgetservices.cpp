#include "platform/widgetservices.h"

#include "platform/checks.h"
#include "platform/desktop.h"
#include "platform/prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>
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

ScreenArea primaryScreen()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {screen->geometry(), screen->availableGeometry()};
}

bool openWithDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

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

void installWidgetServices()
{
    setSystemPrompt(&g_dialogs);
    setScreenReader(primaryScreen);
    setSystemDocumentOpener(openWithDesktop);
}

QPoint dialogUnitsToPixels(const QFontMetrics &metrics, QPoint units)
{
    return QPoint(units.x() * metrics.averageCharWidth() / 4, units.y() * metrics.height() / 8);
}

QRect dialogUnitsToPixels(const QFontMetrics &metrics, const QRect &units)
{
    const QPoint topLeft = dialogUnitsToPixels(metrics, units.topLeft());
    const QPoint size = dialogUnitsToPixels(metrics, QPoint(units.width(), units.height()));
    return QRect(topLeft, QSize(size.x(), size.y()));
}

} // namespace talvane::platform
