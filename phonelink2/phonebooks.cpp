#include "phonelink2/phonebooks.h"

#include "phonelink2/recordmapping.h"
#include "platform/textcodec.h"

#include <cstring>

namespace talvane::phonelink2 {

namespace {

// `<index>,"<number>",<type>,"<name>"`, and whatever phones put after the name or leave out: the
// optional fields of TS 27.007, a call register's date and time, a run of empty fields, an empty
// type, the name outside quotes or missing. A line whose first fields are not these is another
// thing; an empty field before the number, which moves the quoted number to where the type stands,
// is one such.
bool isPhoneBookEntry(const QList<AtParam> &p)
{
    if (p.size() < 2)
        return false;
    const auto index = p[0].toInt();
    if (!index || *index < 0)
        return false;
    if (p.size() < 3 || (!p[2].quoted && p[2].value.isEmpty()))
        return true;
    const auto type = p[2].toInt();
    return type && *type >= 0 && *type <= 255;
}

} // namespace

int PhoneBooks::openBook(const QByteArray &storage, Book &book)
{
    book = Book();
    const auto cs = m_session.command("+CSCS=\"UCS2\"");
    if (!cs)
        return 0;
    m_ucs2Book = cs->ok();
    m_bookStorage.clear();
    if (!useBook(storage))
        return 0;
    const auto r = m_session.command("+CPBR=?");
    if (!r || !r->ok())
        return 0;
    for (const QByteArray &line : r->lines) {
        const auto v = afterPrefix(line, "+CPBR");
        if (!v)
            continue;
        const auto params = parseParams(*v);
        if (!params || params->isEmpty())
            return 0;
        QByteArray range = (*params)[0].value;
        range.replace('(', "").replace(')', "");
        const QList<QByteArray> ends = range.split('-');
        bool ok1 = false, ok2 = false;
        const int first = ends.value(0).toInt(&ok1);
        const int last = ends.value(ends.size() - 1).toInt(&ok2);
        if (!ok1 || !ok2 || first < 0 || last < first || last > 100000)
            return 0;
        book.first = first;
        book.last = last;
        // <tlength>: the longest name the book takes; 0 when the phone does not say.
        const auto nameLength = params->size() > 2 ? (*params)[2].toInt() : std::nullopt;
        book.nameLength = nameLength && *nameLength > 0 ? *nameLength : 0;
        return last - first + 1;
    }
    return 0;
}

bool PhoneBooks::useBook(const QByteArray &storage)
{
    if (m_bookStorage == storage)
        return true;
    const auto r = m_session.command("+CPBS=\"" + storage + '"');
    if (!r || !r->ok())
        return false;
    m_bookStorage = storage;
    return true;
}

int PhoneBooks::initSimBook()
{
    return openBook("SM", m_simBook);
}

std::optional<QList<QList<AtParam>>> PhoneBooks::bookListing(const Book &book, ProgressMeter &meter)
{
    // Paced by the count of entries the book holds, `AT+CPBS?` "+CPBS: <storage>,<used>,<total>";
    // a phone that leaves the counts out paces it by the locations walked so far.
    LineWatch watch;
    if (meter.on()) {
        watch = meter.listing(m_session.announced("+CPBS?", "+CPBS", 1));
        if (!watch)
            watch = [&](const QList<QByteArray> &lines) {
                const auto v = afterPrefix(lines.back(), "+CPBR");
                const auto params = v ? parseParams(*v) : std::nullopt;
                const auto at = params && !params->isEmpty() ? params->front().toInt() : std::nullopt;
                if (at && *at >= book.first && *at <= book.last)
                    meter.part(*at - book.first + 1, qsizetype(book.last) - book.first + 1);
            };
    }
    const auto r = m_session.command(
        "+CPBR=" + QByteArray::number(book.first) + ',' + QByteArray::number(book.last), watch);
    // A book with no entries in the range answers "not found" on some phones.
    if (r && r->final == AtResponse::Final::CmeError && r->code == 22)
        return QList<QList<AtParam>>();
    if (!r || !r->ok())
        return std::nullopt;
    QList<QList<AtParam>> entries;
    for (const QByteArray &line : r->lines) {
        const auto v = afterPrefix(line, "+CPBR");
        if (!v) {
            m_session.skipped("+CPBR line that is no entry", line);
            continue;
        }
        const auto params = parseParams(*v);
        if (!params || !isPhoneBookEntry(*params)) {
            m_session.skipped("+CPBR line not in the form of an entry", *v);
            continue;
        }
        entries.append(*params);
    }
    return entries;
}

QString PhoneBooks::bookName(const AtParam &name) const
{
    return m_ucs2Book ? nameText(name.value) : name.text();
}

int PhoneBooks::simBook(SimBookEntry *table, int capacity, const Progress &progress)
{
    ProgressMeter meter(progress);
    if (!m_simBook.open() || !useBook("SM"))
        return 0;
    const auto entries = bookListing(m_simBook, meter);
    if (!entries)
        return 0;
    int n = 0;
    for (const QList<AtParam> &params : *entries) {
        if (n >= capacity)
            break;
        SimBookEntry &e = table[n++];
        std::memset(&e, 0, sizeof e);
        e.location = *params[0].toInt();
        copyText(e.number, sizeof e.number, phoneNumberText(params[1].value));
        if (params.size() > 3)
            copyText(e.name, sizeof e.name, bookName(params[3]));
    }
    return n;
}

bool PhoneBooks::writeBookEntry(const Book &book, int location, const QString &number, const QString &name)
{
    const QString cut = cutToUnits(name, book.nameLength);
    const QByteArray where = location > 0 ? QByteArray::number(location) : QByteArray();
    const int type = number.startsWith(QLatin1Char('+')) ? 145 : 129;
    const QByteArray text = m_ucs2Book ? '"' + toUcs2Hex(cut) + '"' : quote(cut);
    const auto r = m_session.command("+CPBW=" + where + ",\"" + number.toLatin1() + "\"," +
                                     QByteArray::number(type) + ',' + text);
    return r && r->ok();
}

bool PhoneBooks::putSimEntry(const SimBookEntry &entry)
{
    const auto number = dialNumber(localField(entry.number, sizeof entry.number));
    if (!number)
        return false;
    // The book must be open for its character set and the length of its names.
    if (!m_simBook.open() && initSimBook() == 0)
        return false;
    if (!useBook("SM"))
        return false;
    return writeBookEntry(m_simBook, entry.location, *number, localField(entry.name, sizeof entry.name));
}

bool PhoneBooks::deleteSimEntry(int location)
{
    // Until a book is chosen the phone's own choice stands, which is the SIM's.
    if (!m_bookStorage.isEmpty() && !useBook("SM"))
        return false;
    const auto r = m_session.command("+CPBW=" + QByteArray::number(location));
    return r && r->ok();
}

bool PhoneBooks::openPhoneBook()
{
    if (m_phoneBook.open())
        return useBook("ME");
    if (openBook("ME", m_phoneBook) == 0)
        return false;
    m_session.used("the phone memory's book through AT+CPBS=\"ME\"");
    return true;
}

int PhoneBooks::contacts(HandsetBookEntry *table, int capacity, ProgressMeter &meter)
{
    if (!openPhoneBook())
        return -1;
    const auto entries = bookListing(m_phoneBook, meter);
    if (!entries)
        return -1;
    // A name and one number: the number stands as the mobile number, every other field is empty.
    int n = 0;
    for (const QList<AtParam> &params : *entries) {
        if (n >= capacity)
            break;
        HandsetBookEntry &e = table[n++];
        std::memset(&e, 0, sizeof e);
        e.index = *params[0].toInt();
        if (params.size() > 3)
            platform::toUtf16Le(bookName(params[3]), e.name, sizeof e.name);
        copyText(e.mobile, sizeof e.mobile, phoneNumberText(params[1].value));
    }
    return n;
}

bool PhoneBooks::putContact(const HandsetBookEntry &entry)
{
    // The phone memory's book keeps a name and one number: the first of mobile, home, business
    // and other that can be dialled. An entry without one has nothing the book could keep.
    const char *numbers[] = {entry.mobile, entry.home, entry.business, entry.other};
    std::optional<QString> number;
    for (const char *field : numbers)
        if (!number)
            number = dialNumber(localField(field, 255));
    if (!number) {
        m_session.skipped("contact without a number the phone memory's book can keep");
        return false;
    }
    if (!openPhoneBook())
        return false;
    return writeBookEntry(m_phoneBook, 0, *number, localField(entry.name, sizeof entry.name));
}

int PhoneBooks::deleteContacts(const int *indexes, int count, const Progress &progress)
{
    // The phone memory's book deletes one location a command.
    int deleted = 0;
    bool allOk = openPhoneBook();
    for (int i = 0; i < count && allOk && !m_session.failed(); ++i) {
        const auto r = m_session.command("+CPBW=" + QByteArray::number(indexes[i]));
        if (r && r->ok())
            ++deleted;
        else
            allOk = false;
        if (progress)
            progress((i + 1) * 100 / count);
    }
    if (progress && (count <= 0 || !allOk))
        progress(100);
    return allOk && !m_session.failed() ? deleted : -1;
}

} // namespace talvane::phonelink2
