#pragma once

#include "emulator/handsetstate.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <sys/types.h>
#include <vector>

namespace talvane::emulator {

// What an extension sees of the connection while it handles a command line.
class EmulatorSession
{
public:
    virtual ~EmulatorSession() = default;
    // The handset's state; the extension has it to itself until handle() returns.
    virtual HandsetState &state() = 0;
    // Saves the state file now (crash-safe); call after every change, before answering.
    virtual void stateChanged() = 0;
    // An information line, framed as "\r\n<line>\r\n".
    virtual void reply(const QByteArray &line) = 0;
    // The final result codes: "OK", "ERROR", or "+CME ERROR: <code>" once AT+CMEE=1 is set.
    virtual void ok() = 0;
    virtual void error(int cmeCode = 100) = 0;
    // Raw bytes to the PC, unframed, through the line's baud limit and faults.
    virtual bool send(const QByteArray &bytes) = 0;
    // Raw bytes from the PC: what followed the command line first, then the line itself.
    // 0 after timeoutMs with nothing, -1 when the line is cut or the emulator stops.
    virtual ssize_t receive(void *buffer, size_t size, int timeoutMs) = 0;
    // The line's faults as set now, for an extension that answers in its own way (e.g. silent).
    virtual bool refuseSend() const = 0;

    // "+CMS ERROR: <code>", the message commands' final result code.
    virtual void smsError(int code) = 0;
    // Adds to a listing under way; long listings go out as they are made, so the line never
    // waits on the handset.
    virtual void addToListing(QByteArray &listing, const QByteArray &more) = 0;
    // The character set chosen with AT+CSCS: "IRA", "GSM", "UCS2" or "UTF-8".
    virtual QByteArray charset() const = 0;
    // A standard GSM phone rather than a handset of the family.
    virtual bool standard() const = 0;
    // Takes what the PC sends after the "> " prompt as a PDU: Esc cancels it (answered "OK"),
    // Ctrl-Z ends it and calls done with the hex text gathered, the state held as in handle().
    virtual void awaitPdu(std::function<void(const QByteArray &hex, EmulatorSession &session)> done) = 0;
};

// A command line split into its parts: "+CPBR=1,5" is name "+CPBR", form '=', args "1,5".
struct AtCommand
{
    QByteArray name; // upper case, e.g. "+CPBR", "*OPBW", "E0"
    // 'x' the command alone, '?' a read, 't' a test ("=?"), '=' a set with args
    char form = 'x';
    QByteArray args; // after '=', as the PC sent it
};

// One group of the handset's own commands (its identity, the messages, a book, the calendar). The session
// asks each group in turn with every command no extension claims; a group answers the ones it knows.
class CommandGroup
{
public:
    virtual ~CommandGroup() = default;
    // True when the group answered the command; false passes it on to the next group.
    virtual bool handle(const AtCommand &command, EmulatorSession &session) = 0;
};

// A set of commands added to the handset, e.g. the file transfer commands. An extension claims
// command lines by prefix; while it handles one it may take over the raw byte stream and hands it
// back by returning.
class EmulatorExtension
{
public:
    virtual ~EmulatorExtension() = default;
    // Prefixes after "AT", upper case, e.g. "*OFT". A line matches when its command, upper-cased,
    // starts with one of them; extensions are asked before the built-in commands.
    virtual QList<QByteArray> commandPrefixes() const = 0;
    // command: the line without "AT" and without the line end, as the PC sent it.
    virtual void handle(const QByteArray &command, EmulatorSession &session) = 0;
};

} // namespace talvane::emulator
