#pragma once

#include <QByteArray>
#include <QList>
#include <functional>
#include <optional>

namespace talvane::phonelink2 {

// Told how far a long operation has come, in percent.
using Progress = std::function<void(int percent)>;
// Told the information lines of an answer so far, each time more of them have arrived.
using LineWatch = std::function<void(const QList<QByteArray> &lines)>;

// How far a read has come, told to its caller: each value higher than the last, under 100 while
// entries arrive, 100 once the read is over, however it ended.
class ProgressMeter
{
public:
    explicit ProgressMeter(const Progress &progress) : m_progress(progress) {}
    ~ProgressMeter() { report(100); }
    ProgressMeter(const ProgressMeter &) = delete;
    ProgressMeter &operator=(const ProgressMeter &) = delete;

    bool on() const { return bool(m_progress); }
    void part(qsizetype done, qsizetype total);
    // A watch pacing the meter by a listing of `total` entries of `linesPerEntry` lines each;
    // none when no one follows the read or the handset did not say how many come.
    LineWatch listing(std::optional<int> total, int linesPerEntry = 1);

private:
    void report(int percent);

    const Progress &m_progress;
    int m_last = -1;
};

} // namespace talvane::phonelink2
