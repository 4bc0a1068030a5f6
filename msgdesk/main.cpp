// MsgDesk, the SMS manager: start-up, the main window, and the phone link closed at exit.
#include "msgdesk/core/handsetlink.h"
#include "msgdesk/core/skinfiles.h"
#include "msgdesk/core/startup.h"
#include "msgdesk/ui/cmainframe.h"
#include "msgdesk/ui/skinnedprompt.h"
#include "msgdesk/ui/startupshowingwait.h"
#include "platform/widgetservices.h"
#include "skinkit/language.h"

#include <QApplication>

int main(int argc, char **argv)
{
    using namespace talvane::msgdesk;
    QApplication app(argc, argv);
    talvane::platform::installWidgetServices();
    // The toolkit's own buttons and dialogs in the language the texts come in.
    talvane::skinkit::installToolkitTranslations(talvane::skinkit::uiLanguage());
    SkinnedPrompt prompt;
    HandsetLink link;
    // A start without a handset has always ended with a failure status.
    if (const auto started = startResultOf(startUpShowingWait(link));
        started != talvane::skinkit::StartResult::Ran)
        return talvane::skinkit::exitCodeFor(started, true);
    int result = 0;
    {
        CMainFrame frame(link);
        frame.show();
        frame.readFolders();
        readSkinFont();
        result = app.exec();
    }
    link.close();
    return result;
}
