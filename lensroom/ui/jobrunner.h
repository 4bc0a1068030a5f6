#pragma once

#include <QObject>
#include <functional>
#include <thread>

namespace talvane::lensroom {

// Runs one blocking job at a time (a handset command, a copy) on a worker thread, and hands its end
// back to the user-interface thread by a queued call. The job's own data is its own; what it shares
// with the window goes through queued calls or atomics.
class JobRunner : public QObject
{
    Q_OBJECT

public:
    explicit JobRunner(QObject *parent = nullptr) : QObject(parent) {}
    // Waits for a job still running: its owner cancels it first.
    ~JobRunner() override;

    bool busy() const { return m_thread.joinable(); }
    // False (and nothing runs) while another job runs. `done` runs on this object's thread.
    bool start(std::function<void()> work, std::function<void()> done);

private:
    std::thread m_thread;
};

} // namespace talvane::lensroom
