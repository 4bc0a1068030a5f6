#include "emulator/handsetstate.h"

#include "emulator/messageforms.h"
#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

std::optional<StoredMessage> messageFromJson(const QJsonObject &o, bool received, QString *error)
{
    StoredMessage m;
    m.index = o.value(QStringLiteral("index")).toInt();
    m.status = o.value(QStringLiteral("status")).toInt(received ? ReceivedRead : StoredSent);
    if (o.contains(QStringLiteral("pdu"))) {
        const QByteArray hex = o.value(QStringLiteral("pdu")).toString().toLatin1();
        m.pdu = QByteArray::fromHex(hex);
        if (m.pdu.isEmpty() || m.pdu.toHex().toUpper() != hex.toUpper()) {
            if (error)
                *error = QStringLiteral("message %1: the PDU is not hex").arg(m.index);
            return std::nullopt;
        }
    } else {
        StoredMessage::Plain p;
        p.number = o.value(QStringLiteral("number")).toString();
        p.text = o.value(QStringLiteral("text")).toString();
        p.time = o.value(QStringLiteral("time")).toString();
        auto pdu = pduFromPlain(p, m.status == ReceivedRead || m.status == ReceivedUnread, error);
        if (!pdu)
            return std::nullopt;
        m.pdu = *pdu;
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
    c.index = o.value(QStringLiteral("index")).toInt();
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
    c.index = o.value(QStringLiteral("index")).toInt();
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

bool messagesFromJson(const QJsonValue &v, bool sim, std::vector<StoredMessage> &out, QString *error)
{
    for (const QJsonValue &item : v.toArray()) {
        const QJsonObject o = item.toObject();
        auto m = messageFromJson(o, o.value(QStringLiteral("status")).toInt(ReceivedRead) <= ReceivedUnread,
                                 error);
        if (!m) {
            if (error)
                *error = (sim ? QStringLiteral("SIM ") : QStringLiteral("handset ")) + *error;
            return false;
        }
        out.push_back(std::move(*m));
    }
    return true;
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

bool HandsetState::normalise(QString *error)
{
    for (auto *store : {&simMessages, &handsetMessages}) {
        for (StoredMessage &m : *store) {
            if (!m.pdu.isEmpty() || !m.plain)
                continue;
            auto pdu = pduFromPlain(*m.plain, m.status == ReceivedRead || m.status == ReceivedUnread, error);
            if (!pdu)
                return false;
            m.pdu = *pdu;
        }
    }
    assignIndexes(simMessages);
    assignIndexes(handsetMessages);
    assignIndexes(simBook);
    assignIndexes(contacts);
    assignIndexes(calendar);
    return true;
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
                                                {QStringLiteral("folders"), folderObj}}},
        {QStringLiteral("sent"), sent},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<HandsetState> HandsetState::fromJson(const QByteArray &json, QString *error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("not a JSON object: %1").arg(pe.errorString());
        return std::nullopt;
    }
    const QJsonObject root = doc.object();
    HandsetState s = empty();
    s.model = root.value(QStringLiteral("model")).toString(s.model);
    const QJsonObject sim = root.value(QStringLiteral("sim")).toObject();
    const QJsonObject hs = root.value(QStringLiteral("handset")).toObject();
    s.simMessageCapacity = sim.value(QStringLiteral("messageCapacity")).toInt(s.simMessageCapacity);
    s.simBookCapacity = sim.value(QStringLiteral("phonebookCapacity")).toInt(s.simBookCapacity);
    s.handsetMessageCapacity = hs.value(QStringLiteral("messageCapacity")).toInt(s.handsetMessageCapacity);
    s.contactCapacity = hs.value(QStringLiteral("contactCapacity")).toInt(s.contactCapacity);
    s.calendarCapacity = hs.value(QStringLiteral("calendarCapacity")).toInt(s.calendarCapacity);
    s.fileCapacity = qint64(hs.value(QStringLiteral("fileCapacity")).toDouble(double(s.fileCapacity)));
    if (!messagesFromJson(sim.value(QStringLiteral("messages")), true, s.simMessages, error) ||
        !messagesFromJson(hs.value(QStringLiteral("messages")), false, s.handsetMessages, error))
        return std::nullopt;
    for (const QJsonValue &v : sim.value(QStringLiteral("phonebook")).toArray()) {
        const QJsonObject o = v.toObject();
        s.simBook.push_back({o.value(QStringLiteral("index")).toInt(),
                             o.value(QStringLiteral("number")).toString(),
                             o.value(QStringLiteral("name")).toString()});
    }
    for (const QJsonValue &v : hs.value(QStringLiteral("contacts")).toArray())
        s.contacts.push_back(contactFromJson(v.toObject()));
    for (const QJsonValue &v : hs.value(QStringLiteral("calendar")).toArray())
        s.calendar.push_back(calendarFromJson(v.toObject()));
    const QJsonObject folderObj = hs.value(QStringLiteral("folders")).toObject();
    for (auto it = folderObj.begin(); it != folderObj.end(); ++it) {
        auto &files = s.folders[it.key()];
        for (const QJsonValue &v : it.value().toArray()) {
            const QJsonObject o = v.toObject();
            files.push_back({o.value(QStringLiteral("name")).toString(),
                             QByteArray::fromBase64(o.value(QStringLiteral("data")).toString().toLatin1())});
        }
    }
    for (const QJsonValue &v : root.value(QStringLiteral("sent")).toArray()) {
        const QJsonObject o = v.toObject();
        s.sentLog.push_back({o.value(QStringLiteral("number")).toString(),
                             o.value(QStringLiteral("text")).toString(),
                             o.value(QStringLiteral("coding")).toString()});
    }
    if (!s.normalise(error))
        return std::nullopt;
    return s;
}

std::optional<HandsetState> HandsetState::load(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.exists())
        return empty();
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    return fromJson(f.readAll(), error);
}

bool HandsetState::save(const QString &path, QString *error) const
{
    // A state file named in a folder that does not exist yet starts that folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const auto result = platform::writeFileAtomically(path, toJson());
    if (!result && error)
        *error = result.error;
    return bool(result);
}

} // namespace talvane::emulator
