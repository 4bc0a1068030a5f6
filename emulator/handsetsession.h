#pragma once

#include "emulator/emulatorextension.h"
#include "emulator/emulatorline.h"

#include <QByteArray>
#include <chrono>
#include <deque>

namespace talvane::emulator {

class HandsetEmulator;

// One connection's worth of command handling: splits what arrives into command lines (and the
// PDUs after AT+CMGS and AT+CMGW), answers the line's own settings, hands lines that an
// extension claims to that extension and the rest to the command groups.
class HandsetSession : public EmulatorSession
{
public:
    HandsetSession(HandsetEmulator &emulator, EmulatorLine &line);
    void feed(const QByteArray &bytes);

    HandsetState &state() override;
    void stateChanged() override;
    void reply(const QByteArray &line) override;
    void ok() override;
    void error(int cmeCode = 100) override;
    bool send(const QByteArray &bytes) override;
    ssize_t receive(void *buffer, size_t size, int timeoutMs) override;
    bool refuseSend() const override;
    void smsError(int code) override;
    void addToListing(QByteArray &listing, const QByteArray &more) override;
    QByteArray charset() const override;
    bool standard() const override;
    void awaitPdu(std::function<void(const QByteArray &hex, EmulatorSession &session)> done) override;

private:
    void flushEcho();
    // Bytes from the PC, noted with the moment they came.
    void take(const char *bytes, qsizetype n);
    // Holds the answer to the line just ended until the line's delay after it came, reading on
    // meanwhile so that each line's delay counts from its own arrival.
    void awaitAnswerTime();
    void processLine(const QByteArray &line);
    void execute(const QByteArray &command);
    void finishPdu(bool cancelled);
    // The line's own settings: echo, error reports, character set, and the reset of them.
    bool general(const AtCommand &command);

    HandsetEmulator &m_emulator;
    EmulatorLine &m_line;
    QByteArray m_pending;
    qsizetype m_pos = 0;
    qint64 m_pendingStart = 0; // bytes taken from the PC before m_pending[0]
    // When the bytes up to each count arrived (counted from the first byte of the connection).
    std::deque<std::pair<qint64, std::chrono::steady_clock::time_point>> m_arrivals;
    QByteArray m_lineBuffer;
    bool m_overflow = false;
    QByteArray m_echoBuffer;
    bool m_echo = true;
    int m_cmee = 0;
    QByteArray m_charset = "IRA";
    // Set while a PDU is awaited after the prompt.
    std::function<void(const QByteArray &hex, EmulatorSession &session)> m_pduDone;
    QByteArray m_pduBuffer;
    std::vector<std::unique_ptr<CommandGroup>> m_groups;
    HandsetState *m_state = nullptr;
};

} // namespace talvane::emulator
