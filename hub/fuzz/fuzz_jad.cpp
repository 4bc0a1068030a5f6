// Feeds arbitrary bytes to the Java descriptor check as a .jad file with its JAR beside it. The
// name it reads is the text after the first "MIDlet-Name:", from the first character that is no
// blank, tab or line break to the end of that line, without the blanks, tabs and carriage
// returns at its end; the descriptor passes exactly when that name is printable ASCII and not
// empty.

#include "hub/core/jadcheck.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

const QString &folder()
{
    static const QString dir = [] {
        const QString d = QDir::temp().filePath(QStringLiteral("fuzz_jad-%1").arg(qint64(::getpid())));
        QDir().mkpath(d);
        QFile jar(d + QStringLiteral("/Game.JAR")); // found whatever its case
        if (!jar.open(QIODevice::WriteOnly))
            std::abort();
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray name = talvane::hub::midletName(content);
    const qsizetype key = content.indexOf("MIDlet-Name:");
    if (key < 0) {
        if (!name.isEmpty())
            std::abort();
    } else if (!name.isEmpty()) {
        // Only blanks and line breaks between the key and the name, and the name ends its line.
        const qsizetype at = content.indexOf(name, key + 12);
        if (at < 0 || name.contains('\n') || blank(name.front()) || name.front() == '\n' ||
            blank(name.back()))
            std::abort();
        for (qsizetype i = key + 12; i < at; ++i)
            if (!blank(content[i]) && content[i] != '\n')
                std::abort();
        for (qsizetype i = at + name.size(); i < content.size() && content[i] != '\n'; ++i)
            if (!blank(content[i]))
                std::abort();
    } else {
        // Nothing but blanks and line breaks after the key, up to a line's end or the content's.
        qsizetype i = key + 12;
        while (i < content.size() && (blank(content[i]) || content[i] == '\n'))
            ++i;
        if (i < content.size() && content[i] != '\n')
            std::abort();
    }

    const QString path = folder() + QStringLiteral("/Game.jad");
    QFile jad(path);
    if (!jad.open(QIODevice::WriteOnly | QIODevice::Truncate) || jad.write(content) != content.size())
        std::abort();
    jad.close();
    bool printable = !name.isEmpty();
    for (const char c : name)
        printable = printable && static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 126;
    if (talvane::hub::checkJad(path) != printable)
        std::abort();
    return 0;
}
