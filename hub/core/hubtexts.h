#pragma once

#include "skinkit/texttable.h"

#include <QString>
#include <span>

namespace talvane::hub {

// The hub's numbered texts: its built-in English table, which the resource pack vhoPhoneHub.so
// replaces as a whole when one loads. Texts are written as in the table ("&&" for one ampersand).
std::span<const skinkit::TextEntry> builtInTexts();
// The file name of the language pack.
inline constexpr char kLanguagePack[] = "vhoPhoneHub.dll";

// A popup menu entry's text, which is not in the numbered table: the pack's text of the entry's
// command number when a pack serves `texts` and has one, else the entry's built-in English.
QString menuText(const skinkit::TextTable &texts, unsigned command, const QString &builtIn);
// A text as a control shows it: "&&" is one ampersand and a single '&' (a keyboard mnemonic) is dropped.
QString controlText(const QString &text);

// The caption of the hub's message boxes: the program's file name without extension until the
// product title is set as the application name, the title from then on.
QString hubCaption();
void setHubCaption(const QString &caption);
// The hub's information message: `text` with OK, under hubCaption().
void inform(const QString &text);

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
