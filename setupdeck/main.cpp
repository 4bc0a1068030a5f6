// SetupDeck: the setup panel of the installation disc. Shows the panel described by the Autorun.inf
// beside it, in the system's language, and ends when the panel closes, or when the last window of an
// installer it started has closed after it.
#include "platform/desktop.h"
#include "platform/paths.h"
#include "setupdeck/core/panelconfig.h"
#include "setupdeck/ui/cinstallerwindow.h"
#include "setupdeck/ui/csetupdlg.h"

#include <QApplication>
#include <algorithm>

int main(int argc, char **argv)
{
    using namespace talvane;
    QApplication app(argc, argv);
    setupdeck::CSetupDlg panel(platform::programDir(),
                               setupdeck::languageSuffix(platform::systemLanguageId()));
    panel.exec();
    const auto installers = panel.findChildren<setupdeck::CInstallerWindow *>();
    if (std::any_of(installers.begin(), installers.end(), [](const QWidget *w) { return w->isVisible(); }))
        app.exec();
    return 0;
}
