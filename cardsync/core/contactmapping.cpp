#include "cardsync/core/contactmapping.h"

#include "cardsync/core/phonenumber.h"
#include "cardsync/core/recordtext.h"
#include "cardsync/core/vcardwriter.h"
#include "platform/textcodec.h"

#include <cstring>

namespace talvane::cardsync {

namespace {

// Offsets, from the start of the entry, of the reserved bytes an entry from the PC store sets.
constexpr size_t kPcMarks[] = {2823, 2824, 2825};
constexpr int kNoBirthdayAfterYear = 4500;

QString telNumber(const VCardProperty &tel)
{
    QString value = tel.text().trimmed();
    // A vCard 4.0 URI value: tel:+1-555-0100;ext=12 is the number +1-555-0100.
    if (value.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive)) {
        value = value.mid(4);
        value = value.left(value.indexOf(QLatin1Char(';')));
    }
    return value;
}

bool isOther(const VCardProperty &tel)
{
    return tel.hasType("other") || tel.hasType("x-other");
}

// The first TEL of the card that `wanted` accepts.
template <typename Accept>
QString firstTel(const VCard &card, Accept wanted)
{
    for (const VCardProperty *tel : card.all("TEL")) {
        if (wanted(*tel))
            return telNumber(*tel);
    }
    return QString();
}

bool isVoiceLine(const VCardProperty &tel)
{
    return !tel.hasType("fax") && !tel.hasType("cell") && !tel.hasType("pager");
}

QString nameFromN(const VCard &card)
{
    const VCardProperty *n = card.first("N");
    if (!n)
        return QString();
    QStringList parts;
    for (const QString &part : {n->component(1), n->component(0)}) {
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    }
    return parts.join(QLatin1Char(' '));
}

QString addressText(const VCardProperty &adr)
{
    // post office box; extended address; street; locality; region; postal code; country
    auto nonEmpty = [](QStringList parts) {
        parts.removeIf([](const QString &p) { return p.trimmed().isEmpty(); });
        for (QString &p : parts)
            p = p.trimmed();
        return parts;
    };
    QStringList lines = nonEmpty({adr.component(0), adr.component(1), adr.component(2)});
    const QStringList place = nonEmpty({adr.component(3), adr.component(4), adr.component(5)});
    if (!place.isEmpty())
        lines << place.join(QLatin1Char(' '));
    lines << nonEmpty({adr.component(6)});
    return lines.join(QLatin1Char('\n'));
}

// A birthday as vCard writes it: 1980-04-02, 19800402, either with a time after it; a date without
// a year (--0402) or with only a year is no birthday the entry can hold.
QDate birthdayDate(const VCard &card)
{
    const VCardProperty *bday = card.first("BDAY");
    if (!bday || bday->binary)
        return QDate();
    QString value = bday->text().trimmed();
    value = value.left(value.indexOf(QLatin1Char('T')));
    value.remove(QLatin1Char('-'));
    if (value.size() != 8)
        return QDate();
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        return QDate();
    return QDate(number / 10000, number / 100 % 100, number % 100);
}

// A text cut to the slot, then trimmed, so that no blank is left at the cut.
void setText(char (&slot)[255], const QString &text)
{
    const QByteArray cut = platform::cutToBytes(localText(text.trimmed()), sizeof slot - 1);
    setSlotText(slot, localText(displayText(cut).trimmed()));
}

void setNumber(char (&slot)[255], const QString &number)
{
    setSlotText(slot, cleanPhoneNumber(localText(number)));
}

void add(VCardWriter &card, const QByteArray &name, const QString &value, const QList<QByteArray> &types = {})
{
    if (!value.isEmpty())
        card.add(name, value, types);
}

// N from a full name: the last word is the family name, the words before it the given name; a
// name of one word is a given name.
QStringList nameParts(const QString &fullName)
{
    const QString name = fullName.simplified();
    const qsizetype space = name.lastIndexOf(QLatin1Char(' '));
    if (space < 0)
        return {QString(), name, QString(), QString(), QString()};
    return {name.mid(space + 1), name.left(space), QString(), QString(), QString()};
}

} // namespace

HandsetBookEntry entryFromCard(const VCard &card)
{
    HandsetBookEntry e = zeroRecord<HandsetBookEntry>();
    const VCardProperty *fn = card.first("FN");
    setText(e.name, fn ? fn->text() : nameFromN(card));
    setNumber(e.mobile, firstTel(card, [](const VCardProperty &t) { return t.hasType("cell"); }));
    setNumber(e.home,
              firstTel(card, [](const VCardProperty &t) { return t.hasType("home") && isVoiceLine(t); }));
    setNumber(e.business,
              firstTel(card, [](const VCardProperty &t) { return t.hasType("work") && isVoiceLine(t); }));
    setNumber(e.other,
              firstTel(card, [](const VCardProperty &t) { return isOther(t) && !t.hasType("fax"); }));
    setNumber(e.fax,
              firstTel(card, [](const VCardProperty &t) { return t.hasType("work") && t.hasType("fax"); }));
    if (const VCardProperty *org = card.first("ORG"))
        setText(e.company, org->component(0));
    if (const VCardProperty *title = card.first("TITLE"))
        setText(e.jobTitle, title->text());
    for (const VCardProperty *adr : card.all("ADR")) {
        if (adr->hasType("home")) {
            setText(e.address, addressText(*adr));
            break;
        }
    }
    if (const VCardProperty *email = card.first("EMAIL"))
        setText(e.email, email->text());
    const QDate birthday = birthdayDate(card);
    if (birthday.isValid() && birthday.year() > 0 && birthday.year() <= kNoBirthdayAfterYear) {
        e.birthdayYear = birthday.year();
        e.birthdayMonth = birthday.month();
        e.birthdayDay = birthday.day();
    }
    auto *bytes = reinterpret_cast<unsigned char *>(&e);
    for (const size_t offset : kPcMarks)
        bytes[offset] = 0xFF;
    return e;
}

ContactFields fieldsFromHandsetEntry(const HandsetBookEntry &entry)
{
    ContactFields f;
    f.name = displayText(handsetText(entry.name, kShortTextBytes));
    f.mobile = displayText(slotText(entry.mobile));
    f.home = displayText(slotText(entry.home));
    f.business = displayText(slotText(entry.business));
    f.other = displayText(slotText(entry.other));
    f.fax = displayText(slotText(entry.fax));
    f.company = displayText(handsetText(entry.company, kShortTextBytes));
    f.jobTitle = displayText(handsetText(entry.jobTitle, kShortTextBytes));
    f.address = displayText(handsetText(entry.address, kAddressBytes));
    f.email = displayText(slotText(entry.email));
    if (entry.birthdayYear != 0)
        f.birthday = QDate(entry.birthdayYear, entry.birthdayMonth, entry.birthdayDay);
    return f;
}

ContactFields fieldsFromSimEntry(const SimBookEntry &entry)
{
    ContactFields f;
    f.name = displayText(slotText(entry.name));
    f.mobile = displayText(slotText(entry.number));
    f.mobileEvenWhenEmpty = true;
    return f;
}

QByteArray cardFromFields(const ContactFields &fields, const QString &uid)
{
    VCardWriter card;
    card.add("PRODID", QStringLiteral("-//Talvane//CardSync 1.0//EN"));
    card.add("UID", uid);
    card.add("FN", fields.name);
    card.add("N", nameParts(fields.name));
    if (fields.mobileEvenWhenEmpty)
        card.add("TEL", fields.mobile, {"CELL"});
    else
        add(card, "TEL", fields.mobile, {"CELL"});
    add(card, "TEL", fields.home, {"HOME", "VOICE"});
    add(card, "TEL", fields.business, {"WORK", "VOICE"});
    add(card, "TEL", fields.other, {"OTHER"});
    add(card, "TEL", fields.fax, {"WORK", "FAX"});
    add(card, "ORG", fields.company);
    add(card, "TITLE", fields.jobTitle);
    if (!fields.address.isEmpty())
        card.add(
            "ADR",
            QStringList{QString(), QString(), fields.address, QString(), QString(), QString(), QString()},
            {"HOME"});
    add(card, "EMAIL", fields.email, {"INTERNET"});
    if (fields.birthday.isValid())
        card.add("BDAY", fields.birthday.toString(Qt::ISODate));
    return card.finish();
}

HandsetBookEntry standardPhoneEntry(const HandsetBookEntry &entry)
{
    HandsetBookEntry kept;
    std::memset(&kept, 0, sizeof kept);
    std::memcpy(kept.reserved, entry.reserved, sizeof kept.reserved);
    std::memcpy(kept.name, entry.name, sizeof kept.name);
    for (const char *number : {entry.mobile, entry.home, entry.business, entry.other}) {
        if (number[0] != '\0') {
            std::memcpy(kept.mobile, number, sizeof kept.mobile);
            break;
        }
    }
    return kept;
}

} // namespace talvane::cardsync
