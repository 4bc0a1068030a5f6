#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace talvane::cardsync {

// Writes one vCard 3.0 as other programs expect it: CRLF line ends, text escaped, lines folded at
// 75 bytes without cutting a character, UTF-8.
class VCardWriter
{
public:
    VCardWriter();

    // A property with its TYPE values (written TYPE=A,B) and its value parts, each escaped and
    // joined by ';'.
    void add(const QByteArray &name, const QStringList &components, const QList<QByteArray> &types = {});
    void add(const QByteArray &name, const QString &text, const QList<QByteArray> &types = {});
    QByteArray finish();

    // Backslash, comma, semicolon and line breaks escaped.
    static QByteArray escape(const QString &text);
    // A content line folded into lines of at most 75 bytes, each continuation starting with a blank.
    static QByteArray fold(const QByteArray &line);

private:
    void line(const QByteArray &content);

    QByteArray m_out;
};

} // namespace talvane::cardsync
