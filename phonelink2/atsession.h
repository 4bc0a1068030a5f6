#pragma once

#include "phonelink2/atreply.h"
#include "phonelink2/channel.h"
#include "phonelink2/progressmeter.h"
#include "platform/linetrace.h"

#include <memory>
#include <optional>

namespace talvane::phonelink2 {

// One AT conversation over a channel: a command out, its answer back within the link's timeout,
// the line trace, and what the handset turned out to be. Once the line has failed, every further
// command fails at once until handshake() or ready() brings it back in step.
class AtSession
{
public:
    // With a trace, every exchange and every entry skipped is written to it (platform/linetrace.h).
    AtSession(std::unique_ptr<Channel> channel, int quietTimeoutMs,
              std::unique_ptr<platform::LineTrace> trace);
    ~AtSession();

    // Drains what an earlier user left on the line, then AT until it is answered in step (three
    // tries), then ATE0 and AT+CMEE=1.
    bool handshake();
    // After a quiet spell, brings the link back in step with the handset: late answers are thrown
    // away and AT must be answered. False when the line hung up or the handset is still silent.
    bool ready();
    bool failed() const { return m_failed; }

    // One command and its answer: "AT" + command + CR. Nothing when the line failed.
    std::optional<AtResponse> command(const QByteArray &command, const LineWatch &watch = nullptr);
    // The command with the PDU's length (and `more` parameters after it), then the PDU.
    bool sendPdu(const QByteArray &command, const QByteArray &pdu, QByteArray *answer,
                 const QByteArray &more = {});
    // The integer at `field` of the `prefix` line in the answer to `query`, such as the <used>
    // of "*OPBR: <used>,<capacity>": what a handset says a listing will bring.
    std::optional<int> announced(const QByteArray &query, const QByteArray &prefix, int field);

    // A handset of the family answers the vendor commands; a standard phone refuses them, and its
    // own memory is then reached through the standard commands. Unknown until a vendor command
    // has been answered.
    enum class Kind
    {
        Unknown,
        Family,
        Standard
    };
    Kind kind() const { return m_kind; }
    // True when the answer to a vendor command says the phone has none: it is then a standard
    // phone for the rest of the link. An answer that was accepted makes it a handset of the family.
    bool vendorRefused(const AtResponse &r, const QByteArray &command);

    // Notes what a reply held that could not be taken. The log, on for everyone, gets `what`; the
    // line itself, which may hold names and numbers, goes to the line trace alone.
    void skipped(const QByteArray &what, const QByteArray &line = {});
    // Writes what served a call to the line trace.
    void used(const QByteArray &what);

private:
    // Notes why the link gave up, in the log and the trace.
    void problem(const char *what);
    // The channel's write and read, traced.
    bool transmit(const QByteArray &bytes);
    ssize_t receive(char *buffer, size_t size, int timeoutMs);
    // Gives up after quiet spells adding up to patienceMs (at least one spell of the link's timeout).
    std::optional<AtResponse> waitResponse(int patienceMs = 0, const LineWatch &watch = nullptr);
    // Drains the line until it is quiet; false when it hung up or never fell quiet.
    bool drain(int quietMs);

    std::unique_ptr<Channel> m_channel;
    std::unique_ptr<platform::LineTrace> m_trace;
    AtReplyParser m_parser;
    int m_quietMs;
    bool m_failed = false;
    bool m_hungUp = false;
    Kind m_kind = Kind::Unknown;
};

} // namespace talvane::phonelink2
