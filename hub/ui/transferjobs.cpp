#include "hub/ui/transferjobs.h"

#include "hub/core/cphonesettings.h"
#include "hub/core/taskdispatch.h"
#include "hub/ui/busyprobe.h"
#include "hub/ui/cdownloaddlg.h"
#include "hub/ui/cuploaddlg.h"

namespace talvane::hub {

namespace {

int run(TransferDialog &dialog, CPhoneSettings &settings)
{
    BusyProbe probe(settings);
    if (!TaskDispatch(probe).readyForTransfer(dialog.transfer()))
        return 2;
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
