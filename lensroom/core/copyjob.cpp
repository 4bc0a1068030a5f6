#include "lensroom/core/copyjob.h"

#include "lensroom/core/lensroomtexts.h"
#include "lensroom/core/logging.h"

namespace talvane::lensroom {

CopyJob::CopyJob(MediaStore &from, QString fromFolder, QStringList names, MediaStore &to, QString toFolder)
    : m_from(from), m_fromFolder(std::move(fromFolder)), m_names(std::move(names)), m_to(to),
      m_toFolder(std::move(toFolder))
{
}

CopyReport CopyJob::run(const Progress &progress)
{
    CopyReport report;
    report.requested = int(m_names.size());
    const int steps = 2 * int(m_names.size());
    int lastPercent = -1;
    auto report_ = [&](int step, qint64 done, qint64 total, const QString &name) {
        if (!progress || steps == 0)
            return;
        const double fraction = total > 0 ? double(done) / double(total) : 0.0;
        const int percent = int((double(step) + fraction) * 100.0 / double(steps));
        if (percent != lastPercent) {
            lastPercent = percent;
            progress(percent, name);
        }
    };
    for (int i = 0; i < m_names.size(); ++i) {
        const QString &name = m_names[i];
        report_(2 * i, 0, 1, name);
        StoreOutcome fetched = m_from.fetch(
            m_fromFolder, name, [&](qint64 done, qint64 total) { report_(2 * i, done, total, name); },
            m_cancel);
        if (fetched.ok() && m_cancel.load())
            fetched.status = StoreStatus::Cancelled;
        if (!fetched.ok()) {
            report.status = fetched.status;
            report.error = fetched.error;
            break;
        }
        const StoreOutcome stored = m_to.store(
            m_toFolder, name, fetched.bytes,
            [&](qint64 done, qint64 total) { report_(2 * i + 1, done, total, name); }, m_cancel);
        if (!stored.ok()) {
            report.status = stored.status;
            report.error = stored.error;
            break;
        }
        report.stored << stored.name;
    }
    if (report.status == StoreStatus::Done)
        report_(steps, 0, 1, QString());
    else
        qCWarning(lcLensRoom) << "copy ended after" << report.stored.size() << "of" << report.requested
                              << "files:" << report.error;
    return report;
}

QString copyEndText(const CopyReport &report, const skinkit::TextTable &texts)
{
    const int copied = int(report.stored.size());
    switch (report.status) {
    case StoreStatus::Done:
        return texts.text(TxtCopyDone).arg(copied);
    case StoreStatus::Cancelled:
        return texts.text(TxtCopyCancelled).arg(copied).arg(report.requested);
    case StoreStatus::Full:
        return texts.text(TxtCopyFull).arg(copied).arg(report.requested);
    case StoreStatus::Failed:
        break;
    }
    return texts.text(TxtCopyFailed)
        .arg(report.error, QString::number(copied), QString::number(report.requested));
}

} // namespace talvane::lensroom
