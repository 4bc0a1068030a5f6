#pragma once

#include "hub/ui/transferdialog.h"

namespace talvane::hub {

// Copies from the PC to the handset (a restore, or a Java application). Its texts name the direction
// from the handset's side: it is titled "Downloading..." and fails with "Download failure.".
class CUploadDlg : public TransferDialog
{
    Q_OBJECT

public:
    CUploadDlg(int code, const QString &path, const skinkit::TextTable &texts, QWidget *parent = nullptr);

protected:
    QByteArray firstPlacementKey() const override { return "rectSingle"; }
    QString titleText() const override;
    QString labelText() const override;
    unsigned failureText() const override;
};

} // namespace talvane::hub
