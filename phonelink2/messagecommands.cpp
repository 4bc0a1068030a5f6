#include "phonelink2/messagecommands.h"

#include "phonelink/slottext.h"
#include "phonelink2/atfields.h"
#include "phonelink2/recordmapping.h"
#include "phonelink2/smspdu.h"

#include <cstring>

namespace talvane::phonelink2 {

namespace {

// The header of a stored message, `<index>,<stat>,[<alpha>],<length>` (+CMGL),
// `<index>,<status>,<length>` (*OMGL) or `[<stat>],[<alpha>],<length>` (+CMGR): the length the
// PDU after it must have; nothing when the header is not one. Many phones leave <alpha> out
// altogether rather than empty, so a header is `fields` parameters or more (two for +CMGR, three
// in a listing), the length last.
std::optional<int> declaredLength(const QByteArray &head, qsizetype fields)
{
    const auto params = parseParams(head);
    if (!params || params->size() < fields)
        return std::nullopt;
    return params->last().toInt();
}

// The PDU of a line after a message header, when it is hex and as long as the header says.
Result<QByteArray> listedPdu(const QByteArray &line, int length)
{
    const auto pdu = fromHex(line);
    if (!pdu || pdu->isEmpty())
        return failure(QStringLiteral("the line after the header is not a PDU"));
    if (tpduLength(*pdu) != length)
        return failure(
            QStringLiteral("the PDU is %1 octets, its header says %2").arg(tpduLength(*pdu)).arg(length));
    return *pdu;
}

// The received (1, 3) or the sent (5, 7) messages of a listing, in its order, as many as fit.
int fillMessages(const MessageCommands::Listing &listing, PhoneRecord *table, int capacity, bool received)
{
    int n = 0;
    for (const auto &m : listing.entries) {
        if (n >= capacity)
            break;
        const bool isReceived = m.status == 1 || m.status == 3;
        if (isReceived == received)
            table[n++] = m.record;
    }
    return n;
}

} // namespace

MessageCommands::Listing MessageCommands::parseListing(const AtResponse &r, const QByteArray &prefix,
                                                       bool vendor)
{
    Listing out;
    for (qsizetype i = 0; i < r.lines.size(); ++i) {
        const auto head = afterPrefix(r.lines[i], prefix);
        if (!head) {
            // Neither a header nor the PDU after one: damage that may have cost an entry.
            m_session.skipped(prefix + " line that is no entry", r.lines[i]);
            out.whole = false;
            continue;
        }
        const auto params = parseParams(*head);
        // <index> and <stat> as plain values, not optionals: GCC 12 warns falsely of an
        // optional<int> read after its own test.
        int index = 0, stat = 0;
        bool indexed = false, stated = false;
        if (params && params->size() >= 3) {
            if (const auto v = (*params)[0].toInt()) {
                index = *v;
                indexed = true;
            }
            if (const auto v = (*params)[1].toInt()) {
                stat = *v;
                stated = true;
            }
        }
        const auto length = declaredLength(*head, 3);
        // The PDU line is the next one, unless that is already the next header.
        const bool pduFollows = i + 1 < r.lines.size() && !afterPrefix(r.lines[i + 1], prefix);
        const QByteArray line = pduFollows ? r.lines[++i] : QByteArray();
        Result<PhoneRecord> record = failure(QStringLiteral("no PDU after the header"));
        if (!indexed || !stated || !length) {
            record = failure(QStringLiteral("the header is not one"));
        } else if (pduFollows) {
            const auto pdu = listedPdu(line, *length);
            record = pdu ? recordFromPdu(*pdu, index) : Result<PhoneRecord>(failure(pdu.error()));
        }
        if (!record) {
            // A header that is not one may hold a name (<alpha>): only the trace gets it.
            if (indexed)
                m_session.skipped(prefix + " entry " + QByteArray::number(index) + ": " +
                                  record.error().toUtf8());
            else
                m_session.skipped(prefix + " entry: " + record.error().toUtf8(), *head);
            out.whole = false;
            continue;
        }
        out.entries.push_back({vendor ? stat : handsetStatusFromStat(stat), *record});
    }
    return out;
}

bool MessageCommands::initSms()
{
    const auto r = m_session.command("+CMGF=0");
    return r && r->ok();
}

bool MessageCommands::selectStore(const QByteArray &memory)
{
    if (m_memory == memory)
        return true;
    const auto r = m_session.command("+CPMS=\"" + memory + "\"");
    if (!r || !r->ok())
        return false;
    m_memory = memory;
    return true;
}

std::optional<int> MessageCommands::selectStoreCounting(const QByteArray &memory)
{
    m_memory.clear();
    const auto r = m_session.command("+CPMS=\"" + memory + "\"");
    if (!r || !r->ok())
        return std::nullopt;
    m_memory = memory;
    for (const QByteArray &line : r->lines) {
        const auto v = afterPrefix(line, "+CPMS");
        const auto params = v ? parseParams(*v) : std::nullopt;
        if (params && !params->isEmpty())
            return (*params)[0].toInt();
    }
    return std::nullopt;
}

bool MessageCommands::selectPhoneMemory(std::optional<int> *used)
{
    const QList<QByteArray> memories =
        m_phoneMemory.isEmpty() ? QList<QByteArray>{"ME", "MT"} : QList<QByteArray>{m_phoneMemory};
    for (const QByteArray &memory : memories) {
        if (used)
            *used = selectStoreCounting(memory);
        if (m_memory == memory || (!used && selectStore(memory))) {
            if (m_phoneMemory.isEmpty())
                m_session.used("the phone memory's messages through AT+CPMS=\"" + memory + '"');
            m_phoneMemory = memory;
            return true;
        }
        if (m_session.failed())
            return false;
    }
    return false;
}

void MessageCommands::keepOnlyWhole(std::optional<Listing> &cache)
{
    if (cache && !cache->whole)
        cache.reset();
}

const MessageCommands::Listing *MessageCommands::simListing(ProgressMeter &meter)
{
    if (!m_simCache) {
        // Each message is a header line and its PDU.
        const auto used = meter.on() ? selectStoreCounting("SM") : std::nullopt;
        if (!selectStore("SM"))
            return nullptr;
        const auto r = m_session.command("+CMGL=4", meter.listing(used, 2));
        if (!r || !r->ok())
            return nullptr;
        m_simCache = parseListing(*r, "+CMGL", false);
    }
    return &*m_simCache;
}

// Received and sent SIM messages come from the one SIM listing, read once for both.
int MessageCommands::simMessages(PhoneRecord *table, int capacity, const Progress &progress, bool received)
{
    ProgressMeter meter(progress);
    const auto *listing = simListing(meter);
    const int n = listing ? fillMessages(*listing, table, capacity, received) : 0;
    keepOnlyWhole(m_simCache);
    return n;
}

int MessageCommands::receivedMessages(PhoneRecord *table, int capacity, const Progress &progress)
{
    return simMessages(table, capacity, progress, true);
}

int MessageCommands::sentMessages(PhoneRecord *table, int capacity, const Progress &progress)
{
    return simMessages(table, capacity, progress, false);
}

int MessageCommands::handsetMessages(HandsetRecord *table, int capacity, const Progress &progress)
{
    ProgressMeter meter(progress);
    if (!m_handsetCache) {
        std::optional<Listing> listing;
        std::optional<int> used;
        if (m_session.kind() != AtSession::Kind::Standard) {
            // The handset memory's count; a phone without *OMGL lists that memory the standard way.
            used = meter.on() ? selectStoreCounting("ME") : std::nullopt;
            const auto r = m_session.command("*OMGL", meter.listing(used, 2));
            if (!r)
                return -1;
            if (r->ok()) {
                m_session.vendorRefused(*r, "*OMGL");
                listing = parseListing(*r, "*OMGL", true);
            } else {
                m_session.vendorRefused(*r, "*OMGL");
            }
        }
        // A standard phone: its own memory through the standard listing.
        if (!listing && selectPhoneMemory(meter.on() && !used ? &used : nullptr)) {
            const auto l = m_session.command("+CMGL=4", meter.listing(used, 2));
            if (l && l->ok())
                listing = parseListing(*l, "+CMGL", false);
        }
        if (!listing)
            return -1;
        m_handsetCache = std::move(*listing);
    }
    int n = 0;
    for (const auto &m : m_handsetCache->entries) {
        if (n >= capacity)
            break;
        table[n].record = m.record;
        table[n].status = int16_t(m.status);
        ++n;
    }
    keepOnlyWhole(m_handsetCache);
    return n;
}

bool MessageCommands::readHandsetMessage(int location, HandsetRecord &record)
{
    std::optional<int> stat;
    if (!selectPhoneMemory() || !readStored(location, record.record, stat))
        return false;
    record.status = int16_t(handsetStatusFromStat(*stat));
    return true;
}

int MessageCommands::storeHandsetMessage(const PhoneRecord &record, int status)
{
    m_handsetCache.reset();
    if (status != 5 && status != 7)
        return -1;
    const auto number = dialNumber(localField(record.number, sizeof record.number));
    if (!number || !selectPhoneMemory())
        return -1;
    return writeMessage(*number, record, status == 5 ? ",2" : ",3");
}

bool MessageCommands::deleteHandsetMessage(int location)
{
    m_handsetCache.reset();
    if (!selectPhoneMemory())
        return false;
    const auto r = m_session.command("+CMGD=" + QByteArray::number(location));
    return r && r->ok();
}

int MessageCommands::sendMessage(const PhoneRecord &record)
{
    m_simCache.reset();
    m_handsetCache.reset();
    const auto number = dialNumber(localField(record.number, sizeof record.number));
    if (!number)
        return -1;
    const QString text = phonelink::slotToText(record.text, record.coding);
    const auto parts = submitsForText(*number, text, record.coding == phonelink::SlotUtf16, ++m_reference);
    int reference = -1;
    for (const SmsMessage &part : parts) {
        const auto pdu = encodePdu(part);
        QByteArray answer;
        if (!pdu || !m_session.sendPdu("+CMGS", *pdu, &answer))
            return -1;
        bool ok = false;
        reference = answer.toInt(&ok);
        if (!ok)
            reference = 0;
    }
    return reference;
}

bool MessageCommands::readSimMessage(int location, PhoneRecord &record)
{
    if (!selectStore("SM"))
        return false;
    std::optional<int> stat;
    return readStored(location, record, stat);
}

bool MessageCommands::readStored(int location, PhoneRecord &record, std::optional<int> &stat)
{
    const auto r = m_session.command("+CMGR=" + QByteArray::number(location));
    if (!r || !r->ok() || r->lines.size() < 2)
        return false;
    const auto head = afterPrefix(r->lines[0], "+CMGR");
    const auto length = head ? declaredLength(*head, 2) : std::nullopt;
    if (!length) {
        m_session.skipped("+CMGR " + QByteArray::number(location) + ": the header is not one");
        return false;
    }
    const auto pdu = listedPdu(r->lines[1], *length);
    const auto read = pdu ? recordFromPdu(*pdu, location) : Result<PhoneRecord>(failure(pdu.error()));
    if (!read) {
        m_session.skipped("+CMGR " + QByteArray::number(location) + ": " + read.error().toUtf8());
        return false;
    }
    record = *read;
    const auto params = parseParams(*head);
    stat = params && !params->isEmpty() ? params->front().toInt() : std::nullopt;
    // A phone that leaves <stat> out tells it by the kind of message: a deliver was received.
    if (!stat) {
        const auto decoded = decodePdu(*pdu);
        stat = decoded && decoded->type == SmsType::Deliver ? 1 : 3;
    }
    return true;
}

int MessageCommands::storeSimMessage(const PhoneRecord &record)
{
    m_simCache.reset();
    const auto number = dialNumber(localField(record.number, sizeof record.number));
    if (!number || !selectStore("SM"))
        return -1;
    return writeMessage(*number, record, {});
}

int MessageCommands::writeMessage(const QString &number, const PhoneRecord &record, const QByteArray &stat)
{
    const auto parts = submitsForText(number, phonelink::slotToText(record.text, record.coding),
                                      record.coding == phonelink::SlotUtf16, ++m_reference);
    if (parts.size() != 1)
        return -1;
    const auto pdu = encodePdu(parts.front());
    QByteArray answer;
    if (!pdu || !m_session.sendPdu("+CMGW", *pdu, &answer, stat))
        return -1;
    bool ok = false;
    const int index = answer.toInt(&ok);
    return ok ? index : -1;
}

bool MessageCommands::deleteSimMessage(int location)
{
    m_simCache.reset();
    if (!selectStore("SM"))
        return false;
    const auto r = m_session.command("+CMGD=" + QByteArray::number(location));
    return r && r->ok();
}

} // namespace talvane::phonelink2
