#include "picreel/tests/showfixtures.h"

#include "picreel/tests/testpictures.h"

#include "picreel/core/picturelist.h"

#include <QDir>
#include <QFile>

#include <thread>

namespace talvane::picreel::testing {

FastClock::FastClock(int factor) : m_factor(factor), m_start(std::chrono::steady_clock::now()) {}

std::int64_t FastClock::nowMs()
{
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_start);
    return elapsed.count() * m_factor / 1000;
}

void FastClock::sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::microseconds(std::max(20, ms * 1000 / m_factor)));
}

QString stagedShowFolder()
{
    return QStringLiteral(TALVANE_STAGE_DIR "/show/");
}

QStringList makeShowFolder(const QString &folder, int count, QSize pictureSize)
{
    const QDir dir(folder);
    const QDir staged(stagedShowFolder());
    for (const QString &name : staged.entryList({QStringLiteral("ss_ctrl_*.jpg")}, QDir::Files))
        QFile::copy(staged.filePath(name), dir.filePath(name));
    QStringList paths;
    for (int i = 1; i <= count; ++i) {
        const QString path = dir.filePath(QStringLiteral("%1.jpg").arg(i));
        writeJpeg(path, patternedPicture(pictureSize.width(), pictureSize.height(), i));
        paths << path;
    }
    return paths;
}

} // namespace talvane::picreel::testing
