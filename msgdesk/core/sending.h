#pragma once

#include "msgdesk/core/handsetlink.h"
#include "msgdesk/core/messagestore.h"
#include "skinkit/texttable.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace talvane::msgdesk {

// The receivers text split at every ";": each piece before a ";" is a recipient, even an empty
// one; the rest after the last ";" is one when it is not empty.
QList<QByteArray> splitReceivers(const QByteArray &receivers);
bool hasDigit(const QByteArray &text);

struct SendSummary
{
    int sent = 0;
    int recipients = 0;
    bool stored = false;     // a copy was appended to PSent or PDraft: both want reading again
    int notStored = 0;       // copies that could not be written (a full disk): they are nowhere on the PC
    bool unsentLost = false; // a message that was not sent could not be kept in PDraft either
};

// Sends `content` to every recipient with a digit in it, one message each. A sent copy is
// appended to the file of PSent, one the handset refused to PDraft's, both with the recipient and
// `time`. Recipients without a digit are skipped.
SendSummary sendToRecipients(HandsetLink &link, MessageStore &store, const QByteArray &receivers,
                             const QByteArray &content, bool ucs2, const QByteArray &time);
// "2/3 message(s)  sent."
QString summaryText(const SendSummary &summary, const skinkit::TextTable &texts);

// Appends a message the user did not send to PDraft's file, with the whole receivers text as its
// phone; false when it could not be written.
bool storeDraft(MessageStore &store, const QByteArray &receivers, const QByteArray &content,
                const QByteArray &time);

} // namespace talvane::msgdesk
