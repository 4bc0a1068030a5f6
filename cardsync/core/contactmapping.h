#pragma once

#include "cardsync/core/vcard.h"
#include "phonelink/records.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// How a contact card of the PC store becomes a HandsetBookEntry, and a handset or SIM entry a new
// card. The rules are written down in docs/cardsync-mapping.md.
namespace talvane::cardsync {

// A contact's fields as text, on their way into a new card.
struct ContactFields
{
    QString name, mobile, home, business, other, fax, company, jobTitle, address, email;
    QDate birthday; // invalid: none
    // A SIM entry's number is written as it stands, even when it is empty.
    bool mobileEvenWhenEmpty = false;
};

// The entry a card gives: 8-bit text cut to its slots, numbers cleaned, the reserved bytes of an
// entry built from the PC store. Pass over cards for which isGroup() is true.
HandsetBookEntry entryFromCard(const VCard &card);

// What a standard phone's book keeps of an entry: the name and one number, the first of mobile,
// home, business and other that is not empty, as the mobile number; every other field empty.
HandsetBookEntry standardPhoneEntry(const HandsetBookEntry &entry);

// The fields of an entry read from the handset (its UTF-16LE texts converted and cut) and of a
// SIM entry (name and number only, as they stand).
ContactFields fieldsFromHandsetEntry(const HandsetBookEntry &entry);
ContactFields fieldsFromSimEntry(const SimBookEntry &entry);

// A vCard 3.0 of the fields with the given UID: FN, N, typed TEL, ORG, TITLE, a home ADR, EMAIL,
// BDAY, UID. Empty fields are left out, except FN and N, which every card has, and the mobile
// number of a SIM entry.
QByteArray cardFromFields(const ContactFields &fields, const QString &uid);

} // namespace talvane::cardsync
