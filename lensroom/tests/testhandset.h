#pragma once

// A handset emulator on a COM port, for the media manager's tests.
#include "emulator/handsetemulator.h"
#include "testfiles.h"

#include <map>
#include <memory>

namespace lensroomtest {

// A handset emulator reached as COM5, in a private home; its files by folder.
class EmulatedHandset
{
public:
    static constexpr int kPort = 5;

    EmulatedHandset()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath("config")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_home.filePath("runtime")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath("data")));
    }

    talvane::emulator::HandsetEmulator &start(const talvane::emulator::HandsetState &state,
                                              const talvane::emulator::LineFaults &faults = {})
    {
        m_handset.reset();
        talvane::emulator::EmulatorOptions options;
        options.faults = faults;
        m_handset = std::make_unique<talvane::emulator::HandsetEmulator>(options);
        m_handset->setState(state);
        const auto started = m_handset->start();
        if (!started || !m_handset->linkComPort(kPort))
            qFatal("cannot start the handset: %s", qPrintable(started.error()));
        return *m_handset;
    }
    void stop() { m_handset.reset(); }
    talvane::emulator::HandsetEmulator &handset() { return *m_handset; }

    // The files of a handset folder: name -> content.
    std::map<QString, QByteArray> folder(const QString &name) const
    {
        std::map<QString, QByteArray> files;
        const talvane::emulator::HandsetState state = m_handset->state();
        const auto found = state.folders.find(name);
        if (found != state.folders.end())
            for (const talvane::emulator::HandsetFile &f : found->second)
                files[f.name] = f.data;
        return files;
    }

    QString path(const QString &name) const { return m_home.filePath(name); }

private:
    QTemporaryDir m_home;
    std::unique_ptr<talvane::emulator::HandsetEmulator> m_handset;
};

} // namespace lensroomtest
