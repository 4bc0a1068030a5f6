#include "cardsync/ui/editordialog.h"

#include "cardsync/core/cardtexts.h"
#include "cardsync/ui/cardbutton.h"
#include "cardsync/ui/cardskin.h"
#include "skinkit/cstaticex.h"
#include "skinkit/texttable.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace talvane::cardsync {

namespace {
const QSize kButton(96, 28);
} // namespace

EditorDialog::EditorDialog(bool existing, bool fromHandset, const skinkit::TextTable &texts,
                           const CardSkin &skin, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_texts(texts), m_skin(skin), m_existing(existing), m_fromHandset(fromHandset)
{
    setModal(true);
    skin.applyPanel(*this);
}

skinkit::CStaticEx *EditorDialog::label(int id, unsigned textId, const QRect &at)
{
    auto *l = new skinkit::CStaticEx(this);
    l->setObjectName(QString::number(id));
    l->setGeometry(at);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_skin.applyLabel(*l);
    l->SetWindowText(m_texts.text(textId));
    return l;
}

QLineEdit *EditorDialog::lineEdit(int id, const QRect &at)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::number(id));
    e->setGeometry(at);
    return e;
}

QDateEdit *EditorDialog::dateEdit(int id, const QRect &at)
{
    auto *d = new QDateEdit(this);
    d->setObjectName(QString::number(id));
    d->setGeometry(at);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    return d;
}

void EditorDialog::buttons(unsigned saveText, const QString &updateText, const QPoint &saveAt,
                           const QPoint &exitAt)
{
    m_save = new CardButton(m_existing ? updateText : m_texts.text(saveText), this);
    m_save->setObjectName(QString::number(IdSave));
    m_save->setGeometry(QRect(saveAt, kButton));
    m_exit = new CardButton(m_texts.text(TxtExit), this);
    m_exit->setObjectName(QString::number(IdExit));
    m_exit->setGeometry(QRect(exitAt, kButton));
    for (CardButton *b : {m_save, m_exit})
        m_skin.applyPushButton(*b);
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        save();
        accept();
    });
    connect(m_exit, &QAbstractButton::clicked, this, &QDialog::reject);
}

void EditorDialog::applyMode()
{
    if (!isViewOnly())
        return;
    m_save->hide();
    for (QWidget *w : findChildren<QWidget *>()) {
        if (w != m_exit && w->parentWidget() == this && !qobject_cast<skinkit::CStaticEx *>(w))
            w->setEnabled(false);
    }
}

void EditorDialog::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_save && m_save->isVisible()) {
        m_save->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace talvane::cardsync
