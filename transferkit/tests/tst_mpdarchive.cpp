#include "transferkit/tests/randombytes.h"
#include "transferkit/tests/testclasses.h"

#include "platform/atomicfile.h"
#include "transferkit/mpdarchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane::transferkit;
namespace platform = talvane::platform;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The small backup kept in tests/data: two pictures, a ring tone and an empty file.
QByteArray fixtureArchive()
{
    MpdWriter w(MpdContent::AllFolders, 1100000000);
    w.add(QStringLiteral("Pictures"), QStringLiteral("red.jpg"), QByteArray(700, 'r'));
    w.add(QStringLiteral("Pictures"), QStringLiteral("blue dot.jpg"), QByteArray("blue"));
    w.add(QStringLiteral("Ringtones"), QStringLiteral("tune.mid"), QByteArray(512, 't'));
    w.add(QStringLiteral("Frames"), QStringLiteral("empty.png"), QByteArray());
    return w.finish();
}

} // namespace

class TestMpdArchive : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void fixtureStaysReadable();
    void commonToolsOpenIt();
    void writerRefusesBadNames();
    void damagedArchiveIsRefused_data();
    void damagedArchiveIsRefused();
    void craftedArchivesAreRefused_data();
    void craftedArchivesAreRefused();
};

void TestMpdArchive::roundTrip_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("contentKind");
    QTest::newRow("nothing") << 0 << 0;
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("many") << 40 << 0;
    QTest::newRow("contacts") << 1 << 1;
}

void TestMpdArchive::roundTrip()
{
    QFETCH(int, files);
    QFETCH(int, contentKind);
    const auto content = contentKind ? MpdContent::Contacts : MpdContent::AllFolders;
    MpdWriter w(content, 1234567890);
    std::vector<MpdFile> in;
    const QStringList folders{QStringLiteral("Pictures"), QStringLiteral("Applications"),
                              QStringLiteral("Frames")};
    for (int i = 0; i < files; ++i) {
        MpdFile f{folders[i % 3], QStringLiteral("file %1 ä.bin").arg(i),
                  randomBytes(i * 997 % 5000 + (i % 7) * 512, quint32(i))};
        QVERIFY(w.add(f.folder, f.name, f.data));
        in.push_back(f);
    }
    const QByteArray bytes = w.finish();
    QCOMPARE(bytes.size() % 512, 0);
    const auto r = parseMpd(bytes);
    QVERIFY2(r, qPrintable(r.error()));
    QCOMPARE(r->content, content);
    QCOMPARE(r->files.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        QCOMPARE(r->files[i].folder, in[i].folder);
        QCOMPARE(r->files[i].name, in[i].name);
        QCOMPARE(r->files[i].data, in[i].data);
    }
}

void TestMpdArchive::fixtureStaysReadable()
{
    // The writer still produces the checked-in file byte for byte, and it still reads.
    const QByteArray fixture = readAll(QStringLiteral(TALVANE_TEST_DATA "/four-files.mpd"));
    QVERIFY(!fixture.isEmpty());
    QCOMPARE(fixtureArchive(), fixture);
    const auto r = parseMpd(fixture);
    QVERIFY2(r, qPrintable(r.error()));
    QCOMPARE(r->files.size(), size_t(4));
    QCOMPARE(r->files[1].name, QStringLiteral("blue dot.jpg"));
    QCOMPARE(r->files[1].data, QByteArray("blue"));
    QCOMPARE(r->totalBytes(), 700 + 4 + 512);
}

void TestMpdArchive::commonToolsOpenIt()
{
    const QString tar = QStandardPaths::findExecutable(QStringLiteral("tar"));
    if (tar.isEmpty())
        QSKIP("no tar program on this machine");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("phone.mpd"));
    QVERIFY(platform::writeFileAtomically(path, fixtureArchive()));
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(tar, {QStringLiteral("-xf"), path});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("Pictures/red.jpg"))), QByteArray(700, 'r'));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("Ringtones/tune.mid"))), QByteArray(512, 't'));
    const QByteArray manifest = readAll(dir.filePath(QStringLiteral("manifest.txt")));
    QVERIFY(manifest.contains("file 4 " +
                              QCryptographicHash::hash("blue", QCryptographicHash::Sha256).toHex() +
                              " Pictures/blue dot.jpg\n"));
}

void TestMpdArchive::writerRefusesBadNames()
{
    MpdWriter w(MpdContent::AllFolders, 0);
    QVERIFY(!w.add(QStringLiteral(".."), QStringLiteral("x"), "1"));
    QVERIFY(!w.add(QStringLiteral("Pictures"), QStringLiteral("a/b"), "1"));
    QVERIFY(!w.add(QStringLiteral("Pictures"), QString(101, u'x'), "1"));
    QVERIFY(w.add(QStringLiteral("Pictures"), QString(100, u'x'), "1"));
    QVERIFY(!w.add(QStringLiteral("Pictures"), QString(100, u'x'), "2"));
    QCOMPARE(w.count(), 1);
}

void TestMpdArchive::damagedArchiveIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = fixtureArchive();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("first header short") << good.left(511);
    QTest::newRow("inside a file") << good.left(512 + 300);
    QTest::newRow("before the manifest") << good.left(good.size() - 3 * 512 - 512);
    QTest::newRow("without end blocks") << good.left(good.size() - 1024);
    QTest::newRow("one end block") << good.left(good.size() - 512);
    QByteArray flipped = good;
    flipped[512 + 10] = char(flipped[512 + 10] ^ 1); // inside red.jpg
    QTest::newRow("file byte changed") << flipped;
    QByteArray header = good;
    header[3] = 'X'; // a header byte: the header checksum fails
    QTest::newRow("header byte changed") << header;
    QTest::newRow("garbage after the end") << good + QByteArray(512, 'z');
    QTest::newRow("not an archive") << QByteArray(4096, 'a');
}

void TestMpdArchive::damagedArchiveIsRefused()
{
    QFETCH(QByteArray, bytes);
    const auto r = parseMpd(bytes);
    QVERIFY(!r);
    QVERIFY(!r.error().isEmpty());
}

void TestMpdArchive::craftedArchivesAreRefused_data()
{
    // Made with another tar writer (Python's tarfile), each with a manifest that matches its members.
    QTest::addColumn<QString>("file");
    QTest::newRow("name climbing out") << QStringLiteral("climbing.mpd");
    QTest::newRow("name not UTF-8") << QStringLiteral("not-utf8-name.mpd"); // Pictures/a<FF>.jpg
    QTest::newRow("member missing from manifest") << QStringLiteral("extra-member.mpd");
    QTest::newRow("symbolic link member") << QStringLiteral("link-member.mpd");
    QTest::newRow("same file twice") << QStringLiteral("twice.mpd");
}

void TestMpdArchive::craftedArchivesAreRefused()
{
    QFETCH(QString, file);
    const auto r = readMpdFile(QStringLiteral(TALVANE_TEST_DATA "/") + file);
    QVERIFY(!r);
    QVERIFY(!r.error().isEmpty());
}

static talvane::transferkit::tests::Register<TestMpdArchive> registerMpdArchive;

#include "tst_mpdarchive.moc"
