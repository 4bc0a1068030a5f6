#pragma once

#include <QString>
#include <span>

namespace talvane::hub {

// One handset model the suite serves. The index in the list is the value kept as [Port] module.
struct PhoneModel
{
    const char *displayName;
    bool animationFlag;      // the start-up animation wizard is task 10 when set, 5 when not
    const char *syncProgram; // the sync program the PIM task starts
    bool frameFeatures;      // the fifth task button and "Frame Editor" are available
};

std::span<const PhoneModel> phoneModels();
// The row of an index; the default model's row for an index outside the list.
const PhoneModel &phoneModel(int index);
inline constexpr int kDefaultModel = 1;

} // namespace talvane::hub
