#include "platform/widgetservices.h"

#include "platform/checks.h"
#include "platform/desktop.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

namespace talvane::platform {

namespace {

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
        case FileDialogKind::Folder:
            chosen = QFileDialog::getExistingDirectory(parent, request.caption, request.directory);
            break;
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
