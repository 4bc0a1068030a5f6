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
    bool tried = false;
    for (const QByteArray &recipient : recipients) {
        if (!hasDigit(recipient))
            continue;
        const bool sent = link.sendOne(recipient, content, ucs2);
        if (sent)
            ++summary.sent;
        const bool kept =
            bool(store.AppendToFile(sent ? FolderId::PSent : FolderId::PDraft, content, recipient, time,
                                    QByteArray(), sent ? ContentRule::Sent : ContentRule::Draft));
        tried = true;
        summary.stored |= kept;
        summary.notStored += kept ? 0 : 1;
        summary.unsentLost |= !kept && !sent;
    }
    // Not one receiver could be tried: the message goes to Draft with what was typed, so that it is
    // not lost with the window.
    if (!tried && !content.isEmpty()) {
        const bool kept = storeDraft(store, receivers, content, time);
        summary.stored = kept;
        summary.notStored = kept ? 0 : 1;
        summary.unsentLost = !kept;
    }
    return summary;
}

QString summaryText(const SendSummary &summary, const skinkit::TextTable &texts)
{
    return QStringLiteral("%1/%2 %3")
        .arg(summary.sent)
        .arg(summary.recipients)
        .arg(texts.text(text::MessagesSent));
}

bool storeDraft(MessageStore &store, const QByteArray &receivers, const QByteArray &content,
                const QByteArray &time)
{
    return bool(
        store.AppendToFile(FolderId::PDraft, content, receivers, time, QByteArray(), ContentRule::Draft));
}

} // namespace talvane::msgdesk
