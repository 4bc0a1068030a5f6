// The sync session and the handset side without a window: the runner stands in for the progress
// window and hands back records it numbers itself, so every count and every row taken is known.
#include "cardsync/core/contactmapping.h"
#include "cardsync/core/handsetside.h"
#include "cardsync/core/phoneconnection.h"
#include "cardsync/core/pimstore.h"
#include "cardsync/core/recordtext.h"
#include "cardsync/core/syncsession.h"

#include <QTemporaryDir>
#include <QTest>

using namespace talvane::cardsync;

namespace {

// What the SIM book's open answers: its capacity, 0 when it is unavailable.
int g_simOpen = 0;
int openSimBook()
{
    return g_simOpen;
}

// A handset behind a runner: a get hands back `records` numbered 1000, 1001, ... (or `answer`
// when it is set), a put or delete is kept with the indexes or locations it carried.
struct Handset
{
    talvane::phonelink::PhoneLinkBinder binder;
    PhoneConnection connection{binder};
    int records = 0;
    std::optional<int> answer;
    int reports = 0;
    bool zeroedBeforeRun = true;
    std::vector<TransferJob> jobs;
    std::vector<int> carried;
    HandsetSide side{connection, [this](TransferJob &job) { return run(job); }, [this] { ++reports; }};

    Handset() { binder.initPb = openSimBook; }

    template <typename Record>
    void give(TransferJob &job, int count)
    {
        auto *table = static_cast<Record *>(job.table);
        const auto *bytes = reinterpret_cast<const unsigned char *>(table);
        for (size_t i = 0; i < sizeof(Record) * size_t(kSimSlots); ++i)
            zeroedBeforeRun = zeroedBeforeRun && bytes[i] == 0;
        for (int i = 0; i < std::min(count, kSimSlots); ++i) {
            if constexpr (std::is_same_v<Record, SimBookEntry>)
                table[i].location = 1000 + i;
            else if constexpr (std::is_same_v<Record, CalendarEntry>)
                table[i].index = uint8_t(100 + i);
            else
                table[i].index = 1000 + i;
        }
    }

    int run(TransferJob &job)
    {
        jobs.push_back(job);
        if (job.kind == TransferJob::Get) {
            if (job.store == TransferJob::SimBook)
                give<SimBookEntry>(job, records);
            else if (job.store == TransferJob::HandsetCalendar)
                give<CalendarEntry>(job, records);
            else
                give<HandsetBookEntry>(job, records);
            return answer.value_or(records);
        }
        carried.clear();
        for (int i = 0; i < job.count; ++i) {
            if (job.kind == TransferJob::Delete)
                carried.push_back(static_cast<const int *>(job.table)[i]);
            else if (job.store == TransferJob::HandsetCalendar)
                carried.push_back(static_cast<const CalendarEntry *>(job.table)[i].index);
            else
                carried.push_back(static_cast<const HandsetBookEntry *>(job.table)[i].index);
        }
        return job.count;
    }
};

template <typename Record>
void fillWithNoise(std::vector<Record> &table)
{
    std::memset(static_cast<void *>(table.data()), 0xAB, table.size() * sizeof(Record));
}

} // namespace

class TestSyncSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toLocal8Bit());
    }

    // A read zero-fills its table, runs one get job on the right store and counts what came back,
    // never more than the table holds; a failed read is reported once and counts nothing.
    void handsetReads_data()
    {
        QTest::addColumn<int>("store");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("simOpen");
        QTest::addColumn<int>("count"); // -1: nothing (the SIM book did not open)
        QTest::addColumn<int>("reports");
        QTest::addColumn<int>("jobs");

        QTest::newRow("contacts") << int(TransferJob::HandsetContacts) << 3 << 3 << 0 << 3 << 0 << 1;
        QTest::newRow("contacts failed") << int(TransferJob::HandsetContacts) << 0 << -1 << 0 << 0 << 1 << 1;
        QTest::newRow("contacts over the table")
            << int(TransferJob::HandsetContacts) << 2 << 301 << 0 << 300 << 0 << 1;
        QTest::newRow("calendar") << int(TransferJob::HandsetCalendar) << 5 << 5 << 0 << 5 << 0 << 1;
        QTest::newRow("calendar failed") << int(TransferJob::HandsetCalendar) << 0 << -1 << 0 << 0 << 1 << 1;
        QTest::newRow("sim") << int(TransferJob::SimBook) << 4 << 4 << 250 << 4 << 0 << 1;
        QTest::newRow("sim over the table") << int(TransferJob::SimBook) << 1 << 400 << 250 << 255 << 0 << 1;
        QTest::newRow("sim read failed, not reported")
            << int(TransferJob::SimBook) << 0 << -1 << 250 << 0 << 0 << 1;
        QTest::newRow("sim does not open") << int(TransferJob::SimBook) << 4 << 4 << 0 << -1 << 1 << 0;
    }
    void handsetReads()
    {
        QFETCH(int, store);
        QFETCH(int, records);
        QFETCH(int, answer);
        QFETCH(int, simOpen);
        QFETCH(int, count);
        QFETCH(int, reports);
        QFETCH(int, jobs);
        g_simOpen = simOpen;
        Handset handset;
        handset.records = records;
        handset.answer = answer;
        SyncTables tables;
        int got = -1;
        switch (store) {
        case TransferJob::HandsetContacts:
            fillWithNoise(tables.handsetContacts);
            got = handset.side.readHandsetContacts(tables.handsetContacts);
            break;
        case TransferJob::HandsetCalendar:
            fillWithNoise(tables.handsetCalendar);
            got = handset.side.readHandsetCalendar(tables.handsetCalendar);
            break;
        default:
            fillWithNoise(tables.simEntries);
            got = handset.side.readSimBook(tables.simEntries).valueOr(-1);
            // A SIM book that did not open leaves the table as it was.
            if (count < 0)
                QCOMPARE(tables.simEntries[0].location, int32_t(0xABABABAB));
        }
        QCOMPARE(got, count);
        QCOMPARE(handset.reports, reports);
        QCOMPARE(int(handset.jobs.size()), jobs);
        if (jobs > 0) {
            QCOMPARE(int(handset.jobs[0].kind), int(TransferJob::Get));
            QCOMPARE(int(handset.jobs[0].store), store);
            QVERIFY(handset.zeroedBeforeRun);
        }
    }

    // What the handset store shown holds and takes, and what may be written to it, by kind, store
    // and phone.
    void limitsAndRules_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<bool>("standardPhone");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("copyToHandset"); // with one PC row ticked

        QTest::newRow("memory") << 0 << false << false << 300 << true << true;
        QTest::newRow("memory, standard phone") << 0 << false << true << 120 << true << true;
        QTest::newRow("sim") << 0 << true << false << 250 << false << false;
        QTest::newRow("calendar") << 1 << false << false << 100 << true << true;
        QTest::newRow("calendar, standard phone") << 1 << false << true << 100 << false << false;
    }
    void limitsAndRules()
    {
        QFETCH(int, kind);
        QFETCH(bool, sim);
        QFETCH(bool, standardPhone);
        QFETCH(int, maximum);
        QFETCH(bool, writable);
        QFETCH(bool, copyToHandset);
        g_simOpen = 250;
        Handset handset;
        handset.records = 2;
        SyncSession session([&] { return HandsetLimits{standardPhone, standardPhone ? 120 : 300, 250}; });
        session.setKind(SyncSession::Kind(kind));
        session.chooseSim(sim);
        session.readHandset(handset.side);
        QCOMPARE(session.handsetRows(), 2);
        QCOMPARE(session.currentData(), 2);
        QCOMPARE(session.maximumData(), maximum);
        QCOMPARE(session.handsetWritable(), writable);
        QCOMPARE(session.calendarUnreachable(), kind == 1 && standardPhone);
        QVERIFY(!session.canCopyToPc());
        session.clickHandsetRow(1);
        QVERIFY(session.canCopyToPc());

        fakePcRows(session, 1);
        QVERIFY(!session.canCopyToHandset());
        session.clickPcRow(0);
        QCOMPARE(session.canCopyToHandset(), copyToHandset);
    }

    // Ticking one more PC row, one by one or all at once, stops where the handset store shown
    // would be full: its capacity less what it holds.
    void capacity_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("capacity"); // of the handset's memory, or of the SIM book
        QTest::addColumn<int>("pcRows");
        QTest::addColumn<int>("oneByOne"); // rows ticked before the first "no room"
        QTest::addColumn<int>("allAtOnce");

        QTest::newRow("memory with room") << 0 << false << 10 << 300 << 5 << 5 << 5;
        QTest::newRow("memory fills up") << 0 << false << 297 << 300 << 5 << 3 << 3;
        QTest::newRow("memory full") << 0 << false << 300 << 300 << 5 << 0 << 0;
        QTest::newRow("small standard book") << 0 << false << 8 << 10 << 5 << 2 << 2;
        QTest::newRow("calendar fills up") << 1 << false << 98 << 300 << 5 << 2 << 2;
        // Select-all counts against the memory even with the SIM book shown (its button is off).
        QTest::newRow("sim fills up") << 0 << true << 3 << 5 << 5 << 2 << 5;
    }
    void capacity()
    {
        QFETCH(int, kind);
        QFETCH(bool, sim);
        QFETCH(int, held);
        QFETCH(int, capacity);
        QFETCH(int, pcRows);
        QFETCH(int, oneByOne);
        QFETCH(int, allAtOnce);
        g_simOpen = capacity;
        Handset handset;
        handset.records = held;
        SyncSession session([&] { return HandsetLimits{false, sim ? 300 : capacity, capacity}; });
        session.setKind(SyncSession::Kind(kind));
        session.chooseSim(sim);
        session.readHandset(handset.side);
        fakePcRows(session, pcRows);

        for (int row = 0; row < pcRows; ++row) {
            const auto click = session.clickPcRow(row);
            QCOMPARE(click == SyncSession::PcClick::NoRoom, row >= oneByOne);
            QCOMPARE(session.pcTicked(row), row < oneByOne);
        }
        QCOMPARE(session.pcTickCount(), oneByOne);
        // Unticking makes room again.
        if (oneByOne > 0) {
            QCOMPARE(session.clickPcRow(0), SyncSession::PcClick::Unticked);
            QCOMPARE(session.pcTickCount(), oneByOne - 1);
        }

        QCOMPARE(session.selectAllPc(true), allAtOnce == pcRows);
        QCOMPARE(session.pcTickCount(), allAtOnce);
        QVERIFY(session.pcAllSelected());
        for (int row = 0; row < pcRows; ++row)
            QCOMPARE(session.pcTicked(row), row < allAtOnce);
        QVERIFY(session.selectAllPc(false));
        QCOMPARE(session.pcTickCount(), 0);

        const int room = kind == 1 ? 100 : (sim ? 300 : capacity);
        QCOMPARE(session.newEntryFits(), held < room);
    }

    // A copy to the handset sends the ticked PC rows in their order, a delete asks for the
    // locations of the ticked handset rows; both leave the counts of the rows they took.
    void rowsTaken_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QList<int>>("sent");    // PC rows numbered 500 + row
        QTest::addColumn<QList<int>>("deleted"); // handset locations as the runner numbers them

        QTest::newRow("contacts") << 0 << QList<int>{1, 3, 4} << QList<int>{501, 503, 504}
                                  << QList<int>{1001, 1003, 1004};
        QTest::newRow("calendar") << 1 << QList<int>{0, 2} << QList<int>{500 % 256, 502 % 256}
                                  << QList<int>{100, 102};
        QTest::newRow("nothing ticked") << 0 << QList<int>{} << QList<int>{} << QList<int>{};
    }
    void rowsTaken()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, ticked);
        QFETCH(QList<int>, sent);
        QFETCH(QList<int>, deleted);
        Handset handset;
        handset.records = 5;
        SyncSession session([] { return HandsetLimits{false, 300, 0}; });
        session.setKind(SyncSession::Kind(kind));
        session.readHandset(handset.side);
        fakePcRows(session, 5);
        for (int row : ticked) {
            session.clickPcRow(row);
            session.clickHandsetRow(row);
        }
        // A tick made and taken back is not taken.
        session.clickHandsetRow(2);
        session.clickHandsetRow(2);
        QCOMPARE(session.handsetTickCount(), int(ticked.size()));

        session.copyToHandset(handset.side);
        const TransferJob put = handset.jobs.back();
        QCOMPARE(int(put.kind), int(TransferJob::Put));
        QCOMPARE(int(put.store),
                 kind == 1 ? int(TransferJob::HandsetCalendar) : int(TransferJob::HandsetContacts));
        QCOMPARE(QList<int>(handset.carried.begin(), handset.carried.end()), sent);

        QCOMPARE(session.deleteTicked(handset.side), int(ticked.size()));
        const TransferJob del = handset.jobs.back();
        QCOMPARE(int(del.kind), int(TransferJob::Delete));
        QCOMPARE(QList<int>(handset.carried.begin(), handset.carried.end()), deleted);
        QCOMPARE(session.handsetTickCount(), 0);
    }

    // A standard phone is sent each contact as it keeps one: a name and one number of each.
    void standardPhoneCopy()
    {
        Handset handset;
        SyncSession session([] { return HandsetLimits{true, 300, 0}; });
        fakePcRows(session, 1);
        HandsetBookEntry &pc = session.tables().pcContacts[0];
        setSlotText(pc.name, "Anna");
        setSlotText(pc.mobile, "+4930123456");
        session.clickPcRow(0);
        session.copyToHandset(handset.side);
        const HandsetBookEntry expected = standardPhoneEntry(pc);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&session.tables().contactsToSend[0]),
                            sizeof(HandsetBookEntry)),
                 QByteArray(reinterpret_cast<const char *>(&expected), sizeof(HandsetBookEntry)));
        QCOMPARE(session.tables().contactsToSend[1].index, 0);
    }

    // The ticked handset rows land in the PC store, from the handset's memory and from the SIM
    // book; a SIM book that does not open shows no rows, so that no tick can pick an old one.
    void copyToPcAndSim()
    {
        const PimStore store;
        QVERIFY(store.check());
        QCOMPARE(store.readContacts(m_tables.pcContacts), 0);
        g_simOpen = 250;
        Handset handset;
        handset.records = 3;
        SyncSession session([] { return HandsetLimits{false, 300, 250}; });
        session.readHandset(handset.side);
        for (int row = 0; row < 3; ++row)
            setSlotText(session.tables().handsetContacts[size_t(row)].name,
                        QByteArray("Name") + char('0' + row));
        session.clickHandsetRow(0);
        session.clickHandsetRow(2);
        session.copyToPc(store);
        QCOMPARE(session.readPc(store), 2);
        QCOMPARE(session.pcRows(), 2);

        session.chooseSim(true);
        session.readHandset(handset.side);
        QCOMPARE(session.handsetRows(), 3);
        QVERIFY(session.toggleAllHandset());
        QCOMPARE(session.handsetTickCount(), 3);
        session.copyToPc(store);
        QCOMPARE(session.readPc(store), 5);

        g_simOpen = 0;
        session.readHandset(handset.side);
        QCOMPARE(session.handsetRows(), 0);
        QCOMPARE(session.handsetTickCount(), 0);
        QVERIFY(!session.handsetTicked(0));
        QCOMPARE(handset.reports, 1);
        // Another kind starts with nothing ticked on either side.
        session.clickPcRow(0);
        QCOMPARE(session.pcTickCount(), 1);
        session.setKind(SyncSession::Calendar);
        QCOMPARE(session.pcTickCount(), 0);
        QVERIFY(!session.pcTicked(0));
    }

private:
    // PC rows without a store: the session counts what readPc gave, so a store folder with
    // `rows` cards stands behind them, each numbered 500 + row after the read.
    void fakePcRows(SyncSession &session, int rows)
    {
        QTemporaryDir folder;
        qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
        const PimStore store;
        QVERIFY(store.check());
        for (int i = 0; i < rows; ++i) {
            HandsetBookEntry e = zeroRecord<HandsetBookEntry>();
            setSlotText(e.name, QByteArray("Card") + QByteArray::number(i));
            store.addContact(e);
        }
        if (session.kind() == SyncSession::Calendar) {
            for (int i = 0; i < rows; ++i) {
                CalendarEntry c = zeroRecord<CalendarEntry>();
                setSlotText(c.title, "Meeting");
                c.startYear = c.endYear = 2026;
                c.startMonth = c.endMonth = 3;
                c.startDay = c.endDay = 1 + i;
                store.addAppointment(c);
            }
        }
        QCOMPARE(session.readPc(store), rows);
        for (int i = 0; i < rows; ++i) {
            session.tables().pcContacts[size_t(i)].index = 500 + i;
            session.tables().pcAppointments[size_t(i)].index = uint8_t(500 + i);
        }
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toLocal8Bit());
    }

    QTemporaryDir m_home;
    SyncTables m_tables;
};

QTEST_APPLESS_MAIN(TestSyncSession)
#include "tst_syncsession.moc"
