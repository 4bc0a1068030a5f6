// PhoneHub: prepares the media folders, builds its texts, runs the start-up checks and shows the
// main window.
#include "hub/core/cmediafolders.h"
#include "hub/core/cphonesettings.h"
#include "hub/core/hubstartup.h"
#include "hub/core/hubtexts.h"
#include "hub/ui/chubdialog.h"
#include "hub/ui/hubstyle.h"
#include "platform/widgetservices.h"
#include "skinkit/language.h"
#include "skinkit/texttable.h"

#include <QApplication>

int main(int argc, char **argv)
{
    using namespace talvane::hub;
    CMediaFolders folders;
    CPhoneSettings settings;
    HubStartup::prepare(folders, settings);

    QApplication app(argc, argv);
    talvane::platform::installWidgetServices();
    // The toolkit's own buttons and dialogs in the language the texts come in.
    talvane::skinkit::installToolkitTranslations(talvane::skinkit::uiLanguage());
    // The hub's texts, with the language pack the start loads into them, for every window after it.
    talvane::skinkit::TextTable texts(builtInTexts());
    HubStartup startup(texts);
    if (const auto started = startResultOf(startup.run()); started != talvane::skinkit::StartResult::Ran)
        return talvane::skinkit::exitCodeFor(started);

    CHubDialog hub(settings, texts, &folders);
    // Message boxes, menus and file dialogs take the skin's font too.
    QApplication::setFont(hub.font());
    QApplication::setPalette(hubPalette(QApplication::palette()));
    QApplication::setWindowIcon(hub.windowIcon());
    // The hub hides itself while it starts a program; only closing it ends the run.
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(&hub, &QDialog::finished, &app, &QCoreApplication::quit);
    hub.show();
    return app.exec();
}
