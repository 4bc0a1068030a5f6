// BorderKit, the suite's frame editor: wires the texts, the media tree, the model and the send path
// together with the window.
#include "borderkit/core/borderkittexts.h"
#include "borderkit/core/startup.h"
#include "borderkit/core/wallpapersend.h"
#include "borderkit/ui/frameeditorwindow.h"
#include "hub/core/cmediafolders.h"
#include "hub/core/cphonesettings.h"
#include "platform/widgetservices.h"
#include "skinkit/texttable.h"

#include <QApplication>

int main(int argc, char **argv)
{
    using namespace talvane;
    QApplication app(argc, argv);
    talvane::platform::installWidgetServices();
    QApplication::setApplicationName(QString::fromLatin1(borderkit::kProgramName));
    hub::CMediaFolders media;
    if (const auto started = borderkit::startBorderKit(media); started != skinkit::StartResult::Ran)
        return skinkit::exitCodeFor(started);
    skinkit::TextTable texts(borderkit::builtInTexts());
    borderkit::FrameEditorSetup setup;
    setup.photoFolder = media.folderPath(hub::CMediaFolders::Photo);
    setup.frameFolder = media.folderPath(hub::CMediaFolders::Frame);
    setup.model = [] { return hub::CPhoneSettings().currentModel(); };
    setup.send = [](const QString &name, const QByteArray &jpeg, const std::function<void(int)> &progress) {
        return borderkit::sendAsWallpaper(name, jpeg, progress);
    };
    borderkit::FrameEditorWindow window(texts, setup);
    window.show();
    return app.exec();
}
