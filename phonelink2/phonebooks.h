#pragma once

#include "phonelink/records.h"
#include "phonelink2/atfields.h"
#include "phonelink2/atsession.h"

#include <optional>

namespace talvane::phonelink2 {

// The phone books of the standard commands (AT+CPBS, AT+CPBR, AT+CPBW): the SIM book, and the
// phone memory's book that holds a standard phone's contacts.
class PhoneBooks
{
public:
    explicit PhoneBooks(AtSession &session) : m_session(session) {}

    int initSimBook();
    int simBook(SimBookEntry *table, int capacity, const Progress &progress);
    bool putSimEntry(const SimBookEntry &entry);
    bool deleteSimEntry(int location);

    // The locations of a standard phone's own book, once it has been opened; 0 before.
    int phoneBookCapacity() const
    {
        return m_phoneBook.open() ? m_phoneBook.last - m_phoneBook.first + 1 : 0;
    }
    // The phone memory's book as contacts: a name and one number each; -1 when it cannot be read.
    int contacts(HandsetBookEntry *table, int capacity, ProgressMeter &meter);
    bool putContact(const HandsetBookEntry &entry);
    int deleteContacts(const int *indexes, int count, const Progress &progress);

private:
    // A phone book's locations and the longest name it takes, as AT+CPBR=? gives them.
    struct Book
    {
        int first = 1;
        int last = 0;
        int nameLength = 0; // UTF-16 units a name may hold; 0 when the phone did not say
        bool open() const { return last >= first; }
    };
    // AT+CSCS="UCS2", AT+CPBS="<storage>", AT+CPBR=?: the book's capacity, 0 when unavailable.
    int openBook(const QByteArray &storage, Book &book);
    // Makes `storage` the book the next commands reach (the SIM book is the phone's own choice
    // until another is chosen).
    bool useBook(const QByteArray &storage);
    // Opens the phone memory's book when it is not open yet.
    bool openPhoneBook();
    // The entries of a book's AT+CPBR listing, each as its parameters; other lines are skipped.
    std::optional<QList<QList<AtParam>>> bookListing(const Book &book, ProgressMeter &meter);
    // A name of a listing, in the character set chosen when the book was opened.
    QString bookName(const AtParam &name) const;
    bool writeBookEntry(const Book &book, int location, const QString &number, const QString &name);

    AtSession &m_session;
    bool m_ucs2Book = false;
    QByteArray m_bookStorage; // the book chosen last with AT+CPBS
    Book m_simBook;
    Book m_phoneBook;
};

} // namespace talvane::phonelink2
