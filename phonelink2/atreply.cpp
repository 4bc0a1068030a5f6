#include "phonelink2/atreply.h"

namespace talvane::phonelink2 {

void AtReplyParser::expectEcho(const QByteArray &command)
{
    m_echo = command;
}

namespace {

struct FinalCode
{
    AtResponse::Final final;
    int code;
};

std::optional<FinalCode> finalCode(const QByteArray &line)
{
    if (line == "OK")
        return FinalCode{AtResponse::Final::Ok, -1};
    if (line == "ERROR")
        return FinalCode{AtResponse::Final::Error, -1};
    for (const auto &[prefix, kind] : {std::pair{QByteArray("+CME ERROR:"), AtResponse::Final::CmeError},
                                       std::pair{QByteArray("+CMS ERROR:"), AtResponse::Final::CmsError}}) {
        if (line.startsWith(prefix)) {
            bool ok = false;
            const int code = line.mid(prefix.size()).trimmed().toInt(&ok);
            return FinalCode{kind, ok ? code : -1};
        }
    }
    return std::nullopt;
}

} // namespace

void AtReplyParser::reset()
{
    m_line.clear();
    m_quoteOpen = false;
    m_breaks = 0;
    m_breakStart = m_breakEnd = -1;
    m_echo.clear();
    m_current = AtResponse();
    m_done.clear();
    m_overflow = false;
    m_damaged = false;
}

void AtReplyParser::feed(const QByteArray &bytes)
{
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            lineBreak(c);
            continue;
        }
        if (m_line.size() >= kMaxLine) {
            m_overflow = true;
            continue;
        }
        m_line.append(c);
        if (c == '"')
            m_quoteOpen = !m_quoteOpen;
        if (m_line == "> " && m_current.lines.isEmpty()) {
            m_current.final = AtResponse::Final::Prompt;
            m_done.append(m_current);
            m_current = AtResponse();
            m_line.clear();
        }
    }
}

void AtReplyParser::lineBreak(char c)
{
    if (!m_quoteOpen || m_overflow) {
        endLine();
        return;
    }
    if (m_breakEnd == m_line.size()) {
        // The run of break characters goes on.
        m_line.append(c);
        m_breakEnd = m_line.size();
        return;
    }
    if (m_breakEnd >= 0 && finalCode(m_line.mid(m_breakEnd))) {
        // What follows the break ends the answer: the quote was never closed.
        const QByteArray last = m_line.mid(m_breakEnd);
        m_line.truncate(m_breakStart);
        endLine();
        m_line = last;
        endLine();
        return;
    }
    if (m_breaks >= kMaxBreaksInQuotes || m_line.size() >= kMaxLine) {
        endLine();
        return;
    }
    ++m_breaks;
    m_breakStart = m_line.size();
    m_line.append(c);
    m_breakEnd = m_line.size();
}

void AtReplyParser::endLine()
{
    QByteArray line = m_line;
    const bool overflow = m_overflow;
    m_line.clear();
    m_overflow = false;
    m_quoteOpen = false;
    m_breaks = 0;
    m_breakStart = m_breakEnd = -1;
    if (line.isEmpty())
        return;
    if (!m_echo.isEmpty() && line == m_echo) {
        m_echo.clear();
        return;
    }
    auto finish = [&](AtResponse::Final f, int code) {
        if (m_damaged && f == AtResponse::Final::Ok)
            f = AtResponse::Final::Error;
        m_damaged = false;
        m_current.final = f;
        m_current.code = code;
        m_done.append(m_current);
        m_current = AtResponse();
        m_echo.clear();
    };
    if (const auto f = finalCode(line))
        return finish(f->final, f->code);
    // An overlong line is damage, not data; the answer it sits in fails when it ends.
    if (overflow || m_current.lines.size() >= kMaxLines) {
        m_damaged = true;
        return;
    }
    m_current.lines.append(line);
}

std::optional<AtResponse> AtReplyParser::take()
{
    if (m_done.isEmpty())
        return std::nullopt;
    return m_done.takeFirst();
}

std::optional<QByteArray> afterPrefix(const QByteArray &line, const QByteArray &prefix)
{
    if (!line.startsWith(prefix) || line.size() < prefix.size() + 1 || line[prefix.size()] != ':')
        return std::nullopt;
    return line.mid(prefix.size() + 1).trimmed();
}

} // namespace talvane::phonelink2
