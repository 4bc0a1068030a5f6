// Feeds arbitrary bytes to the backup reader. A backup it accepts holds only names that may
// travel, and written again it reads back to the same files.

#include "transferkit/filestream.h"
#include "transferkit/mpdarchive.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace talvane::transferkit;
    const auto read = parseMpd(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!read)
        return 0;
    MpdWriter writer(read->content, 0);
    for (const MpdFile &f : read->files)
        if (!isSafeName(f.folder) || !isSafeName(f.name) || !writer.add(f.folder, f.name, f.data))
            std::abort();
    const auto again = parseMpd(writer.finish());
    if (!again || again->files.size() != read->files.size() || again->content != read->content)
        std::abort();
    for (std::size_t i = 0; i < read->files.size(); ++i)
        if (again->files[i].folder != read->files[i].folder || again->files[i].name != read->files[i].name ||
            again->files[i].data != read->files[i].data)
            std::abort();
    return 0;
}
