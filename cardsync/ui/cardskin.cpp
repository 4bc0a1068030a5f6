#include "cardsync/ui/cardskin.h"

#include "cardsync/ui/cardbutton.h"
#include "platform/caselookup.h"
#include "platform/paths.h"
#include "skinkit/ccheckex.h"
#include "skinkit/cradioex.h"
#include "skinkit/cstaticex.h"
#include "skinkit/settings.h"
#include "skinkit/skinfont.h"

#include <QGroupBox>
#include <QPalette>
#include <QWidget>

namespace talvane::cardsync {

namespace {

constexpr int kAntialiased = 4;
const QColor kDisabledLabelText(128, 128, 128);

QString folderOf(const QString &base, const std::optional<QString> &relative)
{
    if (!relative)
        return base;
    return platform::withTrailingSlash(
        platform::resolveCaseInsensitive(base, platform::fromSkinPath(*relative)));
}

} // namespace

CardSkin::CardSkin(const QString &programDir)
    : m_dir(programDir.isEmpty() ? platform::programDir() : platform::withTrailingSlash(programDir))
{
    m_file = platform::resolveCaseInsensitive(m_dir, QStringLiteral("pinIIskin.ini"));
    m_imageDir = folderOf(m_dir, skinkit::settingText(m_file, "Image folder", "dir"));
    m_pimDir = folderOf(m_dir, skinkit::settingText(m_file, "Image folder", "pim"));
    m_okImage = picture("ok", "image", m_imageDir);
    m_staticImage = picture("static", "image", m_imageDir);
    m_radioImage = picture("radio", "image", m_imageDir);
    m_checkImage = picture("check", "image", m_imageDir);
    m_fontName = skinkit::settingString(m_file, "button_font", "font_name").value_or(QByteArray());
    m_fontSize = skinkit::settingInt(m_file, "button_font", "font_size").value_or(0);
    if (const auto colour = skinkit::settingColor(m_file, "panel", "color"))
        m_panel = skinkit::colorFromValue(*colour);
}

std::optional<QString> CardSkin::picture(const char *section, const char *key, const QString &folder) const
{
    const auto name = skinkit::settingText(m_file, section, key);
    if (!name)
        return std::nullopt;
    return platform::resolveCaseInsensitive(folder, platform::fromSkinPath(*name));
}

std::optional<QFont> CardSkin::font() const
{
    if (m_fontName.isEmpty())
        return std::nullopt;
    return skinkit::skinFont(m_fontName.constData(), m_fontSize, 0, kAntialiased);
}

QIcon CardSkin::programIcon() const
{
    return QIcon(
        platform::resolveCaseInsensitive(m_dir, QStringLiteral("skin/default/CardSync/cardsync.png")));
}

QString CardSkin::splashPicture() const
{
    return platform::resolveCaseInsensitive(m_dir, QStringLiteral("skin/default/CardSync/splash.png"));
}

QString CardSkin::tickImagePath() const
{
    return platform::resolveCaseInsensitive(m_dir, QStringLiteral("skin/default/CardSync/tick.bmp"));
}

void CardSkin::applyPanel(QWidget &window) const
{
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, m_panel);
    window.setPalette(colours);
    window.setAutoFillBackground(true);
    if (const auto f = font())
        window.setFont(*f);
}

void CardSkin::applyPushButton(CardButton &button) const
{
    if (!m_okImage)
        return;
    button.LoadBitmap(skinkit::CImageArray(*m_okImage));
    button.setDrawText(true);
    button.setTextAlignment(skinkit::CButtonEx::AlignCenter);
    button.setTextColors(kButtonText, kButtonText, kButtonText, kDisabledButtonText);
    if (!m_fontName.isEmpty())
        button.SetTextFont(m_fontName.constData(), m_fontSize, 0, kAntialiased);
}

void CardSkin::applyImageButton(CardButton &button, const char *key) const
{
    if (!m_okImage)
        return;
    if (const auto path = picture("BtnImage", key, m_pimDir))
        button.LoadBitmap(skinkit::CImageArray(*path));
    button.setTextColors(kButtonText, kButtonText, kButtonText, kDisabledButtonText);
}

void CardSkin::applyLabel(skinkit::CStaticEx &label) const
{
    if (!m_staticImage)
        return;
    label.LoadBitmap(*m_staticImage);
    label.SetBrushColor(m_panel);
    const QColor normal = kLabelText;
    label.SetTextColor(&normal, &kDisabledLabelText);
    if (!m_fontName.isEmpty())
        label.SetTextFont(m_fontName.constData(), m_fontSize, 0, kAntialiased);
}

void CardSkin::applyGroupTitle(QGroupBox &group) const
{
    if (!m_staticImage)
        return;
    // Styles differ in the role they write the title with.
    QPalette colours = group.palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        colours.setColor(QPalette::Active, role, kLabelText);
        colours.setColor(QPalette::Inactive, role, kLabelText);
        colours.setColor(QPalette::Disabled, role, kDisabledLabelText);
    }
    group.setPalette(colours);
}

void CardSkin::applyRadio(skinkit::CRadioEx &radio) const
{
    if (!m_radioImage)
        return;
    radio.LoadBitmap(*m_radioImage);
    radio.setTextColors(kButtonText, kDisabledButtonText);
    if (!m_fontName.isEmpty())
        radio.SetTextFont(m_fontName.constData(), m_fontSize, 0, kAntialiased);
}

void CardSkin::applyCheck(skinkit::CCheckEx &check) const
{
    if (!m_checkImage)
        return;
    check.LoadBitmap(*m_checkImage);
    check.setTextColors(kButtonText, kDisabledButtonText);
    if (!m_fontName.isEmpty())
        check.SetTextFont(m_fontName.constData(), m_fontSize, 0, kAntialiased);
}

} // namespace talvane::cardsync
