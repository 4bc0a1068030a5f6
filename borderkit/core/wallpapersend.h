#pragma once

#include "platform/result.h"
#include "transferkit/handsetclient.h"

#include <QByteArray>
#include <QString>

namespace talvane::borderkit {

// Sends a composite (a JPEG) into the handset's Pictures folder as `name`, or as name(1).jpg ... when
// the folder holds that name, and makes it the main wallpaper, through the wizards' send step. port -1
// finds the handset first as the hub does. The name it took, or why not in words (a clause with no
// full stop of its own).
Result<QString> sendAsWallpaper(const QString &name, const QByteArray &jpeg,
                                const transferkit::ProgressFn &progress, int port = -1);

} // namespace talvane::borderkit
