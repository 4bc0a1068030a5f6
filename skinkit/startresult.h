#pragma once

namespace talvane::skinkit {

// Which branch a program's start-up took, before any window: one list for every program of the
// suite, so that each start-up is tested the same way and ends with the same status.
enum class StartResult
{
    Ran,                // the main window follows
    AnotherCopyRuns,    // a copy (or a program sharing its lock) runs: ended without a word
    ScreenTooSmall,     // the screen is below the program's least size: reported, ended
    RuntimeMissing,     // a runtime the program needs is missing: reported, ended
    NoPhoneLink,        // PhoneLink2 missing or unusable: ended without a word
    StoreUnavailable,   // the PC store cannot be opened: reported, ended
    HandsetUnreachable, // no handset answers: reported, ended
};

// The process status for a start that ended on `result`: 0 for every branch, as the programs have
// always ended; a caller whose start ended with a failure status passes it through `failed`.
int exitCodeFor(StartResult result, bool failed = false);

// The step every start-up runs first: registers the toolkit's window messages.
void beginStart();

} // namespace talvane::skinkit
