#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace talvane::hub {

// The worker of a transfer dialog: one blocking job on a thread of its own. The job reports its end
// itself (by a queued call to the dialog); the dialog asks here whether the worker has finished.
class CTransferThread
{
public:
    CTransferThread() = default;
    // Waits for a job still running.
    ~CTransferThread();
    CTransferThread(const CTransferThread &) = delete;
    CTransferThread &operator=(const CTransferThread &) = delete;

    // Starts `job` unless a previous one is still running after `waitMs`; true when it started.
    bool start(std::function<void()> job, int waitMs = 1000);
    // Waits at most `ms` (without end when negative) for the running job; true when none runs (any more).
    bool wait(int ms);
    bool running();

private:
    void join();

    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_running = false;
    std::thread m_thread;
};

} // namespace talvane::hub
