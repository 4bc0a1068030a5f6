#pragma once

#include "phonelink/records.h"
#include "phonelink2/atfields.h"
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

    // Drains what an earlier user left on the line, then AT until it is answered in step (three
    // tries), then ATE0 and AT+CMEE=1.
    bool handshake();

    // A handset of the family answers the vendor commands; a standard phone refuses them, and its
    // own memory is then reached through the standard commands. Unknown until a vendor command
    // has been answered.
    enum class Kind
    {
        Unknown,
        Family,
        Standard
    };
    Kind kind() const { return m_kind; }
    // The locations of a standard phone's own book, once it has been opened; 0 before.
    int phoneBookCapacity() const
    {
        return m_phoneBook.open() ? m_phoneBook.last - m_phoneBook.first + 1 : 0;
    }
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
    // The phone memory's messages one by one (AT+CPMS="ME", or "MT" on a phone that has only that),
    // with the status codes of HandsetRecord; a message is stored as 5 (unsent) or 7 (sent).
    bool readHandsetMessage(int location, HandsetRecord &record);
    int storeHandsetMessage(const PhoneRecord &record, int status);
    bool deleteHandsetMessage(int location);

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
    // The entries of a book's AT+CPBR listing, each as its parameters; other lines are skipped.
    std::optional<QList<QList<AtParam>>> bookListing(const Book &book, Meter &meter);
    // A name of a listing, in the character set chosen when the book was opened.
    QString bookName(const AtParam &name) const;
    bool writeBookEntry(const Book &book, int location, const QString &number, const QString &name);
    // Opens the phone memory's book of a standard phone when it is not open yet.
    bool openPhoneBook();
    int standardContacts(HandsetBookEntry *table, int capacity, Meter &meter);
    bool putStandardContact(const HandsetBookEntry &entry);
    // True when the answer to a vendor command says the phone has none: it is then a standard
    // phone for the rest of the link. An answer that was accepted makes it a handset of the family.
    bool vendorRefused(const AtResponse &r, const QByteArray &command);
    // Writes what served a call to the line trace.
    void used(const QByteArray &what);
    // The phone memory's message store: "ME", or "MT" where only that exists. With `used`, the
    // count of messages it holds is taken from the answer.
    bool selectPhoneMemory(std::optional<int> *used = nullptr);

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
    // AT+CMGR in the store chosen: the record and its <stat> (taken from the kind of message when
    // the phone leaves it out).
    bool readStored(int location, PhoneRecord &record, std::optional<int> &stat);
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
    // The command with the PDU's length (and `more` parameters after it), then the PDU.
    bool sendPdu(const QByteArray &command, const QByteArray &pdu, QByteArray *answer,
                 const QByteArray &more = {});
    // Drains the line until it is quiet; false when it hung up or never fell quiet.
    bool drain(int quietMs);

    std::unique_ptr<Channel> m_channel;
    std::unique_ptr<platform::LineTrace> m_trace;
    AtReplyParser m_parser;
    int m_quietMs;
    bool m_failed = false;
    bool m_hungUp = false;
    QByteArray m_memory;
    QByteArray m_phoneMemory; // "ME" or "MT" once the phone has taken one
    Kind m_kind = Kind::Unknown;
    bool m_ucs2Book = false;
    QByteArray m_bookStorage; // the book chosen last with AT+CPBS
    Book m_simBook;
    Book m_phoneBook;
    int m_reference = 0;
    std::optional<Listing> m_simCache;
    std::optional<Listing> m_handsetCache;
};

// The message record of a stored PDU; a failure when the PDU is not a message we can read.
Result<PhoneRecord> recordFromPdu(const QByteArray &pdu, int index);
// The 14-character time stamp of a record: YYMMDDhhmmss and the zone as the PDU carries it.
QByteArray timeStampText(int year, int month, int day, int hour, int minute, int second, int zoneQuarters);

} // namespace talvane::phonelink2
