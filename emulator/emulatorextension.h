#pragma once

#include "emulator/handsetstate.h"

#include <QByteArray>
#include <QList>
#include <sys/types.h>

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
