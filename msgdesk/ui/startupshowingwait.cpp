#include "msgdesk/ui/startupshowingwait.h"

#include "msgdesk/core/msgtexts.h"
#include "msgdesk/core/skinfiles.h"
#include "msgdesk/ui/skinui.h"
#include "skinkit/startupwait.h"

namespace talvane::msgdesk {

StartUpBranch startUpShowingWait(HandsetLink &link, skinkit::TextTable &texts, StartUpOptions options)
{
    skinkit::StartUpWait wait;
    options.connecting = [&] {
        wait.show(texts.text(text::MsgDesk), skinPicture("Mobile", "image").value_or(QString()),
                  {kDialogBackground, kMarkColour, kDialogText});
    };
    return startUp(link, texts, options);
}

} // namespace talvane::msgdesk
