#include "picreel/ui/settingsdialog.h"

#include "picreel/ui/dialoglayout.h"
#include "picreel/ui/progresswindow.h"
#include "picreel/ui/slideview.h"

#include "picreel/core/pictureextraction.h"
#include "picreel/core/settingslabels.h"
#include "picreel/core/uitext.h"
#include "platform/checks.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <utility>

namespace talvane::picreel {

namespace {

QLabel *label(QWidget *dialog, const QString &text, const QRect &units, Qt::Alignment align = Qt::AlignLeft)
{
    auto *l = new QLabel(text, dialog);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align | Qt::AlignVCenter);
    placeInDialogUnits(l, units);
    return l;
}

QSlider *slider(QWidget *dialog, int lower, int upper, const QRect &units)
{
    auto *s = new QSlider(Qt::Horizontal, dialog);
    s->setRange(lower, upper);
    s->setTickPosition(QSlider::NoTicks);
    placeInDialogUnits(s, units);
    return s;
}

QCheckBox *checkBox(QWidget *dialog, const QString &text, const QRect &units)
{
    auto *box = new QCheckBox(text, dialog);
    placeInDialogUnits(box, units);
    return box;
}

// A drop-down list takes the height of one line; its template height is that of the open list.
QComboBox *dropDown(QWidget *dialog, const QRect &units)
{
    auto *list = new QComboBox(dialog);
    placeInDialogUnits(list, units);
    list->resize(list->width(), list->sizeHint().height());
    return list;
}

const QStringList &fixedDirectionWords()
{
    static const QStringList words = {QStringLiteral("Right"), QStringLiteral("Left"), QStringLiteral("Up"),
                                      QStringLiteral("Down")};
    return words;
}

} // namespace

SettingsDialog::SettingsDialog(SlideView &player, const UiText &texts, QWidget *parent, ShowClock &clock)
    : QDialog(parent), m_player(player), m_settings(player.show().settings().load())
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFont(dialogFont(10));
    setPalette(dialogPalette());
    setFixedSize(dialogUnits(this, {0, 0, 179, 192}).size());
    setWindowTitle(texts.text("IDS_SETTINGS", QString()));

    buildControls(texts);

    m_repeat->setChecked(m_settings.repeat);
    m_hold->setValue(m_settings.holdTime);
    m_size->setValue(m_settings.size);
    m_fitLarge->setChecked(m_settings.fitLarge);
    m_fitSmall->setChecked(m_settings.fitSmall);
    m_random->setChecked(m_settings.randomPlacement);
    showValues();

    ShowSettings previewSettings = m_settings;
    if (!player.hasPictures()) {
        m_styles->setEnabled(false);
        m_directions->setEnabled(false);
        m_random->setEnabled(false);
    } else {
        fillLists(texts);
        if (m_settings.effectStyle == EffectStyle::Motion)
            previewSettings.randomPlacement = false;
    }

    // The preview takes the place of its area, at the area's top-left corner.
    m_preview =
        new SlideView(ShowMode::Preview, player.pictures(), previewSettings,
                      texts.text("IDS_FIND_NO_IMG", QStringLiteral("Find no image files!")), this, clock);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setGeometry(QRect(dialogUnits(this, {79, 101, 0, 0}).topLeft(), kPreviewSize));
    m_preview->startShow(player.size(), player.pathOnScreen());

    connect(m_hold, &QSlider::valueChanged, this, &SettingsDialog::slidersMoved);
    connect(m_size, &QSlider::valueChanged, this, &SettingsDialog::slidersMoved);
    connect(m_styles, &QComboBox::activated, this, &SettingsDialog::chooseStyle);
    connect(m_directions, &QComboBox::activated, this, &SettingsDialog::chooseDirection);
    connect(m_random, &QCheckBox::toggled, this, &SettingsDialog::randomToggled);
    connect(m_fitLarge, &QCheckBox::toggled, this, [this](bool on) {
        m_settings.fitLarge = on;
        updatePreview(false);
    });
    connect(m_fitSmall, &QCheckBox::toggled, this, [this](bool on) {
        m_settings.fitSmall = on;
        updatePreview(false);
    });
    connect(m_motion, &QCheckBox::toggled, this, &SettingsDialog::motionToggled);
    connect(m_extract, &QPushButton::clicked, this, &SettingsDialog::extract);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    fitListsToTheirTexts(texts);

    const QRect screen = platform::screenGeometry();
    move(screen.center() - QPoint(width() / 2, height() / 2));
}

SettingsDialog::~SettingsDialog()
{
    m_preview->show().stop();
}

void SettingsDialog::buildControls(const UiText &texts)
{
    const auto text = [&](const char *key) { return texts.text(key, QString()); };
    label(this, text("IDS_SPEED"), {67, 8, 44, 8}, Qt::AlignHCenter);
    m_hold = slider(this, ShowSettings::kMinHoldTime, ShowSettings::kMaxHoldTime, {38, 15, 102, 12});
    label(this, text("IDS_FAST"), {3, 17, 34, 8}, Qt::AlignRight);
    label(this, text("IDS_SLOW"), {141, 17, 34, 8});
    // The value labels span the width under their sliders, around the template's centres, so
    // that every value shows whole ("1 min 15 sec", "100%") in whatever font the system gives.
    m_holdValue = label(this, QString(), {38, 27, 102, 8}, Qt::AlignHCenter);
    label(this, text("IDS_SIZE"), {66, 35, 46, 8}, Qt::AlignHCenter);
    m_size = slider(this, ShowSettings::kMinSize, ShowSettings::kMaxSize, {39, 43, 102, 12});
    label(this, text("IDS_SMALL"), {3, 44, 34, 8}, Qt::AlignRight);
    label(this, text("IDS_LARGE"), {141, 45, 34, 8});
    m_sizeValue = label(this, QString(), {66, 56, 47, 8}, Qt::AlignHCenter);
    m_repeat = checkBox(this, text("IDS_REPEAT"), {61, 69, 56, 9});
    m_extract = new QPushButton(text("IDS_EXTRACT"), this);
    placeInDialogUnits(m_extract, {60, 82, 58, 11});

    m_effectGroup = new QGroupBox(text("IDS_EFFECT_OPTION"), this);
    placeInDialogUnits(m_effectGroup, {8, 96, 67, 71});
    label(this, text("IDS_EFFECT_STYLE"), {11, 107, 58, 8});
    m_styles = dropDown(this, {11, 115, 55, 50});
    label(this, text("IDS_DIRECTION"), {11, 131, 61, 8});
    m_directions = dropDown(this, {11, 140, 55, 48});
    m_random = checkBox(this, text("IDS_RANDOM"), {11, 155, 59, 8});

    m_ok = new QPushButton(texts.text("IDS_OK", QStringLiteral("OK")), this);
    m_ok->setDefault(true);
    placeInDialogUnits(m_ok, {33, 172, 50, 14});
    m_cancel = new QPushButton(texts.text("IDS_CANCEL", QStringLiteral("Cancel")), this);
    placeInDialogUnits(m_cancel, {94, 172, 50, 14});

    // Controls the dialog keeps but never shows: the fit settings, a motion flag, and the folder
    // the last extraction went to.
    m_fitLarge = checkBox(this, QStringLiteral("Scale large image be full Screen "), {0, 0, 0, 0});
    m_fitSmall = checkBox(this, QStringLiteral("Scale small image be full screen"), {0, 0, 0, 0});
    m_motion = checkBox(this, QStringLiteral("motion"), {0, 0, 0, 0});
    m_folder = new QLineEdit(this);
    for (QWidget *hidden : std::initializer_list<QWidget *>{m_fitLarge, m_fitSmall, m_motion, m_folder})
        hidden->hide();
}

void SettingsDialog::fillLists(const UiText &texts)
{
    // Each entry carries its style or direction, so a text missing from the file leaves its
    // entry out without shifting the meaning of the others.
    for (int style = 0; style < kEffectStyleCount; ++style) {
        if (const auto text = texts.text(effectStyleTextKey(EffectStyle(style))))
            m_styles->addItem(*text, style);
    }
    m_styles->setCurrentIndex(m_styles->findData(int(m_settings.effectStyle)));
    if (styleUsesDirection(m_settings.effectStyle)) {
        m_random->setEnabled(true);
        QStringList words;
        QList<int> directions;
        for (int direction = 0; direction < kDirectionCount; ++direction) {
            if (const auto text = texts.text(directionTextKey(Direction(direction)))) {
                words << *text;
                directions << direction;
            }
        }
        m_directions->clear();
        for (qsizetype i = 0; i < words.size(); ++i)
            m_directions->addItem(words[i], directions[i]);
        m_directions->setEnabled(true);
        m_directions->setCurrentIndex(m_directions->findData(int(m_settings.direction)));
    } else if (m_settings.effectStyle == EffectStyle::Motion) {
        m_random->setEnabled(false);
        clearDirections();
    } else {
        m_random->setEnabled(true);
        clearDirections();
    }
}

void SettingsDialog::fitListsToTheirTexts(const UiText &texts)
{
    // The template's lists are narrower than a style name in most fonts ("Random blocks"): they
    // take the width their longest text needs, the group box grows with them, the preview moves
    // right, the dialog widens and the rest stays centred.
    QStringList styles;
    for (int style = 0; style < kEffectStyleCount; ++style)
        if (const auto text = texts.text(effectStyleTextKey(EffectStyle(style))))
            styles << *text;
    QStringList directions = fixedDirectionWords();
    for (int direction = 0; direction < kDirectionCount; ++direction)
        if (const auto text = texts.text(directionTextKey(Direction(direction))))
            directions << *text;
    int extra = 0;
    for (const auto &[list, words] : {std::pair{m_styles, styles}, std::pair{m_directions, directions}}) {
        int textWidth = 0;
        for (const QString &word : words)
            textWidth = std::max(textWidth, list->fontMetrics().horizontalAdvance(word));
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QSize needed = list->style()->sizeFromContents(
            QStyle::CT_ComboBox, &option, QSize(textWidth, list->fontMetrics().height()), list);
        extra = std::max(extra, needed.width() - list->width());
    }
    if (extra <= 0)
        return;
    const QRect group = m_effectGroup->geometry();
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isHidden() && child != m_preview)
            continue;
        if (child == m_styles || child == m_directions || child == m_effectGroup)
            child->resize(child->width() + extra, child->height());
        else if (child == m_preview)
            child->move(child->x() + extra, child->y());
        else if (!group.contains(child->geometry()))
            child->move(child->x() + extra / 2, child->y());
    }
    setFixedSize(width() + extra, height());
}

void SettingsDialog::fillDirections(const QStringList &words, Direction selected)
{
    m_directions->clear();
    for (int i = 0; i < words.size(); ++i)
        m_directions->addItem(words[i], i);
    m_directions->setEnabled(true);
    m_directions->setCurrentIndex(m_directions->findData(int(selected)));
}

void SettingsDialog::clearDirections()
{
    m_directions->clear();
    m_directions->setEnabled(false);
}

void SettingsDialog::showValues()
{
    m_holdValue->setText(holdTimeLabel(m_hold->value()));
    m_sizeValue->setText(sizeLabel(m_size->value()));
}

void SettingsDialog::updatePreview(bool next)
{
    if (!m_preview)
        return;
    ShowSettings forPreview = m_settings;
    // The preview keeps its own placement switch off while Motion is chosen.
    if (forPreview.effectStyle == EffectStyle::Motion)
        forPreview.randomPlacement = false;
    m_preview->show().settings().store(forPreview);
    if (next)
        m_preview->show().requestNextTransition();
}

void SettingsDialog::slidersMoved()
{
    m_settings.holdTime = m_hold->value();
    m_settings.size = m_size->value();
    showValues();
    updatePreview(false);
}

void SettingsDialog::chooseStyle(int index)
{
    const QVariant data = m_styles->itemData(index);
    if (!data.isValid())
        return;
    m_styles->setCurrentIndex(index);
    m_settings.effectStyle = EffectStyle(data.toInt());
    if (styleUsesDirection(m_settings.effectStyle)) {
        m_random->setEnabled(true);
        fillDirections(fixedDirectionWords(), Direction::Right);
        m_settings.direction = Direction::Right;
    } else if (m_settings.effectStyle == EffectStyle::Motion) {
        m_random->setEnabled(false);
        m_random->setChecked(false);
        m_settings.randomPlacement = false;
        clearDirections();
    } else {
        m_random->setEnabled(true);
        clearDirections();
    }
    updatePreview(true);
}

void SettingsDialog::chooseDirection(int index)
{
    const QVariant data = m_directions->itemData(index);
    if (!data.isValid())
        return;
    m_directions->setCurrentIndex(index);
    m_settings.direction = Direction(data.toInt());
    updatePreview(true);
}

void SettingsDialog::randomToggled(bool on)
{
    m_settings.randomPlacement = on;
    updatePreview(false);
}

void SettingsDialog::motionToggled(bool on)
{
    if (on) {
        m_random->setChecked(false);
        m_random->setEnabled(false);
    } else {
        m_random->setEnabled(true);
    }
}

QString SettingsDialog::extractFolder() const
{
    return m_folder->text();
}

void SettingsDialog::extract()
{
    activateWindow();
    setFocus();
    platform::FileRequest request;
    request.kind = platform::FileDialogKind::Folder;
    request.caption = QStringLiteral("Select the folder to extract image");
    // A folder that does not exist yet may be chosen; it is made level by level below.
    request.newFolderAllowed = true;
    const std::optional<QString> chosen = platform::prompt().file(request);
    if (!chosen || chosen->isEmpty())
        return;
    m_folder->setText(*chosen);
    const PictureList pictures = m_preview->pictures();
    makeFolderLevels(*chosen);
    if (pictures.isEmpty())
        return;

    ProgressWindow progress(this);
    progress.setTitle(QStringLiteral("Extract Image Files"));
    progress.setText(
        QStringLiteral("Please waitting for extract Image Files.\n\nIf you want to abort extracting "
                       ",please press Cancel."));
    progress.setRange(0, 100);
    progress.setStep(1);
    progress.setPosition(0);
    progress.setPersistent(true);
    // While the copies run, the dialog behind takes no clicks (another Extract, OK, Cancel).
    progress.setModalToOwner(true);
    progress.open();
    extractPictures(pictures, *chosen, progress);
    progress.close();
    activateWindow();
    setFocus();
}

void SettingsDialog::done(int result)
{
    if (m_closing)
        return;
    m_closing = true;
    SlideShow &preview = m_preview->show();
    preview.requestStop();
    if (result == QDialog::Accepted) {
        ShowSettings written = m_settings;
        written.holdTime = m_hold->value();
        written.size = m_size->value();
        written.repeat = m_repeat->isChecked();
        written.fitLarge = m_fitLarge->isChecked();
        written.fitSmall = m_fitSmall->isChecked();
        m_player.show().settings().store(written);
    }
    preview.waitStopped();
    QDialog::done(result);
}

} // namespace talvane::picreel
