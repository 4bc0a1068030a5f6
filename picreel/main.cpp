// PicReel: shows the JPEG pictures lying beside it full screen, one after the other.
#include "picreel/core/uitext.h"
#include "picreel/ui/playerwindow.h"
#include "platform/paths.h"
#include "platform/widgetservices.h"
#include "skinkit/language.h"
#include "skinkit/windowmessages.h"
#include "tools/skin-art/icons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace {

QIcon programIcon()
{
    QIcon icon;
    for (int side : {16, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        talvane::skinart::drawIcon(p, QRectF(0, 0, side, side), talvane::skinart::Icon::Photo,
                                   QColor(11, 79, 149), 0.9, side / 16.0);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    talvane::platform::installWidgetServices();
    // The toolkit's own buttons and dialogs in the language the texts come in.
    talvane::skinkit::installToolkitTranslations(talvane::skinkit::uiLanguage());
    talvane::skinkit::registerToolkitMessages();
    const talvane::picreel::UiText texts(talvane::picreel::UiText::defaultPath());
    talvane::picreel::PlayerWindow window(talvane::platform::programDir(), texts);
    window.setWindowIcon(programIcon());
    window.start();
    return app.exec();
}
