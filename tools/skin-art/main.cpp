// skin-art SET OUTDIR: draws one set of the suite's skin pictures into OUTDIR (at build time).
#include "tools/skin-art/sets/sets.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    using namespace talvane::skinart;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3) {
        for (const ArtSet &set : kArtSets) {
            if (std::strcmp(set.name, argv[1]) == 0) {
                set.write(QString::fromLocal8Bit(argv[2]));
                return 0;
            }
        }
    }
    std::fprintf(stderr, "usage: skin-art SET OUTDIR\nsets:\n");
    for (const ArtSet &set : kArtSets)
        std::fprintf(stderr, "  %-10s %s\n", set.name, set.what);
    return 2;
}
