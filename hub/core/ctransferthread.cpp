#include "hub/core/ctransferthread.h"

#include <chrono>

namespace talvane::hub {

CTransferThread::~CTransferThread()
{
    join();
}

bool CTransferThread::start(std::function<void()> job, int waitMs)
{
    if (!wait(waitMs))
        return false;
    join();
    {
        std::lock_guard lock(m_mutex);
        m_running = true;
    }
    m_thread = std::thread([this, job = std::move(job)] {
        job();
        std::lock_guard lock(m_mutex);
        m_running = false;
        m_finished.notify_all();
    });
    return true;
}

bool CTransferThread::wait(int ms)
{
    std::unique_lock lock(m_mutex);
    if (ms < 0) {
        m_finished.wait(lock, [this] { return !m_running; });
        return true;
    }
    return m_finished.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !m_running; });
}

bool CTransferThread::running()
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

void CTransferThread::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace talvane::hub
