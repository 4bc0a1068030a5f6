#pragma once

#include "picreel/core/showclock.h"
#include "picreel/core/showsettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace talvane::picreel {

class SlideView;
class UiText;

// The slide show's settings: hold time, size, repeat, effect style and direction, random
// placement, with every chosen effect played at once in a live preview (a second SlideView over
// a copy of the player's pictures) and the Extract command. Changes go to the preview only; OK
// writes them all into the player at once, Cancel writes nothing.
class SettingsDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr QSize kPreviewSize{168, 126};

    SettingsDialog(SlideView &player, const UiText &texts, QWidget *parent = nullptr,
                   ShowClock &clock = ShowClock::steady());
    ~SettingsDialog() override;

    // The settings as the dialog holds them now.
    const ShowSettings &settings() const { return m_settings; }

    SlideView *preview() const { return m_preview; }
    QSlider *holdSlider() const { return m_hold; }
    QSlider *sizeSlider() const { return m_size; }
    QLabel *holdValueLabel() const { return m_holdValue; }
    QLabel *sizeValueLabel() const { return m_sizeValue; }
    QCheckBox *repeatBox() const { return m_repeat; }
    QCheckBox *randomBox() const { return m_random; }
    QCheckBox *fitLargeBox() const { return m_fitLarge; }
    QCheckBox *fitSmallBox() const { return m_fitSmall; }
    QCheckBox *motionBox() const { return m_motion; }
    QComboBox *styleList() const { return m_styles; }
    QComboBox *directionList() const { return m_directions; }
    QPushButton *extractButton() const { return m_extract; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The folder the last extraction went to.
    QString extractFolder() const;

    // Picks a style or a direction as the user does, by its place in the list.
    void chooseStyle(int index);
    void chooseDirection(int index);
    // The Extract command: asks for a folder and copies every picture there.
    void extract();

public slots:
    void done(int result) override;

private:
    void buildControls(const UiText &texts);
    void fillLists(const UiText &texts);
    void fitListsToTheirTexts(const UiText &texts);
    void showValues();
    void slidersMoved();
    void randomToggled(bool on);
    void motionToggled(bool on);
    void fillDirections(const QStringList &words, Direction selected);
    void clearDirections();
    // Sends the dialog's settings to the preview; with next, the preview plays its next picture.
    void updatePreview(bool next);

    SlideView &m_player;
    ShowSettings m_settings;
    SlideView *m_preview = nullptr;
    bool m_closing = false;

    QLabel *m_holdValue = nullptr;
    QLabel *m_sizeValue = nullptr;
    QSlider *m_hold = nullptr;
    QSlider *m_size = nullptr;
    QCheckBox *m_repeat = nullptr;
    QPushButton *m_extract = nullptr;
    QGroupBox *m_effectGroup = nullptr;
    QComboBox *m_styles = nullptr;
    QComboBox *m_directions = nullptr;
    QCheckBox *m_random = nullptr;
    QCheckBox *m_fitLarge = nullptr;
    QCheckBox *m_fitSmall = nullptr;
    QCheckBox *m_motion = nullptr;
    QLineEdit *m_folder = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace talvane::picreel
