#pragma once

#include "picreel/core/showclock.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>

namespace talvane::picreel::testing {

// A show clock that runs a given number of times faster than real time, so that holds of whole
// seconds pass in a few milliseconds while the show thread still waits in real sleeps.
class FastClock final : public ShowClock
{
public:
    explicit FastClock(int factor = 20);
    std::int64_t nowMs() override;
    void sleepMs(int ms) override;

private:
    int m_factor;
    std::chrono::steady_clock::time_point m_start;
};

// Fills folder with the control bar images of the staged show and `count` patterned JPEG
// pictures named 1.jpg, 2.jpg, ...; returns their full paths in show order.
QStringList makeShowFolder(const QString &folder, int count, QSize pictureSize = {64, 48});
// The staged show folder (control bar images, picreel.ini, samples), with a trailing '/'.
QString stagedShowFolder();

} // namespace talvane::picreel::testing
