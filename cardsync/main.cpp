// CardSync: wires the platform, the texts and the main window together.

#include "cardsync/core/cardtexts.h"
#include "cardsync/ui/syncmaindialog.h"
#include "platform/widgetservices.h"
#include "skinkit/language.h"
#include "skinkit/texttable.h"
#include "skinkit/windowmessages.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    talvane::platform::installWidgetServices();
    // The toolkit's own buttons and dialogs in the language the texts come in.
    talvane::skinkit::installToolkitTranslations(talvane::skinkit::uiLanguage());
    QApplication::setApplicationName(talvane::cardsync::kProgramName);
    talvane::skinkit::registerToolkitMessages();
    talvane::skinkit::TextTable texts(talvane::cardsync::builtInTexts());
    talvane::cardsync::SyncMainDialog window(texts);
    if (window.initialise() != talvane::cardsync::StartBranch::Ready)
        return 0;
    window.exec();
    return 0;
}
