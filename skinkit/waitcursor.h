#pragma once

#include <QApplication>
#include <QCursor>

namespace talvane::skinkit {

// Shows the wait cursor (or another busy shape) over the whole program while the user-interface
// thread is blocked on a job (a call of the phone link, the port probe, reading the PC's records),
// and the cursor from before again when it ends. Nested waits restore in turn.
class WaitCursor
{
public:
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor)
    {
        QApplication::setOverrideCursor(QCursor(shape));
    }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace talvane::skinkit
