#pragma once

#include "phonelink/phonelinkbinder.h"
#include "skinkit/startresult.h"

#include <functional>

namespace talvane::skinkit {
class TextTable;
}

namespace talvane::cardsync {

class PhoneConnection;
class PimStore;

// Which way CardSync's start went.
enum class StartBranch
{
    Ready,              // bound, store open, handset connected: the window runs
    NoPhoneLink,        // PhoneLink2 missing or lacking a name: the program ends without a word
    StoreUnavailable,   // the PC store cannot be opened: reported, the program ends
    HandsetUnreachable, // no handset answers: reported, the program ends
};

// The suite's start result for a branch of CardSync's start.
constexpr skinkit::StartResult startResultOf(StartBranch branch)
{
    switch (branch) {
    case StartBranch::Ready:
        return skinkit::StartResult::Ran;
    case StartBranch::NoPhoneLink:
        return skinkit::StartResult::NoPhoneLink;
    case StartBranch::StoreUnavailable:
        return skinkit::StartResult::StoreUnavailable;
    case StartBranch::HandsetUnreachable:
        return skinkit::StartResult::HandsetUnreachable;
    }
    return skinkit::StartResult::HandsetUnreachable;
}

// The main window's start, in its order: bind PhoneLink2, start the component runtime, load the
// language pack (later texts come from it), check the PC store, connect to the handset. The two
// failures that end the program with a word are shown with the Yes and No buttons whose answer
// is not used. `connecting` runs right before the connection, which may take seconds when no
// handset answers: the moment to show that the program is at work.
StartBranch startCardSync(phonelink::PhoneLinkBinder &binder, skinkit::TextTable &texts,
                          const PimStore &store, PhoneConnection &connection,
                          const std::function<void()> &connecting = nullptr);

} // namespace talvane::cardsync
