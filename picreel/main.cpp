// PicReel: shows the JPEG pictures lying beside it full screen, one after the other.
#include "picreel/core/startup.h"
#include "picreel/core/uitext.h"
#include "picreel/ui/playerwindow.h"
#include "platform/caselookup.h"
#include "platform/paths.h"
#include "platform/widgetservices.h"
#include "skinkit/language.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    talvane::platform::installWidgetServices();
    // The toolkit's own buttons and dialogs in the language the texts come in.
    talvane::skinkit::installToolkitTranslations(talvane::skinkit::uiLanguage());
    if (const auto started = talvane::picreel::startPicReel(); started != talvane::skinkit::StartResult::Ran)
        return talvane::skinkit::exitCodeFor(started);
    const talvane::picreel::UiText texts(talvane::picreel::UiText::defaultPath());
    talvane::picreel::PlayerWindow window(talvane::platform::programDir(), texts);
    // The icon lies in the show folder beside the control bar's pictures, as the other programs
    // keep theirs in their skins.
    window.setWindowIcon(QIcon(talvane::platform::resolveCaseInsensitive(
        talvane::platform::programDir(), QStringLiteral("ss_ctrl_icon.png"))));
    window.start();
    return app.exec();
}
