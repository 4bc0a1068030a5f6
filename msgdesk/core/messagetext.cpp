#include "msgdesk/core/messagetext.h"

#include "platform/textcodec.h"

namespace talvane::msgdesk {

QString fromPcText(const QByteArray &text)
{
    return platform::fromLocal(std::string_view(text.constData(), std::size_t(text.size())));
}

QByteArray toPcText(const QString &text)
{
    return platform::toLocal(text);
}

QByteArray limitField(const QByteArray &text)
{
    int characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((uchar(text.at(i)) & 0xC0) != 0x80 && ++characters > kMaxFieldCharacters)
            return text.left(i);
    }
    return text;
}

QByteArray displayTime(const QByteArray &time)
{
    if (time.size() != 14)
        return time;
    return "20" + time.mid(0, 2) + '-' + time.mid(2, 2) + '-' + time.mid(4, 2) + ' ' + time.mid(6, 2) + ':' +
           time.mid(8, 2) + ':' + time.mid(10, 2);
}

QByteArray pcTimeStamp(const QDateTime &local)
{
    return local.toString(QStringLiteral("yyyy/MM/dd  HH:mm:ss")).toLatin1();
}

QByteArray applyContentRule(const QByteArray &content, ContentRule rule)
{
    QByteArray out = content;
    if (rule == ContentRule::Sent)
        out.replace("\r", "");
    else
        out.replace('\r', ' ');
    out.replace('\n', ' ');
    return out;
}

QByteArray oneLineValue(const QByteArray &value)
{
    QByteArray out = value;
    out.replace('\r', ' ');
    out.replace('\n', ' ');
    return out;
}

} // namespace talvane::msgdesk
