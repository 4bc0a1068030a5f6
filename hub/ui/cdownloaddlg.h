#pragma once

#include "hub/ui/transferdialog.h"

namespace talvane::hub {

// Copies from the handset to the PC (a backup of all folders, or of the contacts). Its texts name the
// direction from the handset's side: it is titled "Uploading..." and fails with "Upload failture.".
class CDownloadDlg : public TransferDialog
{
    Q_OBJECT

public:
    CDownloadDlg(int code, const QString &path, const skinkit::TextTable &texts, QWidget *parent = nullptr);

protected:
    QByteArray firstPlacementKey() const override { return "rectMulti"; }
    QString titleText() const override;
    QString labelText() const override;
    unsigned failureText() const override;
};

} // namespace talvane::hub
