// Writes the photo-like JPEG the picture benchmarks decode: make_photo OUT WIDTH HEIGHT QUALITY.
#include "testpictures.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s OUT WIDTH HEIGHT QUALITY\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    const int quality = std::atoi(argv[4]);
    const auto picture = talvane::picreel::testing::photoLikePicture(width, height);
    if (picture.isNull() ||
        !talvane::picreel::testing::writeJpeg(QString::fromLocal8Bit(argv[1]), picture, quality)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
