#include "phonelink/slottext.h"

#include "phonelink/gsmalphabet.h"
#include "platform/textcodec.h"

#include <cstring>

namespace talvane::phonelink {

namespace {

qsizetype usedBytes(const char *slot)
{
    const void *zero = std::memchr(slot, 0, kSlotBytes);
    return zero ? static_cast<const char *>(zero) - slot : kSlotBytes;
}

} // namespace

QString slotToText(const char *slot, uint8_t coding)
{
    switch (coding) {
    case SlotUtf16:
        return platform::fromUtf16Le(slot, kSlotBytes);
    case SlotGsmSeptets: {
        QByteArray septets(slot, usedBytes(slot));
        for (char &c : septets)
            c = char(uchar(c) & 0x7F);
        return gsm::decode(septets);
    }
    case SlotData8:
        return QString::fromLatin1(slot, usedBytes(slot));
    default:
        return QString::fromUtf8(slot, usedBytes(slot));
    }
}

bool textToSlot(const QString &text, bool ucs2, char *slot, uint8_t &coding)
{
    std::memset(slot, 0, kSlotBytes);
    auto asUtf16 = [&] {
        // A zero terminator is not needed when the units fill the slot exactly.
        if (text.size() * 2 > kSlotBytes)
            return false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text[i].unicode();
            slot[2 * i] = char(u & 0xFF);
            slot[2 * i + 1] = char(u >> 8);
        }
        coding = SlotUtf16;
        return true;
    };
    if (ucs2 && asUtf16())
        return true;
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= kSlotBytes && !utf8.contains('\0')) {
        std::memcpy(slot, utf8.constData(), size_t(utf8.size()));
        coding = SlotUtf8;
        return true;
    }
    if (const auto septets = gsm::encode(text); septets && septets->size() <= kSlotBytes) {
        for (qsizetype i = 0; i < septets->size(); ++i)
            slot[i] = (*septets)[i] == 0 ? char(0x80) : (*septets)[i];
        coding = SlotGsmSeptets;
        return true;
    }
    if (asUtf16())
        return true;
    std::memset(slot, 0, kSlotBytes);
    const QByteArray cut = platform::cutToBytes(utf8, kSlotBytes);
    std::memcpy(slot, cut.constData(), size_t(cut.size()));
    coding = SlotUtf8;
    return false;
}

QByteArray recordText(const PhoneRecord &record)
{
    return platform::toLocal(slotToText(record.text, record.coding));
}

bool setRecordText(PhoneRecord &record, const QByteArray &pcText, bool ucs2)
{
    uint8_t coding = 0;
    const bool whole =
        textToSlot(platform::fromLocal(std::string_view(pcText.constData(), size_t(pcText.size()))), ucs2,
                   record.text, coding);
    record.coding = coding;
    return whole;
}

} // namespace talvane::phonelink
