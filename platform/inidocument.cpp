#include "platform/inidocument.h"

namespace talvane::platform {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The range [from, to) of s without blanks at its ends.
std::pair<qsizetype, qsizetype> trimmedRange(const QByteArray &s, qsizetype from, qsizetype to)
{
    while (from < to && isBlank(s.at(from)))
        ++from;
    while (to > from && isBlank(s.at(to - 1)))
        --to;
    return {from, to};
}

QByteArray trimmed(const QByteArray &s, qsizetype from)
{
    const auto [a, b] = trimmedRange(s, from, s.size());
    return s.mid(a, b - a);
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

QByteArray oneLine(QByteArray s)
{
    s.replace('\r', ' ');
    s.replace('\n', ' ');
    return s;
}

} // namespace

bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (lower(a.at(i)) != lower(b.at(i)))
            return false;
    }
    return true;
}

QByteArrayView IniDocument::endingBytes(Ending ending)
{
    switch (ending) {
    case Ending::Lf:
        return "\n";
    case Ending::CrLf:
        return "\r\n";
    case Ending::Cr:
        return "\r";
    case Ending::None:
        break;
    }
    return QByteArrayView();
}

IniDocument::Line IniDocument::parseLine(QByteArray text, Ending ending)
{
    Line line;
    line.text = std::move(text);
    line.ending = ending;
    const QByteArray &t = line.text;
    auto setName = [&](qsizetype from, qsizetype to) {
        const auto [x, y] = trimmedRange(t, from, to);
        line.nameStart = std::int32_t(x);
        line.nameLength = std::int32_t(y - x);
    };
    qsizetype i = 0;
    while (i < t.size() && isBlank(t.at(i)))
        ++i;
    if (i == t.size() || t.at(i) == ';')
        return line;
    if (t.at(i) == '[') {
        const qsizetype close = t.indexOf(']', i + 1);
        line.kind = Kind::Section;
        setName(i + 1, close < 0 ? t.size() : close);
        return line;
    }
    line.kind = Kind::Key;
    const qsizetype eq = t.indexOf('=', i);
    if (eq < 0) {
        setName(i, t.size());
    } else {
        setName(i, eq);
        line.valueStart = eq + 1;
    }
    return line;
}

IniDocument::IniDocument(const QByteArray &content)
{
    m_byteOrderMark = content.startsWith("\xEF\xBB\xBF");
    qsizetype start = m_byteOrderMark ? 3 : 0;
    const qsizetype n = content.size();
    const char *d = content.constData();
    while (start < n) {
        qsizetype end = start;
        while (end < n && d[end] != '\n' && d[end] != '\r')
            ++end;
        Ending ending = Ending::None;
        qsizetype next = end;
        if (end < n) {
            if (d[end] == '\r' && end + 1 < n && d[end + 1] == '\n') {
                ending = Ending::CrLf;
                next = end + 2;
            } else {
                ending = d[end] == '\n' ? Ending::Lf : Ending::Cr;
                next = end + 1;
            }
        }
        m_lines.push_back(parseLine(end > start ? content.mid(start, end - start) : QByteArray(), ending));
        start = next;
    }
}

std::vector<std::size_t> IniDocument::keyLines(QByteArrayView section) const
{
    std::vector<std::size_t> result;
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Kind::Section) {
            if (inSection)
                break;
            inSection = sameName(line.name(), section);
        } else if (inSection && line.kind == Kind::Key) {
            result.push_back(i);
        }
    }
    return result;
}

bool IniDocument::hasSection(const QByteArray &section) const
{
    for (const Line &line : m_lines) {
        if (line.kind == Kind::Section && sameName(line.name(), section))
            return true;
    }
    return false;
}

std::optional<QByteArray> IniDocument::value(const QByteArray &section, const QByteArray &key) const
{
    for (std::size_t i : keyLines(section)) {
        const Line &line = m_lines[i];
        if (!sameName(line.name(), key))
            continue;
        if (line.valueStart < 0)
            return QByteArray();
        QByteArray v = trimmed(line.text, line.valueStart);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        return v;
    }
    return std::nullopt;
}

std::vector<IniDocument::Entry> IniDocument::entries(const QByteArray &section, std::size_t byteLimit) const
{
    std::vector<Entry> result;
    std::size_t used = 0;
    for (std::size_t i : keyLines(section)) {
        const Line &line = m_lines[i];
        Entry e;
        e.key = line.name().toByteArray();
        e.hasEquals = line.valueStart >= 0;
        if (e.hasEquals)
            e.value = trimmed(line.text, line.valueStart);
        const std::size_t size = std::size_t(e.key.size() + e.value.size()) + (e.hasEquals ? 1 : 0) + 1;
        if (used + size > byteLimit)
            break;
        used += size;
        result.push_back(std::move(e));
    }
    return result;
}

IniDocument::Ending IniDocument::lineEnding() const
{
    for (const Line &line : m_lines) {
        if (line.ending != Ending::None)
            return line.ending;
    }
    return Ending::Lf;
}

void IniDocument::appendLine(const QByteArray &text)
{
    const Ending eol = lineEnding();
    if (!m_lines.empty() && m_lines.back().ending == Ending::None)
        m_lines.back().ending = eol;
    m_lines.push_back(parseLine(text, eol));
}

void IniDocument::setValue(const QByteArray &section, const QByteArray &rawKey, const QByteArray &rawValue)
{
    // A line end inside a name or value would split the line and change other keys.
    const QByteArray key = oneLine(rawKey);
    const QByteArray value = oneLine(rawValue);
    const std::vector<std::size_t> keys = keyLines(section);
    for (std::size_t i : keys) {
        Line &line = m_lines[i];
        if (sameName(line.name(), key)) {
            // Keep the key as the file spells it, and the line's own ending.
            line = parseLine(line.name().toByteArray() + '=' + value, line.ending);
            return;
        }
    }
    // After the last key or header of the first section of that name, before blank lines
    // that separate it from the next section.
    std::optional<std::size_t> insertAfter;
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Kind::Section) {
            if (inSection)
                break;
            inSection = sameName(line.name(), section);
            if (inSection)
                insertAfter = i;
        } else if (inSection && line.kind == Kind::Key) {
            insertAfter = i;
        }
    }
    if (!insertAfter) {
        appendLine('[' + oneLine(section) + ']');
        appendLine(key + '=' + value);
        return;
    }
    const Ending eol = lineEnding();
    Line &before = m_lines[*insertAfter];
    Ending ending = eol;
    if (before.ending == Ending::None) {
        // The section ended the file without a line end: the new line now ends it that way.
        before.ending = eol;
        ending = Ending::None;
    }
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(*insertAfter + 1), parseLine(key + '=' + value, ending));
}

bool IniDocument::removeKey(const QByteArray &section, const QByteArray &key)
{
    const std::vector<std::size_t> keys = keyLines(section);
    bool removed = false;
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        if (sameName(m_lines[*it].name(), key)) {
            m_lines.erase(m_lines.begin() + std::ptrdiff_t(*it));
            removed = true;
        }
    }
    return removed;
}

void IniDocument::addSection(const QByteArray &section)
{
    if (!hasSection(section))
        appendLine('[' + oneLine(section) + ']');
}

QByteArray IniDocument::toBytes() const
{
    QByteArray out;
    qsizetype size = 0;
    for (const Line &line : m_lines)
        size += line.text.size() + endingBytes(line.ending).size();
    out.reserve(size + 3);
    if (m_byteOrderMark)
        out += "\xEF\xBB\xBF";
    for (const Line &line : m_lines) {
        out += line.text;
        out += endingBytes(line.ending);
    }
    return out;
}

} // namespace talvane::platform
