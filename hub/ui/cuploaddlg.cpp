#include "hub/ui/cuploaddlg.h"

#include "hub/core/hubtexts.h"
#include "skinkit/crescalebutton.h"

namespace talvane::hub {

CUploadDlg::CUploadDlg(int code, const QString &path, QWidget *parent)
    : TransferDialog(false, code, path, parent)
{
    setWindowTitle(QStringLiteral("Upload"));
    startButton()->setText(QStringLiteral("Upload"));
}

QString CUploadDlg::titleText() const
{
    return hubText(kTextDownloading);
}

QString CUploadDlg::labelText() const
{
    return dataType() == FileDataAllFolders ? hubText(kTextRestoreInProgress) : QString();
}

unsigned CUploadDlg::failureText() const
{
    return kTextDownloadFailure;
}

} // namespace talvane::hub
