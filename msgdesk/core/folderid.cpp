#include "msgdesk/core/folderid.h"

namespace talvane::msgdesk {

QString folderFileName(FolderId folder)
{
    switch (folder) {
    case FolderId::PInbox:
        return QStringLiteral("pcInbox.dat");
    case FolderId::PSent:
        return QStringLiteral("pcSent.dat");
    case FolderId::PDraft:
        return QStringLiteral("pcDraft.dat");
    case FolderId::MInbox:
    case FolderId::MOutbox:
        break;
    }
    return QString();
}

QByteArray folderSection(FolderId folder)
{
    switch (folder) {
    case FolderId::PInbox:
        return QByteArrayLiteral("PCINBOX");
    case FolderId::PSent:
        return QByteArrayLiteral("PCSENT");
    case FolderId::PDraft:
        return QByteArrayLiteral("PCDRAFT");
    case FolderId::MInbox:
    case FolderId::MOutbox:
        break;
    }
    return QByteArray();
}

QByteArray folderSkinSection(FolderId folder)
{
    switch (folder) {
    case FolderId::MInbox:
        return QByteArrayLiteral("MInbox");
    case FolderId::MOutbox:
        return QByteArrayLiteral("MOutbox");
    case FolderId::PInbox:
        return QByteArrayLiteral("PInbox");
    case FolderId::PSent:
        return QByteArrayLiteral("PSent");
    case FolderId::PDraft:
        return QByteArrayLiteral("PDraft");
    }
    return QByteArray();
}

} // namespace talvane::msgdesk
