#include "msgdesk/ui/newsmsdialog.h"

#include "msgdesk/core/contentcounter.h"
#include "msgdesk/core/messagetext.h"
#include "msgdesk/core/msgtexts.h"
#include "msgdesk/core/sending.h"
#include "msgdesk/ui/addressdialog.h"
#include "msgdesk/ui/cleftview.h"
#include "msgdesk/ui/receiveredit.h"
#include "msgdesk/ui/skinui.h"
#include "platform/clock.h"
#include "platform/prompt.h"
#include "skinkit/waitcursor.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace talvane::msgdesk {

namespace {

constexpr char kSection[] = "New MMS";
constexpr QSize kTemplateSize(420, 298);

// The window's messages: OK only, under the program's own English title whatever the language.
void tell(const QString &text, platform::PromptIcon icon)
{
    platform::showMessage(text, builtInText(text::AppTitle), platform::PromptButtons::Ok, icon);
}

} // namespace

NewSmsDialog::NewSmsDialog(HandsetLink &link, CLeftView &tree, const skinkit::TextTable &texts,
                           QWidget *parent)
    : QDialog(parent), m_link(link), m_tree(tree), m_texts(texts)
{
    setWindowTitle(m_texts.text(text::NewSms));
    applyDialogColours(this);

    QWidget *receiverLabel = makeDialogLabel(m_texts.text(text::Receiver), QRect(16, 18, 70, 24), this);
    m_receivers = new ReceiverEdit(this);
    m_receivers->setGeometry(90, 18, 226, 24);
    QWidget *contentLabel = makeDialogLabel(m_texts.text(text::Content), QRect(16, 54, 100, 22), this);
    m_counter = makeDialogLabel(QStringLiteral("0/160"), QRect(296, 54, 108, 22), this,
                                Qt::AlignRight | Qt::AlignVCenter);
    m_content = new QPlainTextEdit(this);
    m_content->setGeometry(16, 80, 388, 160);
    m_content->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_content->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content->setTabChangesFocus(true);
    m_content->installEventFilter(this);
    m_contact = makeSkinButton(m_texts.text(text::Contact), QRect(324, 17, 80, 26), this);
    m_send = makeSkinButton(m_texts.text(text::Send), QRect(228, 256, 80, 26), this);
    m_cancel = makeSkinButton(m_texts.text(text::Cancel), QRect(324, 256, 80, 26), this);

    placeFromSkin(receiverLabel, kSection, "ReceiverRect");
    placeFromSkin(m_receivers, kSection, "PhoneRect");
    placeFromSkin(contentLabel, kSection, "ContentRect");
    placeFromSkin(m_content, kSection, "SMSRect");
    placeFromSkin(m_counter, kSection, "CountRect");
    placeFromSkin(m_contact, kSection, "ContactRect");
    placeFromSkin(m_send, kSection, "OkRect");
    placeFromSkin(m_cancel, kSection, "CancelRect");
    sizeDialogFromSkin(this, kSection, kTemplateSize);

    connect(m_content, &QPlainTextEdit::textChanged, this, &NewSmsDialog::onContentChanged);
    connect(m_contact, &QAbstractButton::clicked, this, &NewSmsDialog::onContact);
    connect(m_send, &QAbstractButton::clicked, this, &NewSmsDialog::onSend);
    connect(m_cancel, &QAbstractButton::clicked, this, &NewSmsDialog::reject);
    m_receivers->setFocus();
}

QString NewSmsDialog::counterText() const
{
    return static_cast<QLabel *>(m_counter)->text();
}

void NewSmsDialog::onContentChanged()
{
    if (m_cutting)
        return;
    const ContentCount count = countContent(m_content->toPlainText());
    if (count.cut) {
        m_cutting = true;
        const int cursor = m_content->textCursor().position();
        m_content->setPlainText(count.text);
        QTextCursor c = m_content->textCursor();
        c.setPosition(std::min<int>(cursor, int(count.text.size())));
        m_content->setTextCursor(c);
        m_cutting = false;
    }
    m_ucs2 = count.ucs2;
    static_cast<QLabel *>(m_counter)->setText(count.counterText());
}

void NewSmsDialog::onContact()
{
    {
        skinkit::WaitCursor wait;
        if (!m_link.reconnect()) {
            m_tree.handsetLinkLost();
            return;
        }
    }
    AddressDialog book(m_link, toPcText(m_receivers->text()), m_texts, this);
    if (book.exec() == QDialog::Accepted)
        m_receivers->setReceivers(fromPcText(book.receivers()));
}

void NewSmsDialog::onSend()
{
    const QByteArray content = toPcText(m_content->toPlainText());
    {
        skinkit::WaitCursor wait;
        if (!m_link.reconnect()) {
            m_tree.handsetLinkLost();
            return;
        }
    }
    if (content.isEmpty()) {
        tell(m_texts.text(text::EmptyMessage), platform::PromptIcon::Warning);
        return;
    }
    const QByteArray receivers = toPcText(m_receivers->text());
    if (receivers.isEmpty()) {
        tell(m_texts.text(text::NoPhoneNumber), platform::PromptIcon::Warning);
        return;
    }
    SendSummary summary;
    {
        skinkit::WaitCursor wait;
        summary = sendToRecipients(m_link, m_tree.store(), receivers, content, m_ucs2,
                                   pcTimeStamp(platform::localNow()));
    }
    if (summary.stored)
        m_tree.reloadFolders({FolderId::PSent, FolderId::PDraft});
    tell(summaryText(summary, m_texts), platform::PromptIcon::Information);
    if (summary.notStored > 0)
        tell(m_texts.textOrBuiltIn(text::CopiesNotStored).arg(summary.notStored),
             platform::PromptIcon::Warning);
    // A message that went nowhere stays in the window rather than being lost with it.
    if (!summary.unsentLost)
        QDialog::accept();
}

void NewSmsDialog::reject()
{
    const QByteArray content = toPcText(m_content->toPlainText());
    if (content.isEmpty()) {
        QDialog::reject();
        return;
    }
    if (confirm(m_texts.text(text::SaveQuestion), m_texts) &&
        !storeDraft(m_tree.store(), toPcText(m_receivers->text()), content,
                    pcTimeStamp(platform::localNow()))) {
        // Not kept: the window stays, with the text, so that nothing is lost.
        tell(m_texts.textOrBuiltIn(text::DraftNotStored), platform::PromptIcon::Warning);
        return;
    }
    m_tree.reloadFolders({FolderId::PDraft});
    QDialog::reject();
}

void NewSmsDialog::keyPressEvent(QKeyEvent *event)
{
    // The window has no default button: away from the buttons, Enter closes it the way Cancel does.
    if (!handleEnter(this, event, [this] { reject(); }))
        QDialog::keyPressEvent(event);
}

bool NewSmsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Ctrl+Enter breaks the line; Enter alone belongs to the window.
            if (key->modifiers() & Qt::ControlModifier)
                m_content->insertPlainText(QStringLiteral("\n"));
            else
                reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace talvane::msgdesk
