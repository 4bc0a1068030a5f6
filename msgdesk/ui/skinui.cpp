#include "msgdesk/ui/skinui.h"

#include "msgdesk/core/msgtexts.h"
#include "msgdesk/core/skinfiles.h"
#include "platform/prompt.h"
#include "skinkit/crescalebutton.h"
#include "skinkit/cstaticex.h"
#include "skinkit/settings.h"

#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>

namespace talvane::msgdesk {

void applyDialogColours(QWidget *dialog)
{
    QPalette colours = dialog->palette();
    colours.setColor(QPalette::Window, kDialogBackground);
    colours.setColor(QPalette::WindowText, kDialogText);
    dialog->setPalette(colours);
    dialog->setAutoFillBackground(true);
}

bool placeFromSkin(QWidget *control, const QByteArray &section, const QByteArray &key)
{
    const auto rect = skinkit::settingRect(skinFile(), section, key);
    if (!rect)
        return false;
    control->setGeometry(rect->toQRect());
    return true;
}

void sizeDialogFromSkin(QDialog *dialog, const QByteArray &section, const QSize &templateSize)
{
    const auto rect = skinkit::settingRect(skinFile(), section, "DlgRect");
    dialog->setFixedSize(rect ? rect->toQRect().size() : templateSize);
}

QAbstractButton *makeSkinButton(const QString &text, const QRect &templateRect, QWidget *parent)
{
    QAbstractButton *button = nullptr;
    const auto picture = skinPicture("Button", "image");
    if (picture && QFileInfo(*picture).isFile()) {
        // Stretched to whatever rectangle the skin gives it.
        auto *skinned = new skinkit::CRescaleButton(parent);
        skinned->LoadBitmap(*picture);
        const SkinFontInfo font = skinFontInfo();
        skinned->SetTextFont(font.faceName.constData(), font.size, 0, 4);
        skinned->setDrawText(true);
        skinned->setTextAlignment(skinkit::CButtonEx::AlignCenter);
        skinned->setTextColors(kDialogText, kDialogText, QColor(47, 128, 209), QColor(128, 128, 128));
        button = skinned;
    } else {
        auto *plain = new QPushButton(parent);
        plain->setAutoDefault(false);
        button = plain;
    }
    button->setText(text);
    button->setGeometry(templateRect);
    return button;
}

void setButtonEnabled(QAbstractButton *button, bool enabled)
{
    if (auto *skinned = qobject_cast<skinkit::CButtonEx *>(button))
        skinned->EnableWindow(enabled);
    else
        button->setEnabled(enabled);
}

bool isButtonEnabled(const QAbstractButton *button)
{
    if (const auto *skinned = qobject_cast<const skinkit::CButtonEx *>(button))
        return skinned->IsWindowEnabled();
    return button->isEnabled();
}

bool handleEnter(QWidget *dialog, const QKeyEvent *event, const std::function<void()> &otherwise)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto *button = qobject_cast<QAbstractButton *>(dialog->focusWidget());
    if (!button || button->window() != dialog)
        otherwise();
    else if (isButtonEnabled(button))
        button->click();
    return true;
}

QWidget *makeDialogLabel(const QString &text, const QRect &templateRect, QWidget *parent,
                         Qt::Alignment alignment)
{
    auto *label = new skinkit::CStaticEx(parent);
    label->SetTextColor(&kDialogText);
    label->setAlignment(alignment);
    label->setText(text);
    label->setGeometry(templateRect);
    return label;
}

bool confirm(const QString &question, const skinkit::TextTable &texts)
{
    return platform::prompt().message({question, texts.text(text::MsgDesk), platform::PromptButtons::OkCancel,
                                       platform::PromptIcon::Question}) == platform::PromptAnswer::Ok;
}

} // namespace talvane::msgdesk
