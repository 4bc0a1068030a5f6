#pragma once

#include "emulator/emulatorextension.h"
#include "emulator/emulatorline.h"
#include "phonelink2/atfields.h"

#include <QByteArray>
#include <chrono>
#include <deque>

namespace talvane::emulator {

class HandsetEmulator;

// One connection's worth of command handling: splits what arrives into command lines (and the
// PDUs after AT+CMGS and AT+CMGW), answers them from the handset's state, and hands lines that
// an extension claims to that extension.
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

private:
    enum class PduTarget
    {
        None,
        Send,
        Write
    };

    void flushEcho();
    // Bytes from the PC, noted with the moment they came.
    void take(const char *bytes, qsizetype n);
    // Holds the answer to the line just ended until the line's delay after it came, reading on
    // meanwhile so that each line's delay counts from its own arrival.
    void awaitAnswerTime();
    void processLine(const QByteArray &line);
    void execute(const QByteArray &command);
    void smsError(int code);
    void finishPdu(bool cancelled);
    // Adds to a listing under way; long listings go out as they are made, so the line never
    // waits on the handset.
    void addToListing(QByteArray &listing, const QByteArray &more);

    bool general(const QByteArray &name, char form, const QByteArray &args);
    bool messages(const QByteArray &name, char form, const QByteArray &args);
    bool simBook(const QByteArray &name, char form, const QByteArray &args);
    bool handsetBook(const QByteArray &name, char form, const QByteArray &args);
    bool calendar(const QByteArray &name, char form, const QByteArray &args);

    std::vector<StoredMessage> &messageStore();
    int messageCapacity() const;
    QByteArray bookText(const QString &text) const;
    std::optional<QString> bookTextFrom(const phonelink2::AtParam &p) const;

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
    QByteArray m_smsMemory = "SM";
    QByteArray m_bookMemory = "SM";
    PduTarget m_pduTarget = PduTarget::None;
    int m_pduLength = 0;
    int m_writeStatus = StoredUnsent;
    QByteArray m_pduBuffer;
    int m_messageReference = 0;
    HandsetState *m_state = nullptr;
};

} // namespace talvane::emulator
