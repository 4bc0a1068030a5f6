// The media manager's handset side against the handset emulator: copies both ways byte for byte,
// colliding names on either side, a cancelled copy, a line cut in the middle, a full handset, deletes
// and the roles.
#include "emulator/handsetemulator.h"
#include "lensroom/core/copyjob.h"
#include "lensroom/core/handsetstore.h"
#include "lensroom/core/lensroomtexts.h"
#include "lensroom/core/pcstore.h"
#include "skinkit/texttable.h"
#include "testhandset.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane;
using namespace talvane::lensroom;
using emulator::HandsetEmulator;
using emulator::HandsetState;
using namespace lensroomtest;

namespace {

constexpr int kPort = lensroomtest::EmulatedHandset::kPort;

QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

} // namespace

class TestHandset : public QObject
{
    Q_OBJECT

private:
    lensroomtest::EmulatedHandset m_phone;

    HandsetEmulator &handset(HandsetState state, const emulator::LineFaults &faults = {})
    {
        return m_phone.start(state, faults);
    }
    std::map<QString, QByteArray> folderOf(const HandsetState &, const QString &folder)
    {
        return m_phone.folder(folder);
    }
    QString pc(const QString &name) const { return m_phone.path("pc/" + name); }
    QString staging() const { return m_phone.path("stage"); }

private slots:
    void cleanup()
    {
        m_phone.stop();
        QDir(pc(QString())).removeRecursively();
        QDir(staging()).removeRecursively();
    }

    // PC to handset and back: every byte arrives, a name present on either side takes name(1),
    // and what was there stays as it was.
    void copiesBothWays()
    {
        HandsetState state = HandsetState::empty();
        const QByteArray onHandset = randomBytes(20000, 1);
        state.folders["Pictures"] = {{"sky.jpg", onHandset}};
        HandsetEmulator &h = handset(state);
        const QByteArray a = randomBytes(45000, 2), sky = randomBytes(3000, 3);
        writeFile(pc("out/a.jpg"), a);
        writeFile(pc("out/sky.jpg"), sky);
        PcStore pcStore;
        HandsetStore phone(kPort, staging());

        CopyJob up(pcStore, pc("out"), {"a.jpg", "sky.jpg"}, phone, "Pictures");
        const CopyReport upReport = up.run();
        QCOMPARE(int(upReport.status), int(StoreStatus::Done));
        QCOMPARE(upReport.stored, QStringList({"a.jpg", "sky(1).jpg"}));
        const auto files = folderOf(h.state(), "Pictures");
        QCOMPARE(int(files.size()), 3);
        QCOMPARE(files.at("sky.jpg"), onHandset);
        QCOMPARE(files.at("a.jpg"), a);
        QCOMPARE(files.at("sky(1).jpg"), sky);
        QCOMPARE(allNames(staging()), QStringList());
        QCOMPARE(QDir(staging()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

        const Result<MediaList> listed = phone.list("Pictures");
        QVERIFY2(listed, qPrintable(listed.error()));
        QStringList names;
        for (const MediaEntry &e : *listed)
            names << QStringLiteral("%1 %2").arg(e.name).arg(e.size);
        names.sort();
        QCOMPARE(names, QStringList({"a.jpg 45000", "sky(1).jpg 3000", "sky.jpg 20000"}));

        CopyJob down(phone, "Pictures", {"sky.jpg", "a.jpg"}, pcStore, pc("out"));
        QList<int> percents;
        const CopyReport downReport = down.run([&](int percent, const QString &) { percents << percent; });
        QCOMPARE(int(downReport.status), int(StoreStatus::Done));
        QCOMPARE(downReport.stored, QStringList({"sky(1).jpg", "a(1).jpg"}));
        QCOMPARE(readFile(pc("out/sky(1).jpg")), onHandset);
        QCOMPARE(readFile(pc("out/a(1).jpg")), a);
        QCOMPARE(readFile(pc("out/sky.jpg")), sky);
        QCOMPARE(allNames(pc("out")), QStringList({"a(1).jpg", "a.jpg", "sky(1).jpg", "sky.jpg"}));
        QCOMPARE(percents.back(), 100);
    }

    // Cancelled while the second file is under way: the first is there whole, nothing of the others.
    void cancelledCopy_data()
    {
        QTest::addColumn<bool>("toHandset");
        QTest::newRow("to the handset") << true;
        QTest::newRow("to the PC") << false;
    }
    void cancelledCopy()
    {
        QFETCH(bool, toHandset);
        HandsetState state = HandsetState::empty();
        for (int i = 1; i <= 3; ++i) {
            const QString name = QStringLiteral("f%1.mid").arg(i);
            if (toHandset)
                writeFile(pc("out/" + name), randomBytes(8000, i));
            else
                state.folders["Ringtones"].push_back({name, randomBytes(8000, i)});
        }
        QDir().mkpath(pc("out"));
        HandsetEmulator &h = handset(state);
        PcStore pcStore;
        HandsetStore phone(kPort, staging());
        MediaStore &from = toHandset ? static_cast<MediaStore &>(pcStore) : phone;
        MediaStore &to = toHandset ? static_cast<MediaStore &>(phone) : pcStore;
        CopyJob job(from, toHandset ? pc("out") : "Ringtones", {"f1.mid", "f2.mid", "f3.mid"}, to,
                    toHandset ? "Ringtones" : pc("out"));
        const CopyReport report = job.run([&](int, const QString &name) {
            if (name == QLatin1String("f2.mid"))
                job.cancel();
        });
        QCOMPARE(int(report.status), int(StoreStatus::Cancelled));
        QCOMPARE(report.stored, QStringList{"f1.mid"});
        if (toHandset) {
            const auto files = folderOf(h.state(), "Ringtones");
            QCOMPARE(int(files.size()), 1);
            QCOMPARE(files.at("f1.mid"), randomBytes(8000, 1));
        } else {
            QCOMPARE(allNames(pc("out")), QStringList{"f1.mid"});
            QCOMPARE(readFile(pc("out/f1.mid")), randomBytes(8000, 1));
        }
    }

    // The line goes dead in the middle of a file: the copy ends with words, nothing of that file is
    // kept on either side, and the files before it are whole.
    void cutCopy_data()
    {
        QTest::addColumn<bool>("toHandset");
        QTest::newRow("to the handset") << true;
        QTest::newRow("to the PC") << false;
    }
    void cutCopy()
    {
        QFETCH(bool, toHandset);
        HandsetState state = HandsetState::empty();
        const QByteArray big = randomBytes(120000, 9);
        if (toHandset)
            writeFile(pc("out/big.jpg"), big);
        else
            state.folders["Pictures"] = {{"big.jpg", big}};
        QDir().mkpath(pc("out"));
        emulator::LineFaults faults;
        // Enough for the handset's answers to the first commands, not for all of the file.
        faults.cutAfter = toHandset ? 400 : 30000;
        HandsetEmulator &h = handset(state, faults);
        PcStore pcStore;
        HandsetStore phone(kPort, staging());
        MediaStore &from = toHandset ? static_cast<MediaStore &>(pcStore) : phone;
        MediaStore &to = toHandset ? static_cast<MediaStore &>(phone) : pcStore;
        CopyJob job(from, toHandset ? pc("out") : "Pictures", {"big.jpg"}, to,
                    toHandset ? "Pictures" : pc("out"));
        const CopyReport report = job.run();
        QCOMPARE(int(report.status), int(StoreStatus::Failed));
        QVERIFY(!report.error.isEmpty());
        QVERIFY(h.isCut());
        if (toHandset)
            QVERIFY(folderOf(h.state(), "Pictures").empty());
        else
            QCOMPARE(allNames(pc("out")), QStringList());
        QCOMPARE(QDir(staging()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        skinkit::TextTable texts(builtInTexts());
        QCOMPARE(copyEndText(report, texts),
                 QStringLiteral("The copy stopped: the handset stopped answering (the line was cut). 0 of 1 "
                                "files were copied; no file was left half copied."));
    }

    // A handset without room for the file keeps none of it and says so.
    void fullHandset()
    {
        HandsetState state = HandsetState::empty();
        state.fileCapacity = 50000;
        state.folders["Pictures"] = {{"old.jpg", randomBytes(30000, 4)}};
        HandsetEmulator &h = handset(state);
        writeFile(pc("out/small.jpg"), randomBytes(5000, 5));
        writeFile(pc("out/large.jpg"), randomBytes(40000, 6));
        PcStore pcStore;
        HandsetStore phone(kPort, staging());
        CopyJob job(pcStore, pc("out"), {"small.jpg", "large.jpg"}, phone, "Pictures");
        const CopyReport report = job.run();
        QCOMPARE(int(report.status), int(StoreStatus::Full));
        QCOMPARE(report.stored, QStringList{"small.jpg"});
        const auto files = folderOf(h.state(), "Pictures");
        QCOMPARE(int(files.size()), 2);
        QVERIFY(files.count("small.jpg") && files.count("old.jpg"));
        skinkit::TextTable texts(builtInTexts());
        QCOMPARE(copyEndText(report, texts),
                 QStringLiteral("There is no room for more files: 1 of 2 files were copied."));
    }

    void deleteAndAssign()
    {
        HandsetState state = HandsetState::empty();
        state.model = "Plover";
        const QByteArray fits = jpeg(QSize(128, 160), Qt::blue);
        state.folders["Pictures"] = {{"fits.jpg", fits}, {"gone.jpg", randomBytes(100, 7)}};
        state.folders["Ringtones"] = {{"tune.mid", QByteArray("MThd\0\0\0\6\0\0\0\1\0\x60", 14)}};
        HandsetEmulator &h = handset(state);
        HandsetStore phone(kPort, staging());

        QVERIFY(phone.remove("Pictures", "gone.jpg"));
        QCOMPARE(int(folderOf(h.state(), "Pictures").size()), 1);
        const Result<void> again = phone.remove("Pictures", "gone.jpg");
        QVERIFY(!again);
        QVERIFY(!again.error().isEmpty());

        const Result<void> wallpaper =
            phone.assign(transferkit::MediaRole::MainWallpaper, "Pictures", "fits.jpg");
        QVERIFY2(wallpaper, qPrintable(wallpaper.error()));
        const Result<void> ring = phone.assign(transferkit::MediaRole::RingTone, "Ringtones", "tune.mid");
        QVERIFY2(ring, qPrintable(ring.error()));
        const Result<void> wrong = phone.assign(transferkit::MediaRole::RingTone, "Pictures", "fits.jpg");
        QVERIFY(!wrong);
        QCOMPARE(wrong.error(), transferkit::refusalText(transferkit::RefusedWrongType));
        const auto roles = phone.assignments();
        QVERIFY2(roles, qPrintable(roles.error()));
        QStringList seen;
        for (const transferkit::MediaAssignment &a : *roles)
            if (!a.isDefault())
                seen << QStringLiteral("%1=%2/%3")
                            .arg(QString::fromLatin1(transferkit::roleWireName(a.role)), a.folder, a.name);
        seen.sort();
        QCOMPARE(seen, QStringList({"MAIN=Pictures/fits.jpg", "RING=Ringtones/tune.mid"}));
    }
};

QTEST_GUILESS_MAIN(TestHandset)
#include "tst_handset.moc"
