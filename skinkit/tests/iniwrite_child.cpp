// Rewrites one key of an INI file over and over, alternating between two large values, until it
// is killed. The writer test kills it at random moments and looks at what is left.
#include "skinkit/inifile.h"

#include <QByteArray>
#include <QString>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const qsizetype size = QByteArray(argv[2]).toLongLong();
    const QByteArray values[2] = {QByteArray(size, 'a'), QByteArray(size, 'b')};
    for (unsigned i = 1;; ++i) {
        if (!talvane::skinkit::iniWrite(file, "Data", "big", values[i % 2]))
            return 1;
        if (i == 1) {
            std::puts("writing");
            std::fflush(stdout);
        }
    }
}
