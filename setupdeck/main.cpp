// SetupDeck: the setup panel of the installation disc. Shows the panel described by the Autorun.inf
// beside it, in the locale's language (by the rule every program of the suite follows), and ends
// when the panel closes, or when the last window of an installer it started has closed after it.
#include "platform/paths.h"
#include "platform/widgetservices.h"
#include "setupdeck/core/panelconfig.h"
#include "setupdeck/core/startup.h"
#include "setupdeck/ui/cinstallerwindow.h"
#include "setupdeck/ui/setupdialog.h"
#include "skinkit/language.h"

#include <QApplication>
#include <algorithm>

int main(int argc, char **argv)
{
    using namespace talvane;
    QApplication app(argc, argv);
    talvane::platform::installWidgetServices();
    // The toolkit's own buttons and dialogs in the language the texts come in.
    skinkit::installToolkitTranslations(skinkit::uiLanguage());
    if (const auto started = setupdeck::startSetupDeck(); started != skinkit::StartResult::Ran)
        return skinkit::exitCodeFor(started);
    setupdeck::SetupDialog panel(platform::programDir(),
                                 setupdeck::languageSuffix(skinkit::languageId(skinkit::uiLanguage())));
    panel.exec();
    const auto installers = panel.findChildren<setupdeck::CInstallerWindow *>();
    if (std::any_of(installers.begin(), installers.end(), [](const QWidget *w) { return w->isVisible(); }))
        app.exec();
    return 0;
}
