#pragma once

#include "cardsync/core/contactmapping.h"
#include "phonelink/records.h"
#include "platform/result.h"

#include <QString>
#include <functional>
#include <vector>

// CardSync's PC side: the personal-information store, a folder of vCard files for the contacts
// (its sub-folders read after it) and a folder of iCalendar files for the calendar, the layout the
// desktop's contact and calendar tools share and keep in sync with a server. The folders come from
// $XDG_CONFIG_HOME/Talvane/pim.ini ([Contacts] Folder=, [Calendar] Folder=), by default
// $XDG_DATA_HOME/Talvane/contacts/ and calendar/. Items are only ever added, each as a new file.
// Failures are shown in message boxes, as the window expects of its PC side.
namespace talvane::cardsync {

class PimStore
{
public:
    PimStore();

    QString contactsFolder() const { return m_contacts; }
    QString calendarFolder() const { return m_calendar; }

    // Whether the store can be opened: each folder is there or can be made.
    bool check() const;

    // Refill a table (zero-filled first, at most its slots). MailBridge.so, when it loads, is asked
    // first. Contacts: the count, or -1 when the store cannot be opened. Appointments: the count,
    // 0 after an error.
    int readContacts(std::vector<HandsetBookEntry> &table) const;
    int readAppointments(std::vector<CalendarEntry> &table) const;

    // A new card from an entry read from the handset (its UTF-16LE texts converted), from a SIM
    // entry, and a new event from a handset calendar entry. A failure is reported; nothing is saved.
    void addContact(const HandsetBookEntry &fromHandset) const;
    void addContact(const SimBookEntry &fromSim) const;
    void addAppointment(const CalendarEntry &fromHandset) const;

private:
    void addCard(const ContactFields &fields) const;
    // Writes a new item's file crash-safely under a name made from a fresh UID, never over a
    // taken one; the path written.
    Result<QString> addFile(const QString &folder, const QString &suffix,
                            const std::function<Result<QByteArray>(const QString &uid)> &content) const;
    Result<void> open() const;
    void reportAddFailure(const QString &text) const;

    QString m_contacts;
    QString m_calendar;
};

} // namespace talvane::cardsync
