#pragma once

#include "emulator/handsetemulator.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// What CardSync's tests run against: a private program directory holding the logging stand-in
// for PhoneLink2 (it hands every call on to the real library), a port.ini, and the handset
// emulator on a pseudo-terminal behind that COM port. The per-user folders point into the same
// temporary folder, so nothing reaches the real home.
class TestHandset
{
public:
    // variant: "whole", "lacks-putpbmost" or "lacks-closesim".
    explicit TestHandset(const QString &variant = QStringLiteral("whole"));
    ~TestHandset();

    static constexpr int kPort = 5;

    QString programDir() const { return m_programDir; }
    QString home() const { return m_home.path(); }

    // Writes port.ini into the program directory ([port] com=N).
    void writePortIni(int port = kPort) const;
    // Starts the emulator with `state` (and extensions) and links COM kPort to it.
    bool start(const talvane::emulator::HandsetState &state,
               std::vector<std::shared_ptr<talvane::emulator::EmulatorExtension>> extensions = {});
    // The next start plays a standard GSM phone instead of a handset of the family.
    void setStandard(bool standard) { m_standard = standard; }
    talvane::emulator::HandsetEmulator &emulator() { return *m_emulator; }
    talvane::emulator::HandsetState state() const { return m_emulator->state(); }

    // The calls CardSync made since the last clear, one a line.
    QStringList calls() const;
    void clearCalls() const;

    // A handset state with contacts, SIM entries and calendar entries.
    static talvane::emulator::HandsetState sample();

private:
    QTemporaryDir m_home;
    QString m_programDir;
    void *m_spy = nullptr;
    bool m_standard = false;
    std::unique_ptr<talvane::emulator::HandsetEmulator> m_emulator;
};

// An emulator extension that answers one command with an error, e.g. a put the handset refuses.
class RefusingExtension : public talvane::emulator::EmulatorExtension
{
public:
    explicit RefusingExtension(QByteArray prefix, int code = 100) : m_prefix(std::move(prefix)), m_code(code)
    {
    }
    QList<QByteArray> commandPrefixes() const override { return {m_prefix}; }
    void handle(const QByteArray &, talvane::emulator::EmulatorSession &session) override
    {
        session.error(m_code);
    }

private:
    QByteArray m_prefix;
    int m_code;
};
