#include "platform/leftovers.h"

#include "platform/logging.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace talvane::platform {

namespace {

// The number after `key` on its line of /proc/stat ("btime 1700000000").
std::optional<qint64> procStatValue(const QByteArray &stat, const QByteArray &key)
{
    for (const QByteArray &line : stat.split('\n')) {
        if (line.startsWith(key + ' ')) {
            bool ok = false;
            const qint64 v = line.mid(key.size() + 1).trimmed().toLongLong(&ok);
            if (ok)
                return v;
        }
    }
    return std::nullopt;
}

QByteArray readProcFile(const char *path)
{
    QFile f(QString::fromLatin1(path));
    return f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? f.readAll() : QByteArray();
}

} // namespace

QDateTime processStartTime()
{
    // Field 22 of /proc/self/stat counts clock ticks from boot; the command name before it (in
    // parentheses) may hold blanks, so the fields are counted from its closing parenthesis.
    static const QDateTime start = [] {
        const QByteArray self = readProcFile("/proc/self/stat");
        const auto boot = procStatValue(readProcFile("/proc/stat"), "btime");
        const qsizetype close = self.lastIndexOf(')');
        const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
        if (!boot || close < 0 || ticksPerSecond <= 0)
            return QDateTime::currentDateTimeUtc();
        // After ")": state is field 3, so start time (22) is the 20th field from there.
        const QList<QByteArray> fields = self.mid(close + 1).simplified().split(' ');
        bool ok = false;
        const qint64 ticks = fields.size() > 19 ? fields[19].toLongLong(&ok) : 0;
        if (!ok)
            return QDateTime::currentDateTimeUtc();
        return QDateTime::fromMSecsSinceEpoch(*boot * 1000 + ticks * 1000 / ticksPerSecond, Qt::UTC);
    }();
    return start;
}

QString temporaryPatternFor(const QString &fileName)
{
    // As writeFileAtomically names them: mkostemp's six characters after the file's own name.
    return QLatin1Char('.') + fileName + QStringLiteral(".??????");
}

QString probePattern()
{
    return QStringLiteral(".talvane-probe-*");
}

int removeLeftoverTemporaries(const QStringList &dirs, const QStringList &patterns)
{
    return removeLeftoverTemporaries(dirs, patterns, processStartTime());
}

int removeLeftoverTemporaries(const QStringList &dirs, const QStringList &patterns,
                              const QDateTime &olderThan)
{
    std::vector<QRegularExpression> matchers;
    for (const QString &pattern : patterns)
        matchers.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
    const qint64 limitMs = olderThan.toMSecsSinceEpoch();
    int removed = 0;
    for (const QString &dir : dirs) {
        if (dir.isEmpty())
            continue;
        const QStringList names =
            QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &name : names) {
            if (std::none_of(matchers.begin(), matchers.end(),
                             [&](const QRegularExpression &m) { return m.match(name).hasMatch(); }))
                continue;
            const QByteArray path = QFile::encodeName(QDir(dir).filePath(name));
            struct stat st;
            if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            const qint64 changedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
            if (changedMs >= limitMs)
                continue;
            if (::unlink(path.constData()) == 0) {
                ++removed;
                qCInfo(lcPlatform) << "removed the leftover of a write that did not end:" << path;
            }
        }
    }
    return removed;
}

} // namespace talvane::platform
