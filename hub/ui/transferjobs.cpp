#include "hub/ui/transferjobs.h"

#include "hub/core/cphonesettings.h"
#include "hub/core/hubtexts.h"
#include "hub/ui/cdownloaddlg.h"
#include "hub/ui/cuploaddlg.h"
#include "platform/prompt.h"
#include "skinkit/waitcursor.h"

namespace talvane::hub {

namespace {

int run(TransferDialog &dialog, CPhoneSettings &settings)
{
    int port = -1;
    {
        skinkit::WaitCursor busy(Qt::BusyCursor);
        port = settings.probePhonePort(&dialog.transfer());
    }
    if (port < 0) {
        // A standard phone on the cable answers, but not the transfer commands.
        bool standard = false;
        {
            skinkit::WaitCursor busy(Qt::BusyCursor);
            standard = settings.standardPhoneFound();
        }
        platform::showMessage(hubText(standard ? kTextNoFileTransfer : kTextConnectFailed), hubCaption(),
                              platform::PromptButtons::Ok, platform::PromptIcon::Information);
        return 2;
    }
    return dialog.exec() == 1 ? 1 : 2;
}

} // namespace

int runDownload(int code, const QString &path, CPhoneSettings &settings, QWidget *parent)
{
    CDownloadDlg dialog(code, path, parent);
    return run(dialog, settings);
}

int runUpload(int code, const QString &path, CPhoneSettings &settings, QWidget *parent)
{
    CUploadDlg dialog(code, path, parent);
    return run(dialog, settings);
}

} // namespace talvane::hub
