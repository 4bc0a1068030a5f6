#include "hub/ui/cdownloaddlg.h"

#include "hub/core/hubtexts.h"
#include "skinkit/crescalebutton.h"
#include "skinkit/texttable.h"

namespace talvane::hub {

CDownloadDlg::CDownloadDlg(int code, const QString &path, const skinkit::TextTable &texts, QWidget *parent)
    : TransferDialog(true, code, path, texts, parent)
{
    setWindowTitle(QStringLiteral("Download"));
    startButton()->setText(QStringLiteral("Download"));
}

QString CDownloadDlg::titleText() const
{
    return texts().text(kTextUploading);
}

QString CDownloadDlg::labelText() const
{
    return dataType() == FileDataAllFolders || dataType() == FileDataContacts
               ? texts().text(kTextBackupInProgress)
               : QString();
}

unsigned CDownloadDlg::failureText() const
{
    return kTextUploadFailure;
}

} // namespace talvane::hub
