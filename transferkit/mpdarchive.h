#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <vector>

namespace talvane::transferkit {

// A backup file (.mpd): a POSIX tar archive (ustar, no compression) holding one member
// per handset file, named <folder>/<name>, and last a member manifest.txt that lists each
// file's size and SHA-256. Any tar tool can list and unpack it; see docs/mpd-format.md.
enum class MpdContent
{
    AllFolders,
    Contacts
};

struct MpdFile
{
    QString folder;
    QString name;
    QByteArray data;
};

struct MpdArchive
{
    MpdContent content = MpdContent::AllFolders;
    std::vector<MpdFile> files;
    qint64 totalBytes() const;
};

// Builds the bytes of a backup file. mtime is the time stamp given to every member
// (seconds since 1970).
class MpdWriter
{
public:
    explicit MpdWriter(MpdContent content, qint64 mtime);

    // False (and nothing added) for a name that may not travel or a file already present.
    bool add(const QString &folder, const QString &name, const QByteArray &data);
    int count() const { return int(m_names.size()); }
    QByteArray finish() const;

private:
    MpdContent m_content;
    qint64 m_mtime;
    QByteArray m_body;
    QByteArray m_manifest;
    QSet<QString> m_names;
    qint64 m_total = 0;
};

// Checks the whole archive, in time that grows with its size: every header, size, padding
// and checksum, every name (as bytes), and that the manifest lists exactly the members
// before it. Anything else is refused.
Result<MpdArchive> parseMpd(const QByteArray &bytes);
Result<MpdArchive> readMpdFile(const QString &path);

inline constexpr qint64 kMaxMpdSize = qint64(512) << 20;

} // namespace talvane::transferkit
