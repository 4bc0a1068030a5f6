#include "transferkit/filestream.h"

#include "transferkit/crc32.h"

#include <QUtf8StringView>
#include <algorithm>

namespace talvane::transferkit {

namespace {

void putLe(QByteArray &out, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint64_t getLe(const char *p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

constexpr qint64 kMaxFileSize = qint64(1) << 40;

} // namespace

bool isSafeName(const QByteArray &utf8)
{
    if (utf8.isEmpty() || utf8.size() > 100 || utf8 == "." || utf8 == ".." ||
        !QUtf8StringView(utf8).isValidUtf8())
        return false;
    // Every byte of a multi-byte character is 0x80 or above, so the ASCII ones are checked alone.
    return std::none_of(utf8.begin(), utf8.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7F || c == '/' || c == '\\';
    });
}

bool isSafeName(const QString &name)
{
    const QByteArray u = name.toUtf8();
    return isSafeName(u) && QString::fromUtf8(u) == name; // a lone surrogate does not survive
}

QByteArray encodeFileHeader(const FileEntry &entry)
{
    const QByteArray folder = entry.folder.toUtf8();
    const QByteArray name = entry.name.toUtf8();
    QByteArray out;
    out.append('F');
    putLe(out, std::uint64_t(folder.size()), 1);
    out.append(folder);
    putLe(out, std::uint64_t(name.size()), 1);
    out.append(name);
    putLe(out, std::uint64_t(entry.size), 8);
    return out;
}

QByteArray encodeFileTrailer(std::uint32_t crc)
{
    QByteArray out;
    putLe(out, crc, 4);
    return out;
}

QByteArray encodeStreamEnd(std::uint32_t count, qint64 totalBytes)
{
    QByteArray out;
    out.append('E');
    putLe(out, count, 4);
    putLe(out, std::uint64_t(totalBytes), 8);
    return out;
}

void FileStreamParser::feed(const QByteArray &bytes)
{
    if (m_state == State::Finished && !bytes.isEmpty()) {
        error(QStringLiteral("data after the end of the file stream"));
        return;
    }
    if (m_state == State::Failed)
        return;
    m_buf.append(bytes);
    parse();
}

bool FileStreamParser::next(Event &event)
{
    if (m_events.empty())
        return false;
    event = std::move(m_events.front());
    m_events.pop_front();
    return true;
}

void FileStreamParser::error(const QString &why)
{
    m_state = State::Failed;
    m_buf.clear();
    Event e;
    e.kind = Event::Kind::Error;
    e.error = why;
    m_events.push_back(std::move(e));
}

void FileStreamParser::parse()
{
    qsizetype pos = 0;
    auto avail = [&] { return m_buf.size() - pos; };
    while (m_state != State::Failed && m_state != State::Finished) {
        if (m_state == State::Tag) {
            if (avail() < 1)
                break;
            const char tag = m_buf[pos];
            if (tag == 'F') {
                m_state = State::Header;
            } else if (tag == 'E') {
                m_state = State::EndBody;
            } else {
                error(QStringLiteral("unknown record in the file stream"));
                break;
            }
            ++pos;
        } else if (m_state == State::Header) {
            if (avail() < 1)
                break;
            const int folderLen = static_cast<unsigned char>(m_buf[pos]);
            if (avail() < 1 + folderLen + 1)
                break;
            const int nameLen = static_cast<unsigned char>(m_buf[pos + 1 + folderLen]);
            if (avail() < 1 + folderLen + 1 + nameLen + 8)
                break;
            const char *p = m_buf.constData() + pos;
            const QByteArray folder(p + 1, folderLen), name(p + 2 + folderLen, nameLen);
            const auto size = getLe(p + 2 + folderLen + nameLen, 8);
            pos += 1 + folderLen + 1 + nameLen + 8;
            if (!isSafeName(folder) || !isSafeName(name)) {
                error(QStringLiteral("a file name that is not allowed"));
                break;
            }
            m_current.folder = QString::fromUtf8(folder);
            m_current.name = QString::fromUtf8(name);
            if (size > std::uint64_t(kMaxFileSize)) {
                error(QStringLiteral("a file too large"));
                break;
            }
            m_current.size = qint64(size);
            m_remaining = m_current.size;
            m_crc = 0;
            Event e;
            e.kind = Event::Kind::FileBegin;
            e.entry = m_current;
            m_events.push_back(std::move(e));
            m_state = State::Data;
        } else if (m_state == State::Data) {
            if (m_remaining == 0) {
                m_state = State::Trailer;
                continue;
            }
            if (avail() < 1)
                break;
            const qsizetype n = std::min<qsizetype>(avail(), m_remaining);
            Event e;
            e.kind = Event::Kind::FileData;
            e.data = m_buf.mid(pos, n);
            m_crc = crc32(e.data.constData(), std::size_t(n), m_crc);
            m_events.push_back(std::move(e));
            pos += n;
            m_remaining -= n;
        } else if (m_state == State::Trailer) {
            if (avail() < 4)
                break;
            const auto crc = std::uint32_t(getLe(m_buf.constData() + pos, 4));
            pos += 4;
            if (crc != m_crc) {
                error(QStringLiteral("a file arrived damaged"));
                break;
            }
            ++m_count;
            m_total += m_current.size;
            Event e;
            e.kind = Event::Kind::FileEnd;
            e.entry = m_current;
            m_events.push_back(std::move(e));
            m_state = State::Tag;
        } else if (m_state == State::EndBody) {
            if (avail() < 12)
                break;
            const auto count = std::uint32_t(getLe(m_buf.constData() + pos, 4));
            const auto total = qint64(getLe(m_buf.constData() + pos + 4, 8));
            pos += 12;
            if (count != m_count || total != m_total) {
                error(QStringLiteral("the file stream ended short"));
                break;
            }
            m_state = State::Finished;
            Event e;
            e.kind = Event::Kind::End;
            m_events.push_back(std::move(e));
            if (avail() > 0)
                error(QStringLiteral("data after the end of the file stream"));
        }
    }
    if (m_state != State::Failed)
        m_buf.remove(0, pos);
}

} // namespace talvane::transferkit
