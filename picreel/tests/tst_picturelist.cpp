#include "picreel/core/pictureextraction.h"
#include "picreel/core/picturelist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace talvane::picreel;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList fileNames(const PictureList &list)
{
    QStringList names;
    for (const QString &path : list.paths())
        names << QFileInfo(path).fileName();
    return names;
}

const QStringList kControlBarImages = {
    "ss_ctrl_close.jpg",    "ss_ctrl_setting.jpg", "ss_ctrl_play.jpg",  "ss_ctrl_pause.jpg",
    "ss_ctrl_previous.jpg", "ss_ctrl_next.jpg",    "ss_ctrl_about.jpg", "ss_ctrl_bg.jpg",
};

// Answers "cancelled?" from a script and records the positions it was given.
class ScriptedProgress : public ExtractionProgress
{
public:
    explicit ScriptedProgress(int cancelBeforeFile = -1) : m_cancelBefore(cancelBeforeFile) {}
    bool cancelled() override { return m_asked++ == m_cancelBefore; }
    void setPosition(int position) override { positions << position; }
    QList<int> positions;

private:
    int m_cancelBefore;
    int m_asked = 0;
};

} // namespace

class TestPictureList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listing_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("only control bar images") << kControlBarImages << QStringList();
        QTest::newRow("extension in any case, nothing else")
            << QStringList{"Holiday.Jpg", "holiday.jpeg", "holiday.jpg.bak", "jpg", "notes.txt", "PicReel"}
            << QStringList{"Holiday.Jpg"};
        QTest::newRow("control bar names compared exactly")
            << QStringList{"ss_ctrl_bg.jpg", "SS_CTRL_BG.JPG", "ss_ctrl_bg.JPG", "ss_ctrl_bg2.jpg"}
            << QStringList{"SS_CTRL_BG.JPG", "ss_ctrl_bg.JPG", "ss_ctrl_bg2.jpg"};
        QTest::newRow("name order") << QStringList{"b.jpg", "a.jpg", "C.JPG", "a b.jpg", ".hidden.jpg"}
                                    << QStringList{".hidden.jpg", "C.JPG", "a b.jpg", "a.jpg", "b.jpg"};
    }
    void listing()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        for (const QString &name : files)
            writeFile(dir.filePath(name), "x");
        QCOMPARE(fileNames(PictureList::fromFolder(dir.path())), expected);
        const PictureList withSeparator = PictureList::fromFolder(dir.path() + '/');
        for (const QString &path : withSeparator.paths())
            QVERIFY2(QFileInfo(path).isFile() && QFileInfo(path).isAbsolute(), qPrintable(path));
    }

    // Only regular files are pictures: a pipe named like one would block whoever opens it (the
    // show thread, and the window waiting for it to stop). A link to a picture is one.
    void onlyFilesArePictures()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("album.jpg"));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.jpg")).constData(), 0600), 0);
        QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath("broken.jpg")));
        QVERIFY(PictureList::fromFolder(dir.path()).isEmpty());
        writeFile(dir.filePath("real"), "x");
        QVERIFY(QFile::link(dir.filePath("real"), dir.filePath("linked.jpg")));
        QCOMPARE(fileNames(PictureList::fromFolder(dir.path())), QStringList{"linked.jpg"});
        QVERIFY(PictureList::fromFolder(dir.filePath("missing")).isEmpty());
    }

    void stepping()
    {
        PictureList list;
        for (const char *path : {"/s/a.jpg", "/s/b.jpg", "/s/c.jpg"})
            list.append(path);
        PictureList::Position at = list.find("/s/b.jpg");
        QCOMPARE(at, PictureList::Position(1));
        QVERIFY(!list.find("/s/B.jpg"));
        QVERIFY(!list.find("b.jpg"));

        QCOMPARE(list.next(at), std::optional<QString>("/s/b.jpg"));
        QCOMPARE(list.next(at), std::optional<QString>("/s/c.jpg"));
        QVERIFY(!at); // past the tail
        QVERIFY(!list.next(at));

        at = list.head();
        QCOMPARE(list.previous(at), std::optional<QString>("/s/a.jpg"));
        QVERIFY(!at); // before the head
        QVERIFY(!list.previous(at));
        QCOMPARE(list.before(list.tail()), PictureList::Position(1));
        QVERIFY(!list.after(list.tail()));

        const PictureList copy = list;
        QCOMPARE(copy.paths(), list.paths());
        QVERIFY(!PictureList().head() && !PictureList().tail());
    }

    void clashNames_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList() << "a.jpg"
                              << "a.jpg";
        QTest::newRow("first clash") << QStringList{"a.jpg"} << "a.jpg"
                                     << "a(0).jpg";
        QTest::newRow("further clashes") << QStringList{"a.jpg", "a(0).jpg", "a(1).jpg"} << "a.jpg"
                                         << "a(2).jpg";
        QTest::newRow("counter goes past 9")
            << QStringList{"a.jpg",    "a(0).jpg", "a(1).jpg", "a(2).jpg", "a(3).jpg", "a(4).jpg",
                           "a(5).jpg", "a(6).jpg", "a(7).jpg", "a(8).jpg", "a(9).jpg"}
            << "a.jpg"
            << "a(10).jpg";
        QTest::newRow("brackets in the name") << QStringList{"a(5).jpg", "a(5)(0).jpg"} << "a(5).jpg"
                                              << "a(5)(1).jpg";
        QTest::newRow("last dot") << QStringList{"x.y.JPG"} << "x.y.JPG"
                                  << "x.y(0).JPG";
    }
    void clashNames()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        for (const QString &file : existing)
            writeFile(dir.filePath(file), "x");
        QCOMPARE(freeDestination(dir.path(), name), dir.filePath(expected));
    }

    void extractingAgainNumbersTheCopies()
    {
        QTemporaryDir show, target;
        PictureList list;
        for (const char *name : {"Beach.jpg", "dog.JPG", "x.y.jpg"}) {
            writeFile(show.filePath(name), QByteArray("picture ") + name);
            list.append(show.filePath(name));
        }
        for (int round = 0; round < 3; ++round) {
            ScriptedProgress progress;
            const ExtractionOutcome outcome = extractPictures(list, target.path(), progress);
            QCOMPARE(outcome.copied, 3);
            QCOMPARE(progress.positions, (QList<int>{33, 66, 100}));
        }
        const QStringList expected = {"Beach(0).jpg", "Beach(1).jpg", "Beach.jpg",
                                      "dog(0).JPG",   "dog(1).JPG",   "dog.JPG",
                                      "x.y(0).jpg",   "x.y(1).jpg",   "x.y.jpg"};
        QCOMPARE(QDir(target.path()).entryList(QDir::Files, QDir::Name), expected);
        // Copies are the files byte for byte.
        QCOMPARE(readFile(target.filePath("dog(1).JPG")), QByteArray("picture dog.JPG"));
    }

    void deepNewFolderIsMadeFirst()
    {
        QTemporaryDir show, target;
        writeFile(show.filePath("a.jpg"), "a");
        PictureList list;
        list.append(show.filePath("a.jpg"));
        const QString deep = target.filePath("one/two/three");
        ScriptedProgress progress;
        QCOMPARE(extractPictures(list, deep, progress).copied, 1);
        QCOMPARE(readFile(deep + "/a.jpg"), QByteArray("a"));

        // An empty list still makes the folder.
        const QString other = target.filePath("four/five");
        QCOMPARE(extractPictures(PictureList(), other, progress).copied, 0);
        QVERIFY(QFileInfo(other).isDir());
    }

    void cancelStopsBeforeTheNextFile()
    {
        QTemporaryDir show, target;
        PictureList list;
        for (const char *name : {"1.jpg", "2.jpg", "3.jpg"}) {
            writeFile(show.filePath(name), name);
            list.append(show.filePath(name));
        }
        ScriptedProgress progress(1);
        const ExtractionOutcome outcome = extractPictures(list, target.path(), progress);
        QVERIFY(outcome.cancelled);
        QCOMPARE(outcome.copied, 1);
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{"1.jpg"});
    }

    void failedCopiesAreSkipped()
    {
        QTemporaryDir show, target;
        PictureList list;
        list.append(show.filePath("gone.jpg"));
        writeFile(show.filePath("here.jpg"), "here");
        list.append(show.filePath("here.jpg"));
        ScriptedProgress progress;
        const ExtractionOutcome outcome = extractPictures(list, target.path(), progress);
        QCOMPARE(outcome.failed, 1);
        QCOMPARE(outcome.copied, 1);
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{"here.jpg"});
    }

    void copyNeverOverwrites()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("from.jpg"), "new");
        writeFile(dir.filePath("to.jpg"), "old");
        QVERIFY(!copyWithoutOverwrite(dir.filePath("from.jpg"), dir.filePath("to.jpg")));
        QCOMPARE(readFile(dir.filePath("to.jpg")), QByteArray("old"));
    }
};

QTEST_APPLESS_MAIN(TestPictureList)
#include "tst_picturelist.moc"
