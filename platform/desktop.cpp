#include "platform/desktop.h"

#include "platform/atomicfile.h"

#include <QDir>
#include <atomic>
#include <mutex>

namespace talvane::platform {

namespace {
constexpr int kNoLanguage = -1;
std::atomic<int> g_language{kNoLanguage};
std::atomic<DocumentOpener> g_opener{nullptr};
std::atomic<DocumentOpener> g_systemOpener{nullptr};
std::mutex g_lightsMutex;
QString g_lightsDir;
} // namespace

int languageIdFor(const QLocale &locale)
{
    if (locale.language() == QLocale::Chinese) {
        const QLocale::Territory t = locale.territory();
        if (t == QLocale::Taiwan)
            return 1028;
        if (t == QLocale::China)
            return 2052;
    }
    return 1033;
}

int systemLanguageId()
{
    const int fixed = g_language.load();
    return fixed != kNoLanguage ? fixed : languageIdFor(QLocale::system());
}

void setSystemLanguageId(std::optional<int> id)
{
    g_language.store(id ? *id : kNoLanguage);
}

bool openDocument(const QString &path)
{
    if (DocumentOpener opener = g_opener.load())
        return opener(path);
    if (DocumentOpener opener = g_systemOpener.load())
        return opener(path);
    return false;
}

void setSystemDocumentOpener(DocumentOpener opener)
{
    g_systemOpener.store(opener);
}

void setDocumentOpener(DocumentOpener opener)
{
    g_opener.store(opener);
}

KeyboardLocks keyboardLocks()
{
    QString dir;
    {
        std::lock_guard lock(g_lightsMutex);
        dir = g_lightsDir.isEmpty() ? QStringLiteral("/sys/class/leds") : g_lightsDir;
    }
    KeyboardLocks locks;
    const QStringList lights = QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &light : lights) {
        bool *lock = light.endsWith(QLatin1String("::capslock"))     ? &locks.caps
                     : light.endsWith(QLatin1String("::numlock"))    ? &locks.num
                     : light.endsWith(QLatin1String("::scrolllock")) ? &locks.scroll
                                                                     : nullptr;
        if (!lock)
            continue;
        const auto brightness =
            readRegularFile(dir + QLatin1Char('/') + light + QStringLiteral("/brightness"), 8192);
        if (brightness && brightness->trimmed().toInt() > 0)
            *lock = true;
    }
    return locks;
}

void setKeyboardLightsDir(const QString &dir)
{
    std::lock_guard lock(g_lightsMutex);
    g_lightsDir = dir;
}

} // namespace talvane::platform
