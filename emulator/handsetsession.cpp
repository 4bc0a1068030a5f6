#include "emulator/handsetsession.h"

#include "emulator/handsetemulator.h"
#include "emulator/messageforms.h"
#include "phonelink2/smspdu.h"

#include <algorithm>

namespace talvane::emulator {

using phonelink2::AtParam;
using phonelink2::parseParams;

namespace {

constexpr int kMaxLine = 8192;
constexpr int kMaxDeletesPerLine = 32;
// 27.007 / 27.005 error codes the handset answers with.
constexpr int kCmeNotSupported = 4, kCmeMemoryFull = 20, kCmeInvalidIndex = 21, kCmeNotFound = 22,
              kCmeTextTooLong = 24, kCmeDialTooLong = 26, kCmeUnknown = 100;
constexpr int kCmsUnknown = 500, kCmsNotSupported = 303, kCmsInvalidPdu = 304, kCmsInvalidIndex = 321,
              kCmsMemoryFull = 322;
// The longest number and name (in characters) the SIM book takes: AT+CPBR=? reports them and
// AT+CPBW refuses anything longer.
constexpr int kSimNumberLength = 20, kSimNameLength = 14;
// The standard phone's own book takes longer names than its SIM.
constexpr int kPhoneNumberLength = 40, kPhoneNameLength = 30;
// What the standard phone says it is.
constexpr char kStandardMaker[] = "Emulated", kStandardModel[] = "Standard GSM phone";

int atStat(int status)
{
    switch (status) {
    case ReceivedUnread:
        return 0;
    case ReceivedRead:
        return 1;
    case StoredUnsent:
        return 2;
    default:
        return 3;
    }
}

int statusFromAt(int stat)
{
    switch (stat) {
    case 0:
        return ReceivedUnread;
    case 1:
        return ReceivedRead;
    case 2:
        return StoredUnsent;
    default:
        return StoredSent;
    }
}

template <typename T>
int freeIndex(const std::vector<T> &items, int capacity)
{
    for (int i = 1; i <= capacity; ++i)
        if (std::none_of(items.begin(), items.end(), [i](const T &t) { return t.index == i; }))
            return i;
    return 0;
}

template <typename T>
typename std::vector<T>::iterator findIndex(std::vector<T> &items, int index)
{
    return std::find_if(items.begin(), items.end(), [index](const T &t) { return t.index == index; });
}

template <typename T>
void sortByIndex(std::vector<T> &items)
{
    std::sort(items.begin(), items.end(), [](const T &a, const T &b) { return a.index < b.index; });
}

// Puts an entry at its own index, or at the first free one when it has none, replacing what
// was there; the index it took, or 0 when the store is full.
template <typename T>
int storeEntry(std::vector<T> &items, T item, int capacity)
{
    if (item.index == 0)
        item.index = freeIndex(items, capacity);
    if (item.index == 0)
        return 0;
    const int index = item.index;
    if (auto it = findIndex(items, index); it != items.end())
        *it = std::move(item);
    else
        items.push_back(std::move(item));
    return index;
}

// Deletes every listed entry, or none when one of them does not exist.
template <typename T>
bool eraseEntries(std::vector<T> &items, const std::vector<int> &indexes)
{
    for (int i : indexes)
        if (findIndex(items, i) == items.end())
            return false;
    for (int i : indexes) // an index listed twice is deleted once
        if (auto it = findIndex(items, i); it != items.end())
            items.erase(it);
    return true;
}

QByteArray listPdu(const StoredMessage &m)
{
    return m.pdu.toHex().toUpper();
}

phonelink2::VendorContact toVendor(const Contact &c)
{
    phonelink2::VendorContact v;
    v.index = c.index;
    v.fields = {c.name, c.mobile,  c.home,     c.business, c.other,
                c.fax,  c.company, c.jobTitle, c.address,  c.email};
    v.birthdayYear = c.birthdayYear;
    v.birthdayMonth = c.birthdayMonth;
    v.birthdayDay = c.birthdayDay;
    return v;
}

Contact fromVendor(const phonelink2::VendorContact &v)
{
    Contact c;
    c.index = v.index;
    QString *fields[] = {&c.name, &c.mobile,  &c.home,     &c.business, &c.other,
                         &c.fax,  &c.company, &c.jobTitle, &c.address,  &c.email};
    for (size_t i = 0; i < v.fields.size(); ++i)
        *fields[i] = v.fields[i];
    c.birthdayYear = v.birthdayYear;
    c.birthdayMonth = v.birthdayMonth;
    c.birthdayDay = v.birthdayDay;
    return c;
}

phonelink2::VendorCalendar toVendor(const CalendarItem &c)
{
    return {c.index,    c.title,  c.content, c.startYear, c.startMonth, c.startDay, c.endYear,
            c.endMonth, c.endDay, c.hour,    c.minute,    c.importance, c.repeat,   c.reminder};
}

CalendarItem fromVendor(const phonelink2::VendorCalendar &v)
{
    return {v.index,    v.title,  v.content, v.startYear, v.startMonth, v.startDay, v.endYear,
            v.endMonth, v.endDay, v.hour,    v.minute,    v.importance, v.repeat,   v.reminder};
}

// The indexes of a multiple delete: 1 to 32 positive numbers.
std::optional<std::vector<int>> indexList(const QByteArray &args)
{
    const auto params = parseParams(args);
    if (!params || params->isEmpty() || params->size() > kMaxDeletesPerLine)
        return std::nullopt;
    std::vector<int> out;
    for (const AtParam &p : *params) {
        const auto v = p.toInt();
        if (!v || *v < 1)
            return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

// Runs a delete command ("=i,j,..."): the error to answer, or 0 with the number of indexes deleted.
template <typename T>
int deleteListed(std::vector<T> &items, char form, const QByteArray &args, qsizetype &deleted)
{
    const auto indexes = form == '=' ? indexList(args) : std::nullopt;
    if (!indexes)
        return kCmeInvalidIndex;
    if (!eraseEntries(items, *indexes))
        return kCmeNotFound;
    deleted = qsizetype(indexes->size());
    return 0;
}

} // namespace

HandsetSession::HandsetSession(HandsetEmulator &emulator, EmulatorLine &line)
    : m_emulator(emulator), m_line(line)
{
}

HandsetState &HandsetSession::state()
{
    return *m_state;
}

void HandsetSession::stateChanged()
{
    // Saved before the handset answers, so whoever sees the answer finds the change on disk.
    if (m_state)
        (void)m_emulator.save(*m_state); // a failure is logged
}

bool HandsetSession::send(const QByteArray &bytes)
{
    flushEcho();
    return m_line.write(bytes);
}

void HandsetSession::reply(const QByteArray &line)
{
    send("\r\n" + line + "\r\n");
}

void HandsetSession::ok()
{
    reply("OK");
}

void HandsetSession::error(int cmeCode)
{
    if (m_cmee == 0)
        reply("ERROR");
    else
        reply("+CME ERROR: " + QByteArray::number(cmeCode));
}

void HandsetSession::smsError(int code)
{
    reply("+CMS ERROR: " + QByteArray::number(code));
}

bool HandsetSession::refuseSend() const
{
    return m_line.faults().refuseSend;
}

ssize_t HandsetSession::receive(void *buffer, size_t size, int timeoutMs)
{
    if (m_pos < m_pending.size()) {
        const size_t n = std::min(size, size_t(m_pending.size() - m_pos));
        std::memcpy(buffer, m_pending.constData() + m_pos, n);
        m_pos += qsizetype(n);
        return ssize_t(n);
    }
    return m_line.read(buffer, size, timeoutMs);
}

void HandsetSession::flushEcho()
{
    if (!m_echoBuffer.isEmpty()) {
        const QByteArray echo = m_echoBuffer;
        m_echoBuffer.clear();
        m_line.write(echo);
    }
}

void HandsetSession::take(const char *bytes, qsizetype n)
{
    m_pending.append(bytes, n);
    m_arrivals.emplace_back(m_pendingStart + m_pending.size(), std::chrono::steady_clock::now());
}

void HandsetSession::awaitAnswerTime()
{
    const int delay = m_line.faults().delayMs;
    if (delay <= 0)
        return;
    // The line ended with the byte before m_pos.
    const qint64 end = m_pendingStart + m_pos;
    while (m_arrivals.size() > 1 && m_arrivals.front().first < end)
        m_arrivals.pop_front();
    const auto due = (m_arrivals.empty() ? std::chrono::steady_clock::now() : m_arrivals.front().second) +
                     std::chrono::milliseconds(delay);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now())
                .count();
        if (left <= 0)
            return;
        char buffer[4096];
        const ssize_t n = m_line.read(buffer, sizeof buffer, int(std::min<qint64>(left, 200)));
        if (n < 0)
            return;
        if (n > 0)
            take(buffer, qsizetype(n));
    }
}

void HandsetSession::feed(const QByteArray &bytes)
{
    m_pendingStart += m_pos;
    m_pending.remove(0, m_pos);
    m_pos = 0;
    while (!m_arrivals.empty() && m_arrivals.front().first <= m_pendingStart)
        m_arrivals.pop_front();
    take(bytes.constData(), bytes.size());
    while (m_pos < m_pending.size()) {
        const char c = m_pending[m_pos++];
        if (m_echo)
            m_echoBuffer.append(c);
        if (m_pduTarget != PduTarget::None) {
            if (c == 0x1A || c == 0x1B)
                finishPdu(c == 0x1B);
            else if (c != '\r' && c != '\n' && m_pduBuffer.size() < kMaxLine)
                m_pduBuffer.append(c);
            continue;
        }
        if (c == '\r' || c == '\n') {
            const QByteArray line = m_lineBuffer;
            const bool overflow = m_overflow;
            m_lineBuffer.clear();
            m_overflow = false;
            if (overflow) {
                flushEcho();
                error(kCmeUnknown);
            } else if (!line.trimmed().isEmpty()) {
                processLine(line.trimmed());
            }
        } else if (m_lineBuffer.size() < kMaxLine) {
            m_lineBuffer.append(c);
        } else {
            m_overflow = true;
        }
    }
    flushEcho();
}

void HandsetSession::processLine(const QByteArray &line)
{
    flushEcho();
    // Anything that is not a command is line noise; a handset ignores it.
    if (line.size() < 2 || line.left(2).toUpper() != "AT")
        return;
    awaitAnswerTime();
    {
        std::lock_guard lock(m_emulator.m_stateMutex);
        m_state = &m_emulator.m_state;
        execute(line.mid(2));
        m_state = nullptr;
    }
}

void HandsetSession::execute(const QByteArray &command)
{
    if (command.isEmpty()) {
        ok();
        return;
    }
    const QByteArray upper = command.toUpper();
    // A standard phone knows the 3GPP commands alone: no extension, no vendor command.
    const bool standard = m_emulator.standard();
    for (const auto &extension : standard ? decltype(m_emulator.m_extensions)() : m_emulator.m_extensions) {
        for (const QByteArray &prefix : extension->commandPrefixes()) {
            if (upper.startsWith(prefix)) {
                // A binary transfer starts right after the command's CR; a LF sent with it is no data.
                if (m_pos < m_pending.size() && m_pending[m_pos] == '\n')
                    ++m_pos;
                extension->handle(command, *this);
                return;
            }
        }
    }
    // Split "+NAME", "+NAME?", "+NAME=?", "+NAME=args"; basic commands (E0, I, Z) have no '+'.
    qsizetype cut = upper.indexOf('=');
    const qsizetype q = upper.indexOf('?');
    if (cut < 0 || (q >= 0 && q < cut))
        cut = q;
    QByteArray name = cut < 0 ? upper : upper.left(cut);
    char form = 'x';
    QByteArray args;
    if (cut >= 0) {
        if (upper[cut] == '?') {
            form = '?';
        } else if (upper.mid(cut) == "=?") {
            form = 't';
        } else {
            form = '=';
            args = command.mid(cut + 1);
        }
    }
    if (standard && name.startsWith('*')) {
        error(kCmeNotSupported);
        return;
    }
    if (general(name, form, args) || messages(name, form, args) || simBook(name, form, args) ||
        handsetBook(name, form, args) || calendar(name, form, args))
        return;
    error(kCmeNotSupported);
}

void HandsetSession::addToListing(QByteArray &listing, const QByteArray &more)
{
    listing += more;
    if (listing.size() > 4096) {
        send(listing);
        listing.clear();
    }
}

bool HandsetSession::general(const QByteArray &name, char form, const QByteArray &args)
{
    const HandsetState &s = *m_state;
    if (name == "E0" || name == "E1" || name == "E") {
        m_echo = name == "E1";
    } else if (name == "Z" || name == "&F") {
        m_echo = true;
        m_cmee = 0;
        m_charset = "IRA";
    } else if (name == "I" || name == "+CGMM" || name == "+GMM") {
        reply(m_emulator.standard() ? QByteArray(kStandardModel) : s.model.toUtf8());
    } else if (name == "+CGMI" || name == "+GMI") {
        reply(m_emulator.standard() ? kStandardMaker : "Orvik");
    } else if (name == "+CGMR" || name == "+GMR") {
        reply("1.00");
    } else if (name == "+CGSN" || name == "+GSN") {
        reply("350000000000001");
    } else if (name == "+CMEE") {
        if (form == '?') {
            reply("+CMEE: " + QByteArray::number(m_cmee));
        } else if (form == 't') {
            reply("+CMEE: (0-2)");
        } else {
            const auto p = parseParams(args);
            const auto v = p && p->size() == 1 ? (*p)[0].toInt() : std::nullopt;
            if (!v || *v < 0 || *v > 2) {
                error(kCmeNotSupported);
                return true;
            }
            m_cmee = *v;
        }
    } else if (name == "+CSCS") {
        if (form == '?') {
            reply("+CSCS: \"" + m_charset + "\"");
        } else if (form == 't') {
            reply("+CSCS: (\"IRA\",\"GSM\",\"UCS2\",\"UTF-8\")");
        } else {
            const auto p = parseParams(args);
            const QByteArray cs = p && p->size() == 1 ? (*p)[0].value.toUpper() : QByteArray();
            if (cs != "IRA" && cs != "GSM" && cs != "UCS2" && cs != "UTF-8") {
                error(kCmeNotSupported);
                return true;
            }
            m_charset = cs;
        }
    } else if (name == "+CPAS") {
        reply("+CPAS: 0");
    } else if (name == "+CSQ") {
        reply("+CSQ: 21,99");
    } else {
        return false;
    }
    ok();
    return true;
}

std::vector<StoredMessage> &HandsetSession::messageStore()
{
    return m_smsMemory == "ME" ? m_state->handsetMessages : m_state->simMessages;
}

int HandsetSession::messageCapacity() const
{
    return m_smsMemory == "ME" ? m_state->handsetMessageCapacity : m_state->simMessageCapacity;
}

bool HandsetSession::messages(const QByteArray &name, char form, const QByteArray &args)
{
    const auto params = parseParams(args);
    if (!params) {
        if (name.startsWith("+CM") || name == "*OMGL") {
            smsError(kCmsUnknown);
            return true;
        }
        return false;
    }
    auto intParam = [&](int i) { return i < params->size() ? (*params)[i].toInt() : std::nullopt; };
    if (name == "+CMGF") {
        if (form == '?')
            reply("+CMGF: 0");
        else if (form == 't')
            reply("+CMGF: (0)");
        else if (intParam(0) != 0) {
            smsError(kCmsNotSupported);
            return true;
        }
    } else if (name == "+CPMS") {
        auto counts = [&] {
            const QByteArray u = QByteArray::number(qint64(messageStore().size()));
            const QByteArray t = QByteArray::number(messageCapacity());
            return u + ',' + t + ',' + u + ',' + t + ',' + u + ',' + t;
        };
        if (form == '?') {
            const QByteArray m = '"' + m_smsMemory + "\",";
            reply("+CPMS: " + m + QByteArray::number(qint64(messageStore().size())) + ',' +
                  QByteArray::number(messageCapacity()));
        } else if (form == 't') {
            reply("+CPMS: (\"SM\",\"ME\"),(\"SM\",\"ME\"),(\"SM\",\"ME\")");
        } else {
            const QByteArray mem = !params->isEmpty() ? (*params)[0].value.toUpper() : QByteArray();
            if (mem != "SM" && mem != "ME") {
                smsError(kCmsNotSupported);
                return true;
            }
            m_smsMemory = mem;
            reply("+CPMS: " + counts());
        }
    } else if (name == "+CMGL" || name == "*OMGL") {
        const bool vendor = name == "*OMGL";
        const int stat = vendor ? 4 : intParam(0).value_or(form == 'x' ? 0 : -1);
        if (stat < 0 || stat > 4) {
            smsError(kCmsNotSupported);
            return true;
        }
        auto &store = vendor ? m_state->handsetMessages : messageStore();
        sortByIndex(store);
        QByteArray out;
        for (const StoredMessage &m : store) {
            if (stat != 4 && atStat(m.status) != stat)
                continue;
            const QByteArray len = QByteArray::number(phonelink2::tpduLength(m.pdu));
            if (vendor)
                out += "\r\n*OMGL: " + QByteArray::number(m.index) + ',' + QByteArray::number(m.status) +
                       ',' + len;
            else
                out += "\r\n+CMGL: " + QByteArray::number(m.index) + ',' +
                       QByteArray::number(atStat(m.status)) + ",," + len;
            addToListing(out, "\r\n" + listPdu(m));
        }
        send(out + "\r\n");
    } else if (name == "+CMGR") {
        const auto index = intParam(0);
        auto &store = messageStore();
        auto it = index ? findIndex(store, *index) : store.end();
        if (it == store.end()) {
            smsError(kCmsInvalidIndex);
            return true;
        }
        reply("+CMGR: " + QByteArray::number(atStat(it->status)) + ",," +
              QByteArray::number(phonelink2::tpduLength(it->pdu)));
        send(listPdu(*it) + "\r\n");
    } else if (name == "+CMGD") {
        const auto index = intParam(0);
        auto &store = messageStore();
        auto it = index ? findIndex(store, *index) : store.end();
        if (it == store.end()) {
            smsError(kCmsInvalidIndex);
            return true;
        }
        store.erase(it);
        stateChanged();
    } else if (name == "+CMGS" || name == "+CMGW") {
        const auto length = intParam(0);
        if (form != '=' || !length || *length < 1 || *length > 176) {
            smsError(kCmsInvalidPdu);
            return true;
        }
        m_pduTarget = name == "+CMGS" ? PduTarget::Send : PduTarget::Write;
        m_pduLength = *length;
        m_writeStatus = statusFromAt(intParam(1).value_or(2));
        m_pduBuffer.clear();
        send("\r\n> ");
        return true;
    } else {
        return false;
    }
    ok();
    return true;
}

void HandsetSession::finishPdu(bool cancelled)
{
    const PduTarget target = m_pduTarget;
    m_pduTarget = PduTarget::None;
    flushEcho();
    if (cancelled) {
        ok();
        return;
    }
    std::lock_guard lock(m_emulator.m_stateMutex);
    m_state = &m_emulator.m_state;
    const auto octets = phonelink2::fromHex(m_pduBuffer.trimmed());
    const auto decoded = phonelink2::decodePdu(octets.value_or(QByteArray()));
    if (!octets || !decoded || decoded->type != phonelink2::SmsType::Submit ||
        phonelink2::tpduLength(*octets) != m_pduLength) {
        smsError(kCmsInvalidPdu);
    } else if (target == PduTarget::Send) {
        if (refuseSend()) {
            smsError(kCmsUnknown);
        } else {
            if (auto sent = sentFromPdu(*octets))
                m_state->sentLog.push_back(*sent);
            stateChanged();
            m_messageReference = (m_messageReference + 1) % 256;
            reply("+CMGS: " + QByteArray::number(m_messageReference));
            ok();
        }
    } else {
        auto &store = messageStore();
        const int index = freeIndex(store, messageCapacity());
        if (index == 0) {
            smsError(kCmsMemoryFull);
        } else {
            store.push_back({index, m_writeStatus, *octets, std::nullopt});
            stateChanged();
            reply("+CMGW: " + QByteArray::number(index));
            ok();
        }
    }
    m_state = nullptr;
}

QByteArray HandsetSession::bookText(const QString &text) const
{
    if (m_charset == "UCS2")
        return '"' + phonelink2::toUcs2Hex(text) + '"';
    if (m_charset == "UTF-8")
        return phonelink2::quote(text);
    QByteArray ascii;
    for (QChar c : text)
        ascii.append(c.unicode() >= 0x20 && c.unicode() < 0x7F && c != QLatin1Char('"') &&
                             c != QLatin1Char('\\')
                         ? char(c.unicode())
                         : '?');
    return '"' + ascii + '"';
}

std::optional<QString> HandsetSession::bookTextFrom(const AtParam &p) const
{
    if (m_charset == "UCS2")
        return phonelink2::fromUcs2Hex(p.value);
    return p.text();
}

bool HandsetSession::simBook(const QByteArray &name, char form, const QByteArray &args)
{
    if (name != "+CPBS" && name != "+CPBR" && name != "+CPBW")
        return false;
    HandsetState &s = *m_state;
    const auto params = parseParams(args);
    if (!params) {
        error(kCmeUnknown);
        return true;
    }
    auto intParam = [&](int i) { return i < params->size() ? (*params)[i].toInt() : std::nullopt; };
    // The standard phone has its own book ("ME") beside the SIM's: a name and one number an entry,
    // kept as the contacts' name and mobile number.
    const bool phone = m_bookMemory == "ME";
    const int capacity = phone ? s.contactCapacity : s.simBookCapacity;
    const int numberLength = phone ? kPhoneNumberLength : kSimNumberLength;
    const int nameLength = phone ? kPhoneNameLength : kSimNameLength;
    std::vector<SimContact> book;
    if (phone) {
        for (const Contact &c : s.contacts)
            book.push_back({c.index, c.mobile, c.name});
    } else {
        book = s.simBook;
    }
    auto store = [&] {
        if (!phone) {
            s.simBook = book;
            return;
        }
        // Entries the command did not touch keep every field the state file gave them.
        std::erase_if(s.contacts, [&](const Contact &c) { return findIndex(book, c.index) == book.end(); });
        for (const SimContact &e : book) {
            Contact fresh;
            fresh.index = e.index;
            fresh.name = e.name;
            fresh.mobile = e.number;
            auto it = findIndex(s.contacts, e.index);
            if (it == s.contacts.end())
                s.contacts.push_back(fresh);
            else if (it->name != e.name || it->mobile != e.number)
                *it = fresh;
        }
    };
    if (name == "+CPBS") {
        if (form == '?') {
            reply("+CPBS: \"" + m_bookMemory + "\"," + QByteArray::number(qint64(book.size())) + ',' +
                  QByteArray::number(capacity));
        } else if (form == 't') {
            reply(m_emulator.standard() ? "+CPBS: (\"SM\",\"ME\")" : "+CPBS: (\"SM\")");
        } else {
            const QByteArray memory = params->isEmpty() ? QByteArray() : (*params)[0].value.toUpper();
            if (memory != "SM" && !(memory == "ME" && m_emulator.standard())) {
                error(kCmeNotSupported);
                return true;
            }
            m_bookMemory = memory;
        }
    } else if (name == "+CPBR") {
        if (form == 't') {
            reply("+CPBR: (1-" + QByteArray::number(capacity) + ")," + QByteArray::number(numberLength) +
                  ',' + QByteArray::number(nameLength));
        } else {
            const auto first = intParam(0);
            const auto last = params->size() > 1 ? intParam(1) : first;
            if (form != '=' || !first || !last || *first < 1 || *last < *first || *last > capacity) {
                error(kCmeInvalidIndex);
                return true;
            }
            sortByIndex(book);
            QByteArray out;
            for (const SimContact &e : book) {
                if (e.index < *first || e.index > *last)
                    continue;
                const int type = e.number.startsWith(QLatin1Char('+')) ? 145 : 129;
                addToListing(out, "\r\n+CPBR: " + QByteArray::number(e.index) + ",\"" + e.number.toLatin1() +
                                      "\"," + QByteArray::number(type) + ',' + bookText(e.name));
            }
            send(out + "\r\n");
        }
    } else {
        // AT+CPBW=[<index>][,"number"[,type[,"text"]]]; an index alone deletes.
        if (form != '=' || params->isEmpty()) {
            error(kCmeUnknown);
            return true;
        }
        const bool hasIndex = !(*params)[0].value.isEmpty();
        const auto index = intParam(0);
        if (hasIndex && (!index || *index < 1 || *index > capacity)) {
            error(kCmeInvalidIndex);
            return true;
        }
        if (params->size() == 1) {
            auto it = hasIndex ? findIndex(book, *index) : book.end();
            if (it != book.end()) {
                book.erase(it);
                store();
                stateChanged();
            }
        } else {
            const QString number = phonelink2::phoneNumberText((*params)[1].value);
            const auto text =
                params->size() > 3 ? bookTextFrom((*params)[3]) : std::optional<QString>(QString());
            if (!text) {
                error(kCmeUnknown);
                return true;
            }
            if (number.size() > numberLength) {
                error(kCmeDialTooLong);
                return true;
            }
            if (text->size() > nameLength) {
                error(kCmeTextTooLong);
                return true;
            }
            int at = hasIndex ? *index : freeIndex(book, capacity);
            if (at == 0) {
                error(kCmeMemoryFull);
                return true;
            }
            auto it = findIndex(book, at);
            if (it != book.end())
                *it = {at, number, *text};
            else
                book.push_back({at, number, *text});
            store();
            stateChanged();
        }
    }
    ok();
    return true;
}

bool HandsetSession::handsetBook(const QByteArray &name, char form, const QByteArray &args)
{
    if (name != "*OPBR" && name != "*OPBW" && name != "*OPBD")
        return false;
    HandsetState &s = *m_state;
    if (name == "*OPBR") {
        if (form == 't') {
            reply("*OPBR: " + QByteArray::number(qint64(s.contacts.size())) + ',' +
                  QByteArray::number(s.contactCapacity));
        } else {
            sortByIndex(s.contacts);
            QByteArray out;
            for (const Contact &c : s.contacts) {
                addToListing(out, "\r\n*OPBR: " + phonelink2::contactParams(toVendor(c)));
            }
            send(out + "\r\n");
        }
    } else if (name == "*OPBW") {
        const auto params = parseParams(args);
        const auto entry = params ? phonelink2::parseContact(*params) : std::nullopt;
        if (form != '=' || !entry || entry->index < 0 || entry->index > s.contactCapacity) {
            error(entry ? kCmeInvalidIndex : kCmeUnknown);
            return true;
        }
        for (const QString &f : entry->fields) {
            if (f.toUtf8().size() > 254) {
                error(kCmeTextTooLong);
                return true;
            }
        }
        const int index = storeEntry(s.contacts, fromVendor(*entry), s.contactCapacity);
        if (index == 0) {
            error(kCmeMemoryFull);
            return true;
        }
        stateChanged();
        reply("*OPBW: " + QByteArray::number(index));
    } else {
        qsizetype deleted = 0;
        if (const int code = deleteListed(s.contacts, form, args, deleted)) {
            error(code);
            return true;
        }
        stateChanged();
        reply("*OPBD: " + QByteArray::number(qint64(deleted)));
    }
    ok();
    return true;
}

bool HandsetSession::calendar(const QByteArray &name, char form, const QByteArray &args)
{
    if (name != "*OCAR" && name != "*OCAW" && name != "*OCAD")
        return false;
    HandsetState &s = *m_state;
    const int capacity = std::min(s.calendarCapacity, 255);
    if (name == "*OCAR") {
        if (form == 't') {
            reply("*OCAR: " + QByteArray::number(qint64(s.calendar.size())) + ',' +
                  QByteArray::number(capacity));
        } else {
            sortByIndex(s.calendar);
            QByteArray out;
            for (const CalendarItem &c : s.calendar) {
                addToListing(out, "\r\n*OCAR: " + phonelink2::calendarParams(toVendor(c)));
            }
            send(out + "\r\n");
        }
    } else if (name == "*OCAW") {
        const auto params = parseParams(args);
        const auto entry = params ? phonelink2::parseCalendar(*params) : std::nullopt;
        if (form != '=' || !entry || entry->index < 0 || entry->index > capacity) {
            error(entry ? kCmeInvalidIndex : kCmeUnknown);
            return true;
        }
        if (entry->title.toUtf8().size() > 254 || entry->content.toUtf8().size() > 254) {
            error(kCmeTextTooLong);
            return true;
        }
        const int index = storeEntry(s.calendar, fromVendor(*entry), capacity);
        if (index == 0) {
            error(kCmeMemoryFull);
            return true;
        }
        stateChanged();
        reply("*OCAW: " + QByteArray::number(index));
    } else {
        qsizetype deleted = 0;
        if (const int code = deleteListed(s.calendar, form, args, deleted)) {
            error(code);
            return true;
        }
        stateChanged();
        reply("*OCAD: " + QByteArray::number(qint64(deleted)));
    }
    ok();
    return true;
}

} // namespace talvane::emulator
