#pragma once

#include <QString>

class QWidget;

namespace talvane::skinkit {
class TextTable;
} // namespace talvane::skinkit

namespace talvane::hub {

class CPhoneSettings;

// A transfer with the handset behind its dialog: the port probe first (text 24001 and no dialog
// when no port answers), then the dialog, which shows the result itself. 1 when the transfer
// succeeded, 2 otherwise. What the user is told comes from `texts`.
// Handset to PC (backups: codes 15 and 110).
int runDownload(int code, const QString &path, CPhoneSettings &settings, const skinkit::TextTable &texts,
                QWidget *parent = nullptr);
// PC to handset (restore: code 15; a Java application: code 8).
int runUpload(int code, const QString &path, CPhoneSettings &settings, const skinkit::TextTable &texts,
              QWidget *parent = nullptr);

} // namespace talvane::hub
