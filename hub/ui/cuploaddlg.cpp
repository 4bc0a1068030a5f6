#include "hub/ui/cuploaddlg.h"

#include "hub/core/hubtexts.h"
#include "skinkit/crescalebutton.h"
#include "skinkit/texttable.h"

namespace talvane::hub {

CUploadDlg::CUploadDlg(int code, const QString &path, const skinkit::TextTable &texts, QWidget *parent)
    : TransferDialog(false, code, path, texts, parent)
{
    setWindowTitle(QStringLiteral("Upload"));
    startButton()->setText(QStringLiteral("Upload"));
}

QString CUploadDlg::titleText() const
{
    return texts().text(kTextDownloading);
}

QString CUploadDlg::labelText() const
{
    return dataType() == FileDataAllFolders ? texts().text(kTextRestoreInProgress) : QString();
}

unsigned CUploadDlg::failureText() const
{
    return kTextDownloadFailure;
}

} // namespace talvane::hub
