#include "emulator/indexedstore.h"

namespace talvane::emulator {

namespace {

constexpr int kMaxDeletesPerLine = 32;

} // namespace

std::optional<std::vector<int>> indexList(const QByteArray &args)
{
    const auto params = phonelink2::parseParams(args);
    if (!params || params->isEmpty() || params->size() > kMaxDeletesPerLine)
        return std::nullopt;
    std::vector<int> out;
    for (const phonelink2::AtParam &p : *params) {
        const auto v = p.toInt();
        if (!v || *v < 1)
            return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

} // namespace talvane::emulator
