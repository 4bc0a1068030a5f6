#include "transferkit/mpdarchive.h"

#include "transferkit/filestream.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstddef>
#include <cstring>

namespace talvane::transferkit {

namespace {

struct TarHeader
{
    char name[100];
    char mode[8];
    char uid[8];
    char gid[8];
    char size[12];
    char mtime[12];
    char chksum[8];
    char typeflag;
    char linkname[100];
    char magic[6];
    char version[2];
    char uname[32];
    char gname[32];
    char devmajor[8];
    char devminor[8];
    char prefix[155];
    char pad[12];
};
static_assert(sizeof(TarHeader) == 512);
static_assert(offsetof(TarHeader, size) == 124);
static_assert(offsetof(TarHeader, chksum) == 148);
static_assert(offsetof(TarHeader, typeflag) == 156);
static_assert(offsetof(TarHeader, magic) == 257);
static_assert(offsetof(TarHeader, prefix) == 345);

constexpr int kBlock = 512;
const QString kManifestName = QStringLiteral("manifest.txt");
constexpr char kManifestMagic[] = "talvane-mpd 1";

void putOctal(char *field, int width, qint64 value)
{
    // width - 1 digits and a NUL, as every tar reader accepts.
    QByteArray digits = QByteArray::number(value, 8).rightJustified(width - 1, '0');
    std::memcpy(field, digits.constData(), size_t(width - 1));
    field[width - 1] = '\0';
}

std::optional<qint64> getOctal(const char *field, int width)
{
    qint64 v = 0;
    int i = 0;
    while (i < width && field[i] == ' ')
        ++i;
    int digits = 0;
    for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i, ++digits) {
        if (v > (qint64(1) << 50))
            return std::nullopt;
        v = v * 8 + (field[i] - '0');
    }
    for (; i < width; ++i)
        if (field[i] != ' ' && field[i] != '\0')
            return std::nullopt;
    if (digits == 0)
        return std::nullopt;
    return v;
}

unsigned headerSum(const TarHeader &h)
{
    const auto *p = reinterpret_cast<const unsigned char *>(&h);
    unsigned sum = 0;
    for (int i = 0; i < kBlock; ++i)
        sum += (i >= 148 && i < 156) ? unsigned(' ') : p[i];
    return sum;
}

QByteArray header(const QByteArray &prefix, const QByteArray &name, qint64 size, qint64 mtime)
{
    TarHeader h;
    std::memset(&h, 0, sizeof h);
    std::memcpy(h.name, name.constData(), size_t(std::min<qsizetype>(name.size(), sizeof h.name)));
    std::memcpy(h.prefix, prefix.constData(), size_t(std::min<qsizetype>(prefix.size(), sizeof h.prefix)));
    putOctal(h.mode, 8, 0644);
    putOctal(h.uid, 8, 0);
    putOctal(h.gid, 8, 0);
    putOctal(h.size, 12, size);
    putOctal(h.mtime, 12, mtime);
    h.typeflag = '0';
    std::memcpy(h.magic, "ustar", 6);
    std::memcpy(h.version, "00", 2);
    const unsigned sum = headerSum(h);
    const QByteArray s = QByteArray::number(sum, 8).rightJustified(6, '0');
    std::memcpy(h.chksum, s.constData(), 6);
    h.chksum[6] = '\0';
    h.chksum[7] = ' ';
    return QByteArray(reinterpret_cast<const char *>(&h), kBlock);
}

void appendMember(QByteArray &out, const QByteArray &prefix, const QByteArray &name, const QByteArray &data,
                  qint64 mtime)
{
    out.append(header(prefix, name, data.size(), mtime));
    out.append(data);
    const qsizetype pad = (kBlock - data.size() % kBlock) % kBlock;
    out.append(QByteArray(pad, '\0'));
}

QByteArray sha256Hex(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

const char *contentWord(MpdContent c)
{
    return c == MpdContent::Contacts ? "contacts" : "all";
}

QByteArray fieldText(const char *field, int width)
{
    return QByteArray(field, qsizetype(strnlen(field, size_t(width))));
}

} // namespace

qint64 MpdArchive::totalBytes() const
{
    qint64 n = 0;
    for (const auto &f : files)
        n += f.data.size();
    return n;
}

MpdWriter::MpdWriter(MpdContent content, qint64 mtime) : m_content(content), m_mtime(mtime) {}

bool MpdWriter::add(const QString &folder, const QString &name, const QByteArray &data)
{
    if (!isSafeName(folder) || !isSafeName(name))
        return false;
    const QString key = folder + u'/' + name;
    if (m_names.contains(key))
        return false;
    m_names.insert(key);
    appendMember(m_body, folder.toUtf8(), name.toUtf8(), data, m_mtime);
    m_manifest +=
        "file " + QByteArray::number(data.size()) + ' ' + sha256Hex(data) + ' ' + key.toUtf8() + '\n';
    m_total += data.size();
    return true;
}

QByteArray MpdWriter::finish() const
{
    QByteArray manifest = QByteArray(kManifestMagic) + '\n' + "content " + contentWord(m_content) + '\n' +
                          m_manifest + "end " + QByteArray::number(qsizetype(m_names.size())) + ' ' +
                          QByteArray::number(m_total) + '\n';
    QByteArray out = m_body;
    appendMember(out, {}, kManifestName.toUtf8(), manifest, m_mtime);
    out.append(QByteArray(2 * kBlock, '\0'));
    return out;
}

Result<MpdArchive> parseMpd(const QByteArray &bytes)
{
    struct Member
    {
        QByteArray path; // as the archive spells it, not yet known to be UTF-8
        QByteArray data;
    };
    std::vector<Member> members;
    qsizetype pos = 0;
    bool ended = false;
    while (!ended) {
        if (bytes.size() - pos < kBlock)
            return failure(QStringLiteral("the backup file is cut short"));
        TarHeader h;
        std::memcpy(&h, bytes.constData() + pos, kBlock);
        pos += kBlock;
        const bool zero = std::all_of(bytes.constData() + pos - kBlock, bytes.constData() + pos,
                                      [](char c) { return c == 0; });
        if (zero) {
            // The archive ends with a second zero block; anything after it must be zero too.
            if (bytes.size() - pos < kBlock)
                return failure(QStringLiteral("the backup file is cut short"));
            if (!std::all_of(bytes.constData() + pos, bytes.constData() + bytes.size(),
                             [](char c) { return c == 0; }))
                return failure(QStringLiteral("data after the end of the backup"));
            ended = true;
            break;
        }
        const auto sum = getOctal(h.chksum, 8);
        if (!sum || unsigned(*sum) != headerSum(h))
            return failure(QStringLiteral("a damaged member header"));
        if (std::memcmp(h.magic, "ustar", 5) != 0)
            return failure(QStringLiteral("not a backup file"));
        if (h.typeflag != '0' && h.typeflag != '\0')
            return failure(QStringLiteral("a member that is not a plain file"));
        const auto size = getOctal(h.size, 12);
        if (!size || *size > kMaxMpdSize)
            return failure(QStringLiteral("a damaged member header"));
        const qsizetype padded = qsizetype((*size + kBlock - 1) / kBlock * kBlock);
        if (bytes.size() - pos < padded)
            return failure(QStringLiteral("the backup file is cut short"));
        QByteArray prefix = fieldText(h.prefix, sizeof h.prefix);
        QByteArray name = fieldText(h.name, sizeof h.name);
        Member m;
        m.path = prefix.isEmpty() ? name : prefix + '/' + name;
        m.data = bytes.mid(pos, qsizetype(*size));
        pos += padded;
        members.push_back(std::move(m));
    }

    if (members.empty() || members.back().path != kManifestName.toUtf8())
        return failure(QStringLiteral("the backup has no manifest"));
    const QList<QByteArray> lines = members.back().data.split('\n');
    // Lines: magic, content, one per file, end, and the empty rest after the last newline.
    if (lines.size() < 4 || lines.front() != kManifestMagic || !lines.back().isEmpty())
        return failure(QStringLiteral("the manifest is not readable"));
    MpdArchive archive;
    if (lines[1] == "content all")
        archive.content = MpdContent::AllFolders;
    else if (lines[1] == "content contacts")
        archive.content = MpdContent::Contacts;
    else
        return failure(QStringLiteral("the manifest is not readable"));
    const qsizetype fileLines = lines.size() - 4;
    if (fileLines != qsizetype(members.size()) - 1)
        return failure(QStringLiteral("the manifest does not match the members"));
    QSet<QByteArray> seen;
    seen.reserve(fileLines);
    for (qsizetype i = 0; i < fileLines; ++i) {
        const QByteArray &line = lines[2 + i];
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() < 4 || parts[0] != "file")
            return failure(QStringLiteral("the manifest is not readable"));
        const QByteArray path = line.mid(parts[0].size() + parts[1].size() + parts[2].size() + 3);
        Member &m = members[size_t(i)];
        bool ok = false;
        const qint64 size = parts[1].toLongLong(&ok);
        if (!ok || size != m.data.size() || path != m.path)
            return failure(QStringLiteral("the manifest does not match the members"));
        if (parts[2] != sha256Hex(m.data))
            return failure(QStringLiteral("a file in the backup is damaged"));
        const qsizetype slash = m.path.indexOf('/');
        const QByteArray folder = m.path.left(slash), name = m.path.mid(slash + 1);
        if (slash < 0 || !isSafeName(folder) || !isSafeName(name))
            return failure(QStringLiteral("a file name that is not allowed"));
        if (seen.contains(m.path))
            return failure(QStringLiteral("a file is in the backup twice"));
        seen.insert(m.path);
        archive.files.push_back({QString::fromUtf8(folder), QString::fromUtf8(name), std::move(m.data)});
    }
    const QList<QByteArray> end = lines[lines.size() - 2].split(' ');
    if (end.size() != 3 || end[0] != "end" || end[1].toLongLong() != qint64(archive.files.size()) ||
        end[2] != QByteArray::number(archive.totalBytes()))
        return failure(QStringLiteral("the manifest does not match the members"));
    return archive;
}

Result<MpdArchive> readMpdFile(const QString &path)
{
    QFile f(path);
    const QFileInfo info(path);
    if (!info.isFile())
        return failure(QStringLiteral("no such backup file"));
    if (info.size() > kMaxMpdSize)
        return failure(QStringLiteral("the backup file is too large"));
    if (!f.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("the backup file cannot be read"));
    return parseMpd(f.readAll());
}

} // namespace talvane::transferkit
