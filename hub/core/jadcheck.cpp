#include "hub/core/jadcheck.h"

#include "platform/atomicfile.h"
#include "platform/caselookup.h"

#include <QFileInfo>

namespace talvane::hub {

namespace {

constexpr char kNameKey[] = "MIDlet-Name:";
// A descriptor is a few lines; anything much larger is not one.
constexpr qint64 kMaxJadBytes = qint64(1) << 20;

} // namespace

QByteArray midletName(const QByteArray &content)
{
    const qsizetype key = content.indexOf(kNameKey);
    if (key < 0)
        return QByteArray();
    qsizetype start = key + qsizetype(sizeof kNameKey - 1);
    while (start < content.size() && (content[start] == ' ' || content[start] == '\t' ||
                                      content[start] == '\r' || content[start] == '\n'))
        ++start;
    qsizetype end = content.indexOf('\n', start);
    if (end < 0)
        end = content.size();
    while (end > start && (content[end - 1] == ' ' || content[end - 1] == '\t' || content[end - 1] == '\r'))
        --end;
    return content.mid(start, end - start);
}

bool checkJad(const QString &jadPath)
{
    const QFileInfo jad(jadPath);
    const auto jar =
        platform::findCaseInsensitive(jad.absolutePath(), jad.completeBaseName() + QStringLiteral(".jar"));
    if (!jar || !QFileInfo(*jar).isFile())
        return false;
    const auto content = platform::readRegularFile(jadPath, kMaxJadBytes);
    if (!content)
        return false;
    const QByteArray name = midletName(*content);
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126)
            return false;
    }
    return true;
}

} // namespace talvane::hub
