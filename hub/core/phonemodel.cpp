#include "hub/core/phonemodel.h"

namespace talvane::hub {

namespace {
// The third and fourth models have their own build of the sync program (installed as a second
// name of the same program).
constexpr PhoneModel kModels[] = {
    {"Orvik Kestrel", false, "CardSync", false},
    {"Orvik Plover", true, "CardSync", true},
    {"Orvik Sorrel", true, "CardSync_III", true},
    {"Orvik Tansy", true, "CardSync_III", true},
};
} // namespace

std::span<const PhoneModel> phoneModels()
{
    return kModels;
}

const PhoneModel &phoneModel(int index)
{
    if (index < 0 || index >= int(std::size(kModels)))
        index = kDefaultModel;
    return kModels[index];
}

} // namespace talvane::hub
