#pragma once

#include "phonelink/records.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace talvane::phonelink {

// How the 160-byte text slot of a PhoneRecord carries a message, named by the record's coding
// byte (offset 33). Every single message fits its slot without loss; docs/text-slot.md has the
// reasons.
enum SlotCoding : uint8_t
{
    SlotUtf8 = 0,       // UTF-8 (the PC's 8-bit text); a 160-byte text has no terminator
    SlotGsmSeptets = 1, // GSM default alphabet, one septet a byte, '@' (septet 0) written 0x80
    SlotData8 = 4,      // 8-bit data, bytes as they came, up to the first zero byte
    SlotUtf16 = 8,      // UTF-16LE, up to a zero unit or the end of the slot
};

inline constexpr int kSlotBytes = 160;

// The text a slot carries. Never reads past the slot, whatever the field after it holds.
QString slotToText(const char *slot, uint8_t coding);
// Puts a text into a slot (zero-filled first) in the first form that holds it whole: UTF-8, the
// septet form, UTF-16LE; with `ucs2` (the compose window's flag on a send), UTF-16LE first. False
// when no form holds it; the slot then holds UTF-8 cut on a character boundary.
bool textToSlot(const QString &text, bool ucs2, char *slot, uint8_t &coding);

// The conversions MsgDesk and the address book use, between a record and the PC's 8-bit text.
QByteArray recordText(const PhoneRecord &record);
// Fills the text and coding byte of a record to send; `ucs2` is the compose window's flag.
bool setRecordText(PhoneRecord &record, const QByteArray &pcText, bool ucs2);

} // namespace talvane::phonelink
