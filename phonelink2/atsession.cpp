#include "phonelink2/atsession.h"

#include "phonelink2/atfields.h"
#include "phonelink2/logging.h"
#include "phonelink2/smspdu.h"
#include "platform/clock.h"

#include <algorithm>

namespace talvane::phonelink2 {

namespace {

constexpr qint64 kMaxAnswerBytes = 8 << 20;
constexpr qint64 kMaxAnswerMs = 300000;
// How long a phone may take to hand a message to the network before it answers the PDU.
constexpr int kNetworkAnswerMs = 60000;
// The quiet that tells the line has no more of an older answer on its way.
constexpr int kSettleMs = 100;

} // namespace

AtSession::AtSession(std::unique_ptr<Channel> channel, int quietTimeoutMs,
                     std::unique_ptr<platform::LineTrace> trace)
    : m_channel(std::move(channel)), m_trace(std::move(trace)), m_quietMs(quietTimeoutMs)
{
}

AtSession::~AtSession() = default;

void AtSession::skipped(const QByteArray &what, const QByteArray &line)
{
    qCWarning(lcPhoneLink2) << "skipped" << what.constData();
    if (m_trace)
        m_trace->note("skipped " + what + (line.isEmpty() ? QByteArray() : ": " + line));
}

void AtSession::problem(const char *what)
{
    qCWarning(lcPhoneLink2) << what;
    if (m_trace)
        m_trace->note(what);
}

bool AtSession::transmit(const QByteArray &bytes)
{
    if (m_trace)
        m_trace->sent(bytes);
    return m_channel->write(bytes);
}

ssize_t AtSession::receive(char *buffer, size_t size, int timeoutMs)
{
    const ssize_t n = m_channel->read(buffer, size, timeoutMs);
    if (m_trace && n > 0)
        m_trace->received(buffer, size_t(n));
    return n;
}

std::optional<AtResponse> AtSession::waitResponse(int patienceMs, const LineWatch &watch)
{
    const qint64 start = platform::steadyMs();
    qint64 total = 0;
    qint64 quiet = 0;
    qsizetype linesSeen = 0;
    char buffer[4096];
    for (;;) {
        if (auto r = m_parser.take())
            return r;
        const ssize_t n = receive(buffer, sizeof buffer, m_quietMs);
        total += std::max<ssize_t>(n, 0);
        if (n < 0)
            m_hungUp = true;
        quiet = n == 0 ? quiet + m_quietMs : 0;
        if (n == 0 && quiet < patienceMs && platform::steadyMs() - start <= kMaxAnswerMs)
            continue;
        if (n <= 0 || total > kMaxAnswerBytes || platform::steadyMs() - start > kMaxAnswerMs) {
            problem(n < 0 ? "the line hung up" : n == 0 ? "the handset stopped answering" : "endless answer");
            m_failed = true;
            return std::nullopt;
        }
        m_parser.feed(QByteArray(buffer, n));
        if (watch && m_parser.linesSoFar().size() > linesSeen) {
            linesSeen = m_parser.linesSoFar().size();
            watch(m_parser.linesSoFar());
        }
    }
}

std::optional<AtResponse> AtSession::command(const QByteArray &command, const LineWatch &watch)
{
    if (m_failed)
        return std::nullopt;
    const QByteArray line = "AT" + command;
    m_parser.expectEcho(line);
    if (!transmit(line + '\r')) {
        m_failed = true;
        return std::nullopt;
    }
    return waitResponse(0, watch);
}

bool AtSession::drain(int quietMs)
{
    const qint64 start = platform::steadyMs();
    qint64 total = 0;
    char buffer[4096];
    for (;;) {
        const ssize_t n = receive(buffer, sizeof buffer, quietMs);
        if (n < 0)
            m_hungUp = true;
        if (n < 0 || (total += n) > kMaxAnswerBytes || platform::steadyMs() - start > kMaxAnswerMs) {
            problem("the line did not fall quiet");
            m_failed = true;
            return false;
        }
        if (n == 0)
            break;
    }
    m_parser.reset();
    return true;
}

bool AtSession::handshake()
{
    // What an earlier user left on its way (the rest of a listing it was killed in the middle of)
    // would be taken for the answers to come: the line must fall quiet first.
    m_failed = false;
    if (!drain(kSettleMs)) {
        m_failed = true;
        return false;
    }
    bool answered = false;
    for (int attempt = 0; attempt < 3 && !answered; ++attempt) {
        // A quiet line is tried again; a line that hung up is not.
        m_failed = false;
        m_parser.reset();
        const auto r = command(QByteArray());
        // A bare AT is answered by OK alone; the lines of a listing or a PDU before it show an
        // older answer's end, and then ours is still to come.
        const bool stale = r && std::any_of(r->lines.begin(), r->lines.end(), [](const QByteArray &l) {
                               return l.startsWith('+') || l.startsWith('*') || fromHex(l).has_value();
                           });
        answered = r && r->ok() && !stale;
        if (m_hungUp)
            break;
        // Our own answer may still be on its way after one taken for it: it is thrown away, so
        // the next command gets its own.
        if (r && !drain(kSettleMs))
            break;
    }
    if (!answered) {
        m_failed = true;
        return false;
    }
    const auto echo = command("E0");
    const auto cmee = command("+CMEE=1");
    return echo && echo->ok() && cmee && !m_failed;
}

bool AtSession::ready()
{
    if (!m_failed)
        return true;
    if (m_hungUp)
        return false;
    // Two tries: a slow handset may still be busy with the command we gave up on.
    std::optional<AtResponse> r;
    for (int attempt = 0; attempt < 2 && !r && !m_hungUp; ++attempt) {
        m_failed = false;
        m_parser.reset();
        r = command(QByteArray());
    }
    if (!r)
        return false;
    // Whatever else is on its way (the answers we gave up on, or this one's) ends here; a line
    // that never falls quiet is not in step.
    return drain(kSettleMs);
}

bool AtSession::sendPdu(const QByteArray &command, const QByteArray &pdu, QByteArray *answer,
                        const QByteArray &more)
{
    const auto prompt = this->command(command + '=' + QByteArray::number(tpduLength(pdu)) + more);
    if (!prompt || prompt->final != AtResponse::Final::Prompt)
        return false;
    if (!transmit(pdu.toHex().toUpper() + '\x1A')) {
        m_failed = true;
        return false;
    }
    const auto r = waitResponse(kNetworkAnswerMs);
    if (!r || !r->ok())
        return false;
    for (const QByteArray &line : r->lines)
        if (auto v = afterPrefix(line, command))
            *answer = *v;
    return true;
}

std::optional<int> AtSession::announced(const QByteArray &query, const QByteArray &prefix, int field)
{
    const auto r = command(query);
    if (!r || !r->ok())
        return std::nullopt;
    for (const QByteArray &line : r->lines) {
        const auto v = afterPrefix(line, prefix);
        const auto params = v ? parseParams(*v) : std::nullopt;
        if (params && params->size() > field)
            return (*params)[field].toInt();
    }
    return std::nullopt;
}

bool AtSession::vendorRefused(const AtResponse &r, const QByteArray &command)
{
    if (m_kind == Kind::Unknown && r.ok())
        m_kind = Kind::Family;
    if (m_kind == Kind::Family)
        return false;
    // A phone that does not know a command answers ERROR, or "not supported" or "unknown".
    const bool unknown = r.final == AtResponse::Final::Error ||
                         (r.final == AtResponse::Final::CmeError && (r.code == 4 || r.code == 100)) ||
                         (r.final == AtResponse::Final::CmsError && (r.code == 303 || r.code == 500));
    if (unknown && m_kind == Kind::Unknown) {
        m_kind = Kind::Standard;
        used("AT" + command + " refused: a standard phone, reached through the standard commands");
    }
    return m_kind == Kind::Standard;
}

void AtSession::used(const QByteArray &what)
{
    if (m_trace)
        m_trace->note(what);
}

} // namespace talvane::phonelink2
