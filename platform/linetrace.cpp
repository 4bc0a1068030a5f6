#include "platform/linetrace.h"

#include "platform/logging.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace talvane::platform {

namespace {

// A line of the protocol longer than this is written in pieces.
constexpr qsizetype kMaxTraceLine = 4096;

struct ErrorText
{
    int code;
    const char *text;
};

// TS 27.007, 9.2: the mobile termination's errors.
constexpr ErrorText kCmeErrors[] = {
    {0, "phone failure"},
    {1, "no connection to phone"},
    {2, "phone-adaptor link reserved"},
    {3, "operation not allowed"},
    {4, "operation not supported"},
    {5, "PH-SIM PIN required"},
    {6, "PH-FSIM PIN required"},
    {7, "PH-FSIM PUK required"},
    {10, "SIM not inserted"},
    {11, "SIM PIN required"},
    {12, "SIM PUK required"},
    {13, "SIM failure"},
    {14, "SIM busy"},
    {15, "SIM wrong"},
    {16, "incorrect password"},
    {17, "SIM PIN2 required"},
    {18, "SIM PUK2 required"},
    {20, "memory full"},
    {21, "invalid index"},
    {22, "not found"},
    {23, "memory failure"},
    {24, "text string too long"},
    {25, "invalid characters in text string"},
    {26, "dial string too long"},
    {27, "invalid characters in dial string"},
    {30, "no network service"},
    {31, "network timeout"},
    {32, "network not allowed - emergency calls only"},
    {40, "network personalization PIN required"},
    {41, "network personalization PUK required"},
    {42, "network subset personalization PIN required"},
    {43, "network subset personalization PUK required"},
    {44, "service provider personalization PIN required"},
    {45, "service provider personalization PUK required"},
    {46, "corporate personalization PIN required"},
    {47, "corporate personalization PUK required"},
    {48, "hidden key required"},
    {49, "EAP method not supported"},
    {50, "incorrect parameters"},
    {100, "unknown"},
    {103, "illegal MS"},
    {106, "illegal ME"},
    {107, "GPRS services not allowed"},
    {111, "PLMN not allowed"},
    {112, "location area not allowed"},
    {113, "roaming not allowed in this location area"},
    {132, "service option not supported"},
    {133, "requested service option not subscribed"},
    {134, "service option temporarily out of order"},
    {148, "unspecified GPRS error"},
    {149, "PDP authentication failure"},
    {150, "invalid mobile class"},
};

// +CMS ERROR: below 128 the RP causes of TS 24.011 (Annex E), from 128 the TP failure causes of
// TS 23.040 (9.2.3.22), from 300 the errors of TS 27.005 (3.2.5).
constexpr ErrorText kCmsErrors[] = {
    {1, "unassigned (unallocated) number"},
    {8, "operator determined barring"},
    {10, "call barred"},
    {21, "short message transfer rejected"},
    {22, "memory capacity exceeded"},
    {27, "destination out of order"},
    {28, "unidentified subscriber"},
    {29, "facility rejected"},
    {30, "unknown subscriber"},
    {38, "network out of order"},
    {41, "temporary failure"},
    {42, "congestion"},
    {47, "resources unavailable, unspecified"},
    {50, "requested facility not subscribed"},
    {69, "requested facility not implemented"},
    {81, "invalid short message transfer reference value"},
    {95, "semantically incorrect message"},
    {96, "invalid mandatory information"},
    {97, "message type non-existent or not implemented"},
    {98, "message not compatible with short message protocol state"},
    {99, "information element non-existent or not implemented"},
    {111, "protocol error, unspecified"},
    {127, "interworking, unspecified"},
    {128, "telematic interworking not supported"},
    {129, "short message type 0 not supported"},
    {130, "cannot replace short message"},
    {143, "unspecified TP-PID error"},
    {144, "data coding scheme (alphabet) not supported"},
    {145, "message class not supported"},
    {159, "unspecified TP-DCS error"},
    {160, "command cannot be actioned"},
    {161, "command unsupported"},
    {175, "unspecified TP-Command error"},
    {176, "TPDU not supported"},
    {192, "SC busy"},
    {193, "no SC subscription"},
    {194, "SC system failure"},
    {195, "invalid SME address"},
    {196, "destination SME barred"},
    {197, "SM rejected - duplicate SM"},
    {198, "TP-VPF not supported"},
    {199, "TP-VP not supported"},
    {208, "SIM SMS storage full"},
    {209, "no SMS storage capability in SIM"},
    {210, "error in MS"},
    {211, "memory capacity exceeded"},
    {212, "SIM Application Toolkit busy"},
    {213, "SIM data download error"},
    {255, "unspecified error cause"},
    {300, "ME failure"},
    {301, "SMS service of ME reserved"},
    {302, "operation not allowed"},
    {303, "operation not supported"},
    {304, "invalid PDU mode parameter"},
    {305, "invalid text mode parameter"},
    {310, "SIM not inserted"},
    {311, "SIM PIN required"},
    {312, "PH-SIM PIN required"},
    {313, "SIM failure"},
    {314, "SIM busy"},
    {315, "SIM wrong"},
    {316, "SIM PUK required"},
    {317, "SIM PIN2 required"},
    {318, "SIM PUK2 required"},
    {320, "memory failure"},
    {321, "invalid memory index"},
    {322, "memory full"},
    {330, "SMSC address unknown"},
    {331, "no network service"},
    {332, "network timeout"},
    {340, "no +CNMA acknowledgement expected"},
    {500, "unknown error"},
};

template <std::size_t N>
QByteArray lookUp(const ErrorText (&table)[N], int code)
{
    const auto it = std::lower_bound(std::begin(table), std::end(table), code,
                                     [](const ErrorText &e, int c) { return e.code < c; });
    return it != std::end(table) && it->code == code ? QByteArray(it->text) : QByteArray();
}

// The line with its control bytes, and bytes that are not UTF-8, written as \xHH.
QByteArray printable(const QByteArray &line)
{
    const bool utf8 = QByteArrayView(line).isValidUtf8();
    QByteArray out;
    out.reserve(line.size());
    for (char c : line) {
        const uchar u = uchar(c);
        if (u == 0x1A) {
            out += "<Ctrl-Z>";
        } else if (u == 0x1B) {
            out += "<ESC>";
        } else if (u < 0x20 || u == 0x7F || (u >= 0x80 && !utf8)) {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// A final result code with its meaning: "+CME ERROR: 22 (not found)".
QByteArray withMeaning(const QByteArray &line)
{
    for (const auto &[prefix, cms] :
         {std::pair{QByteArrayView("+CME ERROR:"), false}, std::pair{QByteArrayView("+CMS ERROR:"), true}}) {
        if (!line.startsWith(prefix))
            continue;
        bool ok = false;
        const int code = line.mid(prefix.size()).trimmed().toInt(&ok);
        if (!ok)
            return line;
        QByteArray meaning = cms ? cmsErrorMeaning(code) : cmeErrorMeaning(code);
        if (meaning.isEmpty() && cms && code >= 512)
            meaning = "manufacturer specific";
        return meaning.isEmpty() ? line : line + " (" + meaning + ')';
    }
    return line;
}

} // namespace

QByteArray cmeErrorMeaning(int code)
{
    return lookUp(kCmeErrors, code);
}

QByteArray cmsErrorMeaning(int code)
{
    return lookUp(kCmsErrors, code);
}

std::unique_ptr<LineTrace> LineTrace::fromEnvironment(const QByteArray &source, BlockShape blocks)
{
    const QString path = qEnvironmentVariable("TALVANE_LINE_TRACE");
    const bool log = lcLine().isDebugEnabled();
    if (path.isEmpty() && !log)
        return nullptr;
    auto trace = std::make_unique<LineTrace>(path, source, std::move(blocks));
    trace->m_log = log;
    if (!trace->isOpen() && !log)
        return nullptr;
    return trace;
}

LineTrace::LineTrace(const QString &path, const QByteArray &source, BlockShape blocks)
    : m_source(source), m_blocks(std::move(blocks))
{
    if (path.isEmpty())
        return;
    // The trace holds messages and contacts: a link planted at its name is not followed, only a
    // regular file is written (a pipe without a reader would block), and a file made before by
    // someone else's rules becomes the owner's alone.
    m_fd = ::open(QFile::encodeName(path).constData(),
                  O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (m_fd < 0) {
        qCWarning(lcPlatform) << "line trace not written:" << path << qt_error_string(errno);
        return;
    }
    struct stat st;
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ((st.st_mode & 077) && ::fchmod(m_fd, 0600) != 0)) {
        qCWarning(lcPlatform) << "line trace not written:" << path << "is not a private regular file";
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    ::fcntl(m_fd, F_SETFL, O_APPEND);
}

LineTrace::~LineTrace()
{
    flush();
    if (m_fd >= 0)
        ::close(m_fd);
}

void LineTrace::sent(const char *data, std::size_t size)
{
    // The other side's line under way ends here: a prompt without a line end comes before the
    // answer to it.
    endText(m_received);
    feed(m_sent, data, size);
}

void LineTrace::received(const char *data, std::size_t size)
{
    endText(m_sent);
    feed(m_received, data, size);
}

void LineTrace::note(const QByteArray &text)
{
    writeLine('!', printable(text));
}

void LineTrace::flush()
{
    for (Direction *d : {&m_sent, &m_received}) {
        endText(*d);
        endBlock(*d, "block cut short");
    }
}

void LineTrace::feed(Direction &d, const char *data, std::size_t size)
{
    const QByteArray &marker = m_blocks.marker;
    std::size_t i = 0;
    while (i < size) {
        if (!d.block.isEmpty()) {
            // Inside a block: take its header, then as much of the rest as it has.
            const qsizetype want = d.blockSize >= 0 ? d.blockSize : m_blocks.headerSize;
            const std::size_t take = std::min<std::size_t>(size - i, std::size_t(want - d.block.size()));
            d.block.append(data + i, qsizetype(take));
            i += take;
            if (d.blockSize < 0 && d.block.size() == m_blocks.headerSize) {
                const int length =
                    uchar(d.block[m_blocks.lengthOffset]) | (uchar(d.block[m_blocks.lengthOffset + 1]) << 8);
                if (length > m_blocks.maxPayload) {
                    endBlock(d, "bytes that are no block");
                    continue;
                }
                d.blockSize = m_blocks.headerSize + length + m_blocks.trailerSize;
            }
            if (d.block.size() == d.blockSize)
                endBlock(d, "block");
            continue;
        }
        const char c = data[i++];
        if (c == '\r' || c == '\n') {
            endText(d);
            continue;
        }
        d.text.append(c);
        if (!marker.isEmpty() && d.text.endsWith(marker)) {
            d.text.chop(marker.size());
            endText(d);
            d.block = marker;
            d.blockSize = -1;
            continue;
        }
        if (c == '\x1A' || c == '\x1B' || d.text.size() >= kMaxTraceLine)
            endText(d);
    }
}

void LineTrace::endText(Direction &d)
{
    if (d.text.isEmpty())
        return;
    const QByteArray line = d.arrow == '<' ? withMeaning(d.text) : d.text;
    d.text.clear();
    writeLine(d.arrow, printable(line));
}

void LineTrace::endBlock(Direction &d, const char *what)
{
    if (d.block.isEmpty())
        return;
    // A whole block's CRC leaves out its trailer: a trailer that is itself a CRC of the rest would
    // make every block's sum the same.
    const bool whole = d.block.size() == d.blockSize;
    const qsizetype summed = whole ? d.block.size() - m_blocks.trailerSize : d.block.size();
    const uLong crc =
        ::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(d.block.constData()), uInt(summed));
    writeLine(d.arrow, QByteArray("[") + what + ", " + QByteArray::number(d.block.size()) +
                           " bytes, CRC-32 " +
                           QByteArray::number(qulonglong(crc), 16).toUpper().rightJustified(8, '0') + ']');
    d.block.clear();
    d.blockSize = -1;
}

void LineTrace::writeLine(char mark, const QByteArray &text)
{
    if (m_fd < 0 && !m_log)
        return;
    QByteArray line =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toLatin1();
    line += ' ' + m_source + ' ' + mark + ' ' + text;
    if (m_log)
        qCDebug(lcLine).noquote() << QString::fromUtf8(line);
    if (m_fd < 0)
        return;
    line += '\n';
    // One write per line, so that lines of programs sharing the file never mix.
    const char *p = line.constData();
    qsizetype left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= n;
    }
}

} // namespace talvane::platform
