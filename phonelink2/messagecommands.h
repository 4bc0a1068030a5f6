#pragma once

#include "phonelink/records.h"
#include "phonelink2/atsession.h"

#include <optional>
#include <vector>

namespace talvane::phonelink2 {

// The messages of the SIM and of the phone memory: listings (+CMGL, and *OMGL on a handset of the
// family), reads, writes, deletes and sending, in PDU mode.
class MessageCommands
{
public:
    explicit MessageCommands(AtSession &session) : m_session(session) {}

    bool initSms();

    // The reads report how far they have come when given a progress: rising values, 100 at
    // the end. Without one they send exactly the commands they always do.
    int receivedMessages(PhoneRecord *table, int capacity, const Progress &progress);
    int sentMessages(PhoneRecord *table, int capacity, const Progress &progress);
    int handsetMessages(HandsetRecord *table, int capacity, const Progress &progress);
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
    // The messages of a +CMGL or *OMGL answer: a header line, then the PDU line. An entry that
    // cannot be read (a header without its PDU, a PDU whose length disagrees with its header, one
    // that does not decode) and a line that is no entry are skipped and noted; the rest is kept.
    Listing parseListing(const AtResponse &r, const QByteArray &prefix, bool vendor);
    bool selectStore(const QByteArray &memory);
    // Selects the message store whatever was selected before, and returns the <used> count its
    // answer gives.
    std::optional<int> selectStoreCounting(const QByteArray &memory);
    // The phone memory's message store: "ME", or "MT" where only that exists. With `used`, the
    // count of messages it holds is taken from the answer.
    bool selectPhoneMemory(std::optional<int> *used = nullptr);
    // AT+CMGR in the store chosen: the record and its <stat> (taken from the kind of message when
    // the phone leaves it out).
    bool readStored(int location, PhoneRecord &record, std::optional<int> &stat);
    // AT+CMGW of a one-part message into the store chosen, with `stat` (",<stat>") appended to
    // the length when given: its index, or -1.
    int writeMessage(const QString &number, const PhoneRecord &record, const QByteArray &stat);
    const Listing *simListing(ProgressMeter &meter);
    int simMessages(PhoneRecord *table, int capacity, const Progress &progress, bool received);
    // Drops a kept listing that was not whole, so the next read asks the handset again.
    static void keepOnlyWhole(std::optional<Listing> &cache);

    AtSession &m_session;
    QByteArray m_memory;
    QByteArray m_phoneMemory; // "ME" or "MT" once the phone has taken one
    int m_reference = 0;
    std::optional<Listing> m_simCache;
    std::optional<Listing> m_handsetCache;
};

} // namespace talvane::phonelink2
