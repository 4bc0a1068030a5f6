// pim-dump run as a user runs it, on a small store of fixture files.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

void put(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(data);
}

} // namespace

class TestPimDump : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), m_home.path());
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        m_env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        put(m_home.filePath(QStringLiteral("config/Talvane/pim.ini")),
            "[Contacts]\nFolder=~/cards\n[Calendar]\nFolder=~/events\n");
        put(m_home.filePath(QStringLiteral("cards/a.vcf")),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna Berg\r\nTEL;TYPE=CELL:+49 30 123456\r\n"
            "ADR;TYPE=HOME:;;Main St 1\\nBack house;Berlin;;10115;\r\nBDAY:1980-04-02\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ben\r\nEND:VCARD\r\n");
        put(m_home.filePath(QStringLiteral("events/e.ics")),
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:e\r\nDTSTAMP:20050101T000000Z\r\n"
            "SUMMARY:Dentist\r\nDTSTART:20050307T094500Z\r\nDTEND:20050307T100000Z\r\nPRIORITY:2\r\n"
            "END:VEVENT\r\nEND:VCALENDAR\r\n");
    }

    void contactsAndCalendar_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QByteArray>("printed");
        QTest::newRow("contacts")
            << QStringLiteral("contacts")
            << QByteArray("Name: Anna Berg\nMobile: +4930123456\nHome:\nBusiness:\nOther:\nFax:\n"
                          "Company:\nJob title:\nAddress: Main St 1\\nBack house\\nBerlin 10115\n"
                          "E-mail:\nBirthday: 1980-04-02\n\n"
                          "Name: Ben\nMobile:\nHome:\nBusiness:\nOther:\nFax:\nCompany:\n"
                          "Job title:\nAddress:\nE-mail:\nBirthday:\n");
        QTest::newRow("calendar")
            << QStringLiteral("calendar")
            << QByteArray("Title: Dentist\nContent:\nStart: 2005-03-07 09:45\nEnd: 2005-03-07\n"
                          "Repeat: none\nImportance: high\nReminder: off\n");
    }

    void contactsAndCalendar()
    {
        QFETCH(QString, what);
        QFETCH(QByteArray, printed);
        QProcess dump;
        dump.setProcessEnvironment(m_env);
        dump.start(QStringLiteral(TALVANE_STAGE_DIR "/pim-dump"), {what});
        QVERIFY(dump.waitForFinished(30000));
        QCOMPARE(dump.exitCode(), 0);
        QCOMPARE(dump.readAllStandardOutput(), printed);
    }

    void usage()
    {
        QProcess dump;
        dump.setProcessEnvironment(m_env);
        dump.start(QStringLiteral(TALVANE_STAGE_DIR "/pim-dump"), {QStringLiteral("everything")});
        QVERIFY(dump.waitForFinished(30000));
        QCOMPARE(dump.exitCode(), 2);
        QVERIFY(dump.readAllStandardError().startsWith("usage: pim-dump contacts|calendar"));
    }

private:
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
};

QTEST_APPLESS_MAIN(TestPimDump)
#include "tst_pimdump.moc"
