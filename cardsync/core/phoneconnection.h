#pragma once

#include "phonelink/phonelinkbinder.h"

#include <QByteArray>

// CardSync's connection to the handset: the port from port.ini, the link opened once at start and
// never closed, the model name, the SIM book's capacity, and the single-entry writes that run on
// the calling thread. The batch reads and writes go through a progress window (TransferJob).
namespace talvane::cardsync {

class PhoneConnection
{
public:
    explicit PhoneConnection(const phonelink::PhoneLinkBinder &link);

    // The "com" value of section "port" of port.ini in the program directory; 0 when the file,
    // the section or the key is missing.
    static int configuredPort();

    // Opens the link at 115200 bit/s on the configured port, asks for the handset's status and
    // its model name. False when it does not open or no handset answers.
    bool connect();
    int port() const { return m_port; }
    // At most 19 bytes of 8-bit text.
    QByteArray modelName() const { return m_modelName; }

    // A standard phone (not of the family) keeps a name and one number a contact and no calendar
    // the suite can reach. Known once the link has read the handset's contacts or calendar; a
    // library that cannot tell takes the phone for one of the family.
    bool standardPhone() const;
    // How many contacts the handset takes: 300, or fewer when a standard phone's book is smaller.
    int contactCapacity() const;

    // Opens the SIM book: its capacity, 0 when it is unavailable. A capacity is kept for the
    // window's limits.
    int initSimBook();
    int simCapacity() const { return m_simCapacity; }

    // Entries carry 8-bit text. A replace deletes the entry's location first, then adds it.
    void addContact(const HandsetBookEntry &entry) const;
    void replaceContact(const HandsetBookEntry &entry) const;
    void addCalendarEntry(const CalendarEntry &entry) const;
    void replaceCalendarEntry(const CalendarEntry &entry) const;

    static constexpr int kSpeed = 115200;

private:
    const phonelink::PhoneLinkBinder &m_link;
    int m_port = 0;
    QByteArray m_modelName;
    int m_simCapacity = 0;
};

} // namespace talvane::cardsync
