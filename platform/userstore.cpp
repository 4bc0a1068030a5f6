#include "platform/userstore.h"

#include "platform/atomicfile.h"
#include "platform/logging.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace talvane::platform {

namespace {

// Holds a flock on the store's lock file for as long as it lives.
class StoreLock
{
public:
    StoreLock(const QString &storePath, int operation)
    {
        const QByteArray name = QFile::encodeName(storePath + QStringLiteral(".lock"));
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        int rc;
        do {
            rc = ::flock(m_fd, operation);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~StoreLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

QByteArray section(const QString &key)
{
    QString k = key;
    static const QString root = QStringLiteral("HKEY_CURRENT_USER\\");
    if (k.startsWith(root, Qt::CaseInsensitive))
        k = k.mid(root.size());
    return k.toUtf8();
}

} // namespace

UserStore::UserStore() : m_path(talvaneConfigDir() + QStringLiteral("registry.ini")) {}

UserStore::UserStore(const QString &path) : m_path(path) {}

QByteArray UserStore::encodeValue(const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    if (bytes.isEmpty())
        return bytes;
    const char first = bytes.front();
    const char last = bytes.back();
    const bool needsQuotes =
        first == ' ' || first == '\t' || last == ' ' || last == '\t' || first == '"' || first == '\'';
    return needsQuotes ? '"' + bytes + '"' : bytes;
}

IniDocument UserStore::read() const
{
    StoreLock lock(m_path, LOCK_SH);
    const auto bytes = readRegularFile(m_path, IniDocument::kMaxFileBytes);
    return bytes ? IniDocument(*bytes) : IniDocument();
}

bool UserStore::keyExists(const QString &key) const
{
    return read().hasSection(section(key));
}

std::optional<QString> UserStore::value(const QString &key, const QString &name) const
{
    const auto v = read().value(section(key), name.toUtf8());
    if (!v)
        return std::nullopt;
    return QString::fromUtf8(*v);
}

bool UserStore::update(const std::function<bool(IniDocument &)> &change)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    StoreLock lock(m_path, LOCK_EX);
    if (!lock.held()) {
        qCWarning(lcPlatform) << "cannot lock the user store" << m_path;
        return false;
    }
    IniDocument doc;
    if (QFileInfo::exists(m_path)) {
        const auto bytes = readRegularFile(m_path, IniDocument::kMaxFileBytes);
        if (!bytes) {
            qCWarning(lcPlatform) << "cannot read the user store:" << bytes.error();
            return false;
        }
        doc = IniDocument(*bytes);
    }
    if (!change(doc))
        return true;
    const Result<void> written = writeFileAtomically(m_path, doc.toBytes());
    if (!written)
        qCWarning(lcPlatform) << "user store not written:" << written.error();
    return written.ok();
}

bool UserStore::createKey(const QString &key)
{
    const QByteArray s = section(key);
    return update([&](IniDocument &doc) {
        if (doc.hasSection(s))
            return false;
        doc.addSection(s);
        return true;
    });
}

bool UserStore::setValue(const QString &key, const QString &name, const QString &value)
{
    const QByteArray s = section(key);
    return update([&](IniDocument &doc) {
        doc.setValue(s, name.toUtf8(), encodeValue(value));
        return true;
    });
}

bool UserStore::deleteValue(const QString &key, const QString &name)
{
    const QByteArray s = section(key);
    bool removed = false;
    const bool ok = update([&](IniDocument &doc) {
        removed = doc.removeKey(s, name.toUtf8());
        return removed;
    });
    return ok && removed;
}

} // namespace talvane::platform
