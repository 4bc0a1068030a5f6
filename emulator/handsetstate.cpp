#include "emulator/handsetstate.h"

#include "emulator/messageforms.h"
#include "platform/atomicfile.h"
#include "transferkit/mediarole.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <tuple>

namespace talvane::emulator {

namespace {

QJsonObject messageToJson(const StoredMessage &m)
{
    QJsonObject o{{QStringLiteral("index"), m.index}, {QStringLiteral("status"), m.status}};
    if (m.plain) {
        o[QStringLiteral("number")] = m.plain->number;
        o[QStringLiteral("text")] = m.plain->text;
        o[QStringLiteral("time")] = m.plain->time;
    } else {
        o[QStringLiteral("pdu")] = QString::fromLatin1(m.pdu.toHex().toUpper());
    }
    return o;
}

// A whole number the state file gives under `key` (`where` says whose): absent gives the
// default; anything that is not a whole number from low to high is refused.
Result<qint64> wholeNumber(const QJsonObject &o, const char *key, qint64 fallback, qint64 low, qint64 high,
                           const QString &where)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return fallback;
    const double d = v.toDouble();
    // Compared as doubles before any conversion, so that no value can overflow the integer.
    if (!v.isDouble() || !(d >= double(low) && d <= double(high)) || d != std::floor(d))
        return failure(QStringLiteral("%1%2: a whole number from %3 to %4 is needed")
                           .arg(where, QLatin1String(key))
                           .arg(low)
                           .arg(high));
    return qint64(d);
}

constexpr qint64 kMaxCapacity = 100000;
constexpr qint64 kMaxIndex = 999999;

Result<int> indexOf(const QJsonObject &o, const QString &where)
{
    const auto index = wholeNumber(o, "index", 0, 0, kMaxIndex, where);
    if (!index)
        return failure(index.error());
    return int(*index);
}

Result<StoredMessage> messageFromJson(const QJsonObject &o, const QString &where)
{
    StoredMessage m;
    const auto index = indexOf(o, where);
    if (!index)
        return failure(index.error());
    m.index = *index;
    const auto status = wholeNumber(o, "status", ReceivedRead, ReceivedRead, StoredSent, where);
    if (!status || (*status != ReceivedRead && *status != ReceivedUnread && *status != StoredUnsent &&
                    *status != StoredSent))
        return failure(where + QStringLiteral("status: 1, 3, 5 or 7 is needed"));
    m.status = int(*status);
    const QString which = where + QStringLiteral("message %1: ").arg(m.index);
    if (o.contains(QStringLiteral("pdu"))) {
        const QByteArray hex = o.value(QStringLiteral("pdu")).toString().toLatin1();
        m.pdu = QByteArray::fromHex(hex);
        if (m.pdu.isEmpty() || m.pdu.toHex().toUpper() != hex.toUpper())
            return failure(which + QStringLiteral("the PDU is not hex"));
    } else {
        StoredMessage::Plain p;
        p.number = o.value(QStringLiteral("number")).toString();
        p.text = o.value(QStringLiteral("text")).toString();
        p.time = o.value(QStringLiteral("time")).toString();
        auto pdu = pduFromPlain(p, m.status == ReceivedRead || m.status == ReceivedUnread);
        if (!pdu)
            return failure(which + pdu.error());
        m.pdu = std::move(*pdu);
        m.plain = p;
    }
    return m;
}

QJsonObject contactToJson(const Contact &c)
{
    QJsonObject o{{QStringLiteral("index"), c.index}};
    auto put = [&](const char *key, const QString &v) {
        if (!v.isEmpty())
            o[QLatin1String(key)] = v;
    };
    put("name", c.name);
    put("mobile", c.mobile);
    put("home", c.home);
    put("business", c.business);
    put("other", c.other);
    put("fax", c.fax);
    put("company", c.company);
    put("jobTitle", c.jobTitle);
    put("address", c.address);
    put("email", c.email);
    if (c.birthdayYear)
        o[QStringLiteral("birthday")] = QStringLiteral("%1-%2-%3")
                                            .arg(c.birthdayYear, 4, 10, QLatin1Char('0'))
                                            .arg(c.birthdayMonth, 2, 10, QLatin1Char('0'))
                                            .arg(c.birthdayDay, 2, 10, QLatin1Char('0'));
    return o;
}

Contact contactFromJson(const QJsonObject &o)
{
    Contact c;
    auto get = [&](const char *key) { return o.value(QLatin1String(key)).toString(); };
    c.name = get("name");
    c.mobile = get("mobile");
    c.home = get("home");
    c.business = get("business");
    c.other = get("other");
    c.fax = get("fax");
    c.company = get("company");
    c.jobTitle = get("jobTitle");
    c.address = get("address");
    c.email = get("email");
    const QStringList b = get("birthday").split(QLatin1Char('-'));
    if (b.size() == 3) {
        c.birthdayYear = b[0].toInt();
        c.birthdayMonth = b[1].toInt();
        c.birthdayDay = b[2].toInt();
    }
    return c;
}

QString dateText(int y, int m, int d)
{
    return QStringLiteral("%1-%2-%3")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'));
}

void parseDate(const QString &s, int &y, int &m, int &d)
{
    const QStringList p = s.split(QLatin1Char('-'));
    y = p.value(0).toInt();
    m = p.value(1).toInt();
    d = p.value(2).toInt();
}

QJsonObject calendarToJson(const CalendarItem &c)
{
    return QJsonObject{
        {QStringLiteral("index"), c.index},
        {QStringLiteral("title"), c.title},
        {QStringLiteral("content"), c.content},
        {QStringLiteral("start"), dateText(c.startYear, c.startMonth, c.startDay)},
        {QStringLiteral("end"), dateText(c.endYear, c.endMonth, c.endDay)},
        {QStringLiteral("time"),
         QStringLiteral("%1:%2").arg(c.hour, 2, 10, QLatin1Char('0')).arg(c.minute, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("importance"), c.importance},
        {QStringLiteral("repeat"), c.repeat},
        {QStringLiteral("reminder"), c.reminder},
    };
}

CalendarItem calendarFromJson(const QJsonObject &o)
{
    CalendarItem c;
    c.title = o.value(QStringLiteral("title")).toString();
    c.content = o.value(QStringLiteral("content")).toString();
    parseDate(o.value(QStringLiteral("start")).toString(), c.startYear, c.startMonth, c.startDay);
    parseDate(o.value(QStringLiteral("end")).toString(), c.endYear, c.endMonth, c.endDay);
    const QStringList t = o.value(QStringLiteral("time")).toString().split(QLatin1Char(':'));
    c.hour = t.value(0).toInt();
    c.minute = t.value(1).toInt();
    c.importance = o.value(QStringLiteral("importance")).toInt();
    c.repeat = o.value(QStringLiteral("repeat")).toInt();
    c.reminder = o.value(QStringLiteral("reminder")).toInt();
    return c;
}

Result<void> messagesFromJson(const QJsonValue &v, const QString &where, std::vector<StoredMessage> &out)
{
    for (const QJsonValue &item : v.toArray()) {
        auto m = messageFromJson(item.toObject(), where);
        if (!m)
            return failure(m.error());
        out.push_back(std::move(*m));
    }
    return {};
}

// Entries without an index get the first free one, so hand-written state files need none.
template <typename T>
void assignIndexes(std::vector<T> &items)
{
    int next = 1;
    for (auto &item : items) {
        if (item.index > 0)
            continue;
        auto taken = [&](int i) {
            for (const auto &other : items)
                if (other.index == i)
                    return true;
            return false;
        };
        while (taken(next))
            ++next;
        item.index = next++;
    }
}

} // namespace

QStringList HandsetState::defaultFolders()
{
    return {QStringLiteral("Pictures"), QStringLiteral("Ringtones"), QStringLiteral("Animations"),
            QStringLiteral("Frames"), QStringLiteral("Applications")};
}

HandsetState HandsetState::empty()
{
    HandsetState s;
    for (const QString &f : defaultFolders())
        s.folders[f];
    return s;
}

Result<void> HandsetState::normalise()
{
    for (auto *store : {&simMessages, &handsetMessages}) {
        for (StoredMessage &m : *store) {
            if (!m.pdu.isEmpty() || !m.plain)
                continue;
            auto pdu = pduFromPlain(*m.plain, m.status == ReceivedRead || m.status == ReceivedUnread);
            if (!pdu)
                return failure(pdu.error());
            m.pdu = std::move(*pdu);
        }
    }
    assignIndexes(simMessages);
    assignIndexes(handsetMessages);
    assignIndexes(simBook);
    assignIndexes(contacts);
    assignIndexes(calendar);
    return {};
}

qint64 HandsetState::filesUsed() const
{
    qint64 used = 0;
    for (const auto &[name, files] : folders)
        for (const auto &f : files)
            used += f.data.size();
    return used;
}

QByteArray HandsetState::toJson() const
{
    QJsonArray simMsgs, handsetMsgs, simEntries, contactList, calendarList, sent;
    for (const auto &m : simMessages)
        simMsgs.append(messageToJson(m));
    for (const auto &m : handsetMessages)
        handsetMsgs.append(messageToJson(m));
    for (const auto &e : simBook)
        simEntries.append(QJsonObject{{QStringLiteral("index"), e.index},
                                      {QStringLiteral("number"), e.number},
                                      {QStringLiteral("name"), e.name}});
    for (const auto &c : contacts)
        contactList.append(contactToJson(c));
    for (const auto &c : calendar)
        calendarList.append(calendarToJson(c));
    for (const auto &s : sentLog)
        sent.append(QJsonObject{{QStringLiteral("number"), s.number},
                                {QStringLiteral("text"), s.text},
                                {QStringLiteral("coding"), s.coding}});
    QJsonObject folderObj;
    for (const auto &[name, files] : folders) {
        QJsonArray list;
        for (const auto &f : files)
            list.append(QJsonObject{{QStringLiteral("name"), f.name},
                                    {QStringLiteral("data"), QString::fromLatin1(f.data.toBase64())}});
        folderObj[name] = list;
    }
    QJsonObject assigned;
    for (const auto &[role, path] : assignments)
        assigned[role] = path;
    QJsonObject root{
        {QStringLiteral("model"), model},
        {QStringLiteral("sim"), QJsonObject{{QStringLiteral("messageCapacity"), simMessageCapacity},
                                            {QStringLiteral("messages"), simMsgs},
                                            {QStringLiteral("phonebookCapacity"), simBookCapacity},
                                            {QStringLiteral("phonebook"), simEntries}}},
        {QStringLiteral("handset"), QJsonObject{{QStringLiteral("messageCapacity"), handsetMessageCapacity},
                                                {QStringLiteral("messages"), handsetMsgs},
                                                {QStringLiteral("contactCapacity"), contactCapacity},
                                                {QStringLiteral("contacts"), contactList},
                                                {QStringLiteral("calendarCapacity"), calendarCapacity},
                                                {QStringLiteral("calendar"), calendarList},
                                                {QStringLiteral("fileCapacity"), double(fileCapacity)},
                                                {QStringLiteral("folders"), folderObj},
                                                {QStringLiteral("assignments"), assigned}}},
        {QStringLiteral("sent"), sent},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Result<HandsetState> HandsetState::fromJson(const QByteArray &json)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (!doc.isObject())
        return failure(QStringLiteral("not a JSON object: %1").arg(pe.errorString()));
    const QJsonObject root = doc.object();
    HandsetState s = empty();
    s.model = root.value(QStringLiteral("model")).toString(s.model);
    const QJsonObject sim = root.value(QStringLiteral("sim")).toObject();
    const QJsonObject hs = root.value(QStringLiteral("handset")).toObject();
    const QString inSim = QStringLiteral("sim "), inHandset = QStringLiteral("handset ");
    struct Capacity
    {
        const QJsonObject &object;
        const QString &where;
        const char *key;
        int &value;
    };
    for (const Capacity &c : {Capacity{sim, inSim, "messageCapacity", s.simMessageCapacity},
                              Capacity{sim, inSim, "phonebookCapacity", s.simBookCapacity},
                              Capacity{hs, inHandset, "messageCapacity", s.handsetMessageCapacity},
                              Capacity{hs, inHandset, "contactCapacity", s.contactCapacity},
                              Capacity{hs, inHandset, "calendarCapacity", s.calendarCapacity}}) {
        const auto v = wholeNumber(c.object, c.key, c.value, 0, kMaxCapacity, c.where);
        if (!v)
            return failure(v.error());
        c.value = int(*v);
    }
    const auto files = wholeNumber(hs, "fileCapacity", s.fileCapacity, 0, kMaxFileCapacity, inHandset);
    if (!files)
        return failure(files.error());
    s.fileCapacity = *files;
    for (const auto &[value, where, store] :
         {std::tuple{sim.value(QStringLiteral("messages")), inSim, &s.simMessages},
          std::tuple{hs.value(QStringLiteral("messages")), inHandset, &s.handsetMessages}})
        if (const auto read = messagesFromJson(value, where, *store); !read)
            return failure(read.error());
    for (const QJsonValue &v : sim.value(QStringLiteral("phonebook")).toArray()) {
        const QJsonObject o = v.toObject();
        const auto index = indexOf(o, QStringLiteral("sim phonebook "));
        if (!index)
            return failure(index.error());
        s.simBook.push_back({*index, o.value(QStringLiteral("number")).toString(),
                             o.value(QStringLiteral("name")).toString()});
    }
    for (const QJsonValue &v : hs.value(QStringLiteral("contacts")).toArray()) {
        const QJsonObject o = v.toObject();
        const auto index = indexOf(o, QStringLiteral("handset contacts "));
        if (!index)
            return failure(index.error());
        s.contacts.push_back(contactFromJson(o));
        s.contacts.back().index = *index;
    }
    for (const QJsonValue &v : hs.value(QStringLiteral("calendar")).toArray()) {
        const QJsonObject o = v.toObject();
        const auto index = indexOf(o, QStringLiteral("handset calendar "));
        if (!index)
            return failure(index.error());
        s.calendar.push_back(calendarFromJson(o));
        s.calendar.back().index = *index;
    }
    const QJsonObject folderObj = hs.value(QStringLiteral("folders")).toObject();
    for (auto it = folderObj.begin(); it != folderObj.end(); ++it) {
        auto &list = s.folders[it.key()];
        for (const QJsonValue &v : it.value().toArray()) {
            const QJsonObject o = v.toObject();
            list.push_back({o.value(QStringLiteral("name")).toString(),
                            QByteArray::fromBase64(o.value(QStringLiteral("data")).toString().toLatin1())});
        }
    }
    const QJsonObject assigned = hs.value(QStringLiteral("assignments")).toObject();
    for (auto it = assigned.begin(); it != assigned.end(); ++it) {
        const QString path = it.value().toString();
        if (!transferkit::roleFromWireName(it.key().toLatin1()) || !transferkit::splitHandsetPath(path))
            return failure(QStringLiteral("handset assignments %1: a role (MAIN, SUB, RING or STARTUP) "
                                          "and \"<folder>/<name>\" are needed")
                               .arg(it.key()));
        s.assignments[it.key().toUpper()] = path;
    }
    for (const QJsonValue &v : root.value(QStringLiteral("sent")).toArray()) {
        const QJsonObject o = v.toObject();
        s.sentLog.push_back({o.value(QStringLiteral("number")).toString(),
                             o.value(QStringLiteral("text")).toString(),
                             o.value(QStringLiteral("coding")).toString()});
    }
    if (const auto normal = s.normalise(); !normal)
        return failure(normal.error());
    return s;
}

Result<HandsetState> HandsetState::load(const QString &path)
{
    QFile f(path);
    if (!f.exists())
        return empty();
    if (!f.open(QIODevice::ReadOnly))
        return failure(f.errorString());
    return fromJson(f.readAll());
}

Result<void> HandsetState::save(const QString &path) const
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return failure(QStringLiteral("cannot make the folder %1").arg(folder));
    return platform::writeFileAtomically(path, toJson());
}

} // namespace talvane::emulator
