#include "skinkit/windowmessages.h"

#include <QHash>
#include <QMutex>
#include <atomic>

namespace talvane::skinkit {

namespace {

constexpr unsigned kFirstMessage = 0xC000;
constexpr unsigned kLastMessage = 0xFFFF;

QMutex g_tableLock;
QHash<QString, unsigned> g_table;

std::atomic<unsigned> g_panDown{0};
std::atomic<unsigned> g_panUp{0};
std::atomic<unsigned> g_dropperPos{0};

} // namespace

unsigned registerWindowMessage(const QString &name)
{
    if (name.isEmpty())
        return 0;
    QMutexLocker lock(&g_tableLock);
    // Names are matched without regard to case, as the window system does.
    const QString key = name.toCaseFolded();
    if (auto it = g_table.constFind(key); it != g_table.constEnd())
        return *it;
    const unsigned next = kFirstMessage + unsigned(g_table.size());
    if (next > kLastMessage)
        return 0;
    g_table.insert(key, next);
    return next;
}

ToolkitMessages registerToolkitMessages()
{
    g_panDown.store(registerWindowMessage(QStringLiteral("VHO_PHOTOWND2_PANDOWN")));
    g_panUp.store(registerWindowMessage(QStringLiteral("VHO_PHOTOWND2_PANUP")));
    g_dropperPos.store(registerWindowMessage(QStringLiteral("VHO_PHOTOWND2_DROPPERPOS")));
    return toolkitMessages();
}

ToolkitMessages toolkitMessages()
{
    return {g_panDown.load(), g_panUp.load(), g_dropperPos.load()};
}

} // namespace talvane::skinkit
