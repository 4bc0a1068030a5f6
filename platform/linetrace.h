#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <memory>

namespace talvane::platform {

// How a binary block of a line protocol looks, so that the trace can cut it out of the byte
// stream and summarise it: a marker it starts with, a header holding the payload's length
// (16-bit little-endian), the payload and a trailer.
struct BlockShape
{
    QByteArray marker;    // empty: the line carries no blocks
    int headerSize = 0;   // bytes before the payload, the marker included
    int lengthOffset = 0; // where the payload length sits in the header
    int trailerSize = 0;
    int maxPayload = 0; // a longer length is damage: the bytes are summarised as they came
};

// The line trace, for a user whose phone does not work: with TALVANE_LINE_TRACE=FILE, PhoneLink2
// and TransferKit append to FILE everything that crosses the line, one line of the protocol per
// line of the trace, each with a time stamp and the library's name:
//     2025-03-07 09:30:12.345 PhoneLink2 > AT+CMGL=4
//     2025-03-07 09:30:12.391 PhoneLink2 < +CMGL: 1,1,,28
//     2025-03-07 09:30:12.402 PhoneLink2 < +CME ERROR: 22 (not found)
//     2025-03-07 09:30:15.010 TransferKit > [block, 4112 bytes, CRC-32 5A0C33F1]
//     2025-03-07 09:30:15.020 PhoneLink2 ! skipped +CMGL entry 2: ...
// ">" is what the PC sent, "<" what came back, "!" a note of the library (what it skipped, when it
// gave up). Control bytes show as \xHH, a PDU's closing Ctrl-Z as <Ctrl-Z>; a +CME ERROR or
// +CMS ERROR carries its meaning from the 3GPP tables. Binary blocks are summarised by their
// length and the CRC-32 of the block before its trailer (bytes that are no whole block: of all of
// them), so that a block sent again shows as the same line. Several programs may append to one file: each
// line is written whole, at once. The file is created for its owner alone, since it holds what the phone
// holds (messages, contacts); one that exists is made the owner's alone too, and a link at its name
// is not followed (nothing is written then).
//
// The Qt logging category talvane.line (QT_LOGGING_RULES="talvane.line.debug=true") asks for the
// same lines as debug messages in the program's log, with or without the file.
//
// Off unless the variable is set or the category enabled; then the libraries hold no trace and pay
// one pointer test per read and write. One trace serves one line, used from one thread at a time.
class LineTrace
{
public:
    // The trace TALVANE_LINE_TRACE and the category talvane.line ask for; nothing when neither
    // does, or when only the file is asked for and it cannot be opened (that is logged once).
    static std::unique_ptr<LineTrace> fromEnvironment(const QByteArray &source, BlockShape blocks = {});

    // Appends to `path`; a trace whose file did not open writes nothing.
    LineTrace(const QString &path, const QByteArray &source, BlockShape blocks = {});
    ~LineTrace();
    LineTrace(const LineTrace &) = delete;
    LineTrace &operator=(const LineTrace &) = delete;

    bool isOpen() const { return m_fd >= 0; }

    // Bytes the PC wrote to the line, and bytes it read from it, in any pieces.
    void sent(const char *data, std::size_t size);
    void received(const char *data, std::size_t size);
    void sent(const QByteArray &bytes) { sent(bytes.constData(), std::size_t(bytes.size())); }
    void received(const QByteArray &bytes) { received(bytes.constData(), std::size_t(bytes.size())); }
    // A note of the library's own.
    void note(const QByteArray &text);
    // Writes out the lines under way (a prompt without its line end, a block cut short).
    void flush();

private:
    struct Direction
    {
        char arrow;
        QByteArray text;          // a line under way
        QByteArray block;         // a binary block under way
        qsizetype blockSize = -1; // its whole size, once its header is in
    };

    void feed(Direction &d, const char *data, std::size_t size);
    void endText(Direction &d);
    void endBlock(Direction &d, const char *what);
    void writeLine(char mark, const QByteArray &text);

    int m_fd = -1;
    bool m_log = false; // the lines also go to the category talvane.line
    QByteArray m_source;
    BlockShape m_blocks;
    Direction m_sent{'>', {}, {}, -1};
    Direction m_received{'<', {}, {}, -1};
};

// The meaning of a +CME ERROR (TS 27.007, 9.2) or +CMS ERROR (TS 27.005, 3.2.5; below 128 the
// causes of TS 24.011, from 128 to 255 those of TS 23.040) code; empty when the tables have none.
QByteArray cmeErrorMeaning(int code);
QByteArray cmsErrorMeaning(int code);

} // namespace talvane::platform
