#include "cardsync/ui/contacteditor.h"

#include "cardsync/core/cardtexts.h"
#include "cardsync/core/recordtext.h"
#include "platform/clock.h"
#include "skinkit/texttable.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace talvane::cardsync {

namespace {

constexpr int kLabelWidth = 90;
constexpr int kFieldWidth = 170;
constexpr int kRow = 32;

template <std::size_t N>
QString shown(const char (&slot)[N], bool fromHandset, int maxBytes)
{
    return displayText(fromHandset ? handsetText(slot, maxBytes) : slotText(slot));
}

template <std::size_t N>
void store(char (&slot)[N], const QString &text)
{
    setSlotText(slot, localText(text));
}

} // namespace

ContactEditor::ContactEditor(HandsetBookEntry &entry, bool existing, bool fromHandset,
                             const skinkit::TextTable &texts, const CardSkin &skin, QWidget *parent)
    : EditorDialog(existing, fromHandset, texts, skin, parent), m_entry(entry)
{
    setWindowTitle(texts.text(existing ? TxtContact : TxtNewContact));
    setFixedSize(600, 350);
    auto row = [this](int labelId, unsigned textId, int id, int x, int y) {
        label(labelId, textId, QRect(x, y, kLabelWidth, 24));
        return lineEdit(id, QRect(x + kLabelWidth + 6, y - 1, kFieldWidth, 26));
    };
    m_name = row(1112, TxtFullName, IdFullName, 20, 20);
    m_company = row(1113, TxtCompany, IdCompany, 20, 20 + kRow);
    m_jobTitle = row(1114, TxtJobTitle, IdJobTitle, 20, 20 + 2 * kRow);
    label(1115, TxtPhoneNumbers, QRect(20, 134, 200, 24));
    m_mobile = row(1116, TxtMobileNumber, IdMobile, 20, 164);
    m_home = row(1117, TxtHome, IdHome, 20, 164 + kRow);
    m_business = row(1118, TxtBusiness, IdBusiness, 20, 164 + 2 * kRow);
    m_other = row(1119, TxtOther, IdOther, 20, 164 + 3 * kRow);
    m_fax = row(1120, TxtFax, IdFax, 20, 164 + 4 * kRow);

    const int right = 310;
    label(1121, TxtPersonalInfo, QRect(right, 20, 200, 24));
    m_email = row(1122, TxtEmail, IdEmail, right, 20 + kRow);
    label(1123, TxtBirthday, QRect(right, 20 + 2 * kRow, kLabelWidth, 24));
    m_birthday = dateEdit(IdBirthday, QRect(right + kLabelWidth + 6, 19 + 2 * kRow, kFieldWidth, 26));
    label(1124, TxtAddress, QRect(right, 20 + 3 * kRow, kLabelWidth, 24));
    m_address = new QPlainTextEdit(this);
    m_address->setObjectName(QString::number(IdAddress));
    m_address->setGeometry(right + kLabelWidth + 6, 19 + 3 * kRow, kFieldWidth, 110);
    m_address->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    buttons(TxtOk, texts.text(TxtUpdate), QPoint(384, 302), QPoint(486, 302));
    fillControls();
    applyMode();
}

void ContactEditor::fillControls()
{
    const bool wide = isFromHandset();
    m_name->setText(shown(m_entry.name, wide, kShortTextBytes));
    m_company->setText(shown(m_entry.company, wide, kShortTextBytes));
    m_jobTitle->setText(shown(m_entry.jobTitle, wide, kShortTextBytes));
    m_address->setPlainText(shown(m_entry.address, wide, kAddressBytes));
    m_mobile->setText(displayText(slotText(m_entry.mobile)));
    m_home->setText(displayText(slotText(m_entry.home)));
    m_business->setText(displayText(slotText(m_entry.business)));
    m_other->setText(displayText(slotText(m_entry.other)));
    m_fax->setText(displayText(slotText(m_entry.fax)));
    m_email->setText(displayText(slotText(m_entry.email)));
    // Today first; a record without a birthday (0/0/0) is no date, so today stays.
    m_birthday->setDate(platform::localNow().date());
    const QDate birthday(m_entry.birthdayYear, m_entry.birthdayMonth, m_entry.birthdayDay);
    if (birthday.isValid())
        m_birthday->setDate(birthday);
}

void ContactEditor::save()
{
    store(m_entry.name, m_name->text());
    store(m_entry.mobile, m_mobile->text());
    store(m_entry.business, m_business->text());
    store(m_entry.home, m_home->text());
    store(m_entry.other, m_other->text());
    store(m_entry.fax, m_fax->text());
    store(m_entry.company, m_company->text());
    store(m_entry.jobTitle, m_jobTitle->text());
    store(m_entry.email, m_email->text());
    store(m_entry.address, m_address->toPlainText());
    const QDate birthday = m_birthday->date();
    m_entry.birthdayYear = birthday.year();
    m_entry.birthdayMonth = birthday.month();
    m_entry.birthdayDay = birthday.day();
}

} // namespace talvane::cardsync
