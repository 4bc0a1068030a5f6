#include "cardsync/core/vcardwriter.h"

#include "platform/textcodec.h"

namespace talvane::cardsync {

namespace {
constexpr qsizetype kLineBytes = 75;
} // namespace

VCardWriter::VCardWriter()
{
    line("BEGIN:VCARD");
    line("VERSION:3.0");
}

void VCardWriter::add(const QByteArray &name, const QStringList &components, const QList<QByteArray> &types)
{
    QByteArray content = name;
    if (!types.isEmpty()) {
        content += ";TYPE=";
        for (qsizetype i = 0; i < types.size(); ++i)
            content += (i ? "," : "") + types[i];
    }
    content += ':';
    for (qsizetype i = 0; i < components.size(); ++i)
        content += (i ? ";" : "") + escape(components[i]);
    line(content);
}

void VCardWriter::add(const QByteArray &name, const QString &text, const QList<QByteArray> &types)
{
    add(name, QStringList{text}, types);
}

QByteArray VCardWriter::finish()
{
    line("END:VCARD");
    return m_out;
}

QByteArray VCardWriter::escape(const QString &text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\\' || c == ',' || c == ';') {
            out += '\\';
            out += c;
        } else if (c == '\r') {
            out += "\\n";
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray VCardWriter::fold(const QByteArray &line)
{
    QByteArray out;
    std::string_view rest(line.constData(), size_t(line.size()));
    // The first line holds 75 bytes, each continuation 74 after its leading blank.
    size_t room = kLineBytes;
    while (rest.size() > room) {
        size_t n = platform::cutLength(rest, room);
        if (n == 0)
            n = room;
        out += QByteArray(rest.data(), qsizetype(n)) + "\r\n ";
        rest.remove_prefix(n);
        room = kLineBytes - 1;
    }
    out += QByteArray(rest.data(), qsizetype(rest.size()));
    return out;
}

void VCardWriter::line(const QByteArray &content)
{
    m_out += fold(content) + "\r\n";
}

} // namespace talvane::cardsync
