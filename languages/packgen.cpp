// Turns a text table of this folder (number, tab, text per line) into the table a resource pack
// is compiled from, and refuses a table with a fault: a bad line or number, an unknown escape, a
// number given twice, an empty text or text that is not UTF-8.
#include <QFile>
#include <QStringDecoder>

#include <cstdio>
#include <map>
#include <string>

namespace {

bool fail(const char *file, int line, const char *why)
{
    std::fprintf(stderr, "%s:%d: %s\n", file, line, why);
    return false;
}

// "\n", "\t" and "\\" become a line break, a tab and a backslash; any other escape is a fault.
bool unescape(const QByteArray &in, std::string &out)
{
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        if (++i == in.size())
            return false;
        switch (in[i]) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return false;
        }
    }
    return true;
}

// A C string literal of `text`, every byte outside printable ASCII written in octal.
std::string literal(const std::string &text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\' || c == '?') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        }
    }
    return out + "\"";
}

bool readTable(const char *path, std::map<unsigned, std::string> &texts)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return fail(path, 0, "cannot be read");
    int lineNo = 0;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        ++lineNo;
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0)
            return fail(path, lineNo, "a line is a text number, a tab and the text");
        bool ok = false;
        const unsigned id = line.left(tab).toUInt(&ok);
        if (!ok || id == 0 || id > 0xffff)
            return fail(path, lineNo, "the text number is not one of 1 to 65535");
        const QByteArray raw = line.mid(tab + 1);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(raw);
        if (utf8.hasError())
            return fail(path, lineNo, "the text is not UTF-8");
        std::string text;
        if (!unescape(raw, text))
            return fail(path, lineNo, "only \\n, \\t and \\\\ are escapes");
        if (text.empty())
            return fail(path, lineNo, "the text is empty");
        if (!texts.emplace(id, std::move(text)).second)
            return fail(path, lineNo, "the text number is given twice");
    }
    if (texts.empty())
        return fail(path, lineNo, "the table holds no text");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: packgen TABLE.tsv OUT.inc\n");
        return 2;
    }
    std::map<unsigned, std::string> texts;
    if (!readTable(argv[1], texts))
        return 1;
    std::string out = "// Made from a text table at build time; change the table, not this file.\n";
    for (const auto &[id, text] : texts)
        out += "{" + std::to_string(id) + "u, " + literal(text) + "},\n";
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(out.data(), qint64(out.size())) != qint64(out.size()) || !file.flush()) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
