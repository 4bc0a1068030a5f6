#include "platform/processstarter.h"

#include "platform/logging.h"

#include <QFileInfo>
#include <QProcess>
#include <atomic>

namespace talvane::platform {

namespace {

class DetachedStarter : public ProcessStarter
{
public:
    bool start(const QString &program, const QStringList &arguments) override
    {
        // Only an existing executable file is run; QProcess never goes through a shell.
        const QFileInfo info(program);
        if (!info.isFile() || !info.isExecutable()) {
            qCWarning(lcPlatform) << "not an executable file:" << program;
            return false;
        }
        QProcess process;
        process.setProgram(info.absoluteFilePath());
        process.setArguments(arguments);
        process.setWorkingDirectory(info.absolutePath());
        if (!process.startDetached()) {
            qCWarning(lcPlatform) << "cannot start" << program;
            return false;
        }
        return true;
    }
};

DetachedStarter g_real;
std::atomic<ProcessStarter *> g_current{nullptr};

} // namespace

ProcessStarter &processStarter()
{
    ProcessStarter *p = g_current.load();
    return p ? *p : g_real;
}

void setProcessStarter(ProcessStarter *replacement)
{
    g_current.store(replacement);
}

bool startProgram(const QString &program, const QStringList &arguments)
{
    return processStarter().start(program, arguments);
}

RecordingProcessStarter::RecordingProcessStarter() : m_previous(g_current.load())
{
    setProcessStarter(this);
}

RecordingProcessStarter::~RecordingProcessStarter()
{
    setProcessStarter(m_previous);
}

bool RecordingProcessStarter::start(const QString &program, const QStringList &arguments)
{
    starts.push_back({program, arguments});
    if (answers.empty())
        return true;
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

} // namespace talvane::platform
