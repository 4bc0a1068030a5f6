#include "hub/core/hubstartup.h"

#include "hub/core/cmediafolders.h"
#include "hub/core/cphonesettings.h"
#include "hub/core/hubpaths.h"
#include "hub/core/hubtexts.h"
#include "hub/core/logging.h"
#include "platform/checks.h"
#include "platform/leftovers.h"
#include "platform/overlay.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "skinkit/settings.h"
#include "skinkit/startresult.h"
#include "skinkit/texttable.h"

#include <QCoreApplication>

namespace talvane::hub {

namespace {

void tell(const QString &text)
{
    platform::showMessage(text, hubCaption(), platform::PromptButtons::Ok);
}

} // namespace

void HubStartup::prepare(CMediaFolders &folders, CPhoneSettings &settings)
{
    folders.prepareMediaFolders();
    // What writes killed half-way left in the program folder: writability probes, Port.ini's temporaries.
    platform::removeLeftoverTemporaries(
        {platform::programDir(), platform::overlayDir()},
        {platform::probePattern(), platform::temporaryPatternFor(QStringLiteral("Port.ini"))});
    settings.currentModel();
    skinkit::beginStart();
}

StartBranch HubStartup::run()
{
    if (!platform::startComponentRuntime()) {
        tell(QString::fromLatin1(kOleInitFailed));
        return StartBranch::ComponentRuntimeFailed;
    }
    // The picture drawing the skinned controls use needs no start here.

    if (m_texts.loadLanguagePack(QString::fromLatin1(kLanguagePack), skinkit::uiLanguage(), programDir()))
        qCInfo(lcHub) << "texts from the resource pack vhoPhoneHub.so";

    if (CMainFrame::otherInstanceRuns())
        return StartBranch::AlreadyRunning;

    if (vl_GetDXVersion() == 0) {
        tell(m_texts.text(kTextMultimediaMissing));
        return StartBranch::MultimediaMissing;
    }

    const QSize screen = platform::screenSize();
    if (screen.width() < kMinScreenWidth || screen.height() < kMinScreenHeight) {
        tell(m_texts.text(kTextScreenTooSmall));
        return StartBranch::ScreenTooSmall;
    }

    const QString title = m_texts.text(kTextProductTitle);
    setHubCaption(title);
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationName(title);

    // A second hub started in the same moment may have taken the marker since the look above.
    m_marker = CMainFrame::create();
    if (!m_marker)
        return StartBranch::AlreadyRunning;
    return StartBranch::Run;
}

} // namespace talvane::hub
