#pragma once

#include <QObject>
#include <vector>

namespace talvane::transferkit::tests {

// Each test class registers itself here; the one test program runs them all.
std::vector<QObject *> &registry();
inline std::vector<QObject *> all()
{
    return registry();
}

template <typename T>
struct Register
{
    Register() { registry().push_back(new T); }
};

} // namespace talvane::transferkit::tests
