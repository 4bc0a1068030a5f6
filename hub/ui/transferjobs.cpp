#include "hub/ui/transferjobs.h"

#include "hub/core/cphonesettings.h"
#include "hub/core/taskdispatch.h"
#include "hub/ui/busyprobe.h"
#include "hub/ui/cdownloaddlg.h"
#include "hub/ui/cuploaddlg.h"

namespace talvane::hub {

namespace {

int run(TransferDialog &dialog, CPhoneSettings &settings, const skinkit::TextTable &texts)
{
    BusyProbe probe(settings);
    if (!TaskDispatch(probe, texts).readyForTransfer(dialog.transfer()))
        return 2;
    return dialog.exec() == 1 ? 1 : 2;
}

} // namespace

int runDownload(int code, const QString &path, CPhoneSettings &settings, const skinkit::TextTable &texts,
                QWidget *parent)
{
    CDownloadDlg dialog(code, path, texts, parent);
    return run(dialog, settings, texts);
}

int runUpload(int code, const QString &path, CPhoneSettings &settings, const skinkit::TextTable &texts,
              QWidget *parent)
{
    CUploadDlg dialog(code, path, texts, parent);
    return run(dialog, settings, texts);
}

} // namespace talvane::hub
