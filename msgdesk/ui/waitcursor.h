#pragma once

#include <QApplication>

namespace talvane::msgdesk {

// Shows the wait cursor while a blocking job (a call of the phone link) lasts.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace talvane::msgdesk
