#pragma once

#include "platform/dynamiclibrary.h"
#include "skinkit/language.h"

#include <QByteArray>
#include <QString>
#include <span>
#include <unordered_map>

namespace talvane::skinkit {

// One numbered text of a program's built-in English table.
struct TextEntry
{
    unsigned id;
    const char *text; // UTF-8
};

// The function a resource pack exports: copies the text of `id` (UTF-8, zero-terminated, cut to
// `size` bytes) into `buf` and returns its length, 0 when the pack has no such text.
using LoadStringFn = int (*)(unsigned id, char *buf, int size);
inline constexpr char kLoadStringSymbol[] = "vhoLoadString";

// A program's numbered texts: its built-in table, replaced as a whole by a per-language
// resource pack when one loads. Texts are looked up on the user-interface thread.
class TextTable
{
public:
    explicit TextTable(std::span<const TextEntry> builtIn);

    // Loads the pack `name` ("vhoSMS.dll" becomes vhoSMS.so) from `dir`, by default the program
    // directory. True when it loaded and exports the lookup function; the built-in table then no
    // longer serves. A pack that was loaded before is unloaded first.
    bool loadPack(const QString &name, const QString &dir = QString());
    // Loads the pack of `language`: a pack `name` placed in `dir` (by default the program
    // directory) by hand wins; else the shipped one of the language's folder there (lang/zh_TW/...);
    // else the normal library search. False when none loaded: the built-in table serves.
    bool loadLanguagePack(const QString &name, UiLanguage language, const QString &dir = QString());
    void unloadPack();
    bool hasPack() const { return m_load != nullptr; }

    // The text of `id`, empty when the table (or the pack) has none.
    QByteArray bytes(unsigned id) const;
    QString text(unsigned id) const;
    // The text of `id`, or the built-in one when the pack has none: for the texts a program added
    // after its packs were made, which an older pack placed by hand lacks.
    QString textOrBuiltIn(unsigned id) const;
    // The built-in table as it was handed in (the caller keeps the array alive, as a static).
    std::span<const TextEntry> builtIn() const { return m_entries; }

private:
    bool bind(platform::DynamicLibrary library, const QString &name);

    std::span<const TextEntry> m_entries;
    std::unordered_map<unsigned, const char *> m_builtIn;
    platform::DynamicLibrary m_pack;
    LoadStringFn m_load = nullptr;
};

} // namespace talvane::skinkit
