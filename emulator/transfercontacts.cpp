#include "emulator/transfercontacts.h"

#include <QList>
#include <QString>

namespace talvane::emulator {

namespace {

QByteArray escape(const QString &text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        if (c == '\\' || c == ',' || c == ';')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c != '\r')
            out += c;
    }
    return out;
}

QString unescape(const QByteArray &text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            out += (text[i] == 'n' || text[i] == 'N') ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return QString::fromUtf8(out);
}

// The value's components split at unescaped ';'.
QList<QByteArray> components(const QByteArray &value)
{
    QList<QByteArray> parts{QByteArray()};
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            parts.back() += value.mid(i, 2);
            ++i;
        } else if (value[i] == ';') {
            parts.push_back({});
        } else {
            parts.back() += value[i];
        }
    }
    return parts;
}

struct Phone
{
    const char *type;
    QString Contact::*field;
};

const Phone kPhones[] = {
    {"CELL", &Contact::mobile}, {"HOME", &Contact::home},   {"WORK", &Contact::business},
    {"FAX", &Contact::fax},     {"VOICE", &Contact::other},
};

} // namespace

QByteArray contactsToVcard(const std::vector<Contact> &contacts)
{
    QByteArray out;
    for (const Contact &c : contacts) {
        out += "BEGIN:VCARD\r\nVERSION:3.0\r\n";
        out += "FN:" + escape(c.name) + "\r\n";
        out += "N:" + escape(c.name) + ";;;;\r\n";
        for (const Phone &p : kPhones)
            if (!(c.*p.field).isEmpty())
                out += QByteArray("TEL;TYPE=") + p.type + ':' + escape(c.*p.field) + "\r\n";
        if (!c.email.isEmpty())
            out += "EMAIL:" + escape(c.email) + "\r\n";
        if (!c.company.isEmpty())
            out += "ORG:" + escape(c.company) + "\r\n";
        if (!c.jobTitle.isEmpty())
            out += "TITLE:" + escape(c.jobTitle) + "\r\n";
        if (!c.address.isEmpty())
            out += "ADR:;;" + escape(c.address) + ";;;;\r\n";
        if (c.birthdayYear > 0)
            out +=
                QString::asprintf("BDAY:%04d-%02d-%02d\r\n", c.birthdayYear, c.birthdayMonth, c.birthdayDay)
                    .toLatin1();
        out += "END:VCARD\r\n";
    }
    return out;
}

std::optional<std::vector<Contact>> contactsFromVcard(const QByteArray &vcard)
{
    // Unfold continuation lines first.
    QByteArray text = vcard;
    text.replace("\r\n ", "").replace("\r\n\t", "").replace("\n ", "");
    std::vector<Contact> out;
    std::optional<Contact> current;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            return std::nullopt;
        const QByteArray head = line.left(colon).toUpper();
        const QByteArray value = line.mid(colon + 1);
        if (head == "BEGIN" && value.toUpper() == "VCARD") {
            if (current)
                return std::nullopt;
            current = Contact{};
            current->index = int(out.size()) + 1;
            continue;
        }
        if (!current)
            return std::nullopt;
        if (head == "END") {
            out.push_back(*current);
            current.reset();
        } else if (head == "FN") {
            current->name = unescape(value);
        } else if (head.startsWith("TEL")) {
            for (const Phone &p : kPhones)
                if (head.contains(QByteArray("TYPE=") + p.type)) {
                    (*current).*p.field = unescape(value);
                    break;
                }
        } else if (head == "EMAIL") {
            current->email = unescape(value);
        } else if (head == "ORG") {
            current->company = unescape(value);
        } else if (head == "TITLE") {
            current->jobTitle = unescape(value);
        } else if (head == "ADR") {
            const auto parts = components(value);
            if (parts.size() > 2)
                current->address = unescape(parts[2]);
        } else if (head == "BDAY") {
            const QList<QByteArray> d = value.split('-');
            if (d.size() == 3) {
                current->birthdayYear = d[0].toInt();
                current->birthdayMonth = d[1].toInt();
                current->birthdayDay = d[2].toInt();
            }
        }
    }
    if (current)
        return std::nullopt;
    return out;
}

} // namespace talvane::emulator
