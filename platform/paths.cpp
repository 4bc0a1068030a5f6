#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <dlfcn.h>
#include <mutex>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvane::platform {

namespace {

std::mutex g_programDirMutex;
QString g_programDirOverride;

QString executableDir()
{
    static const QString dir = [] {
        char buf[4096];
        const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n <= 0)
            return QDir::currentPath() + QLatin1Char('/');
        const QString exe = QFile::decodeName(QByteArray(buf, int(n)));
        return withTrailingSlash(QFileInfo(exe).absolutePath());
    }();
    return dir;
}

// Where the main program is loaded, as dladdr reports it (found through its program headers).
const void *programBase()
{
    static const void *const base = [] {
        Dl_info info{};
        const auto *headers = reinterpret_cast<const void *>(::getauxval(AT_PHDR));
        return headers && ::dladdr(headers, &info) != 0 ? info.dli_fbase : nullptr;
    }();
    return base;
}

QString envDir(const char *name, const QString &fallback)
{
    const QByteArray value = qgetenv(name);
    // The XDG rules ignore relative paths in these variables.
    if (!value.isEmpty() && value.startsWith('/'))
        return withTrailingSlash(QFile::decodeName(value));
    return withTrailingSlash(fallback);
}

QString ensured(const QString &dir)
{
    QDir().mkpath(dir);
    return dir;
}

} // namespace

QString withTrailingSlash(const QString &dir)
{
    if (dir.endsWith(QLatin1Char('/')))
        return dir;
    return dir + QLatin1Char('/');
}

QString programDir()
{
    {
        std::lock_guard lock(g_programDirMutex);
        if (!g_programDirOverride.isEmpty())
            return g_programDirOverride;
    }
    return executableDir();
}

void setProgramDir(const QString &dir)
{
    std::lock_guard lock(g_programDirMutex);
    g_programDirOverride = dir.isEmpty() ? QString() : withTrailingSlash(QDir(dir).absolutePath());
}

QString moduleDir(const void *address)
{
    if (!address)
        return programDir();
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return programDir();
    // The main program reports the name it was started under (a bare name, a relative path or
    // a link elsewhere); its real folder is the program directory.
    if (info.dli_fbase == programBase())
        return programDir();
    const QString file = QFile::decodeName(info.dli_fname);
    if (!file.contains(QLatin1Char('/')))
        return programDir();
    return withTrailingSlash(QFileInfo(file).absolutePath());
}

QString configHome()
{
    return envDir("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
}

QString dataHome()
{
    return ensured(envDir("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share")));
}

QString documentsDir()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return withTrailingSlash(docs.isEmpty() ? QDir::homePath() : docs);
}

QString runtimeDir()
{
    const QByteArray value = qgetenv("XDG_RUNTIME_DIR");
    if (!value.isEmpty() && value.startsWith('/'))
        return withTrailingSlash(QFile::decodeName(value));
    // Without a session's runtime folder: a private folder of our own in the temporary folder.
    // One that someone else made (or a link) is not used, since lock files go there.
    static const QString fallback = [] {
        const QByteArray dir =
            QFile::encodeName(QDir::tempPath()) + "/talvane-runtime-" + QByteArray::number(::getuid());
        ::mkdir(dir.constData(), 0700);
        struct stat st;
        if (::lstat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
            (st.st_mode & 077) == 0)
            return withTrailingSlash(QFile::decodeName(dir));
        QByteArray tmpl = dir + "-XXXXXX";
        if (::mkdtemp(tmpl.data()))
            return withTrailingSlash(QFile::decodeName(tmpl));
        return withTrailingSlash(QDir::tempPath());
    }();
    return fallback;
}

QString talvaneConfigDir()
{
    return ensured(configHome() + QStringLiteral("Talvane/"));
}

QString talvaneDataDir()
{
    return ensured(dataHome() + QStringLiteral("Talvane/"));
}

QString fromSkinPath(const QString &path)
{
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

} // namespace talvane::platform
