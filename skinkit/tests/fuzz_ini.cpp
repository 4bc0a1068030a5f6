// Feeds arbitrary bytes to the INI reader and writer and the value parsers. Beyond not
// crashing, a key just written must read back, and a document must survive its own output.
#include "platform/inidocument.h"
#include "skinkit/skinfont.h"
#include "skinkit/inifile.h"
#include "skinkit/settings.h"

#include <cstdint>
#include <cstdlib>

using talvane::platform::IniDocument;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    IniDocument doc(bytes);
    if (doc.toBytes() != bytes)
        std::abort(); // reading must keep every byte

    // Names taken from the input itself, so the fuzzer can reach real sections and keys.
    const qsizetype cut = bytes.indexOf('\n');
    const QByteArray section = bytes.left(cut < 0 ? 8 : qMin<qsizetype>(cut, 8)).replace('\0', 'x');
    const QByteArray key = bytes.mid(1, 4);
    if (const auto value = doc.value(section, key)) {
        talvane::skinkit::parseRect(*value);
        talvane::skinkit::parseColor(*value);
        talvane::skinkit::parsePoint(*value);
        talvane::skinkit::parseDecimal(*value);
        talvane::skinkit::parseFontStyle(*value);
    }
    doc.entries(section, 100000);
    doc.hasSection(section);

    doc.setValue("fuzz", "written", "value 1");
    const auto readBack = doc.value("fuzz", "written");
    if (!readBack || *readBack != "value 1")
        std::abort();
    IniDocument again(doc.toBytes());
    const auto afterReparse = again.value("fuzz", "written");
    if (!afterReparse || *afterReparse != "value 1")
        std::abort();
    again.removeKey("fuzz", "written");
    if (again.value("fuzz", "written"))
        std::abort();
    return 0;
}
