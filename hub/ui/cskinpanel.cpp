#include "hub/ui/cskinpanel.h"

#include "hub/core/hubpaths.h"
#include "hub/core/hubtexts.h"
#include "hub/ui/hubstyle.h"
#include "skinkit/cbuttonex.h"
#include "skinkit/cstaticex.h"
#include "skinkit/settings.h"
#include "skinkit/texttable.h"

#include <QComboBox>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace talvane::hub {

using skinkit::CButtonEx;
using skinkit::CStaticEx;

namespace {

// Static texts of a panel draw over it; a click on one belongs to the panel beneath.
void makeTransparent(CStaticEx *label)
{
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace

CSkinPanel::CSkinPanel(int panelId, const skinkit::TextTable &texts, QWidget *parent)
    : QWidget(parent), m_panelId(panelId), m_textTable(texts)
{
    // The panel paints every pixel from its back buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

CSkinPanel::~CSkinPanel() = default;

CButtonEx *CSkinPanel::button(int index) const
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[std::size_t(index)].button : nullptr;
}

CStaticEx *CSkinPanel::caption(int index) const
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[std::size_t(index)].caption : nullptr;
}

CStaticEx *CSkinPanel::text(int index) const
{
    return index >= 0 && index < int(m_texts.size()) ? m_texts[std::size_t(index)] : nullptr;
}

int CSkinPanel::loadPanel(const QString &fileName)
{
    if (m_panelId == kTaskPanelId)
        createModelSelector();
    PanelDescription description = readPanelDescription(programFile(fileName), skinDir());
    if (!description.opened)
        return 0;
    m_description = std::move(description);
    applyRecords();
    redrawBackBuffer();
    update();
    return 1;
}

void CSkinPanel::createModelSelector()
{
    if (m_selector)
        return;
    const auto place =
        skinkit::settingRect(skinFile(QStringLiteral("Wizard/Panel.ini")), "SwitchCombo", "rect");
    if (!place)
        return;
    m_selector = new QComboBox(this);
    m_selector->setObjectName(QStringLiteral("60001"));
    m_selector->setEditable(false);
    // A plain list for the drop-down, so that the style sheet draws its entries too.
    m_selector->setView(new QListView(m_selector));
    m_selector->setStyleSheet(modelSelectorStyle(skinFile(QStringLiteral("Wizard/arrow.png"))));
    m_selector->setGeometry(place->toQRect());
}

CStaticEx *CSkinPanel::makeStatic(int id)
{
    auto *label = new CStaticEx(this);
    label->setObjectName(QString::number(id));
    makeTransparent(label);
    return label;
}

void CSkinPanel::styleStatic(CStaticEx *label, const skinkit::FontSpec &font)
{
    const QColor colour = skinkit::colorFromValue(font.color);
    label->SetTextColor(&colour);
    label->SetTextFont(font.faceName, font.size, font.style, font.size > 12 ? 4 : 0);
}

void CSkinPanel::applyRecords()
{
    // Nothing is drawn half laid out.
    setUpdatesEnabled(false);
    const PanelHeader &h = m_description.header;

    m_background = QImage();
    if (!h.background.isEmpty())
        m_background.load(h.background);

    if (!m_message)
        m_message = makeStatic(kMessageId);
    m_message->setGeometry(h.msgRect.toQRect());
    m_message->setAlignment(Qt::AlignCenter);
    styleStatic(m_message, h.msgFont);
    m_message->SetWindowText(controlText(m_textTable.text(unsigned(h.msgId))));
    if (h.showMsg == 1)
        m_message->show();
    else if (h.showMsg == 0)
        m_message->hide();

    if (!m_title)
        m_title = makeStatic(kTitleId);
    m_title->setGeometry(h.titleRect.toQRect());
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    styleStatic(m_title, h.titleFont);
    m_title->SetWindowText(controlText(m_textTable.text(unsigned(h.titleId))));
    if (h.showTitle == 1)
        m_title->show();
    else if (h.showTitle == 0)
        m_title->hide();

    m_pictures.clear();
    for (const PanelPic &pic : m_description.pics) {
        QImage picture;
        if (!pic.picture.isEmpty())
            picture.load(pic.picture);
        m_pictures.push_back(picture);
    }

    for (std::size_t i = 0; i < m_description.texts.size(); ++i) {
        const PanelText &t = m_description.texts[i];
        if (m_texts.size() <= i)
            m_texts.push_back(makeStatic(kFirstControlId + int(i)));
        CStaticEx *label = m_texts[i];
        label->setGeometry(t.rect.toQRect());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        styleStatic(label, t.font);
        const bool shown = t.textId != 0 && t.display != 0;
        label->SetWindowText(shown ? controlText(m_textTable.text(unsigned(t.textId))) : QString());
        label->setVisible(shown);
        if (t.display == 0)
            label->hide();
        else if (t.display == 1)
            label->show();
    }

    for (std::size_t i = 0; i < m_description.buttons.size(); ++i) {
        const PanelButton &b = m_description.buttons[i];
        const int index = int(i);
        if (m_buttons.size() <= i) {
            ButtonControls made;
            made.button = new CButtonEx(this);
            made.button->setObjectName(QString::number(kFirstControlId + index));
            made.button->setFocusPolicy(Qt::NoFocus);
            made.caption = makeStatic(kFirstControlId + index);
            connect(made.button, &CButtonEx::mouseHovered, this,
                    [this, index] { showMessageText(m_description.buttons[std::size_t(index)].msgId); });
            connect(made.button, &CButtonEx::mouseLeft, this,
                    [this] { showMessageText(m_description.header.msgId); });
            connect(made.button, &CButtonEx::clicked, this, [this, index] { buttonClicked(index); });
            m_buttons.push_back(made);
        }
        CButtonEx *button = m_buttons[i].button;
        CStaticEx *caption = m_buttons[i].caption;
        button->move(b.rect.left, b.rect.top);
        button->LoadBitmap(b.picture);

        const skinkit::SkinRect place = buddyRect(b.rect, h.buddyAlign);
        caption->setGeometry(place.toQRect());
        caption->setAlignment(h.buddyAlign == 3   ? Qt::AlignLeft | Qt::AlignVCenter
                              : h.buddyAlign == 4 ? Qt::AlignRight | Qt::AlignVCenter
                                                  : Qt::AlignCenter);
        styleStatic(caption, b.font);
        const bool captioned = h.showBuddy != 0 && b.buddyId != 0 && b.display != 0;
        caption->SetWindowText(captioned ? controlText(m_textTable.text(unsigned(b.buddyId))) : QString());
        caption->setVisible(captioned);

        if (b.display == 0)
            button->hide();
        else if (b.display == 1)
            button->show();
        if (b.enable == 0)
            button->EnableWindow(false);
        else if (b.enable == 1)
            button->EnableWindow(true);
    }
    setUpdatesEnabled(true);
}

void CSkinPanel::redrawBackBuffer()
{
    if (size().isEmpty())
        return;
    if (m_backBuffer.size() != size())
        m_backBuffer = QImage(size(), QImage::Format_RGB888);
    m_backBuffer.fill(Qt::black);
    QPainter p(&m_backBuffer);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const skinkit::SkinRect &panel = m_description.header.panelRect;
    if (!m_background.isNull())
        p.drawImage(QRect(0, 0, panel.right - panel.left, panel.bottom - panel.top), m_background);
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        if (!m_pictures[i].isNull())
            p.drawImage(m_description.pics[i].rect.toQRect(), m_pictures[i]);
    }
}

void CSkinPanel::showMessageText(int textId)
{
    if (!m_message)
        return;
    const QString text = controlText(m_textTable.text(unsigned(textId)));
    m_message->SetWindowText(text);
    // The text is drawn without a background of its own: what lies behind it is painted again.
    if (!text.isEmpty())
        update(m_message->geometry());
}

void CSkinPanel::buttonClicked(int index)
{
    const PanelButton &b = m_description.buttons[std::size_t(index)];
    m_listeners.notify(TaskRequest{m_panelId, index, b.launchName});
}

void CSkinPanel::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    if (m_backBuffer.isNull())
        p.fillRect(event->rect(), Qt::black);
    else
        p.drawImage(event->rect(), m_backBuffer, event->rect());
}

void CSkinPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    redrawBackBuffer();
}

void CSkinPanel::mousePressEvent(QMouseEvent *event)
{
    if (m_panelId == kSystemBarId && event->button() == Qt::LeftButton) {
        QWindow *handle = window()->windowHandle();
        if (!handle || !handle->startSystemMove())
            m_grab = event->globalPosition().toPoint() - window()->pos();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CSkinPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_grab && (event->buttons() & Qt::LeftButton)) {
        window()->move(event->globalPosition().toPoint() - *m_grab);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void CSkinPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_grab && event->button() == Qt::LeftButton) {
        m_grab.reset();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace talvane::hub
