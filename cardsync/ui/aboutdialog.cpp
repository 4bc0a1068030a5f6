#include "cardsync/ui/aboutdialog.h"

#include "cardsync/core/cardtexts.h"
#include "cardsync/ui/cardbutton.h"
#include "cardsync/ui/cardskin.h"
#include "skinkit/cstaticex.h"

#include <QLabel>

namespace talvane::cardsync {

AboutDialog::AboutDialog(const QString &caption, const CardSkin &skin, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    skin.applyPanel(*this);
    setFixedSize(300, 120);
    auto *icon = new QLabel(this);
    icon->setGeometry(20, 20, 48, 48);
    icon->setPixmap(skin.programIcon().pixmap(48, 48));
    auto *text = new skinkit::CStaticEx(this);
    text->setObjectName(QStringLiteral("version"));
    text->setGeometry(84, 32, 200, 24);
    skin.applyLabel(*text);
    text->SetWindowText(kAboutText);
    auto *ok = new CardButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(184, 80, 96, 28);
    skin.applyPushButton(*ok);
    connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
}

} // namespace talvane::cardsync
