#include "emulator/handsetsession.h"

#include "emulator/atcodes.h"
#include "emulator/handsetemulator.h"
#include "phonelink2/atfields.h"

#include <algorithm>
#include <cstring>

namespace talvane::emulator {

using phonelink2::parseParams;

namespace {

constexpr int kMaxLine = 8192;

} // namespace

HandsetSession::HandsetSession(HandsetEmulator &emulator, EmulatorLine &line)
    : m_emulator(emulator), m_line(line), m_groups(makeCommandGroups())
{
}

HandsetState &HandsetSession::state()
{
    return *m_state;
}

void HandsetSession::stateChanged()
{
    // Saved before the handset answers, so whoever sees the answer finds the change on disk.
    if (m_state)
        (void)m_emulator.save(*m_state); // a failure is logged
}

bool HandsetSession::send(const QByteArray &bytes)
{
    flushEcho();
    return m_line.write(bytes);
}

void HandsetSession::reply(const QByteArray &line)
{
    send("\r\n" + line + "\r\n");
}

void HandsetSession::ok()
{
    reply("OK");
}

void HandsetSession::error(int cmeCode)
{
    if (m_cmee == 0)
        reply("ERROR");
    else
        reply("+CME ERROR: " + QByteArray::number(cmeCode));
}

void HandsetSession::smsError(int code)
{
    reply("+CMS ERROR: " + QByteArray::number(code));
}

QByteArray HandsetSession::charset() const
{
    return m_charset;
}

bool HandsetSession::standard() const
{
    return m_emulator.standard();
}

bool HandsetSession::refuseSend() const
{
    return m_line.faults().refuseSend;
}

ssize_t HandsetSession::receive(void *buffer, size_t size, int timeoutMs)
{
    if (m_pos < m_pending.size()) {
        const size_t n = std::min(size, size_t(m_pending.size() - m_pos));
        std::memcpy(buffer, m_pending.constData() + m_pos, n);
        m_pos += qsizetype(n);
        return ssize_t(n);
    }
    return m_line.read(buffer, size, timeoutMs);
}

void HandsetSession::flushEcho()
{
    if (!m_echoBuffer.isEmpty()) {
        const QByteArray echo = m_echoBuffer;
        m_echoBuffer.clear();
        m_line.write(echo);
    }
}

void HandsetSession::take(const char *bytes, qsizetype n)
{
    m_pending.append(bytes, n);
    m_arrivals.emplace_back(m_pendingStart + m_pending.size(), std::chrono::steady_clock::now());
}

void HandsetSession::awaitAnswerTime()
{
    const int delay = m_line.faults().delayMs;
    if (delay <= 0)
        return;
    // The line ended with the byte before m_pos.
    const qint64 end = m_pendingStart + m_pos;
    while (m_arrivals.size() > 1 && m_arrivals.front().first < end)
        m_arrivals.pop_front();
    const auto due = (m_arrivals.empty() ? std::chrono::steady_clock::now() : m_arrivals.front().second) +
                     std::chrono::milliseconds(delay);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now())
                .count();
        if (left <= 0)
            return;
        char buffer[4096];
        const ssize_t n = m_line.read(buffer, sizeof buffer, int(std::min<qint64>(left, 200)));
        if (n < 0)
            return;
        if (n > 0)
            take(buffer, qsizetype(n));
    }
}

void HandsetSession::feed(const QByteArray &bytes)
{
    m_pendingStart += m_pos;
    m_pending.remove(0, m_pos);
    m_pos = 0;
    while (!m_arrivals.empty() && m_arrivals.front().first <= m_pendingStart)
        m_arrivals.pop_front();
    take(bytes.constData(), bytes.size());
    while (m_pos < m_pending.size()) {
        const char c = m_pending[m_pos++];
        if (m_echo)
            m_echoBuffer.append(c);
        if (m_pduDone) {
            if (c == 0x1A || c == 0x1B)
                finishPdu(c == 0x1B);
            else if (c != '\r' && c != '\n' && m_pduBuffer.size() < kMaxLine)
                m_pduBuffer.append(c);
            continue;
        }
        if (c == '\r' || c == '\n') {
            const QByteArray line = m_lineBuffer;
            const bool overflow = m_overflow;
            m_lineBuffer.clear();
            m_overflow = false;
            if (overflow) {
                flushEcho();
                error(kCmeUnknown);
            } else if (!line.trimmed().isEmpty()) {
                processLine(line.trimmed());
            }
        } else if (m_lineBuffer.size() < kMaxLine) {
            m_lineBuffer.append(c);
        } else {
            m_overflow = true;
        }
    }
    flushEcho();
}

void HandsetSession::processLine(const QByteArray &line)
{
    flushEcho();
    // Anything that is not a command is line noise; a handset ignores it.
    if (line.size() < 2 || line.left(2).toUpper() != "AT")
        return;
    awaitAnswerTime();
    {
        std::lock_guard lock(m_emulator.m_stateMutex);
        m_state = &m_emulator.m_state;
        execute(line.mid(2));
        m_state = nullptr;
    }
}

void HandsetSession::execute(const QByteArray &command)
{
    if (command.isEmpty()) {
        ok();
        return;
    }
    const QByteArray upper = command.toUpper();
    // A standard phone knows the 3GPP commands alone: no extension, no vendor command.
    const bool standard = m_emulator.standard();
    for (const auto &extension : standard ? decltype(m_emulator.m_extensions)() : m_emulator.m_extensions) {
        for (const QByteArray &prefix : extension->commandPrefixes()) {
            if (upper.startsWith(prefix)) {
                // A binary transfer starts right after the command's CR; a LF sent with it is no data.
                if (m_pos < m_pending.size() && m_pending[m_pos] == '\n')
                    ++m_pos;
                extension->handle(command, *this);
                return;
            }
        }
    }
    // Split "+NAME", "+NAME?", "+NAME=?", "+NAME=args"; basic commands (E0, I, Z) have no '+'.
    qsizetype cut = upper.indexOf('=');
    const qsizetype q = upper.indexOf('?');
    if (cut < 0 || (q >= 0 && q < cut))
        cut = q;
    QByteArray name = cut < 0 ? upper : upper.left(cut);
    char form = 'x';
    QByteArray args;
    if (cut >= 0) {
        if (upper[cut] == '?') {
            form = '?';
        } else if (upper.mid(cut) == "=?") {
            form = 't';
        } else {
            form = '=';
            args = command.mid(cut + 1);
        }
    }
    if (standard && name.startsWith('*')) {
        error(kCmeNotSupported);
        return;
    }
    const AtCommand parsed{name, form, args};
    if (general(parsed))
        return;
    for (const auto &group : m_groups)
        if (group->handle(parsed, *this))
            return;
    error(kCmeNotSupported);
}

void HandsetSession::addToListing(QByteArray &listing, const QByteArray &more)
{
    listing += more;
    if (listing.size() > 4096) {
        send(listing);
        listing.clear();
    }
}

bool HandsetSession::general(const AtCommand &command)
{
    const QByteArray &name = command.name;
    const char form = command.form;
    const QByteArray &args = command.args;
    if (name == "E0" || name == "E1" || name == "E") {
        m_echo = name == "E1";
    } else if (name == "Z" || name == "&F") {
        m_echo = true;
        m_cmee = 0;
        m_charset = "IRA";
    } else if (name == "+CMEE") {
        if (form == '?') {
            reply("+CMEE: " + QByteArray::number(m_cmee));
        } else if (form == 't') {
            reply("+CMEE: (0-2)");
        } else {
            const auto p = parseParams(args);
            const auto v = p && p->size() == 1 ? (*p)[0].toInt() : std::nullopt;
            if (!v || *v < 0 || *v > 2) {
                error(kCmeNotSupported);
                return true;
            }
            m_cmee = *v;
        }
    } else if (name == "+CSCS") {
        if (form == '?') {
            reply("+CSCS: \"" + m_charset + "\"");
        } else if (form == 't') {
            reply("+CSCS: (\"IRA\",\"GSM\",\"UCS2\",\"UTF-8\")");
        } else {
            const auto p = parseParams(args);
            const QByteArray cs = p && p->size() == 1 ? (*p)[0].value.toUpper() : QByteArray();
            if (cs != "IRA" && cs != "GSM" && cs != "UCS2" && cs != "UTF-8") {
                error(kCmeNotSupported);
                return true;
            }
            m_charset = cs;
        }
    } else {
        return false;
    }
    ok();
    return true;
}

void HandsetSession::awaitPdu(std::function<void(const QByteArray &hex, EmulatorSession &session)> done)
{
    m_pduDone = std::move(done);
    m_pduBuffer.clear();
}

void HandsetSession::finishPdu(bool cancelled)
{
    const auto done = std::move(m_pduDone);
    m_pduDone = nullptr;
    flushEcho();
    if (cancelled) {
        ok();
        return;
    }
    std::lock_guard lock(m_emulator.m_stateMutex);
    m_state = &m_emulator.m_state;
    done(m_pduBuffer, *this);
    m_state = nullptr;
}

} // namespace talvane::emulator
