#include "msgdesk/core/msgtexts.h"

#include "platform/paths.h"

#include <iterator>

namespace talvane::msgdesk {

namespace {

const skinkit::TextEntry kEnglish[] = {
    {text::CmdNew, "New"},
    {text::CmdSave, "Save"},
    {text::CmdDelete, "Delete"},
    {text::CmdDeleteAll, "DeleteAll"},
    {text::CmdRefresh, "Refresh"},
    {text::AppTitle, "MsgDesk"},
    {text::Ready, "Ready"},
    {text::IndicatorCaps, "CAP"},
    {text::IndicatorNum, "NUM"},
    {text::IndicatorScroll, "SCRL"},
    {text::Mobile, "Mobile"},
    {text::MobileInbox, "Inbox"},
    {text::MobileOutbox, "Outbox"},
    {text::Pc, "PC"},
    {text::PcInbox, "Inbox"},
    {text::PcSent, "Sent"},
    {text::PcDraft, "Draft"},
    {text::Receiver, "Receiver"},
    {text::Contact, "Contact"},
    {text::Send, "Send"},
    {text::Cancel, "Cancel"},
    {text::Phone, "Phone"},
    {text::Time, "Time"},
    {text::Content, "Content"},
    {text::Ok, "Ok"},
    {text::Name, "Name"},
    {text::Contacts, "Contacts"},
    {text::NewSms, "New SMS"},
    {text::OpenSms, "Open SMS"},
    {text::MsgDesk, "Msg Desk"},
    {text::DeleteAllQuestion, "Delete All?"},
    {text::SaveQuestion, "Do you want to save the message?"},
    {text::DllNotFound, "DLL Not Found :PhoneLink2.dll"},
    {text::CannotConnect, "Can not connect,Please Check Connection"},
    {text::EmptyMessage, "Empty Message,Please type."},
    {text::NoPhoneNumber, "No Phone Number Entered."},
    {text::MessagesSent, "message(s)  sent."},
    {text::Add, "Add >>"},
    {text::Delete, "Delete"},
    {text::DeleteQuestion, "Delete?"},
    {text::Sender, "Sender"},
    {text::FolderFileKept,
     "%1 could not be read as the folder %2: it is damaged or not a folder file. It has "
     "been kept as %3, and %2 starts empty."},
    {text::FolderFileLeft, "%1 could not be read as the folder %2: it is damaged or not a folder file. It is "
                           "left as it is, and nothing is written to %2."},
    {text::ReadingHandset, "Reading the messages of the handset..."},
    {text::HandsetNotRead, "The messages of the handset could not be read completely. Check the "
                           "connection and choose Refresh."},
    {text::CopiesNotStored, "%1 message(s) could not be written to the PC folders (is the disk full?)."},
    {text::DraftNotStored, "The message could not be written to Draft (is the disk full?)."},
};

} // namespace

std::span<const skinkit::TextEntry> builtInTexts()
{
    return kEnglish;
}

bool loadLanguagePack(skinkit::TextTable &texts, const QString &dir)
{
    return texts.loadLanguagePack(QString::fromLatin1(kLanguagePack), skinkit::uiLanguage(),
                                  dir.isEmpty() ? platform::programDir() : dir);
}

QString builtInText(unsigned id)
{
    for (const skinkit::TextEntry &entry : kEnglish) {
        if (entry.id == id)
            return QString::fromUtf8(entry.text);
    }
    return QString();
}

unsigned folderTextId(FolderId folder)
{
    switch (folder) {
    case FolderId::MInbox:
        return text::MobileInbox;
    case FolderId::MOutbox:
        return text::MobileOutbox;
    case FolderId::PInbox:
        return text::PcInbox;
    case FolderId::PSent:
        return text::PcSent;
    case FolderId::PDraft:
        return text::PcDraft;
    }
    return 0;
}

} // namespace talvane::msgdesk
