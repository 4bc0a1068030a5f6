#include "platform/dynamiclibrary.h"

#include "platform/caselookup.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace talvane::platform {

QString sharedObjectName(const QString &name)
{
    QString base = name;
    if (base.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive) ||
        base.endsWith(QLatin1String(".so"), Qt::CaseInsensitive))
        base.truncate(base.lastIndexOf(QLatin1Char('.')));
    return base + QStringLiteral(".so");
}

DynamicLibrary::~DynamicLibrary()
{
    unload();
}

DynamicLibrary::DynamicLibrary(DynamicLibrary &&other) noexcept
    : m_handle(other.m_handle), m_path(std::move(other.m_path))
{
    other.m_handle = nullptr;
}

DynamicLibrary &DynamicLibrary::operator=(DynamicLibrary &&other) noexcept
{
    if (this != &other) {
        unload();
        m_handle = other.m_handle;
        m_path = std::move(other.m_path);
        other.m_handle = nullptr;
    }
    return *this;
}

void DynamicLibrary::unload()
{
    if (m_handle)
        ::dlclose(m_handle);
    m_handle = nullptr;
    m_path.clear();
}

void *DynamicLibrary::symbol(const char *name) const
{
    if (!m_handle)
        return nullptr;
    return ::dlsym(m_handle, name);
}

Result<DynamicLibrary> DynamicLibrary::loadFile(const QString &path)
{
    void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *why = ::dlerror();
        return failure(why ? QString::fromLocal8Bit(why) : QStringLiteral("cannot load %1").arg(path));
    }
    DynamicLibrary library;
    library.m_handle = handle;
    library.m_path = path.contains(QLatin1Char('/')) ? path : QString();
    return library;
}

Result<DynamicLibrary> DynamicLibrary::load(const QString &name, const QString &dir)
{
    const QString file = sharedObjectName(name);
    const QString first = dir.isEmpty() ? programDir() : withTrailingSlash(dir);
    QString errors;
    if (auto local = findCaseInsensitive(first, file)) {
        auto r = loadFile(*local);
        if (r)
            return r;
        errors = r.error() + QStringLiteral("; ");
    }
    auto r = loadFile(file);
    if (!r)
        return failure(errors + r.error());
    return r;
}

} // namespace talvane::platform
