// LensRoom, the suite's media manager: wires the lock, the texts, the media tree and the window
// together. While it runs the hub does not start; the hub starts it with "/load:0" (the photo folder).
#include "hub/core/cmediafolders.h"
#include "hub/core/cphonesettings.h"
#include "lensroom/core/lensroomtexts.h"
#include "lensroom/core/pcfolders.h"
#include "lensroom/core/startup.h"
#include "lensroom/ui/mediawindow.h"
#include "platform/instancelock.h"
#include "platform/widgetservices.h"
#include "skinkit/texttable.h"

#include <QApplication>

int main(int argc, char **argv)
{
    using namespace talvane;
    QApplication app(argc, argv);
    talvane::platform::installWidgetServices();
    QApplication::setApplicationName(QString::fromLatin1(lensroom::kProgramName));
    std::optional<platform::InstanceLock> lock;
    hub::CMediaFolders media;
    if (const auto started = lensroom::startLensRoom(lock, media); started != skinkit::StartResult::Ran)
        return skinkit::exitCodeFor(started);
    skinkit::TextTable texts(lensroom::builtInTexts());
    lensroom::MediaWindowSetup setup;
    setup.favoriteTree = media.folderPath(hub::CMediaFolders::FavoriteTree);
    setup.mobileDownload = media.folderPath(hub::CMediaFolders::MobileDownload);
    setup.staging = media.folderPath(hub::CMediaFolders::TempUpload);
    setup.load = lensroom::loadArgument(app.arguments().mid(1));
    setup.findPort = [] { return hub::CPhoneSettings().probePhonePort(); };
    setup.model = [] { return hub::CPhoneSettings().currentModel(); };
    lensroom::MediaWindow window(texts, setup);
    window.show();
    return app.exec();
}
