#include "skinkit/texttable.h"

#include "platform/caselookup.h"
#include "platform/paths.h"
#include "skinkit/logging.h"

#include <vector>

namespace talvane::skinkit {

namespace {
// Room for the longest text a pack may hand back; longer ones are cut by the pack.
constexpr int kPackBufferSize = 4096;
} // namespace

TextTable::TextTable(std::span<const TextEntry> builtIn) : m_entries(builtIn)
{
    for (const TextEntry &e : builtIn)
        m_builtIn.emplace(e.id, e.text);
}

bool TextTable::loadPack(const QString &name, const QString &dir)
{
    unloadPack();
    auto loaded = platform::DynamicLibrary::load(name, dir);
    if (!loaded)
        return false;
    return bind(std::move(*loaded), name);
}

bool TextTable::loadLanguagePack(const QString &name, UiLanguage language, const QString &dir)
{
    const QString base = dir.isEmpty() ? platform::programDir() : platform::withTrailingSlash(dir);
    const QString file = platform::sharedObjectName(name);
    if (!platform::findCaseInsensitive(base, file)) {
        if (const auto shipped = platform::findCaseInsensitive(base, languageFolder(language) + file)) {
            unloadPack();
            auto loaded = platform::DynamicLibrary::loadFile(*shipped);
            if (loaded)
                return bind(std::move(*loaded), *shipped);
            qCWarning(lcSkinkit) << "resource pack" << *shipped << "does not load:" << loaded.error();
        }
    }
    return loadPack(name, base);
}

bool TextTable::bind(platform::DynamicLibrary library, const QString &name)
{
    auto fn = library.function<LoadStringFn>(kLoadStringSymbol);
    if (!fn) {
        qCWarning(lcSkinkit) << "resource pack" << name << "has no text lookup; built-in texts serve";
        return false;
    }
    m_pack = std::move(library);
    m_load = fn;
    return true;
}

void TextTable::unloadPack()
{
    m_load = nullptr;
    m_pack.unload();
}

QByteArray TextTable::bytes(unsigned id) const
{
    if (m_load) {
        std::vector<char> buf(kPackBufferSize, '\0');
        const int n = m_load(id, buf.data(), kPackBufferSize);
        if (n <= 0)
            return QByteArray();
        buf.back() = '\0'; // a pack that filled the buffer without a terminator
        return QByteArray(buf.data(),
                          qsizetype(qstrnlen(buf.data(), std::size_t(std::min(n, kPackBufferSize - 1)))));
    }
    const auto it = m_builtIn.find(id);
    return it == m_builtIn.end() ? QByteArray() : QByteArray(it->second);
}

QString TextTable::text(unsigned id) const
{
    return QString::fromUtf8(bytes(id));
}

QString TextTable::textOrBuiltIn(unsigned id) const
{
    const QString own = text(id);
    if (!own.isEmpty() || !m_load)
        return own;
    const auto it = m_builtIn.find(id);
    return it == m_builtIn.end() ? QString() : QString::fromUtf8(it->second);
}

} // namespace talvane::skinkit
