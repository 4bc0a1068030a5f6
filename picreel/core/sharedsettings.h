#pragma once

#include "picreel/core/showsettings.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace talvane::picreel {

// The settings of one view as its show thread and the UI thread share them: packed into one
// machine word, so the show thread always reads a whole set (never half of an OK's changes)
// without a lock. Values are brought into their ranges on the way in.
class SharedSettings
{
public:
    explicit SharedSettings(const ShowSettings &initial = {});

    ShowSettings load() const;
    void store(const ShowSettings &settings);
    // Changes some fields of the current set in one step.
    void update(const std::function<void(ShowSettings &)> &change);

    static std::uint32_t pack(const ShowSettings &settings);
    static ShowSettings unpack(std::uint32_t word);

private:
    std::atomic<std::uint32_t> m_word;
    static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
};

} // namespace talvane::picreel
