#include "msgdesk/ui/confirmdialog.h"

#include "msgdesk/core/msgtexts.h"
#include "msgdesk/ui/skinui.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>

namespace talvane::msgdesk {

namespace {
constexpr QSize kSize(300, 120);
} // namespace

ConfirmDialog::ConfirmDialog(const QString &question, const skinkit::TextTable &texts, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(texts.text(text::MsgDesk));
    applyDialogColours(this);
    setFixedSize(kSize);
    m_text = makeDialogLabel(question, QRect(12, 16, kSize.width() - 24, 40), this, Qt::AlignCenter);
    static_cast<QLabel *>(m_text)->setWordWrap(true);
    m_ok = makeSkinButton(texts.text(text::Ok), QRect(58, 74, 80, 26), this);
    m_cancel = makeSkinButton(texts.text(text::Cancel), QRect(162, 74, 80, 26), this);
    connect(m_ok, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

QString ConfirmDialog::question() const
{
    return static_cast<QLabel *>(m_text)->text();
}

void ConfirmDialog::keyPressEvent(QKeyEvent *event)
{
    if (!handleEnter(this, event, [this] { accept(); }))
        QDialog::keyPressEvent(event);
}

} // namespace talvane::msgdesk
