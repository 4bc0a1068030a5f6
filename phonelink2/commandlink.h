#pragma once

#include "phonelink/records.h"
#include "phonelink2/atsession.h"
#include "phonelink2/channel.h"
#include "phonelink2/messagecommands.h"
#include "phonelink2/phonebooks.h"
#include "phonelink2/progressmeter.h"
#include "phonelink2/vendorbook.h"
#include "platform/linetrace.h"

#include <memory>

namespace talvane::phonelink2 {

// The commands of the handset protocol over one channel (docs/handset-protocol.md), as the C
// interface calls them. Each operation sends its commands, waits for the answers within the
// link's timeout, and reports the failure results of the C interface when the line stays quiet,
// hangs up or answers wrongly. Once the line has failed, every further operation fails at once
// until a new link is made. A standard phone, one that refuses the vendor commands, is served by
// the standard commands where it has what is asked for.
class CommandLink
{
public:
    using Progress = phonelink2::Progress;
    using Kind = AtSession::Kind;

    // With a trace, every exchange and every entry skipped is written to it (platform/linetrace.h).
    explicit CommandLink(std::unique_ptr<Channel> channel, int quietTimeoutMs = 2000,
                         std::unique_ptr<platform::LineTrace> trace = nullptr);
    ~CommandLink();

    bool handshake() { return m_session.handshake(); }
    bool ready() { return m_session.ready(); }
    bool failed() const { return m_session.failed(); }
    Kind kind() const { return m_session.kind(); }
    int phoneBookCapacity() const { return m_books.phoneBookCapacity(); }

    // The reads report how far they have come when given a progress: rising values, 100 at
    // the end. Without one they send exactly the commands they always do.
    bool initSms() { return m_messages.initSms(); }
    int receivedMessages(PhoneRecord *table, int capacity, const Progress &progress = nullptr)
    {
        return m_messages.receivedMessages(table, capacity, progress);
    }
    int sentMessages(PhoneRecord *table, int capacity, const Progress &progress = nullptr)
    {
        return m_messages.sentMessages(table, capacity, progress);
    }
    int handsetMessages(HandsetRecord *table, int capacity, const Progress &progress = nullptr)
    {
        return m_messages.handsetMessages(table, capacity, progress);
    }
    int sendMessage(const PhoneRecord &record) { return m_messages.sendMessage(record); }
    bool readSimMessage(int location, PhoneRecord &record)
    {
        return m_messages.readSimMessage(location, record);
    }
    int storeSimMessage(const PhoneRecord &record) { return m_messages.storeSimMessage(record); }
    bool deleteSimMessage(int location) { return m_messages.deleteSimMessage(location); }
    bool readHandsetMessage(int location, HandsetRecord &record)
    {
        return m_messages.readHandsetMessage(location, record);
    }
    int storeHandsetMessage(const PhoneRecord &record, int status)
    {
        return m_messages.storeHandsetMessage(record, status);
    }
    bool deleteHandsetMessage(int location) { return m_messages.deleteHandsetMessage(location); }

    int initSimBook() { return m_books.initSimBook(); }
    int simBook(SimBookEntry *table, int capacity, const Progress &progress = nullptr)
    {
        return m_books.simBook(table, capacity, progress);
    }
    bool putSimEntry(const SimBookEntry &entry) { return m_books.putSimEntry(entry); }
    void putSimEntries(const SimBookEntry *table, int count, const Progress &progress);
    bool deleteSimEntry(int location) { return m_books.deleteSimEntry(location); }

    int contacts(HandsetBookEntry *table, int capacity, const Progress &progress = nullptr);
    bool putContact(const HandsetBookEntry &entry);
    void putContacts(const HandsetBookEntry *table, int count, const Progress &progress);
    bool deleteContact(int index);
    int deleteContacts(const int *indexes, int count, const Progress &progress);

    int calendar(CalendarEntry *table, int capacity, const Progress &progress = nullptr);
    bool putCalendarEntry(const CalendarEntry &entry);
    void putCalendarEntries(const CalendarEntry *table, int count, const Progress &progress);
    bool deleteCalendarEntry(int index);
    int deleteCalendarEntries(const int *indexes, int count, const Progress &progress);

    int gsmStatus(char *scratch, size_t size);
    int modelName(char *name, size_t size);

private:
    // Writes the entries one by one, telling the progress after each, until the line fails.
    template <typename Entry, typename Put>
    void putEach(const Entry *table, int count, const Progress &progress, Put put);

    AtSession m_session;
    MessageCommands m_messages{m_session};
    PhoneBooks m_books{m_session};
    VendorBook<ContactBook> m_vendorContacts{m_session};
    VendorBook<CalendarBook> m_vendorCalendar{m_session};
};

} // namespace talvane::phonelink2
