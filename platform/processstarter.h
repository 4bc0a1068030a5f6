#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace talvane::platform {

// Starting another program: by its path, with an argument list, without a shell and without
// waiting for it. Goes through one replaceable object so that tests see what would be started.
class ProcessStarter
{
public:
    virtual ~ProcessStarter() = default;
    // True when the process was created.
    virtual bool start(const QString &program, const QStringList &arguments) = 0;
};

ProcessStarter &processStarter();
// Installs a starter for the whole process (not owned); nullptr restores the real one.
void setProcessStarter(ProcessStarter *replacement);

bool startProgram(const QString &program, const QStringList &arguments = {});

// Records every start and answers from a queue (true when it is empty). Installs itself on
// construction and restores the previous starter on destruction.
class RecordingProcessStarter : public ProcessStarter
{
public:
    RecordingProcessStarter();
    ~RecordingProcessStarter() override;
    RecordingProcessStarter(const RecordingProcessStarter &) = delete;
    RecordingProcessStarter &operator=(const RecordingProcessStarter &) = delete;

    bool start(const QString &program, const QStringList &arguments) override;

    struct Start
    {
        QString program;
        QStringList arguments;
    };
    std::vector<Start> starts;
    std::vector<bool> answers; // consumed front to back

private:
    ProcessStarter *m_previous = nullptr;
};

} // namespace talvane::platform
