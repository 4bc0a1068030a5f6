#include "phonelink2/progressmeter.h"

#include <algorithm>

namespace talvane::phonelink2 {

void ProgressMeter::part(qsizetype done, qsizetype total)
{
    if (total > 0)
        report(int(std::min<qsizetype>(99, done * 100 / total)));
}

LineWatch ProgressMeter::listing(std::optional<int> total, int linesPerEntry)
{
    if (!on() || !total || *total <= 0)
        return nullptr;
    return [this, total = *total, linesPerEntry](const QList<QByteArray> &lines) {
        part(lines.size() / linesPerEntry, total);
    };
}

void ProgressMeter::report(int percent)
{
    if (m_progress && percent > m_last) {
        m_last = percent;
        m_progress(percent);
    }
}

} // namespace talvane::phonelink2
