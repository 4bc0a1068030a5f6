#pragma once

#include <QByteArray>
#include <QRandomGenerator>

namespace talvane::transferkit {

// Incompressible test data, the same for the same seed (like JPEGs and JARs on a handset).
inline QByteArray randomBytes(qsizetype n, quint32 seed)
{
    QByteArray b(n, '\0');
    QRandomGenerator rng(seed);
    for (auto &c : b)
        c = char(rng.generate() & 0xFF);
    return b;
}

} // namespace talvane::transferkit
