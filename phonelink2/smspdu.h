#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace talvane::phonelink2 {

// Short messages in the PDU form of TS 23.040, as AT+CMGL, AT+CMGR and AT+CMGS carry them:
// the service-centre address, then an SMS-DELIVER (received) or SMS-SUBMIT (to send).

enum class SmsType
{
    Deliver,
    Submit
};
enum class SmsCoding
{
    Gsm7,
    Data8,
    Ucs2
};

// Service-centre time stamp. Year within the century; zone in quarter hours east of UTC.
struct SmsTimestamp
{
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int zoneQuarters = 0;
    bool operator==(const SmsTimestamp &) const = default;
};

struct SmsMessage
{
    SmsType type = SmsType::Submit;
    QString serviceCentre;     // "+3170..." or national digits; empty: none given
    QString address;           // originator (deliver) or recipient (submit)
    bool alphanumeric = false; // the address is a name in the GSM alphabet, not digits
    int addressType = 0;       // the type-of-address octet as received; 0: from the address
    int protocolId = 0;
    int dataCoding = 0; // the DCS octet
    SmsCoding coding = SmsCoding::Gsm7;
    SmsTimestamp timestamp;   // deliver only
    int messageReference = 0; // submit only
    int validity = -1;        // submit: relative validity octet, -1 none
    bool statusReport = false;
    QByteArray header; // user-data header without its length octet; empty: none
    QString text;      // GSM 7-bit and UCS-2 messages
    QByteArray data;   // 8-bit messages
};

// Decodes octets that start with the service-centre part. Malformed input (wrong lengths, bad
// septet counts, truncated user data) is a failure, never a crash. Octets after the user data
// that the length octet declares are ignored: a phone that sends them means the message it declares.
Result<SmsMessage> decodePdu(const QByteArray &octets);
// Hex as AT replies carry it; odd lengths and non-hex characters are failures.
Result<SmsMessage> decodePduHex(const QByteArray &hex);

// Encodes a message, service-centre part first (one zero octet when none is given). A failure
// when the text does not fit one message or the coding cannot carry it.
Result<QByteArray> encodePdu(const SmsMessage &message);
// The TPDU length AT+CMGS and +CMGL count: the octets after the service-centre part.
int tpduLength(const QByteArray &pdu);

// The submits that carry a text to a number: one when it fits, else parts joined by a
// concatenation header with the given reference. GSM 7-bit when every character has a form in it
// and ucs2 is not asked for, else UCS-2.
std::vector<SmsMessage> submitsForText(const QString &number, const QString &text, bool ucs2, int reference);

// Strict hex decoding; nothing when the text holds anything but an even count of hex digits.
std::optional<QByteArray> fromHex(const QByteArray &hex);

} // namespace talvane::phonelink2
