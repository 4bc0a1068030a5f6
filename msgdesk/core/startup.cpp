#include "msgdesk/core/startup.h"

#include "msgdesk/core/logging.h"
#include "msgdesk/core/msgtexts.h"
#include "platform/leftovers.h"
#include "platform/paths.h"
#include "platform/userstore.h"
#include "skinkit/startresult.h"

#include <QFileInfo>

namespace talvane::msgdesk {

int exitCodeOf(StartUpBranch branch)
{
    return skinkit::exitCodeFor(startResultOf(branch), true);
}

StartUpBranch startUp(HandsetLink &link, skinkit::TextTable &texts, const StartUpOptions &options)
{
    skinkit::beginStart();
    loadLanguagePack(texts); // without a pack the built-in English serves
    platform::UserStore store;
    const QString key = QString::fromLatin1(kSettingsKey);
    store.createKey(key);
    store.createKey(key + QStringLiteral("\\Recent File List"));
    if (const Result<void> bound = link.bind(options.libraryDir); !bound)
        qCWarning(lcMsgDesk) << "phone link not bound:" << bound.error();
    link.readPort();
    if (options.connecting)
        options.connecting();
    return link.connect() ? StartUpBranch::Ran : StartUpBranch::NoConnection;
}

HandsetReading readAllFolders(HandsetLink &link, MessageStore &store,
                              const HandsetLink::ReadProgress &progress)
{
    QStringList patterns{platform::probePattern()};
    QStringList dirs{platform::programDir()};
    for (FolderId folder : kPcFolders) {
        patterns << platform::temporaryPatternFor(folderFileName(folder));
        const QString dir = QFileInfo(store.filePath(folder)).absolutePath();
        if (!dirs.contains(dir) && !dirs.contains(dir + QLatin1Char('/')))
            dirs << dir;
    }
    platform::removeLeftoverTemporaries(dirs, patterns);
    const bool whole = link.readHandsetFolders(store, progress);
    for (FolderId folder : kPcFolders)
        store.LoadFolder(folder);
    return whole ? HandsetReading::Whole : HandsetReading::Failed;
}

HandsetReading refreshAll(HandsetLink &link, MessageStore &store, const HandsetLink::ReadProgress &progress)
{
    store.freeAll();
    const bool connected = link.reconnect();
    const bool whole = connected && link.readHandsetFolders(store, progress);
    for (FolderId folder : kPcFolders)
        store.LoadFolder(folder);
    return !connected ? HandsetReading::NotConnected : whole ? HandsetReading::Whole : HandsetReading::Failed;
}

} // namespace talvane::msgdesk
