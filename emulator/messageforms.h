#pragma once

#include "emulator/handsetstate.h"
#include "platform/result.h"

#include <QByteArray>
#include <optional>

namespace talvane::emulator {

// The PDU a phone would store for a message written as number, text and time: a deliver when it
// was received, a submit otherwise.
Result<QByteArray> pduFromPlain(const StoredMessage::Plain &plain, bool received);
// What a sent PDU carried, for the log of sent messages; nothing for a malformed one.
std::optional<SentMessage> sentFromPdu(const QByteArray &pdu);

} // namespace talvane::emulator
