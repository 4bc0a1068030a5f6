#include "msgdesk/ui/opensmsdialog.h"

#include "msgdesk/core/messagetext.h"
#include "msgdesk/core/msgtexts.h"
#include "msgdesk/ui/skinui.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

namespace talvane::msgdesk {

namespace {

constexpr char kSection[] = "Open MMS";
constexpr QSize kTemplateSize(420, 298);

// The boxes are disabled, as they only show; their text stays as legible as in an enabled box.
void showOnly(QWidget *box)
{
    QPalette colours = box->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
        colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
    box->setPalette(colours);
    box->setEnabled(false);
}

} // namespace

OpenSmsDialog::OpenSmsDialog(const std::vector<MessageRecord> &folder, int position,
                             const skinkit::TextTable &texts, QWidget *parent)
    : QDialog(parent), m_folder(folder), m_position(position)
{
    applyDialogColours(this);
    QWidget *phoneLabel = makeDialogLabel(texts.text(text::Phone), QRect(16, 18, 60, 24), this);
    m_phones = new QComboBox(this);
    m_phones->setEditable(false);
    m_phones->setGeometry(80, 18, 220, 24);
    QWidget *timeLabel = makeDialogLabel(texts.text(text::Time), QRect(16, 52, 60, 24), this);
    m_time = new QLineEdit(this);
    m_time->setReadOnly(true);
    m_time->setGeometry(80, 52, 220, 24);
    showOnly(m_time);
    QWidget *contentLabel = makeDialogLabel(texts.text(text::Content), QRect(16, 86, 100, 22), this);
    m_content = new QTextEdit(this);
    m_content->setReadOnly(true);
    m_content->setAcceptRichText(false);
    m_content->setGeometry(16, 110, 388, 130);
    showOnly(m_content);
    m_previous = makeSkinButton(QStringLiteral("<<"), QRect(228, 256, 80, 26), this);
    m_next = makeSkinButton(QStringLiteral(">>"), QRect(324, 256, 80, 26), this);

    for (const MessageRecord &record : m_folder)
        m_phones->addItem(fromPcText(record.phone));
    showMessage(m_position);
    setButtonEnabled(m_next, m_position != last());
    setButtonEnabled(m_previous, m_position != 0);

    setWindowTitle(texts.text(text::OpenSms));
    placeFromSkin(phoneLabel, kSection, "SPhoneRect");
    placeFromSkin(m_phones, kSection, "PhoneRect");
    placeFromSkin(timeLabel, kSection, "STimeRect");
    placeFromSkin(m_time, kSection, "TimeRect");
    placeFromSkin(contentLabel, kSection, "ContentRect");
    placeFromSkin(m_content, kSection, "SmsRect");
    placeFromSkin(m_previous, kSection, "PrevRect");
    placeFromSkin(m_next, kSection, "NextRect");
    // A drop-down list's rectangle may include its open list; the closed box keeps its own height.
    m_phones->resize(m_phones->width(), std::min(m_phones->height(), m_phones->sizeHint().height()));
    sizeDialogFromSkin(this, kSection, kTemplateSize);

    connect(m_previous, &QAbstractButton::clicked, this, &OpenSmsDialog::onPrevious);
    connect(m_next, &QAbstractButton::clicked, this, &OpenSmsDialog::onNext);
    connect(m_phones, &QComboBox::activated, this, &OpenSmsDialog::onChoose);
}

void OpenSmsDialog::showMessage(int position)
{
    if (position < 0 || position > last())
        return;
    m_position = position;
    const MessageRecord &record = m_folder[std::size_t(position)];
    m_content->setPlainText(fromPcText(record.content));
    m_phones->setCurrentIndex(position);
    m_time->setText(fromPcText(displayTime(record.time)));
}

void OpenSmsDialog::onPrevious()
{
    const int selection = m_phones->currentIndex();
    if (selection != 0)
        m_position = selection - 1;
    if (m_position == 0)
        setButtonEnabled(m_previous, false);
    showMessage(m_position);
    setButtonEnabled(m_next, true);
}

void OpenSmsDialog::onNext()
{
    const int selection = m_phones->currentIndex();
    if (selection != last())
        m_position = selection + 1;
    if (m_position == last())
        setButtonEnabled(m_next, false);
    showMessage(m_position);
    setButtonEnabled(m_previous, true);
}

void OpenSmsDialog::onChoose(int entry)
{
    m_position = entry;
    setButtonEnabled(m_previous, m_position != 0);
    setButtonEnabled(m_next, m_position != last());
    showMessage(m_position);
}

void OpenSmsDialog::keyPressEvent(QKeyEvent *event)
{
    // Away from the buttons, Enter closes the reader, as Esc does.
    if (!handleEnter(this, event, [this] { accept(); }))
        QDialog::keyPressEvent(event);
}

} // namespace talvane::msgdesk
