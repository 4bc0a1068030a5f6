// The PC store is a real one: what CardSync writes there, khard lists as contacts and khal as
// events, with the same names, numbers and times, and a round trip through vdirsyncer and a
// radicale CardDAV/CalDAV server (on 127.0.0.1, a free port, a temporary folder) brings it into
// an empty store, where CardSync reads it unchanged.

#include "cardsync/core/pimstore.h"
#include "cardsync/core/recorddump.h"
#include "cardsync/core/recordtext.h"
#include "cardsync/core/synctables.h"
#include "cardsync/tests/testrecords.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/textcodec.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <time.h>

using namespace talvane;
using namespace talvane::cardsync;

namespace {

constexpr int kToolMs = 60000;
// The interpreter Debian's python3-radicale is installed for.
constexpr char kSystemPython[] = "/usr/bin/python3";

void put(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!platform::writeFileAtomically(path, data))
        qFatal("cannot write %s", qPrintable(path));
}

HandsetBookEntry handsetContact(const QString &name)
{
    HandsetBookEntry e = zeroRecord<HandsetBookEntry>();
    e.index = 4;
    platform::toUtf16Le(name, e.name, sizeof e.name);
    return e;
}

} // namespace

class TestInterop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const char *tool : {"khard", "khal", "vdirsyncer", kSystemPython})
            QVERIFY2(
                !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                qPrintable(
                    QStringLiteral("%1 is missing: scripts/common.sh installs it").arg(QLatin1String(tool))));
        QVERIFY(m_dir.isValid());
        qputenv("HOME", m_dir.filePath(QStringLiteral("home")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", m_dir.filePath(QStringLiteral("cache")).toLocal8Bit());
        qputenv("TZ", "Europe/Berlin");
        tzset();
        QDir().mkpath(m_dir.filePath(QStringLiteral("home")));
        platform::setProgramDir(m_dir.filePath(QStringLiteral("program")) + QLatin1Char('/'));
        useStore(QStringLiteral("a"));

        // What Copy >> makes of two handset contacts, a SIM entry without a number and three
        // handset calendar entries, one of them a whole day read from a calendar.
        const PimStore store;
        HandsetBookEntry juergen = handsetContact(QStringLiteral("Jürgen Müller"));
        setSlotText(juergen.mobile, "+491701234567");
        setSlotText(juergen.home, "02215550199");
        setSlotText(juergen.business, "+492215550100");
        setSlotText(juergen.fax, "+4930123456");
        setSlotText(juergen.email, "j@example.org");
        platform::toUtf16Le(QStringLiteral("Contoso"), juergen.company, sizeof juergen.company);
        juergen.birthdayYear = 1980;
        juergen.birthdayMonth = 4;
        juergen.birthdayDay = 2;
        store.addContact(juergen);
        HandsetBookEntry li = handsetContact(QStringLiteral("李伟"));
        setSlotText(li.mobile, "+8613800138000");
        store.addContact(li);
        SimBookEntry wang = zeroRecord<SimBookEntry>();
        setSlotText(wang.name, "Wang Fang");
        store.addContact(wang);
        store.addAppointment(
            calendarEntry("Dentist", QDate(2006, 1, 10), QDate(2006, 1, 10), 9, 45, 0, 1, 1));
        store.addAppointment(calendarEntry("Yoga", QDate(2006, 1, 9), QDate(2099, 12, 31), 18, 0, 2, 1, 1));
        store.addAppointment(calendarEntry("Holiday", QDate(2006, 1, 12), QDate(2006, 1, 13), 0, 0, 0, 1, 0));
        m_contacts = dumpContacts();
        m_calendar = dumpCalendar();
        QCOMPARE(m_contacts.size(), 3);
        QCOMPARE(m_calendar.size(), 3);
    }

    void cleanupTestCase()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(10000))
                m_server.kill();
            m_server.waitForFinished(5000);
        }
        platform::setProgramDir(QString());
    }

    void khardListsTheContacts()
    {
        put(m_dir.filePath(QStringLiteral("khard.conf")),
            "[addressbooks]\n[[cardsync]]\npath = " + folder("a/contacts") +
                "\n[general]\neditor = /bin/false\nmerge_editor = /bin/false\n");
        const QStringList khard{QStringLiteral("-c"), m_dir.filePath(QStringLiteral("khard.conf"))};
        QStringList names =
            lines(run(QStringLiteral("khard"),
                      khard + QStringList{QStringLiteral("list"), QStringLiteral("--parsable")}));
        for (QString &line : names)
            line = line.section(QLatin1Char('\t'), 1, 1);
        names.sort();
        QCOMPARE(names, (QStringList{QStringLiteral("Jürgen Müller"), QStringLiteral("Wang Fang"),
                                     QStringLiteral("李伟")}));
        QStringList phones =
            lines(run(QStringLiteral("khard"),
                      khard + QStringList{QStringLiteral("phone"), QStringLiteral("--parsable")}));
        phones.sort();
        // The SIM entry's empty number is there, as a number of its own (the line's leading tab is
        // trimmed here).
        QCOMPARE(phones, (QStringList{
                             QStringLiteral("+491701234567\tJürgen Müller\tCELL"),
                             QStringLiteral("+492215550100\tJürgen Müller\tWORK, VOICE"),
                             QStringLiteral("+4930123456\tJürgen Müller\tWORK, FAX"),
                             QStringLiteral("+8613800138000\t李伟\tCELL"),
                             QStringLiteral("02215550199\tJürgen Müller\tHOME, VOICE"),
                             QStringLiteral("Wang Fang\tCELL"),
                         }));
        // khard says what it searches for before the list.
        QCOMPARE(lines(run(QStringLiteral("khard"),
                           khard + QStringList{QStringLiteral("email"), QStringLiteral("--parsable")}))
                     .filter(QStringLiteral("\t")),
                 QStringList{QStringLiteral("j@example.org\tJürgen Müller\tINTERNET")});
        QCOMPARE(lines(run(QStringLiteral("khard"),
                           khard + QStringList{QStringLiteral("birthdays"), QStringLiteral("--parsable")})),
                 QStringList{QStringLiteral("1980.04.02\tJürgen Müller")});
    }

    void khalListsTheEvents()
    {
        put(m_dir.filePath(QStringLiteral("khal.conf")),
            "[calendars]\n[[cardsync]]\npath = " + folder("a/calendar") +
                "\ntype = calendar\n[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = "
                "%Y-%m-%d\n"
                "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                "local_timezone = Europe/Berlin\ndefault_timezone = Europe/Berlin\n[sqlite]\npath = " +
                m_dir.filePath(QStringLiteral("khal.db")).toUtf8() + "\n");
        const QStringList listed =
            lines(run(QStringLiteral("khal"),
                      {QStringLiteral("-c"), m_dir.filePath(QStringLiteral("khal.conf")),
                       QStringLiteral("list"), QStringLiteral("--format"),
                       QStringLiteral("{start} {title}{repeat-symbol}"), QStringLiteral("--day-format"),
                       QString(), QStringLiteral("2006-01-08"), QStringLiteral("2006-01-24")}));
        // 09:45 on the handset starts at 09:00; the weekly series has no end within reach.
        // Events of no length (the Dentist, each Yoga) carry no end equal to their start, which khal
        // would warn of.
        QVERIFY2(m_errors.isEmpty(), m_errors.constData());
        QCOMPARE(listed, (QStringList{QStringLiteral("2006-01-09 18:00 Yoga ⟳"),
                                      QStringLiteral("2006-01-10 09:00 Dentist"),
                                      QStringLiteral("2006-01-12 00:00 Holiday"),
                                      QStringLiteral("2006-01-16 18:00 Yoga ⟳"),
                                      QStringLiteral("2006-01-23 18:00 Yoga ⟳")}));
        const QStringList far = lines(run(
            QStringLiteral("khal"),
            {QStringLiteral("-c"), m_dir.filePath(QStringLiteral("khal.conf")), QStringLiteral("list"),
             QStringLiteral("--format"), QStringLiteral("{start} {title}"), QStringLiteral("--day-format"),
             QString(), QStringLiteral("2099-12-27"), QStringLiteral("2100-01-10")}));
        QCOMPARE(far, QStringList{QStringLiteral("2099-12-28 18:00 Yoga")});
        // The whole day lasts from its midnight to the next.
        const QStringList day =
            lines(run(QStringLiteral("khal"),
                      {QStringLiteral("-c"), m_dir.filePath(QStringLiteral("khal.conf")),
                       QStringLiteral("list"), QStringLiteral("--format"),
                       QStringLiteral("{start} to {end} {title}"), QStringLiteral("--day-format"), QString(),
                       QStringLiteral("2006-01-12"), QStringLiteral("2006-01-12")}));
        QVERIFY2(m_errors.isEmpty(), m_errors.constData());
        QCOMPARE(day, QStringList{QStringLiteral("2006-01-12 00:00 to 2006-01-13 00:00 Holiday")});
    }

    void aRoundTripThroughAServer()
    {
        startServer();
        QByteArray config = "[general]\nstatus_path = \"" + folder("vdirsyncer-status") + "\"\n";
        for (const char *side : {"a", "b"}) {
            for (const char *kind : {"contacts", "calendar"}) {
                const QByteArray name = QByteArray(side) + '_' + kind;
                config += "\n[pair " + QByteArray(side == QByteArray("a") ? "up_" : "down_") + kind +
                          "]\na = \"" + name + "\"\nb = \"server_" + kind + "\"\ncollections = null\n";
                config += "\n[storage " + name + "]\ntype = \"filesystem\"\npath = \"" +
                          folder(QByteArray(name).replace('_', '/')) + "\"\nfileext = \"" +
                          (QByteArray(kind) == "contacts" ? ".vcf" : ".ics") + "\"\n";
            }
        }
        for (const char *kind : {"contacts", "calendar"}) {
            config += "\n[storage server_" + QByteArray(kind) + "]\ntype = \"" +
                      (QByteArray(kind) == "contacts" ? "carddav" : "caldav") +
                      "\"\nurl = \"http://127.0.0.1:" + QByteArray::number(m_port) + "/test/" + kind +
                      "/\"\nusername = \"test\"\npassword = \"test\"\n";
        }
        put(m_dir.filePath(QStringLiteral("vdirsyncer.conf")), config);
        QDir().mkpath(m_dir.filePath(QStringLiteral("b/contacts")));
        QDir().mkpath(m_dir.filePath(QStringLiteral("b/calendar")));
        const QStringList vdirsyncer{QStringLiteral("-c"), m_dir.filePath(QStringLiteral("vdirsyncer.conf"))};
        run(QStringLiteral("vdirsyncer"), vdirsyncer + QStringList{QStringLiteral("discover")});
        run(QStringLiteral("vdirsyncer"),
            vdirsyncer + QStringList{QStringLiteral("sync"), QStringLiteral("up_contacts"),
                                     QStringLiteral("up_calendar")});
        run(QStringLiteral("vdirsyncer"),
            vdirsyncer + QStringList{QStringLiteral("sync"), QStringLiteral("down_contacts"),
                                     QStringLiteral("down_calendar")});
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("b/contacts"))).entryList(QDir::Files).size(), 3);
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("b/calendar"))).entryList(QDir::Files).size(), 3);

        useStore(QStringLiteral("b"));
        QCOMPARE(dumpContacts(), m_contacts);
        QCOMPARE(dumpCalendar(), m_calendar);
        useStore(QStringLiteral("a"));
    }

private:
    QByteArray folder(const QByteArray &relative) const
    {
        return m_dir.filePath(QString::fromUtf8(relative)).toUtf8() + '/';
    }

    void useStore(const QString &side)
    {
        put(m_dir.filePath(QStringLiteral("config/Talvane/pim.ini")),
            "[Contacts]\nFolder=" + folder(side.toUtf8() + "/contacts") +
                "\n[Calendar]\nFolder=" + folder(side.toUtf8() + "/calendar") + "\n");
    }

    // The store's records as CardSync reads them, sorted, since the file names are fresh UIDs.
    QStringList dumpContacts() const
    {
        SyncTables tables;
        QStringList dumps;
        const int count = PimStore().readContacts(tables.pcContacts);
        for (int i = 0; i < count; ++i)
            dumps << contactDump(tables.pcContacts[size_t(i)]);
        dumps.sort();
        return dumps;
    }

    QStringList dumpCalendar() const
    {
        SyncTables tables;
        QStringList dumps;
        const int count = PimStore().readAppointments(tables.pcAppointments);
        for (int i = 0; i < count; ++i)
            dumps << calendarDump(tables.pcAppointments[size_t(i)]);
        dumps.sort();
        return dumps;
    }

    // The tools see only the test's folders, and no proxy stands between them and 127.0.0.1.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *proxy :
             {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            env.remove(QString::fromLatin1(proxy));
        env.insert(QStringLiteral("NO_PROXY"), QStringLiteral("127.0.0.1,localhost"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
        return env;
    }

    QByteArray run(const QString &tool, const QStringList &arguments)
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.setWorkingDirectory(m_dir.path());
        p.start(tool, arguments);
        const bool finished = p.waitForFinished(kToolMs);
        const QByteArray out = p.readAllStandardOutput();
        const QByteArray err = p.readAllStandardError();
        m_errors = err;
        if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            p.kill();
            p.waitForFinished();
            qWarning().noquote() << tool << arguments.join(QLatin1Char(' ')) << "failed:\n" << out << err;
            return QByteArray("failed");
        }
        return out;
    }

    static QStringList lines(const QByteArray &out)
    {
        QStringList list = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString &line : list)
            line = line.trimmed();
        list.removeIf([](const QString &l) { return l.isEmpty(); });
        return list;
    }

    // Radicale on 127.0.0.1 with a port of the system's choosing (read from its log), serving a
    // temporary folder with one address book and one calendar of the user "test".
    void startServer()
    {
        const QString root = m_dir.filePath(QStringLiteral("radicale/collection-root/test/"));
        put(root + QStringLiteral("contacts/.Radicale.props"), "{\"tag\": \"VADDRESSBOOK\"}");
        put(root + QStringLiteral("calendar/.Radicale.props"), "{\"tag\": \"VCALENDAR\"}");
        m_server.setProcessEnvironment(environment());
        m_server.setWorkingDirectory(m_dir.path());
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // The server's module alone (python3-radicale), so no system service comes with it.
        m_server.start(
            QString::fromLatin1(kSystemPython),
            {QStringLiteral("-m"), QStringLiteral("radicale"), QStringLiteral("--config"), QString(),
             QStringLiteral("--server-hosts"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--auth-type"),
             QStringLiteral("none"), QStringLiteral("--rights-type"), QStringLiteral("owner_only"),
             QStringLiteral("--storage-filesystem-folder"), m_dir.filePath(QStringLiteral("radicale")),
             QStringLiteral("--logging-level"), QStringLiteral("info")});
        QVERIFY(m_server.waitForStarted(kToolMs));
        const QRegularExpression listening(QStringLiteral("Listening on '\\[?127\\.0\\.0\\.1\\]?:(\\d+)'"));
        QByteArray log;
        while (!log.contains("Radicale server ready")) {
            QVERIFY2(m_server.waitForReadyRead(kToolMs), log.constData());
            log += m_server.readAll();
        }
        const auto match = listening.match(QString::fromUtf8(log));
        QVERIFY2(match.hasMatch(), log.constData());
        m_port = match.captured(1).toInt();
        QVERIFY(m_port > 0);
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
    QByteArray m_errors; // what the last tool wrote on its standard error
    QStringList m_contacts;
    QStringList m_calendar;
};

QTEST_APPLESS_MAIN(TestInterop)
#include "tst_interop.moc"
