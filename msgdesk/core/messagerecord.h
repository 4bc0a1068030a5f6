#pragma once

#include <QByteArray>
#include <cstdint>

namespace talvane::msgdesk {

// One message. The texts are 8-bit text in the locale's character set (UTF-8), each at most
// kMaxFieldCharacters characters.
struct MessageRecord
{
    QByteArray content;
    QByteArray time;  // "%Y/%m/%d  %H:%M:%S" (made on the PC), the handset's 14-character stamp, or any text
    QByteArray phone; // sender's or receiver's number
    // The handset's storage index of a message read from the phone, 0 for one saved from the
    // compose window, the row number after a sort of a PC folder, -1 when never set.
    std::int32_t index = -1;

    bool operator==(const MessageRecord &) const = default;
};

} // namespace talvane::msgdesk
