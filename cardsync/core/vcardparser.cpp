#include "cardsync/core/vcardparser.h"

#include "cardsync/core/legacytext.h"

#include <QStringDecoder>
#include <cctype>

namespace talvane::cardsync {

namespace {

// The file as UTF-8 (or as the 8-bit bytes it holds), without a byte-order mark.
QByteArray withoutByteOrderMark(const QByteArray &data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        return data.mid(3);
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(data.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                           : QStringConverter::Utf16BE);
        return QString(decoder(data.mid(2))).toUtf8();
    }
    return data;
}

QList<QByteArray> physicalLines(const QByteArray &data)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] != '\n' && data[i] != '\r')
            continue;
        lines << data.mid(start, i - start);
        if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < data.size())
        lines << data.mid(start);
    return lines;
}

// Where the name and parameters end: the first ':' outside double quotes.
qsizetype valueStart(const QByteArray &line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

bool isQuotedPrintable(const QByteArray &line)
{
    const qsizetype colon = valueStart(line);
    return colon > 0 && line.left(colon).toUpper().contains("QUOTED-PRINTABLE");
}

// Physical lines joined into logical ones: a line starting with a blank continues the one before
// (folding), and a quoted-printable value ending in '=' goes on in the next line as it stands.
QList<QByteArray> logicalLines(const QByteArray &data)
{
    QList<QByteArray> logical;
    bool softBreak = false;
    for (const QByteArray &line : physicalLines(data)) {
        if (softBreak && !logical.isEmpty()) {
            logical.back().chop(1);
            logical.back() += line;
        } else if (!logical.isEmpty() && !line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
            logical.back() += line.mid(1);
        } else {
            logical << line;
        }
        softBreak = logical.back().endsWith('=') && isQuotedPrintable(logical.back());
    }
    return logical;
}

// Splits at `separator` outside double quotes.
QList<QByteArray> splitOutsideQuotes(const QByteArray &text, char separator)
{
    QList<QByteArray> parts;
    QByteArray current;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (c == separator && !quoted) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    return parts;
}

// A parameter value without its quotes, with the caret escapes of vCard 4.0 undone.
QString paramValue(QByteArray raw)
{
    raw = raw.trimmed();
    if (raw.size() >= 2 && raw.startsWith('"') && raw.endsWith('"'))
        raw = raw.mid(1, raw.size() - 2);
    QByteArray out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '^' && i + 1 < raw.size()) {
            const char next = raw[i + 1];
            if (next == 'n' || next == 'N' || next == '^' || next == '\'') {
                out += next == '^' ? '^' : next == '\'' ? '"' : '\n';
                ++i;
                continue;
            }
        }
        out += raw[i];
    }
    return QString::fromUtf8(out);
}

VCardParam parseParam(const QByteArray &token)
{
    VCardParam param;
    const qsizetype eq = token.indexOf('=');
    if (eq < 0) {
        // vCard 2.1 writes bare values: TEL;CELL;VOICE, ADR;QUOTED-PRINTABLE.
        const QByteArray value = token.trimmed().toUpper();
        const bool encoding = value == "QUOTED-PRINTABLE" || value == "BASE64" || value == "8BIT" ||
                              value == "7BIT" || value == "B";
        param.name = encoding ? "ENCODING" : "TYPE";
        param.values << QString::fromLatin1(token.trimmed());
        return param;
    }
    param.name = token.left(eq).trimmed().toUpper();
    for (const QByteArray &v : splitOutsideQuotes(token.mid(eq + 1), ',')) {
        // TYPE="work,voice" (vCard 4.0) lists two types inside one quoted value.
        for (const QString &part : paramValue(v).split(QLatin1Char(',')))
            if (!part.isEmpty())
                param.values << part;
    }
    return param;
}

QByteArray quotedPrintable(const QByteArray &value)
{
    QByteArray out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '=' && i + 2 < value.size() && std::isxdigit(uchar(value[i + 1])) &&
            std::isxdigit(uchar(value[i + 2]))) {
            out += QByteArray::fromHex(value.mid(i + 1, 2));
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

// A value in the character set its CHARSET names; without one, in the file's: UTF-8, or Windows-1252
// in a file that is not UTF-8.
QString decodeText(const QByteArray &bytes, const QString &charset, bool legacyFile)
{
    if (!charset.isEmpty() && charset.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0) {
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid())
            return decoder(bytes);
    }
    if (charset.isEmpty() && legacyFile)
        return fromWindows1252(bytes);
    return QString::fromUtf8(bytes);
}

// The value split at unescaped semicolons, each part with its escapes undone.
QStringList components(const QString &value)
{
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            if (next == QLatin1Char('n') || next == QLatin1Char('N'))
                current += QLatin1Char('\n');
            else if (next == QLatin1Char('\\') || next == QLatin1Char(',') || next == QLatin1Char(';') ||
                     next == QLatin1Char(':'))
                current += next;
            else
                current += QString(c) + next;
        } else if (c == QLatin1Char(';')) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    return parts;
}

std::optional<VCardProperty> parseProperty(const QByteArray &line, bool legacyFile)
{
    const qsizetype colon = valueStart(line);
    if (colon <= 0)
        return std::nullopt;
    const QList<QByteArray> head = splitOutsideQuotes(line.left(colon), ';');
    VCardProperty p;
    QByteArray name = head.front().trimmed();
    if (const qsizetype dot = name.indexOf('.'); dot >= 0) {
        p.group = name.left(dot);
        name = name.mid(dot + 1);
    }
    p.name = name.toUpper();
    if (p.name.isEmpty())
        return std::nullopt;
    for (qsizetype i = 1; i < head.size(); ++i) {
        if (!head[i].trimmed().isEmpty())
            p.params.push_back(parseParam(head[i]));
    }
    QByteArray value = line.mid(colon + 1);
    const QString encoding = p.param("ENCODING").toUpper();
    if (encoding == QLatin1String("QUOTED-PRINTABLE"))
        value = quotedPrintable(value);
    if (encoding == QLatin1String("B") || encoding == QLatin1String("BASE64")) {
        p.binary = true;
        return p;
    }
    QString text = decodeText(value, p.param("CHARSET"), legacyFile);
    // Line breaks as LF, and no NUL, which would end the text early in a record's slot.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.remove(QChar(u'\0'));
    p.components = components(text);
    return p;
}

} // namespace

Result<std::vector<VCard>> VCardParser::parse(const QByteArray &data)
{
    std::vector<VCard> cards;
    int depth = 0;
    const QByteArray text = withoutByteOrderMark(data);
    const bool legacyFile = !isUtf8(text);
    for (const QByteArray &line : logicalLines(text)) {
        const QByteArray upper = line.trimmed().toUpper();
        if (upper == "BEGIN:VCARD") {
            if (depth++ == 0)
                cards.emplace_back();
            continue;
        }
        if (upper == "END:VCARD") {
            if (depth == 0)
                return failure(QStringLiteral("a card ends that never began"));
            --depth;
            continue;
        }
        // Outside a card, and inside a card within a card (a 2.1 AGENT), lines are passed over.
        if (depth != 1)
            continue;
        auto property = parseProperty(line, legacyFile);
        if (!property)
            continue;
        if (property->name == "VERSION")
            cards.back().version = property->text().trimmed().toLatin1();
        cards.back().properties.push_back(std::move(*property));
    }
    if (depth != 0)
        return failure(QStringLiteral("a card does not end"));
    if (cards.empty())
        return failure(QStringLiteral("no card"));
    return cards;
}

} // namespace talvane::cardsync
