#pragma once

#include "phonelink/records.h"
#include "phonelink2/atreply.h"
#include "phonelink2/channel.h"
#include "platform/linetrace.h"
#include "platform/result.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace talvane::phonelink2 {

// The commands of the handset protocol over one channel (docs/handset-protocol.md). Each
// operation sends its commands, waits for the answers within the link's timeout, and reports
// the failure results of the C interface when the line stays quiet, hangs up or answers wrongly.
// Once the line has failed, every further operation fails at once until a new link is made.
class HandsetLink
{
public:
    using Progress = std::function<void(int percent)>;

    // With a trace, every exchange and every entry skipped is written to it (platform/linetrace.h).
    explicit HandsetLink(std::unique_ptr<Channel> channel, int quietTimeoutMs = 2000,
                         std::unique_ptr<platform::LineTrace> trace = nullptr);
    ~HandsetLink();

    // AT until it answers (three tries), then ATE0 and AT+CMEE=1.
    bool handshake();
    bool initSms();

    // The reads report how far they have come when given a progress: rising values, 100 at
    // the end. Without one they send exactly the commands they always do.
    int receivedMessages(PhoneRecord *table, int capacity, const Progress &progress = nullptr);
    int sentMessages(PhoneRecord *table, int capacity, const Progress &progress = nullptr);
    int handsetMessages(HandsetRecord *table, int capacity, const Progress &progress = nullptr);
    // The last part's message reference, -1 when a part was not sent.
    int sendMessage(const PhoneRecord &record);
    bool readSimMessage(int location, PhoneRecord &record);
    int storeSimMessage(const PhoneRecord &record);
    bool deleteSimMessage(int location);

    int initSimBook();
    int simBook(SimBookEntry *table, int capacity, const Progress &progress = nullptr);
    bool putSimEntry(const SimBookEntry &entry);
    void putSimEntries(const SimBookEntry *table, int count, const Progress &progress);
    bool deleteSimEntry(int location);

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

    bool failed() const { return m_failed; }
    // After a quiet spell, brings the link back in step with the handset: late answers are thrown
    // away and AT must be answered. False when the line hung up or the handset is still silent.
    bool ready();
    // Told the information lines of an answer so far, each time more of them have arrived.
    using LineWatch = std::function<void(const QList<QByteArray> &lines)>;
    // One command and its answer: "AT" + command + CR. Nothing when the line failed.
    std::optional<AtResponse> command(const QByteArray &command, const LineWatch &watch = nullptr);

    // A message of a listing, read into its record.
    struct Listed
    {
        int status = 0; // the HandsetRecord code: 1, 3, 5, 7
        PhoneRecord record;
    };
    struct Listing
    {
        std::vector<Listed> entries;
        bool whole = true; // no entry was skipped; only a whole listing is kept for the next read
    };

private:
    class Meter;

    // The messages of a +CMGL or *OMGL answer: a header line, then the PDU line. An entry that
    // cannot be read (a header without its PDU, a PDU whose length disagrees with its header, one
    // that does not decode) and a line that is no entry are skipped and noted; the rest is kept.
    Listing parseListing(const AtResponse &r, const QByteArray &prefix, bool vendor);
    // Notes what a reply held that could not be taken, and why the link gave up. The log, on for
    // everyone, gets `what`; the line itself, which may hold names and numbers, goes to the line
    // trace alone.
    void skipped(const QByteArray &what, const QByteArray &line = {});
    void problem(const char *what);
    // The channel's write and read, traced.
    bool transmit(const QByteArray &bytes);
    ssize_t receive(char *buffer, size_t size, int timeoutMs);
    // Gives up after quiet spells adding up to patienceMs (at least one spell of the link's timeout).
    std::optional<AtResponse> waitResponse(int patienceMs = 0, const LineWatch &watch = nullptr);
    bool selectStore(const QByteArray &memory);
    // Selects the message store whatever was selected before, and returns the <used> count its
    // answer gives.
    std::optional<int> selectStoreCounting(const QByteArray &memory);
    // The integer at `field` of the `prefix` line in the answer to `query`, such as the <used>
    // of "*OPBR: <used>,<capacity>": what a handset says a listing will bring.
    std::optional<int> announced(const QByteArray &query, const QByteArray &prefix, int field);
    const Listing *simListing(Meter &meter);
    // Drops a kept listing that was not whole, so the next read asks the handset again.
    static void keepOnlyWhole(std::optional<Listing> &cache);
    int deleteMany(const QByteArray &command, const int *indexes, int count, const Progress &progress);
    bool sendPdu(const QByteArray &command, const QByteArray &pdu, QByteArray *answer);

    std::unique_ptr<Channel> m_channel;
    std::unique_ptr<platform::LineTrace> m_trace;
    AtReplyParser m_parser;
    int m_quietMs;
    bool m_failed = false;
    bool m_hungUp = false;
    QByteArray m_memory;
    bool m_ucs2Book = false;
    int m_simBookFirst = 1;
    int m_simBookLast = 0;
    int m_simNameLength = 0; // UTF-16 units a SIM name may hold; 0 when the phone did not say
    int m_reference = 0;
    std::optional<Listing> m_simCache;
    std::optional<Listing> m_handsetCache;
};

// The message record of a stored PDU; a failure when the PDU is not a message we can read.
Result<PhoneRecord> recordFromPdu(const QByteArray &pdu, int index);
// The 14-character time stamp of a record: YYMMDDhhmmss and the zone as the PDU carries it.
QByteArray timeStampText(int year, int month, int day, int hour, int minute, int second, int zoneQuarters);

} // namespace talvane::phonelink2
