#pragma once

#include "transferkit/crc32.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <deque>

namespace talvane::transferkit {

// A file as the handset names it: a folder of the handset and a name inside it.
struct FileEntry
{
    QString folder;
    QString name;
    qint64 size = 0;
};

// Names that may travel: 1 to 100 bytes of UTF-8, no path separators, no control
// characters, not "." or "..". Both ends refuse anything else, so a name can never
// point outside its folder. Names read from outside are checked as bytes, before they are
// decoded: bytes that are not UTF-8 would be decoded into another name.
bool isSafeName(const QString &name);
bool isSafeName(const QByteArray &utf8);

// The stream of files that the block layer carries (little-endian):
//   'F' u8 folder length, folder, u8 name length, name, u64 size, the data, u32 CRC-32 of the data
//   'E' u32 number of files, u64 total data bytes   (last)
QByteArray encodeFileHeader(const FileEntry &entry);
QByteArray encodeFileTrailer(std::uint32_t crc);
QByteArray encodeStreamEnd(std::uint32_t count, qint64 totalBytes);

// The whole stream for a list of files (anything with folder, name and data members).
template <typename Files>
QByteArray encodeFileStream(const Files &files)
{
    QByteArray stream;
    qint64 total = 0;
    std::uint32_t count = 0;
    for (const auto &f : files) {
        stream += encodeFileHeader({f.folder, f.name, f.data.size()});
        stream += f.data;
        stream += encodeFileTrailer(crc32(f.data.constData(), size_t(f.data.size())));
        total += f.data.size();
        ++count;
    }
    return stream + encodeStreamEnd(count, total);
}

// Reads that stream as it arrives, checking each file's CRC and the closing counts.
class FileStreamParser
{
public:
    struct Event
    {
        enum class Kind
        {
            FileBegin,
            FileData,
            FileEnd,
            End,
            Error
        };
        Kind kind = Kind::Error;
        FileEntry entry; // FileBegin
        QByteArray data; // FileData
        QString error;   // Error
    };

    void feed(const QByteArray &bytes);
    bool next(Event &event);
    bool finished() const { return m_state == State::Finished; }
    bool failed() const { return m_state == State::Failed; }

private:
    enum class State
    {
        Tag,
        Header,
        Data,
        Trailer,
        EndBody,
        Finished,
        Failed
    };
    void parse();
    void error(const QString &why);

    State m_state = State::Tag;
    QByteArray m_buf;
    FileEntry m_current;
    qint64 m_remaining = 0;
    std::uint32_t m_crc = 0;
    std::uint32_t m_count = 0;
    qint64 m_total = 0;
    std::deque<Event> m_events;
};

} // namespace talvane::transferkit
