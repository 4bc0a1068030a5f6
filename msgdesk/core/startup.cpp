#include "msgdesk/core/startup.h"

#include "msgdesk/core/msgtexts.h"
#include "platform/userstore.h"
#include "skinkit/windowmessages.h"

namespace talvane::msgdesk {

StartUpBranch startUp(HandsetLink &link, const StartUpOptions &options)
{
    skinkit::registerToolkitMessages();
    loadLanguagePack();
    platform::UserStore store;
    const QString key = QString::fromLatin1(kSettingsKey);
    store.createKey(key);
    store.createKey(key + QStringLiteral("\\Recent File List"));
    link.bind(options.libraryDir);
    link.readPort();
    if (options.connecting)
        options.connecting();
    return link.connect() ? StartUpBranch::Ran : StartUpBranch::NoConnection;
}

void readAllFolders(HandsetLink &link, MessageStore &store)
{
    link.readHandsetFolders(store);
    for (FolderId folder : kPcFolders)
        store.LoadFolder(folder);
}

bool refreshAll(HandsetLink &link, MessageStore &store)
{
    store.freeAll();
    const bool connected = link.reconnect();
    if (connected)
        link.readHandsetFolders(store);
    for (FolderId folder : kPcFolders)
        store.LoadFolder(folder);
    return connected;
}

} // namespace talvane::msgdesk
