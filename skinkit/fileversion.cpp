// Reads the four-part version the build writes into every program and library: an ELF section
// named .fileversion holding four little-endian 16-bit values, most significant first.

#include "skinkit/settings.h"

#include "platform/caselookup.h"

#include <QFile>
#include <cstring>

namespace talvane::skinkit {

namespace {

class Reader
{
public:
    explicit Reader(QFile &file, bool bigEndian) : m_file(file), m_big(bigEndian) {}

    bool read(quint64 offset, void *out, qint64 size)
    {
        if (offset > quint64(m_file.size()) || quint64(m_file.size()) - offset < quint64(size))
            return false;
        return m_file.seek(qint64(offset)) && m_file.read(static_cast<char *>(out), size) == size;
    }

    quint64 word(const unsigned char *p, int bytes) const
    {
        quint64 v = 0;
        for (int i = 0; i < bytes; ++i) {
            const int shift = m_big ? 8 * (bytes - 1 - i) : 8 * i;
            v |= quint64(p[i]) << shift;
        }
        return v;
    }

private:
    QFile &m_file;
    bool m_big;
};

} // namespace

std::optional<FileVersion> readFileVersion(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(platform::resolveCaseInsensitive(path));
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return std::nullopt;

    unsigned char ident[16];
    if (file.read(reinterpret_cast<char *>(ident), 16) != 16 || std::memcmp(ident,
                                                                            "\x7f"
                                                                            "ELF",
                                                                            4) != 0)
        return std::nullopt;
    const bool is64 = ident[4] == 2;
    if (ident[4] != 1 && !is64)
        return std::nullopt;
    if (ident[5] != 1 && ident[5] != 2)
        return std::nullopt;
    Reader r(file, ident[5] == 2);

    // Section header table place and size, and the index of the section-name table.
    unsigned char header[64];
    const qint64 headerSize = is64 ? 64 : 52;
    if (!r.read(0, header, headerSize))
        return std::nullopt;
    const quint64 shoff = is64 ? r.word(header + 0x28, 8) : r.word(header + 0x20, 4);
    const quint64 shentsize = is64 ? r.word(header + 0x3A, 2) : r.word(header + 0x2E, 2);
    const quint64 shnum = is64 ? r.word(header + 0x3C, 2) : r.word(header + 0x30, 2);
    const quint64 shstrndx = is64 ? r.word(header + 0x3E, 2) : r.word(header + 0x32, 2);
    const quint64 minEntry = is64 ? 64 : 40;
    if (shoff == 0 || shnum == 0 || shentsize < minEntry || shentsize > 256 || shstrndx >= shnum)
        return std::nullopt;

    struct Section
    {
        quint64 name, offset, size;
        quint32 type;
    };
    auto section = [&](quint64 index) -> std::optional<Section> {
        unsigned char e[256];
        if (!r.read(shoff + index * shentsize, e, qint64(shentsize)))
            return std::nullopt;
        Section s;
        s.name = r.word(e, 4);
        s.type = quint32(r.word(e + 4, 4));
        s.offset = is64 ? r.word(e + 0x18, 8) : r.word(e + 0x10, 4);
        s.size = is64 ? r.word(e + 0x20, 8) : r.word(e + 0x14, 4);
        return s;
    };

    const auto names = section(shstrndx);
    if (!names)
        return std::nullopt;
    static const char wanted[] = ".fileversion";
    for (quint64 i = 0; i < shnum; ++i) {
        const auto s = section(i);
        if (!s)
            return std::nullopt;
        if (s->name >= names->size || names->size - s->name < sizeof wanted)
            continue;
        char name[sizeof wanted];
        if (!r.read(names->offset + s->name, name, sizeof wanted) ||
            std::memcmp(name, wanted, sizeof wanted) != 0)
            continue;
        const quint32 noBits = 8; // a section without content in the file
        if (s->type == noBits || s->size < 8)
            return std::nullopt;
        unsigned char v[8];
        if (!r.read(s->offset, v, 8))
            return std::nullopt;
        auto part = [&](int k) { return int(v[2 * k] | (v[2 * k + 1] << 8)); };
        return FileVersion{part(0), part(1), part(2), part(3)};
    }
    return std::nullopt;
}

} // namespace talvane::skinkit
