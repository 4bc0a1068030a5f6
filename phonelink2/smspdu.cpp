#include "phonelink2/smspdu.h"

#include "phonelink/gsmalphabet.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace talvane::phonelink2 {

namespace gsm = talvane::phonelink::gsm;

namespace {

constexpr int kMaxSeptets = 160;
constexpr int kMaxOctets = 140;

// Reads octets front to back; every read past the end fails the whole decode.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}
    bool byte(int &out)
    {
        if (m_pos >= m_bytes.size())
            return false;
        out = uchar(m_bytes[m_pos++]);
        return true;
    }
    bool take(qsizetype n, QByteArray &out)
    {
        if (n < 0 || m_pos + n > m_bytes.size())
            return false;
        out = m_bytes.mid(m_pos, n);
        m_pos += n;
        return true;
    }
    QByteArray rest()
    {
        QByteArray r = m_bytes.mid(m_pos);
        m_pos = m_bytes.size();
        return r;
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};

constexpr char kDigits[] = "0123456789*#abc";

// Semi-octet digits, low nibble first; F pads the last octet.
std::optional<QString> bcdDigits(const QByteArray &octets, int count)
{
    QString out;
    for (int i = 0; i < count; ++i) {
        const int octet = uchar(octets[i / 2]);
        const int nibble = (i % 2) ? octet >> 4 : octet & 0x0F;
        if (nibble == 0x0F) {
            if (i != count - 1)
                return std::nullopt;
            break;
        }
        out.append(QLatin1Char(kDigits[nibble]));
    }
    return out;
}

std::optional<QByteArray> digitsToBcd(const QString &digits)
{
    QByteArray out;
    int pending = -1;
    for (QChar c : digits) {
        const char *p = c.unicode() < 128 ? std::strchr(kDigits, char(c.toLatin1())) : nullptr;
        if (!p || c.unicode() == 0)
            return std::nullopt;
        const int v = int(p - kDigits);
        if (pending < 0) {
            pending = v;
        } else {
            out.append(char(pending | (v << 4)));
            pending = -1;
        }
    }
    if (pending >= 0)
        out.append(char(pending | 0xF0));
    return out;
}

bool isInternational(int toa)
{
    return (toa & 0x70) == 0x10;
}

// The address field of a TPDU: length in semi-octets, type, then digits or packed GSM text.
bool readAddress(Reader &r, QString &address, bool &alphanumeric, int &toa, QString &error)
{
    int len = 0;
    if (!r.byte(len) || !r.byte(toa)) {
        error = QStringLiteral("address cut short");
        return false;
    }
    if (len > 20) {
        error = QStringLiteral("address longer than 20 digits");
        return false;
    }
    QByteArray octets;
    if (!r.take((len + 1) / 2, octets)) {
        error = QStringLiteral("address cut short");
        return false;
    }
    alphanumeric = (toa & 0x70) == 0x50;
    if (alphanumeric) {
        auto septets = gsm::unpack(octets, len * 4 / 7);
        if (!septets) {
            error = QStringLiteral("bad alphanumeric address");
            return false;
        }
        address = gsm::decode(*septets);
        return true;
    }
    auto digits = bcdDigits(octets, len);
    if (!digits) {
        error = QStringLiteral("bad address digits");
        return false;
    }
    address = (isInternational(toa) ? QStringLiteral("+") : QString()) + *digits;
    return true;
}

std::optional<QByteArray> writeAddress(const QString &address, bool alphanumeric, int type = 0)
{
    QByteArray out;
    if (alphanumeric) {
        auto septets = gsm::encode(address);
        if (!septets || septets->size() > 11)
            return std::nullopt;
        out.append(char((septets->size() * 7 + 3) / 4));
        out.append(char(0xD0));
        out.append(gsm::pack(*septets));
        return out;
    }
    const bool intl = address.startsWith(QLatin1Char('+'));
    const QString digits = intl ? address.mid(1) : address;
    if (digits.isEmpty() || digits.size() > 20)
        return std::nullopt;
    auto bcd = digitsToBcd(digits);
    if (!bcd)
        return std::nullopt;
    // A received type is kept when it says the same about the prefix as the number does.
    const bool keep = type >= 0x80 && (type & 0x70) != 0x50 && isInternational(type) == intl;
    out.append(char(digits.size()));
    out.append(char(keep ? type : intl ? 0x91 : 0x81));
    out.append(*bcd);
    return out;
}

std::optional<int> bcdValue(int octet)
{
    const int lo = octet & 0x0F, hi = octet >> 4;
    if (lo > 9 || hi > 9)
        return std::nullopt;
    return lo * 10 + hi;
}

int toBcd(int v)
{
    return (v / 10 % 10) | ((v % 10) << 4);
}

bool readTimestamp(const QByteArray &o, SmsTimestamp &t)
{
    int *fields[] = {&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second};
    for (int i = 0; i < 6; ++i) {
        auto v = bcdValue(uchar(o[i]));
        if (!v)
            return false;
        *fields[i] = *v;
    }
    const int z = uchar(o[6]);
    auto q = bcdValue(z & 0xF7);
    if (!q)
        return false;
    t.zoneQuarters = (z & 0x08) ? -*q : *q;
    return true;
}

QByteArray writeTimestamp(const SmsTimestamp &t)
{
    QByteArray o;
    for (int v : {t.year, t.month, t.day, t.hour, t.minute, t.second})
        o.append(char(toBcd(v)));
    const int q = std::abs(t.zoneQuarters);
    o.append(char(toBcd(q) | (t.zoneQuarters < 0 ? 0x08 : 0)));
    return o;
}

SmsCoding codingOf(int dcs)
{
    if ((dcs & 0xC0) == 0x00 || (dcs & 0xC0) == 0x40) {
        switch ((dcs >> 2) & 3) {
        case 1:
            return SmsCoding::Data8;
        case 2:
            return SmsCoding::Ucs2;
        default:
            return SmsCoding::Gsm7;
        }
    }
    if ((dcs & 0xF0) == 0xF0)
        return (dcs & 0x04) ? SmsCoding::Data8 : SmsCoding::Gsm7;
    if ((dcs & 0xF0) == 0xE0)
        return SmsCoding::Ucs2;
    return SmsCoding::Gsm7;
}

bool headerWellFormed(const QByteArray &h)
{
    qsizetype i = 0;
    while (i < h.size()) {
        if (i + 2 > h.size())
            return false;
        i += 2 + uchar(h[i + 1]);
    }
    return i == h.size();
}

bool readUserData(Reader &r, bool udhi, SmsMessage &m, QString &error)
{
    int udl = 0;
    if (!r.byte(udl)) {
        error = QStringLiteral("user data length missing");
        return false;
    }
    // Octets after the declared user data are left unread.
    QByteArray ud = r.rest();
    if (m.coding == SmsCoding::Gsm7) {
        if (udl > kMaxSeptets) {
            error = QStringLiteral("more than 160 septets");
            return false;
        }
        if (ud.size() < (udl * 7 + 7) / 8) {
            error = QStringLiteral("user data shorter than its septet count");
            return false;
        }
        ud.truncate((udl * 7 + 7) / 8);
        int skip = 0;
        if (udhi) {
            if (ud.isEmpty() || uchar(ud[0]) + 1 > ud.size()) {
                error = QStringLiteral("user-data header cut short");
                return false;
            }
            const int headerOctets = uchar(ud[0]) + 1;
            skip = (headerOctets * 8 + 6) / 7;
            if (skip > udl) {
                error = QStringLiteral("user-data header longer than the user data");
                return false;
            }
            m.header = ud.mid(1, headerOctets - 1);
        }
        auto septets = gsm::unpack(ud, udl);
        if (!septets) {
            error = QStringLiteral("user data cut short");
            return false;
        }
        m.text = gsm::decode(septets->mid(skip));
    } else {
        if (udl > kMaxOctets || ud.size() < udl) {
            error = QStringLiteral("user data shorter than its length");
            return false;
        }
        ud.truncate(udl);
        QByteArray body = ud;
        if (udhi) {
            if (ud.isEmpty() || uchar(ud[0]) + 1 > ud.size()) {
                error = QStringLiteral("user-data header cut short");
                return false;
            }
            m.header = ud.mid(1, uchar(ud[0]));
            body = ud.mid(uchar(ud[0]) + 1);
        }
        if (m.coding == SmsCoding::Ucs2) {
            if (body.size() % 2) {
                error = QStringLiteral("UCS-2 text with an odd byte count");
                return false;
            }
            QString text;
            for (qsizetype i = 0; i < body.size(); i += 2)
                text.append(QChar(char16_t((uchar(body[i]) << 8) | uchar(body[i + 1]))));
            m.text = text;
        } else {
            m.data = body;
        }
    }
    if (udhi && !headerWellFormed(m.header)) {
        error = QStringLiteral("malformed user-data header");
        return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> fromHex(const QByteArray &hex)
{
    if (hex.size() % 2)
        return std::nullopt;
    for (char c : hex)
        if (!std::isxdigit(uchar(c)))
            return std::nullopt;
    return QByteArray::fromHex(hex);
}

Result<SmsMessage> decodePduHex(const QByteArray &hex)
{
    auto octets = fromHex(hex);
    if (!octets)
        return failure(QStringLiteral("not hex"));
    return decodePdu(*octets);
}

Result<SmsMessage> decodePdu(const QByteArray &octets)
{
    Reader r(octets);
    SmsMessage m;
    QString error;
    int scaLen = 0;
    if (!r.byte(scaLen))
        return failure(QStringLiteral("empty PDU"));
    if (scaLen > 0) {
        int toa = 0;
        QByteArray digits;
        if (scaLen > 11 || !r.byte(toa) || !r.take(scaLen - 1, digits))
            return failure(QStringLiteral("bad service-centre address"));
        auto d = bcdDigits(digits, int(digits.size()) * 2);
        if (!d)
            return failure(QStringLiteral("bad service-centre digits"));
        m.serviceCentre = (isInternational(toa) ? QStringLiteral("+") : QString()) + *d;
    }
    int first = 0;
    if (!r.byte(first))
        return failure(QStringLiteral("no TPDU"));
    const bool udhi = first & 0x40;
    int dcs = 0;
    switch (first & 3) {
    case 0: {
        m.type = SmsType::Deliver;
        m.statusReport = first & 0x20;
        QByteArray scts;
        if (!readAddress(r, m.address, m.alphanumeric, m.addressType, error))
            return failure(error);
        if (!r.byte(m.protocolId) || !r.byte(dcs) || !r.take(7, scts))
            return failure(QStringLiteral("deliver cut short"));
        if (!readTimestamp(scts, m.timestamp))
            return failure(QStringLiteral("bad time stamp"));
        break;
    }
    case 1: {
        m.type = SmsType::Submit;
        m.statusReport = first & 0x20;
        if (!r.byte(m.messageReference) || !readAddress(r, m.address, m.alphanumeric, m.addressType, error))
            return failure(error.isEmpty() ? QStringLiteral("submit cut short") : error);
        if (!r.byte(m.protocolId) || !r.byte(dcs))
            return failure(QStringLiteral("submit cut short"));
        const int vpf = (first >> 3) & 3;
        QByteArray vp;
        if (vpf == 2 && !r.byte(m.validity))
            return failure(QStringLiteral("submit cut short"));
        if ((vpf == 1 || vpf == 3) && !r.take(7, vp))
            return failure(QStringLiteral("submit cut short"));
        break;
    }
    default:
        return failure(QStringLiteral("neither a deliver nor a submit"));
    }
    m.dataCoding = dcs;
    m.coding = codingOf(dcs);
    if (!readUserData(r, udhi, m, error))
        return failure(error);
    return m;
}

Result<QByteArray> encodePdu(const SmsMessage &m)
{
    QByteArray out;
    if (m.serviceCentre.isEmpty()) {
        out.append('\0');
    } else {
        auto sca = writeAddress(m.serviceCentre, false);
        if (!sca)
            return failure(QStringLiteral("bad service-centre number"));
        out.append(char(sca->size() - 1));
        out.append(sca->mid(1));
    }
    const bool udhi = !m.header.isEmpty();
    if (udhi && (m.header.size() > kMaxOctets - 1 || !headerWellFormed(m.header)))
        return failure(QStringLiteral("bad user-data header"));
    auto address = writeAddress(m.address, m.alphanumeric, m.addressType);
    if (!address)
        return failure(QStringLiteral("bad address"));
    int dcs = m.dataCoding;
    if (codingOf(dcs) != m.coding)
        dcs = m.coding == SmsCoding::Gsm7 ? 0x00 : m.coding == SmsCoding::Data8 ? 0x04 : 0x08;
    if (m.type == SmsType::Deliver) {
        out.append(char(0x04 | (m.statusReport ? 0x20 : 0) | (udhi ? 0x40 : 0)));
        out.append(*address);
        out.append(char(m.protocolId));
        out.append(char(dcs));
        out.append(writeTimestamp(m.timestamp));
    } else {
        const bool vp = m.validity >= 0;
        out.append(char(0x01 | (vp ? 0x10 : 0) | (m.statusReport ? 0x20 : 0) | (udhi ? 0x40 : 0)));
        out.append(char(m.messageReference & 0xFF));
        out.append(*address);
        out.append(char(m.protocolId));
        out.append(char(dcs));
        if (vp)
            out.append(char(m.validity & 0xFF));
    }
    QByteArray udh;
    if (udhi) {
        udh.append(char(m.header.size()));
        udh.append(m.header);
    }
    if (m.coding == SmsCoding::Gsm7) {
        auto septets = gsm::encode(m.text);
        if (!septets)
            return failure(QStringLiteral("a character has no form in the GSM alphabet"));
        const int headerSeptets = udhi ? int((udh.size() * 8 + 6) / 7) : 0;
        const int total = headerSeptets + int(septets->size());
        if (total > kMaxSeptets)
            return failure(QStringLiteral("text longer than one message"));
        out.append(char(total));
        out.append(udh);
        out.append(gsm::pack(*septets, headerSeptets * 7 - int(udh.size()) * 8));
    } else {
        QByteArray body = m.data;
        if (m.coding == SmsCoding::Ucs2) {
            body.clear();
            for (QChar c : m.text) {
                body.append(char(c.unicode() >> 8));
                body.append(char(c.unicode() & 0xFF));
            }
        }
        if (udh.size() + body.size() > kMaxOctets)
            return failure(QStringLiteral("text longer than one message"));
        out.append(char(udh.size() + body.size()));
        out.append(udh);
        out.append(body);
    }
    return out;
}

int tpduLength(const QByteArray &pdu)
{
    return pdu.isEmpty() ? 0 : int(pdu.size()) - 1 - uchar(pdu[0]);
}

std::vector<SmsMessage> submitsForText(const QString &number, const QString &text, bool ucs2, int reference)
{
    SmsMessage base;
    base.type = SmsType::Submit;
    base.address = number;
    const int septets = gsm::septetCount(text);
    base.coding = (!ucs2 && septets >= 0) ? SmsCoding::Gsm7 : SmsCoding::Ucs2;
    const bool gsm7 = base.coding == SmsCoding::Gsm7;
    const qsizetype single = gsm7 ? kMaxSeptets : kMaxOctets / 2;
    const qsizetype length = gsm7 ? septets : text.size();
    if (length <= single) {
        base.text = text;
        return {base};
    }
    // Parts carry a six-octet concatenation header: 153 septets or 67 UCS-2 units each. A part
    // never ends inside an escape sequence or a surrogate pair.
    const int room = gsm7 ? 153 : 67;
    std::vector<QString> pieces;
    QString piece;
    int used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        int cost = gsm7 ? gsm::septetCount(text.mid(i, 1)) : 1;
        qsizetype take = 1;
        if (!gsm7 && text[i].isHighSurrogate() && i + 1 < text.size()) {
            cost = 2;
            take = 2;
        }
        if (used + cost > room) {
            pieces.push_back(piece);
            piece.clear();
            used = 0;
        }
        piece += text.mid(i, take);
        used += cost;
        i += take - 1;
    }
    if (!piece.isEmpty())
        pieces.push_back(piece);
    if (pieces.size() > 255)
        pieces.resize(255);
    std::vector<SmsMessage> parts;
    for (size_t i = 0; i < pieces.size(); ++i) {
        SmsMessage part = base;
        part.text = pieces[i];
        part.header = QByteArray("\x00\x03", 2);
        part.header.append(char(reference & 0xFF));
        part.header.append(char(pieces.size()));
        part.header.append(char(i + 1));
        parts.push_back(part);
    }
    return parts;
}

} // namespace talvane::phonelink2
