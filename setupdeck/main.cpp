// SetupDeck: the setup panel of the installation disc. Shows the panel described by the Autorun.inf
// beside it, in the system's language, and ends when the panel closes.
#include "platform/desktop.h"
#include "platform/paths.h"
#include "setupdeck/core/panelconfig.h"
#include "setupdeck/ui/csetupdlg.h"

#include <QApplication>

int main(int argc, char **argv)
{
    using namespace talvane;
    QApplication app(argc, argv);
    setupdeck::CSetupDlg panel(platform::programDir(),
                               setupdeck::languageSuffix(platform::systemLanguageId()));
    panel.exec();
    return 0;
}
