#include "msgdesk/core/sending.h"

#include "msgdesk/core/msgtexts.h"

namespace talvane::msgdesk {

QList<QByteArray> splitReceivers(const QByteArray &receivers)
{
    QList<QByteArray> pieces = receivers.split(';');
    if (pieces.back().isEmpty())
        pieces.removeLast();
    return pieces;
}

bool hasDigit(const QByteArray &text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

SendSummary sendToRecipients(HandsetLink &link, MessageStore &store, const QByteArray &receivers,
                             const QByteArray &content, bool ucs2, const QByteArray &time)
{
    SendSummary summary;
    const QList<QByteArray> recipients = splitReceivers(receivers);
    summary.recipients = int(recipients.size());
    for (const QByteArray &recipient : recipients) {
        if (!hasDigit(recipient))
            continue;
        const bool sent = link.sendOne(recipient, content, ucs2);
        if (sent)
            ++summary.sent;
        (void)store.AppendToFile(sent ? FolderId::PSent : FolderId::PDraft, content, recipient, time,
                                 QByteArray(), sent ? ContentRule::Sent : ContentRule::Draft);
        summary.stored = true;
    }
    // Not one receiver could be tried: the message goes to Draft with what was typed, so that it is
    // not lost with the window.
    if (!summary.stored && !content.isEmpty()) {
        storeDraft(store, receivers, content, time);
        summary.stored = true;
    }
    return summary;
}

QString summaryText(const SendSummary &summary)
{
    return QStringLiteral("%1/%2 %3")
        .arg(summary.sent)
        .arg(summary.recipients)
        .arg(msgText(text::MessagesSent));
}

void storeDraft(MessageStore &store, const QByteArray &receivers, const QByteArray &content,
                const QByteArray &time)
{
    (void)store.AppendToFile(FolderId::PDraft, content, receivers, time, QByteArray(), ContentRule::Draft);
}

} // namespace talvane::msgdesk
