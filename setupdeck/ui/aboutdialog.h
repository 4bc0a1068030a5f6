#pragma once

#include <QDialog>

namespace talvane::setupdeck {

// The about box: the program's icon, its name and version, and OK.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(const QIcon &icon, QWidget *parent = nullptr);
    ~AboutDialog() override;
};

} // namespace talvane::setupdeck
