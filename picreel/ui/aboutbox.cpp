#include "picreel/ui/aboutbox.h"

#include "picreel/core/uitext.h"
#include "picreel/ui/dialoglayout.h"

#include <QLabel>
#include <QPushButton>

namespace talvane::picreel {

AboutBox::AboutBox(const UiText &texts, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Slide Show"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFont(dialogFont(11));
    setPalette(dialogPalette());
    setFixedSize(dialogUnits(this, {0, 0, 126, 50}).size());

    static const char *const kKeys[3] = {"IDS_COPYRIGHT1", "IDS_COPYRIGHT2", "IDS_COPYRIGHT3"};
    static const QRect kPlaces[3] = {{2, 3, 123, 9}, {0, 13, 126, 8}, {0, 23, 126, 8}};
    for (int i = 0; i < 3; ++i) {
        m_lines[i] = new QLabel(texts.text(kKeys[i], QString()), this);
        m_lines[i]->setObjectName(QStringLiteral("line%1").arg(1001 + i));
        m_lines[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_lines[i]->setTextFormat(Qt::PlainText);
        placeInDialogUnits(m_lines[i], kPlaces[i]);
    }
    m_ok = new QPushButton(texts.text("IDS_OK", QStringLiteral("OK")), this);
    m_ok->setDefault(true);
    placeInDialogUnits(m_ok, {38, 34, 50, 14});
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace talvane::picreel
