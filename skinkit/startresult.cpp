#include "skinkit/startresult.h"

#include "skinkit/windowmessages.h"

namespace talvane::skinkit {

int exitCodeFor(StartResult result, bool failed)
{
    if (result == StartResult::Ran)
        return 0;
    return failed ? 1 : 0;
}

void beginStart()
{
    registerToolkitMessages();
}

} // namespace talvane::skinkit
