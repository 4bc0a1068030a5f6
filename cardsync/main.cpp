// CardSync: wires the platform, the texts and the main window together.

#include "cardsync/core/cardtexts.h"
#include "cardsync/ui/syncmaindialog.h"
#include "platform/widgetservices.h"
#include "skinkit/language.h"
#include "skinkit/startresult.h"
#include "skinkit/texttable.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    talvane::platform::installWidgetServices();
    // The toolkit's own buttons and dialogs in the language the texts come in.
    talvane::skinkit::installToolkitTranslations(talvane::skinkit::uiLanguage());
    QApplication::setApplicationName(talvane::cardsync::kProgramName);
    talvane::skinkit::beginStart();
    talvane::skinkit::TextTable texts(talvane::cardsync::builtInTexts());
    talvane::cardsync::SyncMainDialog window(texts);
    if (const auto started = talvane::cardsync::startResultOf(window.initialise());
        started != talvane::skinkit::StartResult::Ran)
        return talvane::skinkit::exitCodeFor(started);
    window.exec();
    return 0;
}
