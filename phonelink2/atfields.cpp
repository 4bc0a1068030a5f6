#include "phonelink2/atfields.h"

#include <cctype>

namespace talvane::phonelink2 {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray dateParam(int y, int m, int d)
{
    if (y == 0 && m == 0 && d == 0)
        return QByteArray();
    return QByteArray::number(y).rightJustified(4, '0') + QByteArray::number(m).rightJustified(2, '0') +
           QByteArray::number(d).rightJustified(2, '0');
}

bool parseDate(const AtParam &p, int &y, int &m, int &d)
{
    y = m = d = 0;
    if (p.value.isEmpty())
        return true;
    if (p.quoted || p.value.size() != 8)
        return false;
    for (char c : p.value)
        if (!std::isdigit(uchar(c)))
            return false;
    y = p.value.left(4).toInt();
    m = p.value.mid(4, 2).toInt();
    d = p.value.mid(6, 2).toInt();
    return m <= 12 && d <= 31;
}

} // namespace

std::optional<int> AtParam::toInt() const
{
    if (quoted || value.isEmpty() || value.size() > 10)
        return std::nullopt;
    bool ok = false;
    const int v = value.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<QList<AtParam>> parseParams(const QByteArray &text)
{
    QList<AtParam> out;
    AtParam cur;
    bool inQuote = false, closed = false;
    int depth = 0;
    auto finish = [&] {
        if (!cur.quoted)
            cur.value = cur.value.trimmed();
        out.append(cur);
        cur = AtParam();
        closed = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuote) {
            if (c == '"') {
                inQuote = false;
                closed = true;
            } else if (c == '\\') {
                if (i + 2 >= text.size())
                    return std::nullopt;
                const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
                if (hi < 0 || lo < 0)
                    return std::nullopt;
                cur.value.append(char(hi * 16 + lo));
                i += 2;
            } else {
                cur.value.append(c);
            }
            continue;
        }
        if (c == '"') {
            if (cur.quoted || !cur.value.trimmed().isEmpty())
                return std::nullopt;
            cur.value.clear();
            cur.quoted = inQuote = true;
        } else if (c == '(') {
            ++depth;
            cur.value.append(c);
        } else if (c == ')') {
            if (--depth < 0)
                return std::nullopt;
            cur.value.append(c);
        } else if (c == ',' && depth == 0) {
            finish();
        } else if (closed) {
            if (c != ' ')
                return std::nullopt;
        } else {
            cur.value.append(c);
        }
    }
    if (inQuote || depth != 0)
        return std::nullopt;
    if (!text.isEmpty())
        finish();
    return out;
}

QByteArray quoteBytes(const QByteArray &utf8)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out.append('"');
    for (char c : utf8) {
        const uchar u = uchar(c);
        if (u < 0x20 || u == 0x7F || c == '"' || c == '\\') {
            out.append('\\');
            out.append(hex[u >> 4]);
            out.append(hex[u & 15]);
        } else {
            out.append(c);
        }
    }
    out.append('"');
    return out;
}

QByteArray toUcs2Hex(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(text.size() * 4);
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        for (int shift = 12; shift >= 0; shift -= 4)
            out.append(hex[(u >> shift) & 15]);
    }
    return out;
}

std::optional<QString> fromUcs2Hex(const QByteArray &hex)
{
    if (hex.size() % 4)
        return std::nullopt;
    QString out;
    for (qsizetype i = 0; i < hex.size(); i += 4) {
        int v = 0;
        for (qsizetype j = i; j < i + 4; ++j) {
            const int d = hexValue(hex[j]);
            if (d < 0)
                return std::nullopt;
            v = v * 16 + d;
        }
        out.append(QChar(char16_t(v)));
    }
    return out;
}

QString phoneNumberText(const QByteArray &value)
{
    if (value.size() >= 4 && value.startsWith("00")) {
        if (auto text = fromUcs2Hex(value)) {
            bool dial = true;
            for (QChar c : *text)
                dial = dial && (c.isDigit() || QStringLiteral("+*#pPwW,").contains(c));
            if (dial)
                return *text;
        }
    }
    return QString::fromUtf8(value);
}

QString nameText(const QByteArray &value)
{
    QByteArray hex = value;
    if (hex.size() % 4 == 2 && hex.endsWith("00"))
        hex.chop(2);
    auto text = fromUcs2Hex(hex);
    if (!text)
        return QString::fromUtf8(value);
    while (text->endsWith(QChar(u'\0')))
        text->chop(1);
    return *text;
}

QByteArray quote(const QString &text)
{
    return quoteBytes(text.toUtf8());
}

QByteArray contactParams(const VendorContact &c)
{
    QList<QByteArray> parts;
    parts.append(QByteArray::number(c.index));
    for (const QString &f : c.fields)
        parts.append(f.isEmpty() ? QByteArray() : quote(f));
    parts.append(dateParam(c.birthdayYear, c.birthdayMonth, c.birthdayDay));
    while (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();
    return parts.join(',');
}

std::optional<VendorContact> parseContact(const QList<AtParam> &params)
{
    if (params.isEmpty() || params.size() > 2 + VendorContact::FieldCount)
        return std::nullopt;
    VendorContact c;
    const auto index = params[0].toInt();
    if (!index)
        return std::nullopt;
    c.index = *index;
    for (int i = 0; i < VendorContact::FieldCount && i + 1 < params.size(); ++i) {
        const AtParam &p = params[i + 1];
        if (!p.quoted && !p.value.isEmpty())
            return std::nullopt;
        c.fields[size_t(i)] = p.text();
    }
    if (params.size() == 2 + VendorContact::FieldCount &&
        !parseDate(params.last(), c.birthdayYear, c.birthdayMonth, c.birthdayDay))
        return std::nullopt;
    return c;
}

QByteArray calendarParams(const VendorCalendar &c)
{
    auto date = [](int y, int m, int d) {
        QByteArray s = dateParam(y, m, d);
        return s.isEmpty() ? QByteArray("00000000") : s;
    };
    return QByteArray::number(c.index) + ',' + quote(c.title) + ',' + quote(c.content) + ',' +
           date(c.startYear, c.startMonth, c.startDay) + ',' + date(c.endYear, c.endMonth, c.endDay) + ',' +
           QByteArray::number(c.hour * 100 + c.minute).rightJustified(4, '0') + ',' +
           QByteArray::number(c.importance) + ',' + QByteArray::number(c.repeat) + ',' +
           QByteArray::number(c.reminder);
}

std::optional<VendorCalendar> parseCalendar(const QList<AtParam> &params)
{
    if (params.size() != 9 || !params[1].quoted || !params[2].quoted)
        return std::nullopt;
    VendorCalendar c;
    const auto index = params[0].toInt();
    const auto time = params[5].toInt();
    const auto importance = params[6].toInt();
    const auto repeat = params[7].toInt();
    const auto reminder = params[8].toInt();
    if (!index || !time || *time < 0 || !importance || !repeat || !reminder)
        return std::nullopt;
    if (!parseDate(params[3], c.startYear, c.startMonth, c.startDay) ||
        !parseDate(params[4], c.endYear, c.endMonth, c.endDay))
        return std::nullopt;
    c.index = *index;
    c.title = params[1].text();
    c.content = params[2].text();
    c.hour = *time / 100;
    c.minute = *time % 100;
    if (c.hour > 23 || c.minute > 59 || *importance < 0 || *importance > 2 || *repeat < 0 || *repeat > 4 ||
        *reminder < 0 || *reminder > 1)
        return std::nullopt;
    c.importance = *importance;
    c.repeat = *repeat;
    c.reminder = *reminder;
    return c;
}

} // namespace talvane::phonelink2
