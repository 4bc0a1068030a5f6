// SetupDeck: the setup panel of the installation disc. Shows the panel described by the Autorun.inf
// beside it, in the locale's language (by the rule every program of the suite follows), and ends
// when the panel closes.
#include "platform/paths.h"
#include "setupdeck/core/panelconfig.h"
#include "setupdeck/ui/csetupdlg.h"
#include "skinkit/language.h"

#include <QApplication>

int main(int argc, char **argv)
{
    using namespace talvane;
    QApplication app(argc, argv);
    // The toolkit's own buttons and dialogs in the language the texts come in.
    skinkit::installToolkitTranslations(skinkit::uiLanguage());
    setupdeck::CSetupDlg panel(platform::programDir(),
                               setupdeck::languageSuffix(skinkit::languageId(skinkit::uiLanguage())));
    panel.exec();
    return 0;
}
