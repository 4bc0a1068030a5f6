#include "lensroom/ui/jobrunner.h"

namespace talvane::lensroom {

JobRunner::~JobRunner()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool JobRunner::start(std::function<void()> work, std::function<void()> done)
{
    if (busy())
        return false;
    m_thread = std::thread([this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        QMetaObject::invokeMethod(
            this,
            [this, done = std::move(done)] {
                m_thread.join();
                if (done)
                    done();
            },
            Qt::QueuedConnection);
    });
    return true;
}

} // namespace talvane::lensroom
