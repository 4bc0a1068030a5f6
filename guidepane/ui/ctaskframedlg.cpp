#include "guidepane/ui/ctaskframedlg.h"

#include "guidepane/core/guidetask.h"
#include "guidepane/core/ringtoneinfo.h"
#include "guidepane/ui/fitview.h"
#include "hub/core/cphonesettings.h"
#include "platform/atomicfile.h"
#include "platform/caselookup.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "skinkit/cbuttonex.h"
#include "skinkit/cprogressctrlex.h"
#include "skinkit/settings.h"
#include "skinkit/thumbnail.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeDatabase>
#include <QPainter>
#include <QSlider>
#include <QStackedWidget>
#include <cmath>

namespace talvane::guidepane {

namespace {

using transferkit::MediaFormat;

constexpr QSize kWizardSize(660, 520);
constexpr int kFooter = 64; // the band of the buttons at the bottom of the background
constexpr int kThumb = 96;

struct TaskText
{
    int task;
    const char *what; // "a picture", in the step lines
    const char *body; // what the task is for, over the choice
    const char *icon; // picture in the skin's Wizard folder
};

constexpr TaskText kTasks[] = {
    {CTaskFrameDlg::MainWallpaper, "a picture",
     "The main wallpaper fills the handset's screen while it waits. Pick a photo from My Favorite, or any "
     "other "
     "picture.",
     "Wizard/photo.png"},
    {CTaskFrameDlg::SubWallpaper, "a picture",
     "The sub-wallpaper shows on the handset's small outer screen. Small, bright pictures read best there.",
     "Wizard/photo.png"},
    {CTaskFrameDlg::StartupAnimation, "a picture",
     "This handset shows a still picture when it is switched on. Pick a picture or the first frame of an "
     "animation.",
     "Wizard/animation.png"},
    {CTaskFrameDlg::StartupAnimationFull, "an animation",
     "The start-up animation plays when the handset is switched on. Pick an animated GIF.",
     "Wizard/animation.png"},
    {CTaskFrameDlg::RingTone, "a ring tone",
     "The ring tone tells you who is calling. The handset plays MIDI, MP3, AMR and WAV files.",
     "Wizard/ring.png"},
};

const TaskText *findTask(int task)
{
    for (const TaskText &t : kTasks)
        if (t.task == task)
            return &t;
    return nullptr;
}

QString skinPath(const QString &relative)
{
    return platform::resolveCaseInsensitive(platform::programDir(), QStringLiteral("skin/default/") +
                                                                        platform::fromSkinPath(relative));
}

QString labelStyle(int px, const char *colour, bool bold = false)
{
    return QStringLiteral("color: %1; font-family: 'DejaVu Sans'; font-size: %2px;%3")
        .arg(QLatin1String(colour))
        .arg(px)
        .arg(bold ? QStringLiteral(" font-weight: bold;") : QString());
}

QLabel *label(QWidget *parent, int px, const char *colour, bool bold = false)
{
    auto *l = new QLabel(parent);
    l->setStyleSheet(labelStyle(px, colour, bold));
    return l;
}

skinkit::CButtonEx *textButton(QWidget *parent, const QString &text, const char *name)
{
    auto *b = new skinkit::CButtonEx(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setDrawText(true);
    b->setTextAlignment(skinkit::CButtonEx::AlignCenter);
    b->SetTextFont("DejaVu Sans", 13, 0, 4);
    b->setTextColors(QColor(11, 79, 149), QColor(11, 79, 149), QColor(11, 79, 149), QColor(128, 128, 128));
    b->LoadBitmap(skinPath(QStringLiteral("Wizard/button.png")));
    if (b->size().isEmpty())
        b->resize(96, 30);
    return b;
}

QString kilobytes(qint64 bytes)
{
    return bytes < 1024 ? QStringLiteral("%1 bytes").arg(bytes)
                        : QStringLiteral("%1 KB").arg(QString::number(bytes / 1024.0, 'f', 1));
}

// A thumbnail of a picture (its first frame) fitted into a square, or the task's icon.
QIcon thumbnail(const MediaCandidate &c, const QPixmap &fallback)
{
    QPixmap square(kThumb, kThumb);
    square.fill(Qt::white);
    QPainter p(&square);
    QImage picture;
    if (c.usable() && c.info.isPicture())
        picture = skinkit::readThumbnail(c.path, kThumb);
    if (!picture.isNull())
        p.drawImage(QPoint((kThumb - picture.width()) / 2, (kThumb - picture.height()) / 2), picture);
    else if (!fallback.isNull())
        p.drawPixmap(QPoint((kThumb - fallback.width()) / 2, (kThumb - fallback.height()) / 2), fallback);
    if (!c.usable()) {
        p.fillRect(square.rect(), QColor(255, 255, 255, 150));
        p.setPen(QPen(QColor(128, 128, 128), 2));
        p.drawLine(20, 20, kThumb - 20, kThumb - 20);
        p.drawLine(kThumb - 20, 20, 20, kThumb - 20);
    }
    p.setPen(QColor(111, 111, 111));
    p.drawRect(square.rect().adjusted(0, 0, -1, -1));
    p.end();
    return QIcon(square);
}

} // namespace

CTaskFrameDlg::CTaskFrameDlg(QWidget *parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    m_icon = new QLabel(this);
    m_heading = label(this, 18, "rgb(11,79,149)", true);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_step = label(this, 13, "rgb(51,51,51)");
    m_message = label(this, 12, "rgb(11,79,149)");
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(makeChoosePage());
    m_pages->addWidget(makeFitPage());
    m_pages->addWidget(makeTonePage());
    m_pages->addWidget(makeSendPage());
    m_back = textButton(this, QStringLiteral("< Back"), "back");
    m_next = textButton(this, QStringLiteral("Next >"), "next");
    m_done = textButton(this, QStringLiteral("Cancel"), "done");
    connect(m_back, &skinkit::CButtonEx::clicked, this, &CTaskFrameDlg::onBack);
    connect(m_next, &skinkit::CButtonEx::clicked, this, &CTaskFrameDlg::onNext);
    connect(m_done, &skinkit::CButtonEx::clicked, this, [this] {
        if (!m_job.isRunning())
            accept();
    });
    connect(&m_player, &QTimer::timeout, this, &CTaskFrameDlg::nextFrame);
    m_player.setSingleShot(true);
    connect(&m_job, &SendJob::progress, m_progress, &QProgressBar::setValue);
    connect(&m_job, &SendJob::finished, this, &CTaskFrameDlg::onSent);
    layOut();
    showPage(ChoosePage);
}

CTaskFrameDlg::~CTaskFrameDlg() = default;

void CTaskFrameDlg::layOut()
{
    const QString skin = skinPath(QStringLiteral("Wizard/Panel.ini"));
    setFixedSize(kWizardSize);
    if (const auto image = skinkit::settingText(skin, "Wizard", "image"))
        m_background.load(skinPath(*image));
    const int w = kWizardSize.width(), h = kWizardSize.height();
    m_icon->setGeometry(24, 16, 48, 48);
    m_heading->setGeometry(84, 14, w - 108, 28);
    m_step->setGeometry(84, 42, w - 108, 22);
    m_pages->setGeometry(24, 76, w - 48, 346);
    m_message->setGeometry(24, 426, w - 48, 28);
    const int y = h - kFooter + (kFooter - m_done->height()) / 2;
    m_done->move(w - 24 - m_done->width(), y);
    m_next->move(m_done->x() - 16 - m_next->width(), y);
    m_back->move(m_next->x() - 8 - m_back->width(), y);
}

QWidget *CTaskFrameDlg::makeChoosePage()
{
    auto *page = new QWidget;
    m_choices = new QListWidget(page);
    m_choices->setObjectName(QStringLiteral("choices"));
    m_choices->setViewMode(QListView::IconMode);
    m_choices->setIconSize(QSize(kThumb, kThumb));
    m_choices->setGridSize(QSize(kThumb + 24, kThumb + 34));
    m_choices->setResizeMode(QListView::Adjust);
    m_choices->setMovement(QListView::Static);
    m_choices->setWordWrap(true);
    m_choices->setUniformItemSizes(true);
    m_choices->setSelectionMode(QAbstractItemView::SingleSelection);
    m_choices->setStyleSheet(
        QStringLiteral("QListWidget { background: white; border: 1px solid rgb(111,111,111); "
                       "font-family: 'DejaVu Sans'; font-size: 12px; color: rgb(51,51,51); }"
                       "QListWidget::item:selected { background: rgb(47,128,209); color: white; }"));
    m_choices->setGeometry(0, 0, kWizardSize.width() - 48, 300);
    connect(m_choices, &QListWidget::itemSelectionChanged, this, &CTaskFrameDlg::onSelection);
    connect(m_choices, &QListWidget::itemActivated, this, [this] {
        if (m_chosen && m_next->IsWindowEnabled())
            onNext();
    });
    m_empty = label(m_choices, 13, "rgb(111,111,111)");
    m_empty->setObjectName(QStringLiteral("empty"));
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setGeometry(40, 100, m_choices->width() - 80, 80);
    m_other = textButton(page, QStringLiteral("Other file..."), "other");
    m_other->move(0, 310);
    connect(m_other, &skinkit::CButtonEx::clicked, this, &CTaskFrameDlg::onOther);
    return page;
}

QWidget *CTaskFrameDlg::makeFitPage()
{
    auto *page = new QWidget;
    auto *realTitle = label(page, 12, "rgb(51,51,51)", true);
    realTitle->setText(QStringLiteral("On the handset"));
    realTitle->setGeometry(0, 0, 150, 18);
    m_real = new QLabel(page);
    m_real->setObjectName(QStringLiteral("realSize"));
    m_real->setStyleSheet(QStringLiteral("border: 1px solid rgb(11,79,149); background: white;"));
    m_real->move(0, 22);
    auto *bigTitle = label(page, 12, "rgb(51,51,51)", true);
    bigTitle->setText(QStringLiteral("Enlarged: drag to move"));
    bigTitle->setGeometry(160, 0, 270, 18);
    m_enlarged = new FitView(page);
    m_enlarged->setObjectName(QStringLiteral("enlarged"));
    m_enlarged->move(160, 22);
    connect(m_enlarged, &FitView::fitChanged, this, &CTaskFrameDlg::showFit);
    auto *zoomTitle = label(page, 12, "rgb(51,51,51)", true);
    zoomTitle->setText(QStringLiteral("Zoom"));
    zoomTitle->setGeometry(440, 0, 172, 18);
    m_zoom = new QSlider(Qt::Horizontal, page);
    m_zoom->setObjectName(QStringLiteral("zoom"));
    m_zoom->setRange(0, 100);
    m_zoom->setGeometry(440, 22, 172, 24);
    connect(m_zoom, &QSlider::valueChanged, this, [this](int v) {
        // Even steps of the slider multiply the zoom evenly, from the whole picture to the largest.
        const double lo = std::log(m_fit.minZoom()), hi = std::log(PictureFit::kMaxZoom);
        PictureFit fit = m_fit;
        fit.setZoom(std::exp(lo + (hi - lo) * v / 100.0));
        if (std::abs(fit.zoom() - m_fit.zoom()) > 1e-9)
            showFit(fit);
    });
    m_fitText = label(page, 12, "rgb(51,51,51)");
    m_fitText->setWordWrap(true);
    m_fitText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_fitText->setGeometry(440, 56, 172, 250);
    return page;
}

QWidget *CTaskFrameDlg::makeTonePage()
{
    auto *page = new QWidget;
    auto *icon = new QLabel(page);
    icon->setPixmap(QPixmap(skinPath(QStringLiteral("Wizard/ring.png"))));
    icon->setGeometry(0, 4, 48, 48);
    m_toneText = label(page, 13, "rgb(51,51,51)");
    m_toneText->setObjectName(QStringLiteral("toneText"));
    m_toneText->setWordWrap(true);
    m_toneText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_toneText->setGeometry(64, 4, 540, 150);
    m_play = textButton(page, QStringLiteral("Play"), "play");
    m_play->move(64, 166);
    connect(m_play, &skinkit::CButtonEx::clicked, this, [this] {
        if (m_chosen && !platform::openDocument(m_chosen->path))
            say(QStringLiteral("The desktop could not play %1.").arg(m_chosen->name), true);
    });
    return page;
}

QWidget *CTaskFrameDlg::makeSendPage()
{
    auto *page = new QWidget;
    m_sendTitle = label(page, 16, "rgb(11,79,149)", true);
    m_sendTitle->setGeometry(0, 10, 600, 26);
    m_progress = new skinkit::CProgressCtrlEx(page);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setRange(0, 100);
    m_progress->setBarColor(QColor(0, 0, 255));
    m_progress->setTextVisible(true);
    m_progress->SetTextFormat(QStringLiteral("%d%%"), 256);
    m_progress->setGeometry(0, 50, 600, 24);
    m_resultText = label(page, 13, "rgb(51,51,51)");
    m_resultText->setObjectName(QStringLiteral("resultText"));
    m_resultText->setWordWrap(true);
    m_resultText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_resultText->setGeometry(0, 90, 600, 200);
    return page;
}

int CTaskFrameDlg::FromTask(int task)
{
    const TaskText *t = findTask(task);
    const TaskRow *row = taskRow(task);
    m_task = t && row ? task : 0;
    m_model = hub::CPhoneSettings().currentModel();
    setWindowTitle(m_task ? QString::fromUtf8(row->title) : QStringLiteral("Task"));
    m_heading->setText(m_task ? QString::fromUtf8(row->title) : QString());
    QPixmap icon;
    if (m_task)
        icon.load(skinPath(QString::fromLatin1(t->icon)));
    m_icon->setPixmap(icon);
    m_chosen.reset();
    m_result.reset();
    m_prepared.reset();
    fillChoices();
    showPage(ChoosePage);
    if (m_task)
        say(QString::fromUtf8(t->body));
    return m_task ? 1 : 0;
}

QString CTaskFrameDlg::heading() const
{
    return m_heading->text();
}

CTaskFrameDlg::Page CTaskFrameDlg::page() const
{
    return Page(m_pages->currentIndex());
}

int CTaskFrameDlg::DoModal()
{
    return exec();
}

QString CTaskFrameDlg::stepText(Page page) const
{
    const TaskText *t = findTask(m_task);
    if (!t)
        return QStringLiteral("Nothing to do here.");
    const QString what = QString::fromUtf8(t->what);
    switch (page) {
    case ChoosePage:
        return QStringLiteral("Step 1 of 3: choose %1").arg(what);
    case FitPage:
        return QStringLiteral("Step 2 of 3: fit it to the %1 x %2 screen")
            .arg(m_fit.screen().width())
            .arg(m_fit.screen().height());
    case TonePage:
        return QStringLiteral("Step 2 of 3: listen to it");
    case SendPage:
        return QStringLiteral("Step 3 of 3: send it to the handset");
    }
    return {};
}

void CTaskFrameDlg::showPage(Page page)
{
    if (page != FitPage)
        m_player.stop();
    m_pages->setCurrentIndex(page);
    m_step->setText(stepText(page));
    const bool sending = m_job.isRunning();
    m_back->setVisible(m_task && page != ChoosePage);
    m_back->EnableWindow(!sending);
    m_next->setVisible(m_task && page != SendPage);
    m_next->setText(page == ChoosePage ? QStringLiteral("Next >") : QStringLiteral("Send"));
    m_next->EnableWindow(page != ChoosePage || (m_chosen && m_chosen->usable()));
    m_done->setText(page == SendPage && m_result ? QStringLiteral("Done")
                    : m_task                     ? QStringLiteral("Cancel")
                                                 : QStringLiteral("Close"));
    m_done->EnableWindow(!sending);
    m_other->setVisible(m_task != 0);
    m_choices->setVisible(m_task != 0);
}

void CTaskFrameDlg::fillChoices()
{
    m_choices->clear();
    m_candidates.clear();
    m_empty->hide();
    if (!m_task)
        return;
    m_candidates = favoriteCandidates(m_task);
    const TaskText *t = findTask(m_task);
    const QPixmap fallback(skinPath(QString::fromLatin1(t->icon)));
    for (const MediaCandidate &c : m_candidates) {
        auto *item =
            new QListWidgetItem(thumbnail(c, fallback), QFileInfo(c.name).completeBaseName(), m_choices);
        item->setToolTip(c.usable() ? c.name : c.problem);
        if (!c.usable())
            item->setForeground(QColor(128, 128, 128));
    }
    const QString folder = QDir(favoriteFolder(m_task)).dirName();
    m_empty->setText(
        QStringLiteral("The %1 folder of My Favorite holds nothing yet.\nOther file... takes %2 from "
                       "anywhere.")
            .arg(folder, QString::fromUtf8(t->what)));
    m_empty->setVisible(m_candidates.empty());
}

void CTaskFrameDlg::onSelection()
{
    const int row = m_choices->currentRow();
    const auto selected = m_choices->selectedItems();
    if (selected.isEmpty() || row < 0 || row >= int(m_candidates.size()))
        return;
    m_chosen = m_candidates[size_t(row)];
    if (m_chosen->usable())
        say(QStringLiteral("%1 chosen. Next shows how the handset will show it.").arg(m_chosen->name));
    else
        say(m_chosen->problem, true);
    m_next->EnableWindow(m_chosen->usable());
}

bool CTaskFrameDlg::choose(const QString &path)
{
    m_choices->clearSelection();
    const MediaCandidate c = inspectCandidate(m_task, path);
    m_chosen = c;
    m_next->EnableWindow(c.usable());
    if (!c.usable()) {
        say(c.problem, true);
        return false;
    }
    say(QStringLiteral("%1 chosen. Next shows how the handset will show it.").arg(c.name));
    return true;
}

void CTaskFrameDlg::onOther()
{
    if (!m_task)
        return;
    platform::FileRequest request;
    request.kind = platform::FileDialogKind::Open;
    request.caption = QStringLiteral("Other file");
    request.directory = favoriteFolder(m_task);
    const TaskRow *row = taskRow(m_task);
    request.filter = QStringLiteral("%1 (%2)").arg(row->sound       ? QStringLiteral("Ring tones")
                                                   : row->animation ? QStringLiteral("Animations")
                                                                    : QStringLiteral("Pictures"),
                                                   taskNameFilters(m_task).join(QLatin1Char(' '))) +
                     QStringLiteral(";;All files (*)");
    const auto picked = platform::prompt().file(request);
    if (picked && choose(*picked))
        onNext();
}

void CTaskFrameDlg::onNext()
{
    if (!m_next->IsWindowEnabled())
        return;
    switch (page()) {
    case ChoosePage:
        if (!m_chosen || !m_chosen->usable())
            return;
        if (taskRow(m_task)->sound) {
            const auto info = readRingTone(m_chosen->path);
            if (!info) {
                say(info.error(), true);
                return;
            }
            const QString kind = transferkit::formatWords(info->format);
            const QString mime = QMimeDatabase().mimeTypeForFile(m_chosen->path).name();
            const bool playable = desktopHandles(mime);
            m_toneText->setText(
                QStringLiteral("<b>%1</b><br><br>Kind: %2<br>Length: %3<br>Size: %4<br><br>%5")
                    .arg(m_chosen->name.toHtmlEscaped(), kind,
                         info->seconds
                             ? QStringLiteral("%1 seconds").arg(QString::number(*info->seconds, 'f', 1))
                             : QStringLiteral("not told by the file"),
                         kilobytes(info->bytes),
                         playable ? QStringLiteral("Play opens it in the desktop's player.")
                                  : QStringLiteral("The desktop has no player for %1s.").arg(kind)));
            m_play->setVisible(playable);
            showPage(TonePage);
            say(QStringLiteral("Send puts it on the handset and makes it the ring tone."));
        } else {
            startFit();
        }
        return;
    case FitPage:
    case TonePage:
        startSend();
        return;
    case SendPage:
        return;
    }
}

void CTaskFrameDlg::onBack()
{
    if (m_job.isRunning())
        return;
    if (page() == SendPage && m_chosen)
        showPage(taskRow(m_task)->sound ? TonePage : FitPage);
    else
        showPage(ChoosePage);
    if (page() == FitPage && m_animation)
        nextFrame();
    say(page() == ChoosePage ? QStringLiteral("Choose another file, or the same one again.") : QString());
}

void CTaskFrameDlg::startFit()
{
    const TaskRow *row = taskRow(m_task);
    m_animation.reset();
    m_frame = 0;
    if (row->animation) {
        const auto data = platform::readRegularFile(m_chosen->path, qint64(32) << 20);
        auto animation =
            data ? readGifAnimation(*data) : Result<GifAnimation>(failure(QStringLiteral("cannot read it")));
        if (!animation) {
            say(QStringLiteral("%1: %2.").arg(m_chosen->name, animation.error()), true);
            return;
        }
        m_animation = std::move(*animation);
        m_picture = m_animation->frames.front();
    } else {
        auto picture = loadPicture(m_chosen->path);
        if (!picture) {
            say(picture.error(), true);
            return;
        }
        m_picture = *picture;
    }
    const QSize screen = taskScreen(m_task, m_model);
    // Enlarged as far as the page allows: twice the size for every handset screen.
    const int factor = std::max(1, std::min(260 / screen.width(), 320 / screen.height()));
    PictureFit fit(m_picture.size(), screen);
    m_fit = fit;
    m_real->setFixedSize(screen + QSize(2, 2));
    m_enlarged->setFit(fit, factor);
    QString text = QStringLiteral("The %1 of the %2 is %3 x %4 pixels; the picture is %5 x %6.")
                       .arg(taskUseWords(m_task), transferkit::modelName(m_model))
                       .arg(screen.width())
                       .arg(screen.height())
                       .arg(m_picture.width())
                       .arg(m_picture.height());
    if (m_animation)
        text += QStringLiteral("\n\n%1 frames, played as the handset will play them.")
                    .arg(m_animation->frames.size());
    else if (m_task == TaskStartupPicture)
        text += QStringLiteral("\n\nThis handset shows a still picture when it is switched on.");
    text += QStringLiteral(
        "\n\nThe wheel or the slider zooms; dragging moves the picture. Your file stays as it is: "
        "the handset gets a copy made for its screen.");
    m_fitText->setText(text);
    showPage(FitPage);
    showFit(fit);
    say(QStringLiteral("Send puts it on the handset and makes it the %1.").arg(taskUseWords(m_task)));
    if (m_animation && m_animation->frames.size() > 1)
        m_player.start(m_animation->delaysMs.front());
}

void CTaskFrameDlg::showFit(const PictureFit &fit)
{
    m_fit = fit;
    const QImage &frame =
        m_animation ? m_animation->frames[size_t(m_frame) % m_animation->frames.size()] : m_picture;
    const QImage screen = renderFit(frame, m_fit);
    m_real->setPixmap(QPixmap::fromImage(screen));
    m_enlarged->setFit(m_fit,
                       m_enlarged->width() > 2 ? (m_enlarged->width() - 2) / m_fit.screen().width() : 1);
    m_enlarged->setScreenPicture(screen);
    const double lo = std::log(m_fit.minZoom()), hi = std::log(PictureFit::kMaxZoom);
    const QSignalBlocker quiet(m_zoom);
    m_zoom->setValue(hi > lo ? int(std::lround((std::log(m_fit.zoom()) - lo) / (hi - lo) * 100)) : 0);
}

void CTaskFrameDlg::nextFrame()
{
    if (!m_animation || page() != FitPage || m_animation->frames.size() < 2)
        return;
    m_frame = int((size_t(m_frame) + 1) % m_animation->frames.size());
    showFit(m_fit);
    m_player.start(m_animation->delaysMs[size_t(m_frame)]);
}

void CTaskFrameDlg::startSend()
{
    if (!m_chosen || m_job.isRunning())
        return;
    m_player.stop();
    const TaskRow *row = taskRow(m_task);
    m_result.reset();
    m_progress->setValue(0);
    m_progress->show();
    m_resultText->clear();
    m_sendTitle->setText(QStringLiteral("Sending %1 to the handset...").arg(m_chosen->name));
    // Sent again as it was fitted: the copy made the first time serves, no second one is kept.
    const bool same = m_prepared && m_preparedPath == m_chosen->path &&
                      m_preparedFit.zoom() == m_fit.zoom() && m_preparedFit.centre() == m_fit.centre() &&
                      m_preparedFit.picture() == m_fit.picture() && m_preparedFit.screen() == m_fit.screen();
    const auto prepared = same ? Result<PreparedMedia>(*m_prepared)
                               : prepareMedia(m_task, m_model, m_chosen->path, m_fit, favoriteFolder(m_task));
    if (prepared) {
        m_prepared = *prepared;
        m_preparedPath = m_chosen->path;
        m_preparedFit = m_fit;
    }
    if (!prepared) {
        SendResult r;
        r.verdict = SendVerdict::Failed;
        r.words = prepared.error();
        showPage(SendPage);
        onSent(r);
        return;
    }
    const QString kept = prepared->keptCopy;
    m_job.start(*prepared, row->role);
    showPage(SendPage);
    say(kept.isEmpty() ? QStringLiteral("The handset is looked for, then the file goes over the cable.")
                       : QStringLiteral("The copy made for the handset is kept in My Favorite as %1.")
                             .arg(QFileInfo(kept).fileName()));
}

void CTaskFrameDlg::onSent(const SendResult &result)
{
    m_result = result;
    switch (result.verdict) {
    case SendVerdict::Done:
        m_sendTitle->setText(QStringLiteral("Done"));
        m_progress->setValue(100);
        break;
    case SendVerdict::MemoryFull:
        m_sendTitle->setText(QStringLiteral("Handset memory full"));
        break;
    case SendVerdict::NoHandset:
        m_sendTitle->setText(QStringLiteral("No handset"));
        break;
    case SendVerdict::Refused:
        m_sendTitle->setText(QStringLiteral("The handset refused"));
        break;
    case SendVerdict::Failed:
        m_sendTitle->setText(QStringLiteral("Not sent"));
        break;
    }
    if (result.verdict != SendVerdict::Done)
        m_progress->hide();
    QString words = result.words;
    if (result.port > 0 && result.verdict == SendVerdict::Done)
        words += QStringLiteral("\n\nThe handset answered on COM%1.").arg(result.port);
    if (result.verdict != SendVerdict::Done)
        words += QStringLiteral("\n\nBack goes to the file again; Done closes the wizard.");
    m_resultText->setText(words);
    if (!m_prepared || m_prepared->keptCopy.isEmpty())
        say(QString());
    showPage(SendPage);
}

void CTaskFrameDlg::say(const QString &text, bool problem)
{
    m_message->setStyleSheet(labelStyle(12, problem ? "rgb(176,32,32)" : "rgb(11,79,149)", problem));
    m_message->setText(text);
}

void CTaskFrameDlg::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_background.isNull()) {
        p.fillRect(rect(), QColor(220, 225, 238));
        return;
    }
    // The skin's background is drawn for a smaller window: its upper part stretches over the page,
    // its button band over the bottom.
    const int band = std::min(kFooter, m_background.height() / 3);
    const QRect top(0, 0, m_background.width(), m_background.height() - band);
    const QRect bottom(0, m_background.height() - band, m_background.width(), band);
    p.drawImage(QRect(0, 0, width(), height() - kFooter), m_background, top);
    p.drawImage(QRect(0, height() - kFooter, width(), kFooter), m_background, bottom);
}

void CTaskFrameDlg::closeEvent(QCloseEvent *event)
{
    // As the hub's transfer dialogs: no closing while the handset is being written.
    if (m_job.isRunning())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void CTaskFrameDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_job.isRunning())
        return;
    QDialog::keyPressEvent(event);
}

} // namespace talvane::guidepane
