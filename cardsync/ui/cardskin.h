#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <optional>

class QGroupBox;
class QWidget;

namespace talvane::skinkit {
class CStaticEx;
class CRadioEx;
class CCheckEx;
} // namespace talvane::skinkit

namespace talvane::cardsync {

class CardButton;

// The look of every CardSync window, from pinIIskin.ini in the program directory: the push buttons'
// strip ([ok] image; without it no button is skinned), the image buttons' pictures ([BtnImage]),
// the radio and check strips, the labels' picture ([static] image; without it labels stay plain)
// and font ([button_font]), and the window colour ([panel] color).
class CardSkin
{
public:
    // Reads the skin file of `programDir` (the program directory when empty).
    explicit CardSkin(const QString &programDir = QString());

    static constexpr QColor kFallbackPanel{224, 254, 179};
    static constexpr QColor kButtonText{111, 111, 111};
    // Lighter than the suite's usual disabled grey, which is too near the buttons' own 111.
    static constexpr QColor kDisabledButtonText{170, 170, 170};
    // The suite's accent, as the hub writes its captions.
    static constexpr QColor kLabelText{11, 79, 149};
    // Its lighter tone, the edge of the start-up splash.
    static constexpr QColor kAccentLight{47, 128, 209};

    QString filePath() const { return m_file; }
    bool skinsButtons() const { return m_okImage.has_value(); }
    bool skinsLabels() const { return m_staticImage.has_value(); }
    QColor panelColor() const { return m_panel; }
    // The font of skinned buttons and labels; nothing when the skin names none.
    std::optional<QFont> font() const;

    // The program's icon (skin/default/CardSync/cardsync.png); empty when it is missing.
    QIcon programIcon() const;
    // The picture of the start-up splash: the icon at the splash's size.
    QString splashPicture() const;
    // The tick strip of the two lists (bitmap 134).
    QString tickImagePath() const;

    // Fills the window's background with the panel colour and gives it the skin's font.
    void applyPanel(QWidget &window) const;
    void applyPushButton(CardButton &button) const;
    // key: NEW, EDIT, VIEW, DELETE or SELECTALL.
    void applyImageButton(CardButton &button, const char *key) const;
    void applyLabel(skinkit::CStaticEx &label) const;
    // A group box's title is a label too: it takes the labels' colour (its font is the window's).
    void applyGroupTitle(QGroupBox &group) const;
    void applyRadio(skinkit::CRadioEx &radio) const;
    void applyCheck(skinkit::CCheckEx &check) const;

private:
    std::optional<QString> picture(const char *section, const char *key, const QString &folder) const;

    QString m_dir;
    QString m_file;
    QString m_imageDir;
    QString m_pimDir;
    std::optional<QString> m_okImage;
    std::optional<QString> m_staticImage;
    std::optional<QString> m_radioImage;
    std::optional<QString> m_checkImage;
    QByteArray m_fontName;
    int m_fontSize = 0;
    QColor m_panel = kFallbackPanel;
};

} // namespace talvane::cardsync
