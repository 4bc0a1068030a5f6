#pragma once

#include "cardsync/ui/editordialog.h"
#include "phonelink/records.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace talvane::cardsync {

// The contact editor (dialog 130) for one HandsetBookEntry: New (empty, OK), Edit of a handset
// entry (its UTF-16LE texts shown as 8-bit text, "Update") and View of a PC entry (read-only, no
// save button). Saving copies every field back as 8-bit text, at most 254 bytes, and the picker's
// date as the birthday, so a saved entry always has one.
class ContactEditor : public EditorDialog
{
    Q_OBJECT

public:
    enum Id
    {
        IdFullName = 1046,
        IdCompany = 1049,
        IdJobTitle = 1047,
        IdMobile = 1048,
        IdHome = 1052,
        IdBusiness = 1050,
        IdOther = 1051,
        IdFax = 1053,
        IdEmail = 1055,
        IdBirthday = 1102,
        IdAddress = 1058,
    };

    ContactEditor(HandsetBookEntry &entry, bool existing, bool fromHandset, const skinkit::TextTable &texts,
                  const CardSkin &skin, QWidget *parent = nullptr);

protected:
    void save() override;

private:
    void fillControls();

    HandsetBookEntry &m_entry;
    QLineEdit *m_name, *m_company, *m_jobTitle, *m_mobile, *m_home, *m_business, *m_other, *m_fax, *m_email;
    QDateEdit *m_birthday;
    QPlainTextEdit *m_address;
};

} // namespace talvane::cardsync
