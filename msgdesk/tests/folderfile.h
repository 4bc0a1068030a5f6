#pragma once

// Folder files written out the way the tests expect them, line by line: "[SECTION] " and
// "Key = value " lines, each ending in CR LF.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace msgdesk_test {

struct Message
{
    QByteArray content, phone, time, index;
};

inline QByteArray header(const QByteArray &section)
{
    return "[" + section + "] \r\n";
}

inline QByteArray lines(const Message &m)
{
    return "Content = " + m.content + " \r\nPhone = " + m.phone + " \r\nTime = " + m.time +
           " \r\nIndex = " + m.index + " \r\n";
}

// Message i of a generated folder, with index i.
inline Message numbered(int i)
{
    const QByteArray n = QByteArray::number(i);
    return {"message " + n, "+49170" + n, "2004/12/15  13:45:30", n};
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace msgdesk_test
