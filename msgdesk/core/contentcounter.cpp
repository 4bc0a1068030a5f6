#include "msgdesk/core/contentcounter.h"

namespace talvane::msgdesk {

QString ContentCount::counterText() const
{
    return QStringLiteral("%1/%2").arg(count).arg(limit());
}

ContentCount countContent(const QString &content)
{
    ContentCount result;
    result.text = content;
    for (const QChar c : content) {
        if (c.unicode() > 0x7F) {
            result.ucs2 = true;
            break;
        }
    }
    const int limit = result.limit();
    if (result.text.size() > limit) {
        qsizetype keep = limit;
        if (result.text.at(keep - 1).isHighSurrogate() && result.text.at(keep).isLowSurrogate())
            --keep;
        result.text.truncate(keep);
        result.cut = true;
    }
    result.count = int(result.text.size());
    return result;
}

} // namespace talvane::msgdesk
