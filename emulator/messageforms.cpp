#include "emulator/messageforms.h"

#include "phonelink2/smspdu.h"

#include <QDateTime>

namespace talvane::emulator {

using namespace talvane::phonelink2;

Result<QByteArray> pduFromPlain(const StoredMessage::Plain &plain, bool received)
{
    SmsMessage m;
    m.type = received ? SmsType::Deliver : SmsType::Submit;
    m.address = plain.number;
    bool digits = !plain.number.isEmpty();
    for (qsizetype i = 0; i < plain.number.size(); ++i)
        digits = digits && (plain.number[i].isDigit() || (i == 0 && plain.number[i] == QLatin1Char('+')));
    m.alphanumeric = !digits;
    const auto parts = submitsForText(plain.number, plain.text, false, 0);
    if (parts.size() != 1)
        return failure(QStringLiteral("message text longer than one message"));
    m.coding = parts.front().coding;
    m.text = plain.text;
    if (received) {
        m.serviceCentre = QStringLiteral("+4915200000");
        QDateTime t = QDateTime::fromString(plain.time, Qt::ISODate);
        if (!t.isValid())
            t = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
        const QDateTime local = t.toOffsetFromUtc(t.offsetFromUtc());
        m.timestamp = {local.date().year() % 100, local.date().month(),  local.date().day(),
                       local.time().hour(),       local.time().minute(), local.time().second(),
                       t.offsetFromUtc() / 900};
    }
    return encodePdu(m);
}

std::optional<SentMessage> sentFromPdu(const QByteArray &pdu)
{
    const auto r = decodePdu(pdu);
    if (!r || r->type != SmsType::Submit)
        return std::nullopt;
    const SmsMessage &m = *r;
    SentMessage s;
    s.number = m.address;
    switch (m.coding) {
    case SmsCoding::Gsm7:
        s.text = m.text;
        s.coding = QStringLiteral("gsm7");
        break;
    case SmsCoding::Ucs2:
        s.text = m.text;
        s.coding = QStringLiteral("ucs2");
        break;
    case SmsCoding::Data8:
        s.text = QString::fromLatin1(m.data.toHex());
        s.coding = QStringLiteral("8bit");
        break;
    }
    return s;
}

} // namespace talvane::emulator
