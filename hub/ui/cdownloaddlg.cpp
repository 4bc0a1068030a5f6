#include "hub/ui/cdownloaddlg.h"

#include "hub/core/hubtexts.h"
#include "skinkit/crescalebutton.h"

namespace talvane::hub {

CDownloadDlg::CDownloadDlg(int code, const QString &path, QWidget *parent)
    : TransferDialog(true, code, path, parent)
{
    setWindowTitle(QStringLiteral("Download"));
    startButton()->setText(QStringLiteral("Download"));
}

QString CDownloadDlg::titleText() const
{
    return hubText(kTextUploading);
}

QString CDownloadDlg::labelText() const
{
    return dataType() == FileDataAllFolders || dataType() == FileDataContacts ? hubText(kTextBackupInProgress)
                                                                              : QString();
}

unsigned CDownloadDlg::failureText() const
{
    return kTextUploadFailure;
}

} // namespace talvane::hub
