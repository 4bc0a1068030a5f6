// Feeds arbitrary bytes to the file stream reader, in pieces whose size the first byte sets.
// What it reads to a sound end must be exactly the stream the encoder makes of those files,
// and it never reports a name that may not travel.

#include "transferkit/filestream.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct File
{
    QString folder, name;
    QByteArray data;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace talvane::transferkit;
    if (size == 0)
        return 0;
    const qsizetype piece = data[0] % 64 + 1;
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    FileStreamParser parser;
    std::vector<File> files;
    bool failed = false;
    for (qsizetype i = 0; i < stream.size() && !failed; i += piece) {
        parser.feed(stream.mid(i, piece));
        FileStreamParser::Event e;
        while (parser.next(e)) {
            switch (e.kind) {
            case FileStreamParser::Event::Kind::FileBegin:
                if (!isSafeName(e.entry.folder) || !isSafeName(e.entry.name))
                    std::abort();
                files.push_back({e.entry.folder, e.entry.name, {}});
                break;
            case FileStreamParser::Event::Kind::FileData:
                if (files.empty())
                    std::abort();
                files.back().data += e.data;
                break;
            case FileStreamParser::Event::Kind::Error:
                failed = true;
                break;
            default:
                break;
            }
        }
    }
    if (parser.finished() && !failed && encodeFileStream(files) != stream)
        std::abort();
    return 0;
}
