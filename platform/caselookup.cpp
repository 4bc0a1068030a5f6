#include "platform/caselookup.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <sys/stat.h>

namespace talvane::platform {

namespace {

bool exists(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

bool asciiEqualNoCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x >= 'A' && x <= 'Z')
            x = char16_t(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char16_t(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The entry of `dir` that matches `name`: exact first, else without regard to case.
std::optional<QString> matchEntry(const QString &dir, const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return name;
    if (exists(dir + name))
        return name;
    const QStringList entries = QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (asciiEqualNoCase(entry, name))
            return entry;
    }
    return std::nullopt;
}

struct Walk
{
    QString path;
    bool complete = false;
};

Walk walk(const QString &base, const QString &relative)
{
    QString dir = base.isEmpty() ? QString() : withTrailingSlash(base);
    const QStringList parts = fromSkinPath(relative).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    Walk result;
    bool matching = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        QString name = parts.at(i);
        if (matching) {
            if (auto found = matchEntry(dir.isEmpty() ? QStringLiteral("./") : dir, name))
                name = *found;
            else
                matching = false;
        }
        dir += name;
        if (!last)
            dir += QLatin1Char('/');
    }
    // Keep a trailing separator the caller gave (a folder path).
    if (!parts.isEmpty() && (relative.endsWith(QLatin1Char('/')) || relative.endsWith(QLatin1Char('\\'))))
        dir += QLatin1Char('/');
    result.path = dir;
    result.complete = matching;
    return result;
}

} // namespace

std::optional<QString> findCaseInsensitive(const QString &base, const QString &relative)
{
    const QString joined = (base.isEmpty() ? QString() : withTrailingSlash(base)) + fromSkinPath(relative);
    if (exists(joined))
        return joined;
    Walk w = walk(base, relative);
    if (!w.complete)
        return std::nullopt;
    return w.path;
}

QString resolveCaseInsensitive(const QString &base, const QString &relative)
{
    const QString joined = (base.isEmpty() ? QString() : withTrailingSlash(base)) + fromSkinPath(relative);
    if (exists(joined))
        return joined;
    return walk(base, relative).path;
}

QString resolveCaseInsensitive(const QString &path)
{
    const QString p = fromSkinPath(path);
    if (p.isEmpty() || exists(p))
        return p;
    if (p.startsWith(QLatin1Char('/')))
        return resolveCaseInsensitive(QStringLiteral("/"), p.mid(1));
    return resolveCaseInsensitive(QString(), p);
}

} // namespace talvane::platform
