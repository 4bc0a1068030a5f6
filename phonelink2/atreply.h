#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

namespace talvane::phonelink2 {

// One complete answer to a command: its information lines and how it ended.
struct AtResponse
{
    enum class Final
    {
        Ok,
        Error,
        CmeError,
        CmsError,
        Prompt
    };
    Final final = Final::Error;
    int code = -1; // the number of +CME ERROR / +CMS ERROR
    QList<QByteArray> lines;
    bool ok() const { return final == Final::Ok; }
};

// Cuts the bytes of the line into answers. Bytes come in any pieces; an answer is complete at its
// final result code or at the "> " prompt that asks for a PDU. The echo of the command, when the
// handset still echoes, is dropped. A line break inside quotes belongs to the quoted field (a phone
// that sends a name in its own bytes sends its line breaks too), unless a final result code
// follows it, which ends the answer as always. Lines are capped in size, so garbage cannot grow
// it unbounded.
class AtReplyParser
{
public:
    // The command line just sent (without CR), so its echo can be recognised.
    void expectEcho(const QByteArray &command);
    void feed(const QByteArray &bytes);
    // The next complete answer, if one has arrived.
    std::optional<AtResponse> take();
    // The information lines of the answer still arriving.
    const QList<QByteArray> &linesSoFar() const { return m_current.lines; }
    void reset();

    static constexpr qsizetype kMaxLine = 16384;
    static constexpr qsizetype kMaxLines = 4096;
    // Line breaks taken into one quoted field at most; an open quote beyond them is damage.
    static constexpr int kMaxBreaksInQuotes = 4;

private:
    void lineBreak(char c);
    void endLine();

    QByteArray m_line;
    bool m_quoteOpen = false;
    int m_breaks = 0;            // line breaks kept inside quotes in this line
    qsizetype m_breakStart = -1; // where the last kept run of break characters starts
    qsizetype m_breakEnd = -1;   // and ends
    QByteArray m_echo;
    AtResponse m_current;
    QList<AtResponse> m_done;
    bool m_overflow = false;
    bool m_damaged = false;
};

// The text after "<prefix>: " of an information line, or nothing when the line has another prefix.
std::optional<QByteArray> afterPrefix(const QByteArray &line, const QByteArray &prefix);

} // namespace talvane::phonelink2
