// LensRoom, the suite's media manager: shows the favourite folders of the media tree. While its window
// is open the hub does not start. The hub starts it with "/load:0" (the photo folder first).
#include "hub/core/cmainframe.h"
#include "hub/core/cmediafolders.h"
#include "lensroom/ui/mediabrowser.h"
#include "platform/instancelock.h"

#include <QApplication>

int main(int argc, char **argv)
{
    using namespace talvane;
    QApplication app(argc, argv);
    auto lock = platform::InstanceLock::acquire(hub::CMainFrame::kMediaManagerClass);
    if (!lock)
        return 0; // one media manager is enough

    int folder = 0;
    for (const QString &argument : app.arguments().mid(1)) {
        if (argument.startsWith(QLatin1String("/load:")))
            folder = argument.mid(6).toInt();
    }
    hub::CMediaFolders media;
    media.readStoredRecord();
    lensroom::MediaBrowser window(media.folderPath(hub::CMediaFolders::FavoriteTree), folder);
    window.show();
    return app.exec();
}
