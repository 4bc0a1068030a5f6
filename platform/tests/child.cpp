// Runs as a second program beside the platform tests:
//   child store <file> <prefix> <count>   sets <prefix><i>=<i> one change at a time
//   child lock <class name>               holds the single-instance lock until killed
//   child probe <class name>              asks whether the lock is held, over and over, until killed
//   child moduledir                       prints the folder of the module holding its own code
//   child failedvalue <text>              reads the value of a failed Result (and is stopped)
#include "platform/instancelock.h"
#include "platform/paths.h"
#include "platform/result.h"
#include "platform/userstore.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <unistd.h>

namespace {
void ownCode() {}
} // namespace

int main(int argc, char **argv)
{
    using namespace talvane::platform;
    if (argc == 3 && QByteArray(argv[1]) == "failedvalue") {
        const talvane::Result<int> failed = talvane::failure(QString::fromLocal8Bit(argv[2]));
        std::printf("%d\n", failed.value());
        return 0;
    }
    if (argc == 5 && QByteArray(argv[1]) == "store") {
        UserStore store(QString::fromLocal8Bit(argv[2]));
        const QString prefix = QString::fromLocal8Bit(argv[3]);
        const int count = QByteArray(argv[4]).toInt();
        for (int i = 0; i < count; ++i) {
            if (!store.setValue(QStringLiteral("Software\\Test"), prefix + QString::number(i),
                                QString::number(i)))
                return 1;
        }
        return 0;
    }
    if (argc == 3 && QByteArray(argv[1]) == "lock") {
        auto lock = InstanceLock::acquire(QString::fromLocal8Bit(argv[2]));
        std::puts(lock ? "locked" : "busy");
        std::fflush(stdout);
        if (!lock)
            return 1;
        for (;;)
            ::pause();
    }
    if (argc == 3 && QByteArray(argv[1]) == "probe") {
        const QString name = QString::fromLocal8Bit(argv[2]);
        std::puts("probing");
        std::fflush(stdout);
        for (;;)
            InstanceLock::isHeld(name);
    }
    if (argc == 2 && QByteArray(argv[1]) == "moduledir") {
        std::puts(moduleDir(reinterpret_cast<const void *>(&ownCode)).toLocal8Bit().constData());
        return 0;
    }
    return 2;
}
