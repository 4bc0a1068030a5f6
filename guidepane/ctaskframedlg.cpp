#include "guidepane/ctaskframedlg.h"

#include "platform/caselookup.h"
#include "platform/paths.h"
#include "skinkit/cbuttonex.h"
#include "skinkit/settings.h"

#include <QLabel>
#include <QPainter>

namespace talvane::guidepane {

namespace {

struct TaskText
{
    int task;
    const char *heading;
    const char *body;
    const char *icon; // picture in the skin's Wizard folder
};

constexpr TaskText kTasks[] = {
    {CTaskFrameDlg::MainWallpaper, "Main Wallpaper",
     "The main wallpaper fills the handset's screen while it waits. Keep the photos you want to use in the "
     "Photo folder of My Favorite; the Sample folder there holds a few to begin with.",
     "Wizard/photo.png"},
    {CTaskFrameDlg::SubWallpaper, "Sub-Wallpaper",
     "The sub-wallpaper shows on the handset's small outer screen. Small, bright pictures read best there; "
     "keep them in the Photo folder of My Favorite.",
     "Wizard/photo.png"},
    {CTaskFrameDlg::StartupAnimation, "Start-up Animation",
     "The start-up animation plays when the handset is switched on. Keep your animations in the Animation "
     "folder of My Favorite.",
     "Wizard/animation.png"},
    {CTaskFrameDlg::StartupAnimationFull, "Start-up Animation",
     "The start-up animation plays when the handset is switched on, with sound and frames of your own. Keep "
     "your animations in the Animation folder of My Favorite.",
     "Wizard/animation.png"},
    {CTaskFrameDlg::RingTone, "Ring Tones",
     "Polyphonic ring tones tell you who is calling. Keep your tones in the Ring folder of My Favorite; the "
     "Sample folder there holds a few to begin with.",
     "Wizard/ring.png"},
};

const TaskText *findTask(int task)
{
    for (const TaskText &t : kTasks) {
        if (t.task == task)
            return &t;
    }
    return nullptr;
}

QString skinPath(const QString &relative)
{
    return platform::resolveCaseInsensitive(platform::programDir(), QStringLiteral("skin/default/") +
                                                                        platform::fromSkinPath(relative));
}

QRect rectOr(const QString &file, const QByteArray &section, const QRect &fallback)
{
    const auto r = skinkit::settingRect(file, section, "rect");
    return r ? r->toQRect() : fallback;
}

} // namespace

CTaskFrameDlg::CTaskFrameDlg(QWidget *parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_icon = new QLabel(this);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setStyleSheet(QStringLiteral(
        "color: rgb(11,79,149); font-family: 'DejaVu Sans'; font-size: 18px; font-weight: bold;"));
    m_body = new QLabel(this);
    m_body->setWordWrap(true);
    m_body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_body->setStyleSheet(
        QStringLiteral("color: rgb(51,51,51); font-family: 'DejaVu Sans'; font-size: 13px;"));
    m_done = new skinkit::CButtonEx(this);
    m_done->setObjectName(QStringLiteral("done"));
    m_done->setText(QStringLiteral("Done"));
    m_done->setDrawText(true);
    m_done->setTextAlignment(skinkit::CButtonEx::AlignCenter);
    m_done->SetTextFont("DejaVu Sans", 13, 0, 4);
    m_done->setTextColors(QColor(11, 79, 149), QColor(11, 79, 149), QColor(11, 79, 149),
                          QColor(128, 128, 128));
    connect(m_done, &skinkit::CButtonEx::clicked, this, &QDialog::accept);
    layOut();
}

CTaskFrameDlg::~CTaskFrameDlg() = default;

void CTaskFrameDlg::layOut()
{
    const QString skin = skinPath(QStringLiteral("Wizard/Panel.ini"));
    const QRect panel = rectOr(skin, "Wizard", QRect(0, 0, 460, 260));
    setFixedSize(panel.size());
    if (const auto image = skinkit::settingText(skin, "Wizard", "image"))
        m_background.load(skinPath(*image));
    m_icon->setGeometry(rectOr(skin, "WizardIcon", QRect(24, 24, 48, 48)));
    m_heading->setGeometry(rectOr(skin, "WizardTitle", QRect(88, 30, 350, 32)));
    m_body->setGeometry(rectOr(skin, "WizardText", QRect(88, 76, 350, 110)));
    m_done->move(rectOr(skin, "WizardDone", QRect(340, 210, 96, 30)).topLeft());
    if (const auto strip = skinkit::settingText(skin, "WizardDone", "image"))
        m_done->LoadBitmap(skinPath(*strip));
}

int CTaskFrameDlg::FromTask(int task)
{
    const TaskText *t = findTask(task);
    m_task = t ? task : 0;
    setWindowTitle(t ? QString::fromUtf8(t->heading) : QStringLiteral("Task"));
    m_heading->setText(t ? QString::fromUtf8(t->heading) : QString());
    m_body->setText(t ? QString::fromUtf8(t->body) : QString());
    QPixmap icon;
    if (t)
        icon.load(skinPath(QString::fromLatin1(t->icon)));
    m_icon->setPixmap(icon);
    return t ? 1 : 0;
}

QString CTaskFrameDlg::heading() const
{
    return m_heading->text();
}

int CTaskFrameDlg::DoModal()
{
    return exec();
}

void CTaskFrameDlg::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_background.isNull())
        p.fillRect(rect(), QColor(220, 225, 238));
    else
        p.drawImage(rect(), m_background);
}

} // namespace talvane::guidepane
