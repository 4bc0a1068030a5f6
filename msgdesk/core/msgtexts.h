#pragma once

#include "msgdesk/core/folderid.h"
#include "skinkit/texttable.h"

#include <QString>
#include <span>

namespace talvane::msgdesk {

// The numbers of MsgDesk's texts. A resource pack (vhoSMS.so) replaces the English table as a
// whole; the application title always comes from the program's own table.
namespace text {
enum Id : unsigned
{
    // the commands of the toolbar, by command number: their tooltips
    CmdNew = 32771,
    CmdSave = 32773,
    CmdDelete = 32774,
    CmdDeleteAll = 32775,
    CmdRefresh = 32783,
    AppTitle = 57344, // "MsgDesk": caption of the compose window's messages
    Ready = 57345,    // the status bar when idle
    IndicatorCaps = 59137,
    IndicatorNum = 59138,
    IndicatorScroll = 59139,
    Mobile = 61452,
    MobileInbox = 61453,
    MobileOutbox = 61454,
    Pc = 61455,
    PcInbox = 61456,
    PcSent = 61457,
    PcDraft = 61458,
    Receiver = 61459,
    Contact = 61460,
    Send = 61461,
    Cancel = 61462,
    Phone = 61463,
    Time = 61464,
    Content = 61465,
    Ok = 61466,
    Name = 61467,
    Contacts = 61478,
    NewSms = 61479,
    OpenSms = 61480,
    MsgDesk = 61481, // "Msg Desk": main window, confirmations, connection messages
    DeleteAllQuestion = 61482,
    SaveQuestion = 61483,
    DllNotFound = 61484,
    CannotConnect = 61485,
    EmptyMessage = 61486,
    NoPhoneNumber = 61487,
    MessagesSent = 61488,
    Add = 61489,
    Delete = 61490,
    DeleteQuestion = 61491,
    Sender = 61492,
    // Texts of this program beyond the original table; a pack without them gets the English ones.
    FolderFileKept = 61493,  // a folder file that could not be read, renamed: %1 file, %2 folder, %3 new name
    FolderFileLeft = 61494,  // the same when it could not be renamed: %1 file, %2 folder
    ReadingHandset = 61495,  // the status bar while the handset's messages are read
    HandsetNotRead = 61496,  // the status bar after a read that failed part-way
    CopiesNotStored = 61497, // after a send: %1 copies not written to the PC folders
    DraftNotStored = 61498,  // a message that could not be written to Draft
};
} // namespace text

// The program's built-in English table, the one a TextTable of MsgDesk starts from.
std::span<const skinkit::TextEntry> builtInTexts();
// The file name of the language pack.
inline constexpr char kLanguagePack[] = "vhoSMS.dll";
// Loads vhoSMS.so of the locale's language into `texts` from `dir` (by default the program
// directory): one placed there by hand, else the shipped one of lang/<language>/; false when there
// is none, and the built-in table serves.
bool loadLanguagePack(skinkit::TextTable &texts, const QString &dir = QString());
// A text of the program's own English table, whatever pack is loaded.
QString builtInText(unsigned id);
// The text that names a folder under its node of the tree ("Inbox" under Mobile and under PC).
unsigned folderTextId(FolderId folder);

} // namespace talvane::msgdesk
