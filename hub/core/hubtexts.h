#pragma once

#include "skinkit/texttable.h"

#include <QString>

namespace talvane::hub {

// The hub's numbered texts: its built-in English table, replaced as a whole by the resource pack
// vhoPhoneHub.so when one loads from the program directory.
skinkit::TextTable &hubTexts();
// A text of the table as it is written there ("&&" for one ampersand).
QString hubText(unsigned id);
// A popup menu entry's text, which is not in the numbered table: the pack's text of the entry's
// command number when a pack serves and has one, else the entry's built-in English.
QString menuText(unsigned command, const QString &builtIn);
// A text as a control shows it: "&&" is one ampersand and a single '&' (a keyboard mnemonic) is dropped.
QString controlText(const QString &text);

// The caption of the hub's message boxes: the program's file name without extension until the
// product title is set as the application name, the title from then on.
QString hubCaption();
void setHubCaption(const QString &caption);

// Text numbers used by the code.
enum HubTextId : unsigned
{
    kTextStartUpload = 21001,
    kTextStartDownload = 21002,
    kTextStop = 21003,
    kTextClose = 21006,
    kTextConnectFailed = 24001,
    kTextMemoryFull = 24002,
    kTextUploadFailure = 24003,
    kTextDownloadFailure = 24004,
    kTextScreenTooSmall = 24006,
    kTextTransferSucceeded = 24007,
    kTextBackupWarning = 24008,
    kTextRestoreWarning = 24009,
    kTextBackupInProgress = 24010,
    kTextMultimediaMissing = 24011,
    kTextJadIncorrect = 24012,
    kTextRestoreInProgress = 24013,
    kTextJavaNotice = 24014,
    kTextModelWarning = 24016,
    kTextNoFileTransfer = 24017,
    kTextProductTitle = 25001,
    kTextUploading = 25005,
    kTextDownloading = 25006,
};

// The two texts that are built in beside the table.
inline constexpr char kOleInitFailed[] = "Ole Initialization Failed";
inline constexpr char kMmsUnderConstruction[] = "MMS is under construction!!!";

} // namespace talvane::hub
