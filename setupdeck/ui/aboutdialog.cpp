#include "setupdeck/ui/aboutdialog.h"

#include "platform/widgetservices.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace talvane::setupdeck {

AboutDialog::AboutDialog(const QIcon &icon, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About SetupDeck"));
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("icon"));
    picture->setPixmap(icon.pixmap(32, 32));
    auto *version = new QLabel(QStringLiteral("SetupDeck Version 1.0"), this);
    version->setObjectName(QStringLiteral("version"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *row = new QHBoxLayout;
    row->addWidget(picture);
    row->addSpacing(12);
    row->addWidget(version, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // As wide as the usual about box (170 dialog units), so that a window manager's title bar has
    // room for the whole caption beside its buttons; the contents alone would make it narrower.
    const int usualWidth = platform::dialogUnitsToPixels(fontMetrics(), QRect(0, 0, 170, 0)).width();
    setFixedSize(sizeHint().expandedTo(QSize(usualWidth, 0)));
}

AboutDialog::~AboutDialog() = default;

} // namespace talvane::setupdeck
