// MsgDesk, the SMS manager: start-up, the main window, and the phone link closed at exit.
#include "msgdesk/core/handsetlink.h"
#include "msgdesk/core/msgtexts.h"
#include "msgdesk/core/skinfiles.h"
#include "msgdesk/core/startup.h"
#include "msgdesk/ui/cmainframe.h"
#include "msgdesk/ui/skinnedprompt.h"
#include "msgdesk/ui/startupshowingwait.h"
#include "platform/widgetservices.h"
#include "skinkit/language.h"
#include "skinkit/texttable.h"

#include <QApplication>

int main(int argc, char **argv)
{
    using namespace talvane::msgdesk;
    QApplication app(argc, argv);
    talvane::platform::installWidgetServices();
    // The toolkit's own buttons and dialogs in the language the texts come in.
    talvane::skinkit::installToolkitTranslations(talvane::skinkit::uiLanguage());
    // The built-in English until the start-up loads the language pack into it.
    talvane::skinkit::TextTable texts(builtInTexts());
    SkinnedPrompt prompt(texts);
    HandsetLink link(texts);
    if (const auto started = startUpShowingWait(link, texts); started != StartUpBranch::Ran)
        return exitCodeOf(started);
    int result = 0;
    {
        CMainFrame frame(link, texts);
        frame.show();
        frame.readFolders();
        readSkinFont();
        result = app.exec();
    }
    link.close();
    return result;
}
