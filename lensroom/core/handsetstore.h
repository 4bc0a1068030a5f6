#pragma once

#include "lensroom/core/mediastore.h"
#include "transferkit/mediarole.h"

#include <QStringList>

namespace talvane::lensroom {

// The handset's folders over the cable, on one COM port. Each call opens the line, checks that the
// handset answers, runs its commands and closes the line again, so a handset unplugged between calls
// is seen at the next one. A file sent goes whole or not at all (the handset keeps it only once it
// has arrived intact), under a name the folder does not hold yet.
class HandsetStore : public MediaStore
{
public:
    // `stagingFolder` is where a file to be sent under another name is written first (temp_Upload).
    HandsetStore(int port, QString stagingFolder);

    Result<MediaList> list(const QString &folder) override;
    StoreOutcome fetch(const QString &folder, const QString &name, const ByteProgress &progress,
                       const std::atomic<bool> &cancel) override;
    StoreOutcome store(const QString &folder, const QString &name, const QByteArray &data,
                       const ByteProgress &progress, const std::atomic<bool> &cancel) override;
    Result<void> remove(const QString &folder, const QString &name) override;

    // Gives a role a file of a folder; the failure says why in words.
    Result<void> assign(transferkit::MediaRole role, const QString &folder, const QString &name);
    Result<std::vector<transferkit::MediaAssignment>> assignments();

    int port() const { return m_port; }

    // The media folders a handset of the family has.
    static QStringList folders();

private:
    int m_port;
    QString m_staging;
};

} // namespace talvane::lensroom
