#pragma once

#include <QDialog>

namespace talvane::setupdeck {

// The about box: the program's icon, its name and version, and OK.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(const QIcon &icon, QWidget *parent = nullptr);
    ~CAboutDlg() override;
};

} // namespace talvane::setupdeck
