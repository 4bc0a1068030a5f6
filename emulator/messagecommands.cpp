#include "emulator/messagecommands.h"

#include "emulator/indexedstore.h"
#include "emulator/memories.h"
#include "emulator/messageforms.h"
#include "phonelink2/smspdu.h"

namespace talvane::emulator {

namespace {

int atStat(int status)
{
    switch (status) {
    case ReceivedUnread:
        return 0;
    case ReceivedRead:
        return 1;
    case StoredUnsent:
        return 2;
    default:
        return 3;
    }
}

int statusFromAt(int stat)
{
    switch (stat) {
    case 0:
        return ReceivedUnread;
    case 1:
        return ReceivedRead;
    case 2:
        return StoredUnsent;
    default:
        return StoredSent;
    }
}

QByteArray listPdu(const StoredMessage &m)
{
    return m.pdu.toHex().toUpper();
}

class MessageCommands : public CommandGroup
{
public:
    bool handle(const AtCommand &command, EmulatorSession &session) override
    {
        const QByteArray &name = command.name;
        const char form = command.form;
        const auto params = phonelink2::parseParams(command.args);
        if (!params) {
            if (name.startsWith("+CM") || name == "*OMGL") {
                session.smsError(kCmsUnknown);
                return true;
            }
            return false;
        }
        HandsetState &s = session.state();
        auto intParam = [&](int i) { return i < params->size() ? (*params)[i].toInt() : std::nullopt; };
        if (name == "+CMGF") {
            if (form == '?')
                session.reply("+CMGF: 0");
            else if (form == 't')
                session.reply("+CMGF: (0)");
            else if (intParam(0) != 0) {
                session.smsError(kCmsNotSupported);
                return true;
            }
        } else if (name == "+CPMS") {
            auto counts = [&] {
                const QByteArray u = QByteArray::number(qint64(store(s).size()));
                const QByteArray t = QByteArray::number(capacity(s));
                return u + ',' + t + ',' + u + ',' + t + ',' + u + ',' + t;
            };
            if (form == '?') {
                const QByteArray m = '"' + m_memory + "\",";
                session.reply("+CPMS: " + m + QByteArray::number(qint64(store(s).size())) + ',' +
                              QByteArray::number(capacity(s)));
            } else if (form == 't') {
                session.reply("+CPMS: (\"SM\",\"ME\"),(\"SM\",\"ME\"),(\"SM\",\"ME\")");
            } else {
                const QByteArray mem = !params->isEmpty() ? (*params)[0].value.toUpper() : QByteArray();
                if (mem != "SM" && mem != "ME") {
                    session.smsError(kCmsNotSupported);
                    return true;
                }
                m_memory = mem;
                session.reply("+CPMS: " + counts());
            }
        } else if (name == "+CMGL" || name == "*OMGL") {
            const bool vendor = name == "*OMGL";
            const int stat = vendor ? 4 : intParam(0).value_or(form == 'x' ? 0 : -1);
            if (stat < 0 || stat > 4) {
                session.smsError(kCmsNotSupported);
                return true;
            }
            auto &messages = vendor ? s.handsetMessages : store(s);
            sortByIndex(messages);
            QByteArray out;
            for (const StoredMessage &m : messages) {
                if (stat != 4 && atStat(m.status) != stat)
                    continue;
                const QByteArray len = QByteArray::number(phonelink2::tpduLength(m.pdu));
                if (vendor)
                    out += "\r\n*OMGL: " + QByteArray::number(m.index) + ',' + QByteArray::number(m.status) +
                           ',' + len;
                else
                    out += "\r\n+CMGL: " + QByteArray::number(m.index) + ',' +
                           QByteArray::number(atStat(m.status)) + ",," + len;
                session.addToListing(out, "\r\n" + listPdu(m));
            }
            session.send(out + "\r\n");
        } else if (name == "+CMGR") {
            const auto index = intParam(0);
            auto &messages = store(s);
            auto it = index ? findIndex(messages, *index) : messages.end();
            if (it == messages.end()) {
                session.smsError(kCmsInvalidIndex);
                return true;
            }
            session.reply("+CMGR: " + QByteArray::number(atStat(it->status)) + ",," +
                          QByteArray::number(phonelink2::tpduLength(it->pdu)));
            session.send(listPdu(*it) + "\r\n");
        } else if (name == "+CMGD") {
            const auto index = intParam(0);
            auto &messages = store(s);
            auto it = index ? findIndex(messages, *index) : messages.end();
            if (it == messages.end()) {
                session.smsError(kCmsInvalidIndex);
                return true;
            }
            messages.erase(it);
            session.stateChanged();
        } else if (name == "+CMGS" || name == "+CMGW") {
            const auto length = intParam(0);
            if (form != '=' || !length || *length < 1 || *length > 176) {
                session.smsError(kCmsInvalidPdu);
                return true;
            }
            const bool sending = name == "+CMGS";
            const int pduLength = *length;
            const int writeStatus = statusFromAt(intParam(1).value_or(2));
            session.awaitPdu(
                [this, sending, pduLength, writeStatus](const QByteArray &hex, EmulatorSession &s) {
                    finishPdu(s, hex, sending, pduLength, writeStatus);
                });
            session.send("\r\n> ");
            return true;
        } else {
            return false;
        }
        session.ok();
        return true;
    }

private:
    // The store AT+CPMS chose.
    std::vector<StoredMessage> &store(HandsetState &s) const { return messageMemory(s, m_memory); }
    int capacity(const HandsetState &s) const { return messageMemoryCapacity(s, m_memory); }

    // Sends (AT+CMGS) or stores (AT+CMGW) the PDU the PC gave after the prompt.
    void finishPdu(EmulatorSession &session, const QByteArray &hex, bool sending, int pduLength,
                   int writeStatus)
    {
        HandsetState &s = session.state();
        const auto octets = phonelink2::fromHex(hex.trimmed());
        const auto decoded = phonelink2::decodePdu(octets.value_or(QByteArray()));
        if (!octets || !decoded || decoded->type != phonelink2::SmsType::Submit ||
            phonelink2::tpduLength(*octets) != pduLength) {
            session.smsError(kCmsInvalidPdu);
        } else if (sending) {
            if (session.refuseSend()) {
                session.smsError(kCmsUnknown);
            } else {
                if (auto sent = sentFromPdu(*octets))
                    s.sentLog.push_back(*sent);
                session.stateChanged();
                m_messageReference = (m_messageReference + 1) % 256;
                session.reply("+CMGS: " + QByteArray::number(m_messageReference));
                session.ok();
            }
        } else {
            auto &messages = store(s);
            const int index = freeIndex(messages, capacity(s));
            if (index == 0) {
                session.smsError(kCmsMemoryFull);
            } else {
                messages.push_back({index, writeStatus, *octets, std::nullopt});
                session.stateChanged();
                session.reply("+CMGW: " + QByteArray::number(index));
                session.ok();
            }
        }
    }

    QByteArray m_memory = "SM"; // chosen with AT+CPMS
    int m_messageReference = 0;
};

} // namespace

std::unique_ptr<CommandGroup> makeMessageCommands()
{
    return std::make_unique<MessageCommands>();
}

} // namespace talvane::emulator
