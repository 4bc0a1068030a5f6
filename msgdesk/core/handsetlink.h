#pragma once

#include "msgdesk/core/messagestore.h"
#include "phonelink/phonelinkbinder.h"
#include "platform/result.h"
#include "skinkit/texttable.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace talvane::msgdesk {

// One entry of the handset's phone books as the address book lists it.
struct PhoneBookEntry
{
    QByteArray name;
    QByteArray number;
    bool sim = false; // from the SIM card's book, else from the handset memory's
    bool operator==(const PhoneBookEntry &) const = default;
};

// MsgDesk's side of PhoneLink2: binds the library, opens the link on the COM port that port.ini
// names, reads the handset's messages into the two handset folders, sends single messages and
// reads the phone books. Every call blocks the calling (user-interface) thread. Without the
// library, or without one of its functions, the handset reads as empty and every send fails.
class HandsetLink
{
public:
    static constexpr int kSpeed = 115200;
    static constexpr int kNoPort = -1;

    // `texts` says what connect() tells the user; it outlives the link.
    explicit HandsetLink(const skinkit::TextTable &texts) : m_texts(texts) {}
    ~HandsetLink();
    HandsetLink(const HandsetLink &) = delete;
    HandsetLink &operator=(const HandsetLink &) = delete;

    // Loads PhoneLink2 (from `dir`, by default the program directory, then the normal search) and
    // looks its functions up; a failure saying why when the library cannot be loaded.
    Result<void> bind(const QString &dir = QString());
    bool isBound() const { return m_binder.isLoaded(); }

    // The port from port.ini in the program directory (section port, key com, as decimal text);
    // kNoPort when the file or key is missing.
    void readPort();
    int port() const { return m_port; }
    void setPort(int port) { m_port = port; }

    // Opens the link. Without the library: says "DLL Not Found" and reports success. When the
    // handset does not answer: says "Can not connect" and reports failure.
    bool connect();
    // Closes the link and connects again: the start of every phone action after start-up.
    bool reconnect();
    bool isOpen() const { return m_open; }

    // How far a reading of the handset's messages has come, 0 to 100, rising.
    using ReadProgress = std::function<void(int percent)>;
    // Appends the handset's received messages to MInbox and its sent ones to MOutbox: first the
    // SIM card's, then the handset memory's (status 1 or 3 received, 7 sent). Messages without a
    // number or without text are left out. False when a read of the handset memory failed (the
    // line cut or damaged on the way): what came before is kept, but the folders are not whole.
    // PhoneLink2 reports the progress of its reads on this thread, in the middle of them.
    bool readHandsetFolders(MessageStore &store, const ReadProgress &progress = nullptr);
    // Sends one message; false when it was not sent (also for a number longer than its 16
    // characters).
    bool sendOne(const QByteArray &number, const QByteArray &text, bool ucs2);
    // The SIM card's phone book, then the handset memory's; empty when the SIM book is unavailable.
    std::vector<PhoneBookEntry> readPhoneBooks();

    // At exit: closes the link and unloads the library, when it was loaded.
    void close();

    phonelink::PhoneLinkBinder &binder() { return m_binder; }

private:
    const skinkit::TextTable &m_texts;
    phonelink::PhoneLinkBinder m_binder;
    int m_port = kNoPort;
    bool m_open = false;
};

} // namespace talvane::msgdesk
