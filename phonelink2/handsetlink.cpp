#include "phonelink2/handsetlink.h"

#include "phonelink/slottext.h"
#include "phonelink2/atfields.h"
#include "phonelink2/smspdu.h"
#include "platform/clock.h"
#include "platform/textcodec.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cstring>

Q_LOGGING_CATEGORY(lcLink, "talvane.phonelink2")

namespace talvane::phonelink2 {

namespace {

constexpr qint64 kMaxAnswerBytes = 8 << 20;
constexpr qint64 kMaxAnswerMs = 300000;
constexpr int kDeletesPerLine = 32;
// How long a phone may take to hand a message to the network before it answers the PDU.
constexpr int kNetworkAnswerMs = 60000;
// The quiet that tells the line has no more of an older answer on its way.
constexpr int kSettleMs = 100;

int handsetStatusFromStat(int stat)
{
    switch (stat) {
    case 0:
        return 3;
    case 1:
        return 1;
    case 2:
        return 5;
    default:
        return 7;
    }
}

std::string_view view(const QByteArray &b)
{
    return std::string_view(b.constData(), size_t(b.size()));
}

void copyText(char *field, size_t size, const QString &text)
{
    platform::copyToField(field, size, view(platform::toLocal(text)));
}

QString localField(const char *field, size_t size)
{
    return platform::fromLocal(std::string_view(field, strnlen(field, size)));
}

// The text cut to at most `units` UTF-16 units (0: as it is), never inside a surrogate pair.
QString cutToUnits(const QString &text, int units)
{
    if (units <= 0 || text.size() <= units)
        return text;
    QString cut = text.left(units);
    if (cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

// A number the way the handset takes it: dial characters only, blanks and separators dropped.
std::optional<QString> dialNumber(const QString &raw)
{
    QString out;
    for (QChar c : raw) {
        if (c.isDigit() || (c == QLatin1Char('+') && out.isEmpty()) || c == QLatin1Char('*') ||
            c == QLatin1Char('#'))
            out.append(c);
        else if (!QStringLiteral(" -()./").contains(c))
            return std::nullopt;
    }
    if (out.isEmpty() || out == QLatin1String("+"))
        return std::nullopt;
    return out;
}

VendorContact vendorContact(const HandsetBookEntry &e)
{
    VendorContact v;
    v.index = 0;
    const char *fields[] = {e.name, e.mobile,  e.home,     e.business, e.other,
                            e.fax,  e.company, e.jobTitle, e.address,  e.email};
    // Records the PC sends carry 8-bit text in every field (phonelink/booktext.h).
    for (size_t i = 0; i < v.fields.size(); ++i)
        v.fields[i] = QString::fromUtf8(platform::cutToBytes(localField(fields[i], 255).toUtf8(), 254));
    if (e.birthdayYear > 0 && e.birthdayYear <= 9999 && e.birthdayMonth >= 1 && e.birthdayMonth <= 12 &&
        e.birthdayDay >= 1 && e.birthdayDay <= 31) {
        v.birthdayYear = e.birthdayYear;
        v.birthdayMonth = e.birthdayMonth;
        v.birthdayDay = e.birthdayDay;
    }
    return v;
}

void fillContact(const VendorContact &v, HandsetBookEntry &e)
{
    std::memset(&e, 0, sizeof e);
    e.index = v.index;
    char *fields[] = {e.name, e.mobile,  e.home,     e.business, e.other,
                      e.fax,  e.company, e.jobTitle, e.address,  e.email};
    for (size_t i = 0; i < v.fields.size(); ++i) {
        const bool wide = i == VendorContact::Name || i == VendorContact::Company ||
                          i == VendorContact::JobTitle || i == VendorContact::Address;
        if (wide)
            platform::toUtf16Le(v.fields[i], fields[i], 255);
        else
            copyText(fields[i], 255, v.fields[i]);
    }
    e.birthdayYear = v.birthdayYear;
    e.birthdayMonth = v.birthdayMonth;
    e.birthdayDay = v.birthdayDay;
}

VendorCalendar vendorCalendar(const CalendarEntry &e)
{
    VendorCalendar v;
    v.title = QString::fromUtf8(platform::cutToBytes(localField(e.title, 255).toUtf8(), 254));
    v.content = QString::fromUtf8(platform::cutToBytes(localField(e.content, 255).toUtf8(), 254));
    auto date = [](int y, int m, int d, int &oy, int &om, int &od) {
        const bool valid = y >= 0 && y <= 9999 && m >= 0 && m <= 12 && d >= 0 && d <= 31;
        oy = valid ? y : 0;
        om = valid ? m : 0;
        od = valid ? d : 0;
    };
    date(e.startYear, e.startMonth, e.startDay, v.startYear, v.startMonth, v.startDay);
    date(e.endYear, e.endMonth, e.endDay, v.endYear, v.endMonth, v.endDay);
    v.hour = std::min<int>(e.hour, 23);
    v.minute = std::min<int>(e.minute, 59);
    v.importance = std::min<int>(e.importance, 2);
    v.repeat = std::min<int>(e.repeat, 4);
    v.reminder = e.reminderOn ? 1 : 0;
    return v;
}

void fillCalendar(const VendorCalendar &v, CalendarEntry &e)
{
    std::memset(&e, 0, sizeof e);
    copyText(e.title, 255, v.title);
    copyText(e.content, 255, v.content);
    e.index = uint8_t(v.index);
    e.hour = uint8_t(v.hour);
    e.minute = uint8_t(v.minute);
    e.startYear = v.startYear;
    e.startMonth = v.startMonth;
    e.startDay = v.startDay;
    e.endYear = v.endYear;
    e.endMonth = v.endMonth;
    e.endDay = v.endDay;
    e.importance = uint8_t(v.importance);
    e.repeat = uint8_t(v.repeat);
    e.reminderOn = uint8_t(v.reminder);
}

// The header of a stored message, `<index>,<stat>,[<alpha>],<length>` (+CMGL),
// `<index>,<status>,<length>` (*OMGL) or `[<stat>],[<alpha>],<length>` (+CMGR): the length the
// PDU after it must have; nothing when the header is not one. Many phones leave <alpha> out
// altogether rather than empty, so a header is `fields` parameters or more (two for +CMGR, three
// in a listing), the length last.
std::optional<int> declaredLength(const QByteArray &head, qsizetype fields)
{
    const auto params = parseParams(head);
    if (!params || params->size() < fields)
        return std::nullopt;
    return params->last().toInt();
}

// The PDU of a line after a message header, when it is hex and as long as the header says.
Result<QByteArray> listedPdu(const QByteArray &line, int length)
{
    const auto pdu = fromHex(line);
    if (!pdu || pdu->isEmpty())
        return failure(QStringLiteral("the line after the header is not a PDU"));
    if (tpduLength(*pdu) != length)
        return failure(
            QStringLiteral("the PDU is %1 octets, its header says %2").arg(tpduLength(*pdu)).arg(length));
    return *pdu;
}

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

// How far a read has come, told to its caller: each value higher than the last, under 100 while
// entries arrive, 100 once the read is over, however it ended.
class HandsetLink::Meter
{
public:
    explicit Meter(const Progress &progress) : m_progress(progress) {}
    ~Meter() { report(100); }
    Meter(const Meter &) = delete;
    Meter &operator=(const Meter &) = delete;

    bool on() const { return bool(m_progress); }
    void part(qsizetype done, qsizetype total)
    {
        if (total > 0)
            report(int(std::min<qsizetype>(99, done * 100 / total)));
    }
    // A watch pacing the meter by a listing of `total` entries of `linesPerEntry` lines each;
    // none when no one follows the read or the handset did not say how many come.
    LineWatch listing(std::optional<int> total, int linesPerEntry = 1)
    {
        if (!on() || !total || *total <= 0)
            return nullptr;
        return [this, total = *total, linesPerEntry](const QList<QByteArray> &lines) {
            part(lines.size() / linesPerEntry, total);
        };
    }

private:
    void report(int percent)
    {
        if (m_progress && percent > m_last) {
            m_last = percent;
            m_progress(percent);
        }
    }

    const Progress &m_progress;
    int m_last = -1;
};

HandsetLink::Listing HandsetLink::parseListing(const AtResponse &r, const QByteArray &prefix, bool vendor)
{
    Listing out;
    for (qsizetype i = 0; i < r.lines.size(); ++i) {
        const auto head = afterPrefix(r.lines[i], prefix);
        if (!head) {
            // Neither a header nor the PDU after one: damage that may have cost an entry.
            skipped(prefix + " line that is no entry", r.lines[i]);
            out.whole = false;
            continue;
        }
        const auto params = parseParams(*head);
        // <index> and <stat> as plain values, not optionals: GCC 12 warns falsely of an
        // optional<int> read after its own test.
        int index = 0, stat = 0;
        bool indexed = false, stated = false;
        if (params && params->size() >= 3) {
            if (const auto v = (*params)[0].toInt()) {
                index = *v;
                indexed = true;
            }
            if (const auto v = (*params)[1].toInt()) {
                stat = *v;
                stated = true;
            }
        }
        const auto length = declaredLength(*head, 3);
        // The PDU line is the next one, unless that is already the next header.
        const bool pduFollows = i + 1 < r.lines.size() && !afterPrefix(r.lines[i + 1], prefix);
        const QByteArray line = pduFollows ? r.lines[++i] : QByteArray();
        Result<PhoneRecord> record = failure(QStringLiteral("no PDU after the header"));
        if (!indexed || !stated || !length) {
            record = failure(QStringLiteral("the header is not one"));
        } else if (pduFollows) {
            const auto pdu = listedPdu(line, *length);
            record = pdu ? recordFromPdu(*pdu, index) : Result<PhoneRecord>(failure(pdu.error()));
        }
        if (!record) {
            // A header that is not one may hold a name (<alpha>): only the trace gets it.
            if (indexed)
                skipped(prefix + " entry " + QByteArray::number(index) + ": " + record.error().toUtf8());
            else
                skipped(prefix + " entry: " + record.error().toUtf8(), *head);
            out.whole = false;
            continue;
        }
        out.entries.push_back({vendor ? stat : handsetStatusFromStat(stat), *record});
    }
    return out;
}

void HandsetLink::skipped(const QByteArray &what, const QByteArray &line)
{
    qCWarning(lcLink) << "skipped" << what.constData();
    if (m_trace)
        m_trace->note("skipped " + what + (line.isEmpty() ? QByteArray() : ": " + line));
}

void HandsetLink::problem(const char *what)
{
    qCWarning(lcLink) << what;
    if (m_trace)
        m_trace->note(what);
}

bool HandsetLink::transmit(const QByteArray &bytes)
{
    if (m_trace)
        m_trace->sent(bytes);
    return m_channel->write(bytes);
}

ssize_t HandsetLink::receive(char *buffer, size_t size, int timeoutMs)
{
    const ssize_t n = m_channel->read(buffer, size, timeoutMs);
    if (m_trace && n > 0)
        m_trace->received(buffer, size_t(n));
    return n;
}

QByteArray timeStampText(int year, int month, int day, int hour, int minute, int second, int zoneQuarters)
{
    auto two = [](int v) { return QByteArray::number(v % 100).rightJustified(2, '0'); };
    const int q = std::min(std::abs(zoneQuarters), 79);
    QByteArray zone;
    zone.append("0123456789ABCDEF"[q / 10 + (zoneQuarters < 0 ? 8 : 0)]);
    zone.append(char('0' + q % 10));
    return two(year) + two(month) + two(day) + two(hour) + two(minute) + two(second) + zone;
}

Result<PhoneRecord> recordFromPdu(const QByteArray &pdu, int index)
{
    PhoneRecord record;
    std::memset(&record, 0, sizeof record);
    const auto r = decodePdu(pdu);
    if (!r)
        return failure(r.error());
    const SmsMessage &m = *r;
    copyText(record.serviceCentre, sizeof record.serviceCentre, m.serviceCentre);
    copyText(record.number, sizeof record.number, m.address);
    if (m.type == SmsType::Deliver) {
        const SmsTimestamp &t = m.timestamp;
        const QByteArray stamp =
            timeStampText(t.year, t.month, t.day, t.hour, t.minute, t.second, t.zoneQuarters);
        std::memcpy(record.time, stamp.constData(), size_t(stamp.size()));
    }
    if (m.coding == SmsCoding::Data8) {
        const qsizetype n = std::min<qsizetype>(m.data.size(), phonelink::kSlotBytes);
        std::memcpy(record.text, m.data.constData(), size_t(n));
        record.coding = phonelink::SlotData8;
    } else {
        // The first form that holds the text whole, UTF-8 first, whatever coding it came in.
        phonelink::textToSlot(m.text, false, record.text, record.coding);
    }
    record.index = int16_t(std::clamp(index, -32768, 32767));
    return record;
}

HandsetLink::HandsetLink(std::unique_ptr<Channel> channel, int quietTimeoutMs,
                         std::unique_ptr<platform::LineTrace> trace)
    : m_channel(std::move(channel)), m_trace(std::move(trace)), m_quietMs(quietTimeoutMs)
{
}

HandsetLink::~HandsetLink() = default;

std::optional<AtResponse> HandsetLink::waitResponse(int patienceMs, const LineWatch &watch)
{
    const qint64 start = platform::steadyMs();
    qint64 total = 0;
    qint64 quiet = 0;
    qsizetype linesSeen = 0;
    char buffer[4096];
    for (;;) {
        if (auto r = m_parser.take())
            return r;
        const ssize_t n = receive(buffer, sizeof buffer, m_quietMs);
        total += std::max<ssize_t>(n, 0);
        if (n < 0)
            m_hungUp = true;
        quiet = n == 0 ? quiet + m_quietMs : 0;
        if (n == 0 && quiet < patienceMs && platform::steadyMs() - start <= kMaxAnswerMs)
            continue;
        if (n <= 0 || total > kMaxAnswerBytes || platform::steadyMs() - start > kMaxAnswerMs) {
            problem(n < 0 ? "the line hung up" : n == 0 ? "the handset stopped answering" : "endless answer");
            m_failed = true;
            return std::nullopt;
        }
        m_parser.feed(QByteArray(buffer, n));
        if (watch && m_parser.linesSoFar().size() > linesSeen) {
            linesSeen = m_parser.linesSoFar().size();
            watch(m_parser.linesSoFar());
        }
    }
}

std::optional<AtResponse> HandsetLink::command(const QByteArray &command, const LineWatch &watch)
{
    if (m_failed)
        return std::nullopt;
    const QByteArray line = "AT" + command;
    m_parser.expectEcho(line);
    if (!transmit(line + '\r')) {
        m_failed = true;
        return std::nullopt;
    }
    return waitResponse(0, watch);
}

bool HandsetLink::drain(int quietMs)
{
    const qint64 start = platform::steadyMs();
    qint64 total = 0;
    char buffer[4096];
    for (;;) {
        const ssize_t n = receive(buffer, sizeof buffer, quietMs);
        if (n < 0)
            m_hungUp = true;
        if (n < 0 || (total += n) > kMaxAnswerBytes || platform::steadyMs() - start > kMaxAnswerMs) {
            problem("the line did not fall quiet");
            m_failed = true;
            return false;
        }
        if (n == 0)
            break;
    }
    m_parser.reset();
    return true;
}

bool HandsetLink::handshake()
{
    // What an earlier user left on its way (the rest of a listing it was killed in the middle of)
    // would be taken for the answers to come: the line must fall quiet first.
    m_failed = false;
    if (!drain(kSettleMs)) {
        m_failed = true;
        return false;
    }
    bool answered = false;
    for (int attempt = 0; attempt < 3 && !answered; ++attempt) {
        // A quiet line is tried again; a line that hung up is not.
        m_failed = false;
        m_parser.reset();
        const auto r = command(QByteArray());
        // A bare AT is answered by OK alone; the lines of a listing or a PDU before it show an
        // older answer's end, and then ours is still to come.
        const bool stale = r && std::any_of(r->lines.begin(), r->lines.end(), [](const QByteArray &l) {
                               return l.startsWith('+') || l.startsWith('*') || fromHex(l).has_value();
                           });
        answered = r && r->ok() && !stale;
        if (m_hungUp)
            break;
        // Our own answer may still be on its way after one taken for it: it is thrown away, so
        // the next command gets its own.
        if (r && !drain(kSettleMs))
            break;
    }
    if (!answered) {
        m_failed = true;
        return false;
    }
    const auto echo = command("E0");
    const auto cmee = command("+CMEE=1");
    return echo && echo->ok() && cmee && !m_failed;
}

bool HandsetLink::ready()
{
    if (!m_failed)
        return true;
    if (m_hungUp)
        return false;
    // Two tries: a slow handset may still be busy with the command we gave up on.
    std::optional<AtResponse> r;
    for (int attempt = 0; attempt < 2 && !r && !m_hungUp; ++attempt) {
        m_failed = false;
        m_parser.reset();
        r = command(QByteArray());
    }
    if (!r)
        return false;
    // Whatever else is on its way (the answers we gave up on, or this one's) ends here; a line
    // that never falls quiet is not in step.
    return drain(kSettleMs);
}

bool HandsetLink::initSms()
{
    const auto r = command("+CMGF=0");
    return r && r->ok();
}

bool HandsetLink::selectStore(const QByteArray &memory)
{
    if (m_memory == memory)
        return true;
    const auto r = command("+CPMS=\"" + memory + "\"");
    if (!r || !r->ok())
        return false;
    m_memory = memory;
    return true;
}

std::optional<int> HandsetLink::selectStoreCounting(const QByteArray &memory)
{
    m_memory.clear();
    const auto r = command("+CPMS=\"" + memory + "\"");
    if (!r || !r->ok())
        return std::nullopt;
    m_memory = memory;
    for (const QByteArray &line : r->lines) {
        const auto v = afterPrefix(line, "+CPMS");
        const auto params = v ? parseParams(*v) : std::nullopt;
        if (params && !params->isEmpty())
            return (*params)[0].toInt();
    }
    return std::nullopt;
}

bool HandsetLink::selectPhoneMemory(std::optional<int> *used)
{
    const QList<QByteArray> memories =
        m_phoneMemory.isEmpty() ? QList<QByteArray>{"ME", "MT"} : QList<QByteArray>{m_phoneMemory};
    for (const QByteArray &memory : memories) {
        if (used)
            *used = selectStoreCounting(memory);
        if (m_memory == memory || (!used && selectStore(memory))) {
            if (m_phoneMemory.isEmpty())
                this->used("the phone memory's messages through AT+CPMS=\"" + memory + '"');
            m_phoneMemory = memory;
            return true;
        }
        if (m_failed)
            return false;
    }
    return false;
}

bool HandsetLink::vendorRefused(const AtResponse &r, const QByteArray &command)
{
    if (m_kind == Kind::Unknown && r.ok())
        m_kind = Kind::Family;
    if (m_kind == Kind::Family)
        return false;
    // A phone that does not know a command answers ERROR, or "not supported" or "unknown".
    const bool unknown = r.final == AtResponse::Final::Error ||
                         (r.final == AtResponse::Final::CmeError && (r.code == 4 || r.code == 100)) ||
                         (r.final == AtResponse::Final::CmsError && (r.code == 303 || r.code == 500));
    if (unknown && m_kind == Kind::Unknown) {
        m_kind = Kind::Standard;
        used("AT" + command + " refused: a standard phone, reached through the standard commands");
    }
    return m_kind == Kind::Standard;
}

void HandsetLink::used(const QByteArray &what)
{
    if (m_trace)
        m_trace->note(what);
}

std::optional<int> HandsetLink::announced(const QByteArray &query, const QByteArray &prefix, int field)
{
    const auto r = command(query);
    if (!r || !r->ok())
        return std::nullopt;
    for (const QByteArray &line : r->lines) {
        const auto v = afterPrefix(line, prefix);
        const auto params = v ? parseParams(*v) : std::nullopt;
        if (params && params->size() > field)
            return (*params)[field].toInt();
    }
    return std::nullopt;
}

void HandsetLink::keepOnlyWhole(std::optional<Listing> &cache)
{
    if (cache && !cache->whole)
        cache.reset();
}

const HandsetLink::Listing *HandsetLink::simListing(Meter &meter)
{
    if (!m_simCache) {
        // Each message is a header line and its PDU.
        const auto used = meter.on() ? selectStoreCounting("SM") : std::nullopt;
        if (!selectStore("SM"))
            return nullptr;
        const auto r = command("+CMGL=4", meter.listing(used, 2));
        if (!r || !r->ok())
            return nullptr;
        m_simCache = parseListing(*r, "+CMGL", false);
    }
    return &*m_simCache;
}

static int fillMessages(const HandsetLink::Listing &listing, PhoneRecord *table, int capacity, bool received)
{
    int n = 0;
    for (const auto &m : listing.entries) {
        if (n >= capacity)
            break;
        const bool isReceived = m.status == 1 || m.status == 3;
        if (isReceived == received)
            table[n++] = m.record;
    }
    return n;
}

int HandsetLink::receivedMessages(PhoneRecord *table, int capacity, const Progress &progress)
{
    Meter meter(progress);
    const auto *listing = simListing(meter);
    const int n = listing ? fillMessages(*listing, table, capacity, true) : 0;
    keepOnlyWhole(m_simCache);
    return n;
}

int HandsetLink::sentMessages(PhoneRecord *table, int capacity, const Progress &progress)
{
    Meter meter(progress);
    const auto *listing = simListing(meter);
    const int n = listing ? fillMessages(*listing, table, capacity, false) : 0;
    keepOnlyWhole(m_simCache);
    return n;
}

int HandsetLink::handsetMessages(HandsetRecord *table, int capacity, const Progress &progress)
{
    Meter meter(progress);
    if (!m_handsetCache) {
        std::optional<Listing> listing;
        std::optional<int> used;
        if (m_kind != Kind::Standard) {
            // The handset memory's count; a phone without *OMGL lists that memory the standard way.
            used = meter.on() ? selectStoreCounting("ME") : std::nullopt;
            const auto r = command("*OMGL", meter.listing(used, 2));
            if (!r)
                return -1;
            if (r->ok()) {
                vendorRefused(*r, "*OMGL");
                listing = parseListing(*r, "*OMGL", true);
            } else {
                vendorRefused(*r, "*OMGL");
            }
        }
        // A standard phone: its own memory through the standard listing.
        if (!listing && selectPhoneMemory(meter.on() && !used ? &used : nullptr)) {
            const auto l = command("+CMGL=4", meter.listing(used, 2));
            if (l && l->ok())
                listing = parseListing(*l, "+CMGL", false);
        }
        if (!listing)
            return -1;
        m_handsetCache = std::move(*listing);
    }
    int n = 0;
    for (const auto &m : m_handsetCache->entries) {
        if (n >= capacity)
            break;
        table[n].record = m.record;
        table[n].status = int16_t(m.status);
        ++n;
    }
    keepOnlyWhole(m_handsetCache);
    return n;
}

bool HandsetLink::readHandsetMessage(int location, HandsetRecord &record)
{
    std::optional<int> stat;
    if (!selectPhoneMemory() || !readStored(location, record.record, stat))
        return false;
    record.status = int16_t(handsetStatusFromStat(*stat));
    return true;
}

int HandsetLink::storeHandsetMessage(const PhoneRecord &record, int status)
{
    m_handsetCache.reset();
    if (status != 5 && status != 7)
        return -1;
    const auto number = dialNumber(localField(record.number, sizeof record.number));
    if (!number || !selectPhoneMemory())
        return -1;
    const auto parts = submitsForText(*number, phonelink::slotToText(record.text, record.coding),
                                      record.coding == phonelink::SlotUtf16, ++m_reference);
    if (parts.size() != 1)
        return -1;
    const auto pdu = encodePdu(parts.front());
    QByteArray answer;
    if (!pdu || !sendPdu("+CMGW", *pdu, &answer, status == 5 ? ",2" : ",3"))
        return -1;
    bool ok = false;
    const int index = answer.toInt(&ok);
    return ok ? index : -1;
}

bool HandsetLink::deleteHandsetMessage(int location)
{
    m_handsetCache.reset();
    if (!selectPhoneMemory())
        return false;
    const auto r = command("+CMGD=" + QByteArray::number(location));
    return r && r->ok();
}

bool HandsetLink::sendPdu(const QByteArray &command, const QByteArray &pdu, QByteArray *answer,
                          const QByteArray &more)
{
    const auto prompt = this->command(command + '=' + QByteArray::number(tpduLength(pdu)) + more);
    if (!prompt || prompt->final != AtResponse::Final::Prompt)
        return false;
    if (!transmit(pdu.toHex().toUpper() + '\x1A')) {
        m_failed = true;
        return false;
    }
    const auto r = waitResponse(kNetworkAnswerMs);
    if (!r || !r->ok())
        return false;
    for (const QByteArray &line : r->lines)
        if (auto v = afterPrefix(line, command))
            *answer = *v;
    return true;
}

int HandsetLink::sendMessage(const PhoneRecord &record)
{
    m_simCache.reset();
    m_handsetCache.reset();
    const auto number = dialNumber(localField(record.number, sizeof record.number));
    if (!number)
        return -1;
    const QString text = phonelink::slotToText(record.text, record.coding);
    const auto parts = submitsForText(*number, text, record.coding == phonelink::SlotUtf16, ++m_reference);
    int reference = -1;
    for (const SmsMessage &part : parts) {
        const auto pdu = encodePdu(part);
        QByteArray answer;
        if (!pdu || !sendPdu("+CMGS", *pdu, &answer))
            return -1;
        bool ok = false;
        reference = answer.toInt(&ok);
        if (!ok)
            reference = 0;
    }
    return reference;
}

bool HandsetLink::readSimMessage(int location, PhoneRecord &record)
{
    if (!selectStore("SM"))
        return false;
    std::optional<int> stat;
    return readStored(location, record, stat);
}

bool HandsetLink::readStored(int location, PhoneRecord &record, std::optional<int> &stat)
{
    const auto r = command("+CMGR=" + QByteArray::number(location));
    if (!r || !r->ok() || r->lines.size() < 2)
        return false;
    const auto head = afterPrefix(r->lines[0], "+CMGR");
    const auto length = head ? declaredLength(*head, 2) : std::nullopt;
    if (!length) {
        skipped("+CMGR " + QByteArray::number(location) + ": the header is not one");
        return false;
    }
    const auto pdu = listedPdu(r->lines[1], *length);
    const auto read = pdu ? recordFromPdu(*pdu, location) : Result<PhoneRecord>(failure(pdu.error()));
    if (!read) {
        skipped("+CMGR " + QByteArray::number(location) + ": " + read.error().toUtf8());
        return false;
    }
    record = *read;
    const auto params = parseParams(*head);
    stat = params && !params->isEmpty() ? params->front().toInt() : std::nullopt;
    // A phone that leaves <stat> out tells it by the kind of message: a deliver was received.
    if (!stat) {
        const auto decoded = decodePdu(*pdu);
        stat = decoded && decoded->type == SmsType::Deliver ? 1 : 3;
    }
    return true;
}

int HandsetLink::storeSimMessage(const PhoneRecord &record)
{
    m_simCache.reset();
    const auto number = dialNumber(localField(record.number, sizeof record.number));
    if (!number || !selectStore("SM"))
        return -1;
    const auto parts = submitsForText(*number, phonelink::slotToText(record.text, record.coding),
                                      record.coding == phonelink::SlotUtf16, ++m_reference);
    if (parts.size() != 1)
        return -1;
    const auto pdu = encodePdu(parts.front());
    QByteArray answer;
    if (!pdu || !sendPdu("+CMGW", *pdu, &answer))
        return -1;
    bool ok = false;
    const int index = answer.toInt(&ok);
    return ok ? index : -1;
}

bool HandsetLink::deleteSimMessage(int location)
{
    m_simCache.reset();
    if (!selectStore("SM"))
        return false;
    const auto r = command("+CMGD=" + QByteArray::number(location));
    return r && r->ok();
}

int HandsetLink::openBook(const QByteArray &storage, Book &book)
{
    book = Book();
    const auto cs = command("+CSCS=\"UCS2\"");
    if (!cs)
        return 0;
    m_ucs2Book = cs->ok();
    m_bookStorage.clear();
    if (!useBook(storage))
        return 0;
    const auto r = command("+CPBR=?");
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

bool HandsetLink::useBook(const QByteArray &storage)
{
    if (m_bookStorage == storage)
        return true;
    const auto r = command("+CPBS=\"" + storage + '"');
    if (!r || !r->ok())
        return false;
    m_bookStorage = storage;
    return true;
}

int HandsetLink::initSimBook()
{
    return openBook("SM", m_simBook);
}

std::optional<QList<QList<AtParam>>> HandsetLink::bookListing(const Book &book, Meter &meter)
{
    // Paced by the count of entries the book holds, `AT+CPBS?` "+CPBS: <storage>,<used>,<total>";
    // a phone that leaves the counts out paces it by the locations walked so far.
    LineWatch watch;
    if (meter.on()) {
        watch = meter.listing(announced("+CPBS?", "+CPBS", 1));
        if (!watch)
            watch = [&](const QList<QByteArray> &lines) {
                const auto v = afterPrefix(lines.back(), "+CPBR");
                const auto params = v ? parseParams(*v) : std::nullopt;
                const auto at = params && !params->isEmpty() ? params->front().toInt() : std::nullopt;
                if (at && *at >= book.first && *at <= book.last)
                    meter.part(*at - book.first + 1, qsizetype(book.last) - book.first + 1);
            };
    }
    const auto r =
        command("+CPBR=" + QByteArray::number(book.first) + ',' + QByteArray::number(book.last), watch);
    // A book with no entries in the range answers "not found" on some phones.
    if (r && r->final == AtResponse::Final::CmeError && r->code == 22)
        return QList<QList<AtParam>>();
    if (!r || !r->ok())
        return std::nullopt;
    QList<QList<AtParam>> entries;
    for (const QByteArray &line : r->lines) {
        const auto v = afterPrefix(line, "+CPBR");
        if (!v) {
            skipped("+CPBR line that is no entry", line);
            continue;
        }
        const auto params = parseParams(*v);
        if (!params || !isPhoneBookEntry(*params)) {
            skipped("+CPBR line not in the form of an entry", *v);
            continue;
        }
        entries.append(*params);
    }
    return entries;
}

QString HandsetLink::bookName(const AtParam &name) const
{
    return m_ucs2Book ? nameText(name.value) : name.text();
}

int HandsetLink::simBook(SimBookEntry *table, int capacity, const Progress &progress)
{
    Meter meter(progress);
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

bool HandsetLink::writeBookEntry(const Book &book, int location, const QString &number, const QString &name)
{
    const QString cut = cutToUnits(name, book.nameLength);
    const QByteArray where = location > 0 ? QByteArray::number(location) : QByteArray();
    const int type = number.startsWith(QLatin1Char('+')) ? 145 : 129;
    const QByteArray text = m_ucs2Book ? '"' + toUcs2Hex(cut) + '"' : quote(cut);
    const auto r =
        command("+CPBW=" + where + ",\"" + number.toLatin1() + "\"," + QByteArray::number(type) + ',' + text);
    return r && r->ok();
}

bool HandsetLink::putSimEntry(const SimBookEntry &entry)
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

void HandsetLink::putSimEntries(const SimBookEntry *table, int count, const Progress &progress)
{
    for (int i = 0; i < count && !m_failed; ++i) {
        putSimEntry(table[i]);
        if (progress)
            progress((i + 1) * 100 / count);
    }
}

bool HandsetLink::deleteSimEntry(int location)
{
    // Until a book is chosen the phone's own choice stands, which is the SIM's.
    if (!m_bookStorage.isEmpty() && !useBook("SM"))
        return false;
    const auto r = command("+CPBW=" + QByteArray::number(location));
    return r && r->ok();
}

bool HandsetLink::openPhoneBook()
{
    if (m_phoneBook.open())
        return useBook("ME");
    if (openBook("ME", m_phoneBook) == 0)
        return false;
    used("the phone memory's book through AT+CPBS=\"ME\"");
    return true;
}

int HandsetLink::standardContacts(HandsetBookEntry *table, int capacity, Meter &meter)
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

int HandsetLink::contacts(HandsetBookEntry *table, int capacity, const Progress &progress)
{
    Meter meter(progress);
    if (m_kind != Kind::Standard) {
        const auto used = meter.on() ? announced("*OPBR=?", "*OPBR", 0) : std::nullopt;
        const auto r = command("*OPBR", meter.listing(used));
        if (!r || (!r->ok() && !vendorRefused(*r, "*OPBR")))
            return -1;
        if (r->ok()) {
            vendorRefused(*r, "*OPBR");
            int n = 0;
            for (const QByteArray &line : r->lines) {
                const auto v = afterPrefix(line, "*OPBR");
                if (!v)
                    continue;
                const auto params = parseParams(*v);
                const auto contact = params ? parseContact(*params) : std::nullopt;
                if (!contact)
                    return -1;
                if (n < capacity)
                    fillContact(*contact, table[n++]);
            }
            return n;
        }
    }
    return standardContacts(table, capacity, meter);
}

bool HandsetLink::putContact(const HandsetBookEntry &entry)
{
    if (m_kind != Kind::Standard) {
        const QByteArray command = "*OPBW=" + contactParams(vendorContact(entry));
        const auto r = this->command(command);
        if (!r || (!r->ok() && !vendorRefused(*r, "*OPBW")))
            return false;
        if (r->ok()) {
            vendorRefused(*r, "*OPBW");
            return true;
        }
    }
    return putStandardContact(entry);
}

bool HandsetLink::putStandardContact(const HandsetBookEntry &entry)
{
    // The phone memory's book keeps a name and one number: the first of mobile, home, business
    // and other that can be dialled. An entry without one has nothing the book could keep.
    const char *numbers[] = {entry.mobile, entry.home, entry.business, entry.other};
    std::optional<QString> number;
    for (const char *field : numbers)
        if (!number)
            number = dialNumber(localField(field, 255));
    if (!number) {
        skipped("contact without a number the phone memory's book can keep");
        return false;
    }
    if (!openPhoneBook())
        return false;
    return writeBookEntry(m_phoneBook, 0, *number, localField(entry.name, sizeof entry.name));
}

void HandsetLink::putContacts(const HandsetBookEntry *table, int count, const Progress &progress)
{
    for (int i = 0; i < count && !m_failed; ++i) {
        putContact(table[i]);
        if (progress)
            progress((i + 1) * 100 / count);
    }
}

int HandsetLink::deleteMany(const QByteArray &command, const int *indexes, int count,
                            const Progress &progress)
{
    int deleted = 0;
    bool allOk = true;
    for (int start = 0; start < count; start += kDeletesPerLine) {
        QList<QByteArray> list;
        for (int i = start; i < std::min(count, start + kDeletesPerLine); ++i)
            list.append(QByteArray::number(indexes[i]));
        const auto r = this->command(command + '=' + list.join(','));
        if (r && r->ok())
            deleted += int(list.size());
        else
            allOk = false;
        if (progress)
            progress(std::min(count, start + kDeletesPerLine) * 100 / count);
        if (m_failed)
            return -1;
    }
    if (count <= 0 && progress)
        progress(100);
    return allOk ? deleted : -1;
}

bool HandsetLink::deleteContact(int index)
{
    return deleteContacts(&index, 1, nullptr) == 1;
}

int HandsetLink::deleteContacts(const int *indexes, int count, const Progress &progress)
{
    if (m_kind != Kind::Standard)
        return deleteMany("*OPBD", indexes, count, progress);
    // The phone memory's book deletes one location a command.
    int deleted = 0;
    bool allOk = openPhoneBook();
    for (int i = 0; i < count && allOk && !m_failed; ++i) {
        const auto r = command("+CPBW=" + QByteArray::number(indexes[i]));
        if (r && r->ok())
            ++deleted;
        else
            allOk = false;
        if (progress)
            progress((i + 1) * 100 / count);
    }
    if (progress && (count <= 0 || !allOk))
        progress(100);
    return allOk && !m_failed ? deleted : -1;
}

int HandsetLink::calendar(CalendarEntry *table, int capacity, const Progress &progress)
{
    Meter meter(progress);
    if (m_kind == Kind::Standard) {
        used("no calendar: a standard phone keeps none the suite can reach");
        return 0;
    }
    const auto used = meter.on() ? announced("*OCAR=?", "*OCAR", 0) : std::nullopt;
    const auto r = command("*OCAR", meter.listing(used));
    if (!r)
        return -1;
    if (!r->ok()) {
        if (!vendorRefused(*r, "*OCAR"))
            return -1;
        this->used("no calendar: a standard phone keeps none the suite can reach");
        return 0;
    }
    vendorRefused(*r, "*OCAR");
    int n = 0;
    for (const QByteArray &line : r->lines) {
        const auto v = afterPrefix(line, "*OCAR");
        if (!v)
            continue;
        const auto params = parseParams(*v);
        const auto entry = params ? parseCalendar(*params) : std::nullopt;
        if (!entry || entry->index < 0 || entry->index > 255)
            return -1;
        if (n < capacity)
            fillCalendar(*entry, table[n++]);
    }
    return n;
}

bool HandsetLink::putCalendarEntry(const CalendarEntry &entry)
{
    // A standard phone has no calendar to write to.
    if (m_kind == Kind::Standard)
        return false;
    const auto r = command("*OCAW=" + calendarParams(vendorCalendar(entry)));
    if (r)
        vendorRefused(*r, "*OCAW");
    return r && r->ok();
}

void HandsetLink::putCalendarEntries(const CalendarEntry *table, int count, const Progress &progress)
{
    for (int i = 0; i < count && !m_failed; ++i) {
        putCalendarEntry(table[i]);
        if (progress)
            progress((i + 1) * 100 / count);
    }
}

bool HandsetLink::deleteCalendarEntry(int index)
{
    return deleteCalendarEntries(&index, 1, nullptr) == 1;
}

int HandsetLink::deleteCalendarEntries(const int *indexes, int count, const Progress &progress)
{
    if (m_kind == Kind::Standard) {
        if (progress)
            progress(100);
        return count > 0 ? -1 : 0;
    }
    return deleteMany("*OCAD", indexes, count, progress);
}

int HandsetLink::gsmStatus(char *scratch, size_t size)
{
    const auto pas = command("+CPAS");
    if (!pas)
        return -1;
    int activity = 0;
    QByteArray text;
    for (const QByteArray &line : pas->lines)
        if (auto v = afterPrefix(line, "+CPAS")) {
            activity = v->toInt();
            text = "CPAS: " + *v;
        }
    if (const auto sq = command("+CSQ"))
        for (const QByteArray &line : sq->lines)
            if (auto v = afterPrefix(line, "+CSQ"))
                text += " CSQ: " + *v;
    if (m_failed)
        return -1;
    if (scratch && size > 0)
        platform::copyToField(scratch, size, view(text));
    return pas->ok() ? activity : 0;
}

int HandsetLink::modelName(char *name, size_t size)
{
    const auto r = command("+CGMM");
    if (!r || !r->ok() || r->lines.isEmpty())
        return 0;
    QByteArray model = r->lines.first();
    if (auto v = afterPrefix(model, "+CGMM"))
        model = *v;
    if (model.size() >= 2 && model.startsWith('"') && model.endsWith('"'))
        model = model.mid(1, model.size() - 2);
    platform::copyToField(name, size, view(model));
    return int(strnlen(name, size));
}

} // namespace talvane::phonelink2
