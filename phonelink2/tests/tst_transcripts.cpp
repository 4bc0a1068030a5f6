// Plays scripted conversations with a handset (tests/data/*.dump) through the handset link: what
// the link sends must match the script, and what it makes of the answers must match the expected
// lines. The scripts are written by hand from the commands' documented forms and from replies real
// phones are known to give; none is a recording of a real line. Format of a dump:
//   # comment
//   call: <operation> [arguments]     operations run in order, after the whole file is read
//   > <bytes the PC sends>            a CR is added unless the line ends with \x1a
//   < <bytes the handset answers>     escapes \r \n \\ \xHH; "< !hangup" ends the line,
//                                     "< !quiet" is one read that times out
//   = <expected result line>          texts in it show CR and LF as \r and \n
//   ~ <expected line trace line>      when a dump has these, the whole line trace (without its
//                                     time stamps and source) must be these lines

#include "phonelink/slottext.h"
#include "phonelink2/commandlink.h"
#include "platform/textcodec.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <deque>

using namespace talvane::phonelink2;
using talvane::platform::fromUtf16Le;
using talvane::platform::LineTrace;

namespace {

QByteArray unescape(const QByteArray &s)
{
    QByteArray out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out.append(s[i]);
            continue;
        }
        const char c = s[++i];
        if (c == 'r')
            out.append('\r');
        else if (c == 'n')
            out.append('\n');
        else if (c == 'x' && i + 2 < s.size() + 1) {
            out.append(char(s.mid(i + 1, 2).toInt(nullptr, 16)));
            i += 2;
        } else
            out.append(c);
    }
    return out;
}

struct Step
{
    bool fromPc;
    QByteArray bytes;
    bool hangup = false;
    bool quiet = false;
};

// A channel that plays the handset's side of a script.
class ScriptChannel : public Channel
{
public:
    explicit ScriptChannel(std::deque<Step> steps) : m_steps(std::move(steps)) {}
    bool write(const QByteArray &bytes) override
    {
        // The LF after an answer's last CR may still be on its way when the link has its answer;
        // the link skips it with the next answer, so the script may too.
        while (!m_steps.empty() && !m_steps.front().fromPc && !m_steps.front().bytes.isEmpty() &&
               QByteArray(m_steps.front().bytes).replace('\r', "").replace('\n', "").isEmpty())
            m_steps.pop_front();
        if (m_steps.empty() || !m_steps.front().fromPc || m_steps.front().bytes != bytes) {
            m_errors << QStringLiteral("unexpected write %1 (expected %2)")
                            .arg(QString::fromLatin1(bytes.toPercentEncoding()),
                                 m_steps.empty()
                                     ? QStringLiteral("nothing")
                                     : QString::fromLatin1(m_steps.front().bytes.toPercentEncoding()));
            return true;
        }
        m_steps.pop_front();
        return true;
    }
    ssize_t read(char *buffer, size_t size, int) override
    {
        if (m_steps.empty() || m_steps.front().fromPc)
            return m_hungUp ? -1 : 0; // the handset has nothing more to say
        Step &s = m_steps.front();
        if (s.quiet) {
            m_steps.pop_front();
            return 0;
        }
        if (s.hangup) {
            m_hungUp = true;
            m_steps.pop_front();
            return -1;
        }
        // Answers come in small pieces, as from a real line.
        const size_t n = std::min<size_t>({size, size_t(s.bytes.size()), 7});
        std::memcpy(buffer, s.bytes.constData(), n);
        s.bytes.remove(0, qsizetype(n));
        if (s.bytes.isEmpty())
            m_steps.pop_front();
        return ssize_t(n);
    }
    QStringList errors() const
    {
        QStringList e = m_errors;
        for (const Step &s : m_steps)
            if (s.fromPc)
                e << QStringLiteral("never sent: %1").arg(QString::fromLatin1(s.bytes.toPercentEncoding()));
        return e;
    }

private:
    std::deque<Step> m_steps;
    QStringList m_errors;
    bool m_hungUp = false;
};

// A line that answers a bare AT and otherwise never stops sending noise without a line end.
class NoiseChannel : public Channel
{
public:
    bool write(const QByteArray &bytes) override
    {
        if (bytes == "AT\r")
            m_pending += "\r\nOK\r\n";
        return true;
    }
    ssize_t read(char *buffer, size_t size, int) override
    {
        if (!m_pending.isEmpty()) {
            const size_t n = std::min(size, size_t(m_pending.size()));
            std::memcpy(buffer, m_pending.constData(), n);
            m_pending.remove(0, qsizetype(n));
            return ssize_t(n);
        }
        std::memset(buffer, 'x', size);
        return ssize_t(size);
    }

private:
    QByteArray m_pending;
};

QString text8(const char *field, size_t size)
{
    return QString::fromUtf8(field, qsizetype(strnlen(field, size)))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

QString render(const PhoneRecord &r)
{
    return QStringLiteral("index=%1 number=%2 centre=%3 time=%4 coding=%5 text=%6")
        .arg(r.index)
        .arg(text8(r.number, sizeof r.number), text8(r.serviceCentre, sizeof r.serviceCentre),
             text8(r.time, sizeof r.time))
        .arg(int(r.coding))
        .arg(talvane::phonelink::slotToText(r.text, r.coding));
}

} // namespace

// The trace's lines without time stamp and source.
QStringList traceLines(const QString &path)
{
    QFile f(path);
    QStringList out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out << line.mid(line.indexOf(QLatin1String(" PhoneLink2 ")) + 12);
    return out;
}

class TestTranscripts : public QObject
{
    Q_OBJECT
private slots:
    void replay_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(QStringLiteral(TALVANE_TEST_DATA));
        const QStringList dumps = dir.entryList({QStringLiteral("*.dump")}, QDir::Files, QDir::Name);
        QVERIFY(!dumps.isEmpty());
        for (const QString &name : dumps)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }

    // Bringing the link back in step ends even when the noise after the answer never stops.
    void resyncOnEndlessNoise()
    {
        CommandLink link(std::make_unique<NoiseChannel>(), 50);
        QVERIFY(!link.handshake());
        QVERIFY(!link.ready());
        QVERIFY(link.failed());
    }

    void replay()
    {
        QFETCH(QString, path);
        // The link's warnings are on for everyone: they never carry what the phone holds (its names
        // and numbers come quoted); only the line trace, asked for, does.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("\"")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        std::deque<Step> steps;
        QList<QByteArray> calls;
        QStringList expected;
        QStringList expectedTrace;
        for (QByteArray line : f.readAll().split('\n')) {
            if (line.startsWith("call: "))
                calls << line.mid(6).trimmed();
            else if (line.startsWith("> ")) {
                QByteArray bytes = unescape(line.mid(2));
                if (!bytes.endsWith('\x1a'))
                    bytes.append('\r');
                steps.push_back({true, bytes});
            } else if (line.startsWith("< !quiet"))
                steps.push_back({false, QByteArray(), false, true});
            else if (line.startsWith("< !hangup"))
                steps.push_back({false, QByteArray(), true});
            else if (line.startsWith("< "))
                steps.push_back({false, unescape(line.mid(2))});
            else if (line.startsWith("= "))
                expected << QString::fromUtf8(line.mid(2));
            else if (line.startsWith("~ "))
                expectedTrace << QString::fromUtf8(line.mid(2));
        }
        auto channel = std::make_unique<ScriptChannel>(std::move(steps));
        ScriptChannel *script = channel.get();
        QTemporaryDir traceDir;
        const QString tracePath = traceDir.filePath(QStringLiteral("line.log"));
        auto link = std::make_unique<CommandLink>(std::move(channel), 50,
                                                  std::make_unique<LineTrace>(tracePath, "PhoneLink2"));
        QStringList got;
        QList<int> progress;
        auto onProgress = [&](int p) { progress << p; };
        // "call: <read> progress" follows the read and adds " progress=<values>" to its result line.
        auto followed = [&](const QList<QByteArray> &words) -> CommandLink::Progress {
            progress.clear();
            return words.contains("progress") ? CommandLink::Progress(onProgress) : nullptr;
        };
        auto progressNote = [&](const QList<QByteArray> &words) {
            QStringList p;
            for (int v : progress)
                p << QString::number(v);
            return words.contains("progress") ? QStringLiteral(" progress=") + p.join(QLatin1Char(','))
                                              : QString();
        };
        for (const QByteArray &call : calls) {
            const QList<QByteArray> words = call.split(' ');
            const QByteArray op = words.value(0);
            if (op == "handshake") {
                got << QStringLiteral("handshake %1").arg(link->handshake());
            } else if (op == "ready") {
                got << QStringLiteral("ready %1").arg(link->ready());
            } else if (op == "initsms") {
                got << QStringLiteral("initsms %1").arg(link->initSms());
            } else if (op == "received" || op == "sent") {
                std::vector<PhoneRecord> table(3);
                std::memset(table.data(), 0, table.size() * sizeof(PhoneRecord));
                const int n = op == "received" ? link->receivedMessages(table.data(), 3)
                                               : link->sentMessages(table.data(), 3);
                got << QStringLiteral("%1 %2").arg(QString::fromLatin1(op)).arg(n);
                for (int i = 0; i < n; ++i)
                    got << render(table[size_t(i)]);
            } else if (op == "handset") {
                std::vector<HandsetRecord> table(3);
                std::memset(table.data(), 0, table.size() * sizeof(HandsetRecord));
                const int n = link->handsetMessages(table.data(), 3);
                got << QStringLiteral("handset %1").arg(n);
                for (int i = 0; i < n; ++i)
                    got << QStringLiteral("status=%1 ").arg(table[size_t(i)].status) +
                               render(table[size_t(i)].record);
            } else if (op == "getsms") {
                PhoneRecord r;
                std::memset(&r, 0xA5, sizeof r);
                const bool read = link->readSimMessage(words.value(1).toInt(), r);
                got << QStringLiteral("getsms %1").arg(read) +
                           (read ? QLatin1Char(' ') + render(r) : QString());
            } else if (op == "send") {
                PhoneRecord r;
                std::memset(&r, 0, sizeof r);
                talvane::platform::copyToField(r.number, sizeof r.number, words.value(1).toStdString());
                talvane::phonelink::setRecordText(
                    r, call.mid(call.indexOf(words.value(2)) + words.value(2).size() + 1),
                    words.value(2) == "ucs2");
                got << QStringLiteral("send %1").arg(link->sendMessage(r));
            } else if (op == "initpb") {
                got << QStringLiteral("initpb %1").arg(link->initSimBook());
            } else if (op == "simbook") {
                std::vector<SimBookEntry> table(8);
                std::memset(table.data(), 0, table.size() * sizeof(SimBookEntry));
                const int n = link->simBook(table.data(), int(table.size()), followed(words));
                got << QStringLiteral("simbook %1").arg(n) + progressNote(words);
                for (int i = 0; i < n; ++i) {
                    const SimBookEntry &e = table[size_t(i)];
                    got << QStringLiteral("location=%1 number=%2 name=%3")
                               .arg(e.location)
                               .arg(text8(e.number, sizeof e.number), text8(e.name, sizeof e.name));
                }
            } else if (op == "putsim") {
                SimBookEntry e;
                std::memset(&e, 0, sizeof e);
                talvane::platform::copyToField(e.number, sizeof e.number, words.value(1).toStdString());
                talvane::platform::copyToField(e.name, sizeof e.name, words.value(2).toStdString());
                got << QStringLiteral("putsim %1").arg(link->putSimEntry(e));
            } else if (op == "contacts") {
                std::vector<HandsetBookEntry> table(3);
                std::memset(table.data(), 0, table.size() * sizeof(HandsetBookEntry));
                const int n = link->contacts(table.data(), 3, followed(words));
                got << QStringLiteral("contacts %1").arg(n) + progressNote(words);
                for (int i = 0; i < n; ++i) {
                    const HandsetBookEntry &e = table[size_t(i)];
                    got << QStringLiteral("index=%1 name=%2 mobile=%3 company=%4 email=%5 birthday=%6-%7-%8")
                               .arg(e.index)
                               .arg(fromUtf16Le(e.name, 255), text8(e.mobile, 255),
                                    fromUtf16Le(e.company, 255), text8(e.email, 255))
                               .arg(e.birthdayYear)
                               .arg(e.birthdayMonth)
                               .arg(e.birthdayDay);
                }
            } else if (op == "calendar") {
                std::vector<CalendarEntry> table(3);
                std::memset(table.data(), 0, table.size() * sizeof(CalendarEntry));
                const int n = link->calendar(table.data(), 3);
                got << QStringLiteral("calendar %1").arg(n);
                for (int i = 0; i < n; ++i) {
                    const CalendarEntry &e = table[size_t(i)];
                    got << QStringLiteral("index=%1 title=%2 start=%3-%4-%5 end=%6-%7-%8 time=%9:%10 imp=%11 "
                                          "rep=%12 rem=%13")
                               .arg(e.index)
                               .arg(text8(e.title, 255))
                               .arg(e.startYear)
                               .arg(e.startMonth)
                               .arg(e.startDay)
                               .arg(e.endYear)
                               .arg(e.endMonth)
                               .arg(e.endDay)
                               .arg(e.hour)
                               .arg(e.minute)
                               .arg(e.importance)
                               .arg(e.repeat)
                               .arg(e.reminderOn);
                }
            } else if (op == "putcontact") {
                HandsetBookEntry e;
                std::memset(&e, 0, sizeof e);
                const QList<QByteArray> f = call.mid(11).split('|');
                // name|mobile|home|business|other
                char *fields[] = {e.name, e.mobile, e.home, e.business, e.other};
                for (int i = 0; i < 5; ++i)
                    talvane::platform::copyToField(fields[i], 255, f.value(i).toStdString());
                got << QStringLiteral("putcontact %1").arg(link->putContact(e));
            } else if (op == "deletecontacts") {
                std::vector<int> indexes;
                for (qsizetype i = 1; i < words.size(); ++i)
                    indexes.push_back(words[i].toInt());
                progress.clear();
                const int r = link->deleteContacts(indexes.data(), int(indexes.size()), onProgress);
                QStringList p;
                for (int v : progress)
                    p << QString::number(v);
                got << QStringLiteral("deletecontacts %1 progress=%2").arg(r).arg(p.join(QLatin1Char(',')));
            } else if (op == "deletecontact") {
                got << QStringLiteral("deletecontact %1").arg(link->deleteContact(words.value(1).toInt()));
            } else if (op == "kind") {
                static const char *const kinds[] = {"unknown", "family", "standard"};
                got << QStringLiteral("kind %1").arg(QLatin1String(kinds[int(link->kind())]));
            } else if (op == "readhandset") {
                HandsetRecord r;
                std::memset(&r, 0xA5, sizeof r);
                const bool read = link->readHandsetMessage(words.value(1).toInt(), r);
                got << QStringLiteral("readhandset %1").arg(read) +
                           (read ? QStringLiteral(" status=%1 ").arg(r.status) + render(r.record)
                                 : QString());
            } else if (op == "storehandset") {
                // storehandset <status> <number> <text>
                PhoneRecord r;
                std::memset(&r, 0, sizeof r);
                talvane::platform::copyToField(r.number, sizeof r.number, words.value(2).toStdString());
                talvane::phonelink::setRecordText(r, words.mid(3).join(' '), false);
                got << QStringLiteral("storehandset %1")
                           .arg(link->storeHandsetMessage(r, words.value(1).toInt()));
            } else if (op == "deletehandset") {
                got << QStringLiteral("deletehandset %1")
                           .arg(link->deleteHandsetMessage(words.value(1).toInt()));
            } else if (op == "status") {
                char buffer[640];
                std::memset(buffer, 0, sizeof buffer);
                const int r = link->gsmStatus(buffer, sizeof buffer);
                got << QStringLiteral("status %1 %2").arg(r).arg(QString::fromUtf8(buffer));
            } else if (op == "model") {
                char buffer[20];
                std::memset(buffer, 0, sizeof buffer);
                const int r = link->modelName(buffer, sizeof buffer);
                got << QStringLiteral("model %1 %2").arg(r).arg(QString::fromUtf8(buffer));
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown call %1").arg(QString::fromLatin1(call))));
            }
        }
        QCOMPARE(got.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
        QCOMPARE(script->errors(), QStringList());
        link.reset();
        if (!expectedTrace.isEmpty())
            QCOMPARE(traceLines(tracePath).join(QLatin1Char('\n')), expectedTrace.join(QLatin1Char('\n')));
    }
};

QTEST_APPLESS_MAIN(TestTranscripts)
#include "tst_transcripts.moc"
