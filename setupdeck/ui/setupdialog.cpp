#include "setupdeck/ui/setupdialog.h"

#include "platform/caselookup.h"
#include "platform/checks.h"
#include "setupdeck/ui/aboutdialog.h"
#include "setupdeck/ui/cinstallerwindow.h"
#include "skinkit/skinfont.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>

namespace talvane::setupdeck {

using namespace talvane::skinkit;

const std::array<QRect, 4> SetupDialog::kTemplatePlaces = {
    QRect(230, 40, 150, 36), QRect(230, 90, 150, 36), QRect(230, 140, 150, 36), QRect(230, 240, 150, 36)};

namespace {
// The texts the buttons carry before Autorun.inf gives theirs.
const char *const kTemplateTexts[4] = {"Orvik Talvane", "Driver", "Direct X", "OK"};
} // namespace

SetupDialog::SetupDialog(const QString &programDir, const QByteArray &languageSuffix, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_config(readPanelConfig(programDir, languageSuffix))
{
    resize(kTemplateSize);
    for (int i = 0; i < 4; ++i) {
        auto *b = new CButtonEx(this);
        b->setObjectName(QStringLiteral("button%1").arg(i + 1));
        b->setPictureLoader(PictureLoader::JpegOnly);
        b->setGeometry(kTemplatePlaces[i]);
        b->setText(QString::fromLatin1(kTemplateTexts[i]));
        m_buttons[i] = b;
        if (i < 3)
            connect(b, &QAbstractButton::clicked, this, [this, i] { OnInstall(i + 1); });
        else
            connect(b, &QAbstractButton::clicked, this, &QDialog::accept);
    }

    m_systemMenu = new QMenu(this);
    m_systemMenu->addAction(QStringLiteral("&About SetupDeck..."), this, &SetupDialog::OnAbout);
    if (const auto icon = platform::findCaseInsensitive(programDir, QStringLiteral("pictures/setupdeck.png")))
        m_icon = QIcon(*icon);
    setWindowIcon(m_icon);

    Configure();

    // The window takes the picture's size; without a picture it keeps the template's, so it can be seen.
    if (m_background.load(m_config.background, PictureLoader::JpegOnly))
        resize(m_background.size());
    if (const QRect screen = platform::screenGeometry(); !screen.isEmpty())
        move(screen.center() - rect().center());

    for (int n = 1; n <= 3; ++n) {
        if (m_config.buttons[n - 1].installer.isEmpty())
            m_buttons[n - 1]->EnableWindow(false);
    }
}

SetupDialog::~SetupDialog() = default;

CButtonEx *SetupDialog::button(int n) const
{
    return n >= 1 && n <= 4 ? m_buttons[n - 1] : nullptr;
}

void SetupDialog::Configure()
{
    setWindowTitle(m_config.title);
    vl_SetFontInfo(m_config.fontName.constData(), m_config.charSet, m_config.fontSize);
    for (int i = 0; i < 4; ++i) {
        const ButtonConfig &config = m_config.buttons[i];
        CButtonEx *b = m_buttons[i];
        b->LoadBitmap(config.image);
        b->SetTextFont(m_config.fontName.constData(), m_config.fontSize, kFontBold | kFontItalic, 4);
        b->setText(config.title);
        b->setTextColors(m_config.colorNormal, m_config.colorDown, m_config.colorHover, m_config.colorGray);
        b->setDrawText(true);
        b->setShadow(m_config.shadowOffset, m_config.colorShadow);
        b->setTextAlignment(CButtonEx::AlignLeft);
        b->setTextMargin(0);
        // The place comes from Autorun.inf; the size stays that of one frame of the strip.
        if (config.rect)
            b->move(config.rect->topLeft());
    }
}

void SetupDialog::OnInstall(int n)
{
    const ButtonConfig &button = m_config.buttons[n - 1];
    if (button.installer.isEmpty())
        return;
    // The installer's window, should it find no terminal, carries the button's text.
    auto *window = new CInstallerWindow(
        button.installer, button.title.isEmpty() ? m_config.title : button.title, m_config.output, this);
    if (window->start())
        emit installerStarted(window);
}

void SetupDialog::OnAbout()
{
    AboutDialog about(m_icon, this);
    about.exec();
}

void SetupDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_background.draw(painter, QPoint(0, 0));
}

void SetupDialog::contextMenuEvent(QContextMenuEvent *event)
{
    m_systemMenu->exec(event->globalPos());
}

} // namespace talvane::setupdeck
