#pragma once

#include <QApplication>
#include <QCursor>

namespace talvane::hub {

// Shows a busy cursor over the whole program while the user-interface thread is blocked (the port
// probe, making a wizard), and the usual cursor again afterwards.
class BusyCursor
{
public:
    explicit BusyCursor(Qt::CursorShape shape = Qt::BusyCursor)
    {
        QApplication::setOverrideCursor(QCursor(shape));
    }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace talvane::hub
