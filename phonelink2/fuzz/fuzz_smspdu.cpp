// Feeds arbitrary octets to the PDU decoder; what decodes must encode and decode to the same text.

#include "phonelink2/smspdu.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace talvane::phonelink2;
    const QByteArray octets(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto r = decodePdu(octets);
    if (!r) {
        (void)decodePduHex(octets);
        return 0;
    }
    if (const auto again = encodePdu(*r)) {
        const auto back = decodePdu(*again);
        if (!back || back->text != r->text || back->data != r->data)
            std::abort();
    }
    (void)decodePduHex(octets);
    return 0;
}
