// BorderKit, the suite's frame editor: the favourite frames over a photo, as the handset shows them.
#include "borderkit/frameeditor.h"
#include "hub/core/cmediafolders.h"

#include <QApplication>

int main(int argc, char **argv)
{
    using namespace talvane;
    QApplication app(argc, argv);
    hub::CMediaFolders media;
    media.readStoredRecord();
    borderkit::FrameEditor window(media.folderPath(hub::CMediaFolders::FavoriteTree));
    window.show();
    return app.exec();
}
