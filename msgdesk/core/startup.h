#pragma once

#include "msgdesk/core/handsetlink.h"
#include "skinkit/startresult.h"
#include "skinkit/texttable.h"

#include <QString>
#include <functional>

namespace talvane::msgdesk {

// The key of the program's settings in the per-user store, and its recent-file list.
inline constexpr char kSettingsKey[] = "Software\\Local AppWizard-Generated Applications\\MsgDesk";

enum class StartUpBranch
{
    Ran,          // the link is open (or there is no library): the main window follows
    NoConnection, // the handset did not answer; the program ends after its message
};

// The suite's start result for a branch of MsgDesk's start.
constexpr skinkit::StartResult startResultOf(StartUpBranch branch)
{
    return branch == StartUpBranch::Ran ? skinkit::StartResult::Ran
                                        : skinkit::StartResult::HandsetUnreachable;
}

// The process status a start that ended on `branch` gives: a start without a handset has always
// ended with a failure status.
int exitCodeOf(StartUpBranch branch);

struct StartUpOptions
{
    QString libraryDir; // where PhoneLink2 is looked for first; empty: the program directory
    // Called once the texts and the port are read, right before the first Connect, which may take
    // seconds when no handset answers: the moment to show that the program is at work.
    std::function<void()> connecting = nullptr;
};

// The program's start-up before any window: registers the toolkit's window messages, loads the
// language pack into `texts`, makes the settings key, binds the phone link, reads the port and
// connects.
StartUpBranch startUp(HandsetLink &link, skinkit::TextTable &texts, const StartUpOptions &options = {});

// How a reading of every folder went, as far as the handset is concerned.
enum class HandsetReading
{
    Whole,       // both handset folders were read
    Failed,      // a read failed part-way: the handset folders hold what came before
    NotConnected // the link could not be reopened: nothing was read from the handset
};

// At start, once the main window exists: removes what writes killed half-way left in the folder
// files' places, reads both handset folders and then the three PC folders.
HandsetReading readAllFolders(HandsetLink &link, MessageStore &store,
                              const HandsetLink::ReadProgress &progress = nullptr);

// Refresh: frees every folder, reconnects, reads the handset folders when that worked, and reads
// the PC folders again in any case.
HandsetReading refreshAll(HandsetLink &link, MessageStore &store,
                          const HandsetLink::ReadProgress &progress = nullptr);

} // namespace talvane::msgdesk
