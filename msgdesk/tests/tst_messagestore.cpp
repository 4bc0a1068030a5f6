// The message store and its folder files: the exact bytes written, what reading takes in, deletes,
// drops and sorts, and that nothing a reading did not take in is ever lost.

#include "msgdesk/core/messagestore.h"
#include "msgdesk/core/msgtexts.h"
#include "msgdesk/core/sending.h"
#include "msgdesk/core/startup.h"
#include "msgdesk/tests/folderfile.h"
#include "platform/overlay.h"
#include "platform/paths.h"
#include "platform/prompt.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace talvane;
using namespace talvane::msgdesk;
using namespace msgdesk_test;

Q_DECLARE_METATYPE(talvane::msgdesk::FolderId)

namespace {

MessageRecord record(const QByteArray &content, const QByteArray &phone, const QByteArray &time, int index)
{
    return MessageRecord{content, time, phone, index};
}

QByteArray folderOf(const QByteArray &section, int from, int to, int skip = -1)
{
    QByteArray bytes = header(section);
    for (int i = from; i < to; ++i) {
        if (i != skip)
            bytes += lines(numbered(i));
    }
    return bytes;
}

// A message whose fields fill their 259 characters: 807 bytes of entry text.
Message longMessage(int i)
{
    return Message{QByteArray(258, 'x') + char('a' + i % 26), QByteArray(259, '1'), QByteArray(259, 't'),
                   QByteArray::number(i % 10)};
}

int modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QStringList namesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// A small file system of its own (tmpfs), for what only a real one shows: a full disk, a folder no
// one may change. Mounting needs root (or the right to mount); without it the test is skipped.
class Mount
{
public:
    explicit Mount(const QString &dir, const QByteArray &options) : m_dir(QFile::encodeName(dir))
    {
        QDir().mkpath(dir);
        m_mounted = ::mount("tmpfs", m_dir.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~Mount()
    {
        if (m_mounted)
            ::umount2(m_dir.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    bool makeReadOnly()
    {
        return ::mount("tmpfs", m_dir.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray m_dir;
    bool m_mounted = false;
};

QStringList contents(const MessageStore &store, FolderId folder)
{
    QStringList texts;
    for (const MessageRecord &r : store.folder(folder))
        texts << QString::fromUtf8(r.content);
    return texts;
}

} // namespace

class TestMessageStore : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        platform::setProgramDir(m_dir->path());
        m_prompt = std::make_unique<platform::RecordingPrompt>();
    }

    void cleanup()
    {
        m_prompt.reset();
        platform::setProgramDir(QString());
    }

    void savesEveryLineAsWritten()
    {
        MessageStore store(m_texts);
        QVERIFY(store.appendRecord(FolderId::PInbox,
                                   record("Hi = you\r\nsecond\nthird", "+4930123456", "04121513453004", 7)));
        QVERIFY(store.appendRecord(FolderId::PInbox, record("", "", "2004/12/15  13:45:30", -1)));
        QVERIFY(store.SaveFolder(FolderId::PInbox));
        QCOMPARE(readAll(path("pcInbox.dat")), QByteArray("[PCINBOX] \r\n"
                                                          "Content = Hi = you  second third \r\n"
                                                          "Phone = +4930123456 \r\n"
                                                          "Time = 04121513453004 \r\n"
                                                          "Index = 7 \r\n"
                                                          "Content =  \r\n"
                                                          "Phone =  \r\n"
                                                          "Time = 2004/12/15  13:45:30 \r\n"
                                                          "Index = -1 \r\n"));
        // A handset folder has no file.
        QVERIFY(store.appendRecord(FolderId::MInbox, record("x", "1", "t", 1)));
        QVERIFY(store.SaveFolder(FolderId::MInbox));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"pcInbox.dat"});
    }

    void readsEntriesByPosition_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected"); // content|phone|time|index per message

        QTest::newRow("as written") << QByteArray(
                                           "[PCSENT] \r\nContent = a = b = c \r\nPhone = 1 \r\nTime = t \r\n"
                                           "Index = 5 \r\n")
                                    << QStringList{"a = b = c|1|t|5"};
        QTest::newRow("keys are not looked at, blanks dropped")
            << QByteArray("[pcsent]\nX=  one  \nY=two\nZ=three\nW=  42  \n")
            << QStringList{"one|two|three|42"};
        QTest::newRow("index as atoi")
            << QByteArray("[PCSENT]\r\nC=a\r\nP=b\r\nT=c\r\nI=\r\nC=d\r\nP=e\r\nT=f\r\n"
                          "I=12ab\r\nC=g\r\nP=h\r\nT=i\r\nI=x3\r\n")
            << QStringList{"a|b|c|0", "d|e|f|12", "g|h|i|0"};
        QTest::newRow("an incomplete last message")
            << QByteArray("[PCSENT]\r\nC=a\r\nP=b\r\nT=c\r\nI=1\r\nC=d\r\nP=e\r\n")
            << QStringList{"a|b|c|1", "d|e||0"};
        QTest::newRow("other sections and comments")
            << QByteArray("[OTHER]\r\nC=no\r\n[PCSENT]\r\n; a "
                          "comment\r\nC=yes\r\nP=p\r\nT=t\r\nI=2\r\n[NEXT]\r\nC=no\r\n")
            << QStringList{"yes|p|t|2"};
        QTest::newRow("no section") << QByteArray("Content = a \r\nPhone = b \r\n") << QStringList{};
        QTest::newRow("cut to 259 characters")
            << QByteArray("[PCSENT]\r\nC=" + QString(300, QChar(0x4E2D)).toUtf8() +
                          "\r\nP=p\r\nT=t\r\nI=1\r\n")
            << QStringList{QString(259, QChar(0x4E2D)) + "|p|t|1"};
        // The file cannot keep blanks at a value's end: a cut that leaves some drops them, so the
        // message reads the same once written back.
        QTest::newRow("a cut that ends in blanks")
            << QByteArray("[PCSENT]\r\nC=" + QByteArray(257, 'a') + " \t bcd\r\nP=p\r\nT=t\r\nI=1\r\n")
            << QStringList{QString(257, QLatin1Char('a')) + "|p|t|1"};
    }

    void readsEntriesByPosition()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        QVERIFY(writeAll(path("pcSent.dat"), file));
        MessageStore store(m_texts);
        store.LoadFolder(FolderId::PSent);
        QStringList got;
        for (const MessageRecord &r : store.folder(FolderId::PSent))
            got << QString::fromUtf8(r.content + '|' + r.phone + '|' + r.time + '|' +
                                     QByteArray::number(r.index));
        QCOMPARE(got, expected);
    }

    void missingFileIsAnEmptyFolder()
    {
        MessageStore store(m_texts);
        QVERIFY(store.appendRecord(FolderId::PDraft, record("old", "1", "t", 0)));
        store.LoadFolder(FolderId::PDraft);
        QCOMPARE(store.count(FolderId::PDraft), 0);
        QVERIFY(!QFileInfo::exists(path("pcDraft.dat")));
    }

    void aLineBreakReadsBackAsBlanks()
    {
        MessageStore store(m_texts);
        QVERIFY(store.appendRecord(FolderId::PInbox, record("one\r\ntwo\nthree", "1", "t", 0)));
        QVERIFY(store.SaveFolder(FolderId::PInbox));
        store.LoadFolder(FolderId::PInbox);
        QCOMPARE(store.folder(FolderId::PInbox).at(0).content, QByteArray("one  two three"));
    }

    void readsOnlyWholeMessagesWithinTheLimit()
    {
        // Every message takes 807 bytes of entry text ("key=value" plus one byte per entry):
        // 7+259+2, 5+259+2, 4+259+2 and 5+1+2. 123 of them take 99,261 bytes; the limit of 100,000
        // falls inside the 124th, after its Time entry.
        const auto message = longMessage;
        QByteArray file = header("PCINBOX");
        for (int i = 0; i < 150; ++i)
            file += lines(message(i));
        QVERIFY(writeAll(path("pcInbox.dat"), file));
        MessageStore store(m_texts);
        store.LoadFolder(FolderId::PInbox);
        QCOMPARE(store.count(FolderId::PInbox), 123);
        QCOMPARE(store.unloadedEntryCount(FolderId::PInbox), std::size_t(27 * 4));
        QCOMPARE(store.folder(FolderId::PInbox).back().content, message(122).content);
        // Deleting one rewrites the file with every other message as it was.
        store.DeleteAt(FolderId::PInbox, {0});
        QByteArray expected = header("PCINBOX");
        for (int i = 1; i < 150; ++i)
            expected += lines(message(i));
        QCOMPARE(readAll(path("pcInbox.dat")), expected);
    }

    void aFolderOfMoreThanItHoldsSurvivesADelete()
    {
        QVERIFY(writeAll(path("pcSent.dat"), folderOf("PCSENT", 0, 1200)));
        MessageStore store(m_texts);
        store.LoadFolder(FolderId::PSent);
        QCOMPARE(store.count(FolderId::PSent), MessageStore::kCapacity);
        store.DeleteAt(FolderId::PSent, {5});
        QCOMPARE(readAll(path("pcSent.dat")), folderOf("PCSENT", 0, 1200, 5));
        store.ApplyListOrder(FolderId::PSent, [] {
            std::vector<int> same(999);
            std::iota(same.begin(), same.end(), 0);
            return same;
        }());
        // Sorted in place, the shown messages are numbered by row; the ones beyond follow unchanged.
        QByteArray expected = header("PCSENT");
        for (int i = 0, row = 0; i < 1200; ++i) {
            if (i == 5)
                continue;
            Message m = numbered(i);
            if (row < 999)
                m.index = QByteArray::number(row++);
            expected += lines(m);
        }
        QCOMPARE(readAll(path("pcSent.dat")), expected);
    }

    void deletesFromTheHighestRowDown()
    {
        QVERIFY(writeAll(path("pcInbox.dat"), folderOf("PCINBOX", 0, 6)));
        MessageStore store(m_texts);
        store.LoadFolder(FolderId::PInbox);
        store.DeleteAt(FolderId::PInbox, {2, 5});
        QCOMPARE(contents(store, FolderId::PInbox),
                 (QStringList{"message 0", "message 1", "message 3", "message 4"}));
        QCOMPARE(readAll(path("pcInbox.dat")), header("PCINBOX") + lines(numbered(0)) + lines(numbered(1)) +
                                                   lines(numbered(3)) + lines(numbered(4)));
        store.DeleteAt(FolderId::MInbox, {0}); // handset folders are never deleted from
    }

    void transfers_data()
    {
        QTest::addColumn<FolderId>("source");
        QTest::addColumn<FolderId>("target");
        QTest::addColumn<int>("taken");
        QTest::addColumn<QStringList>("sourceAfter");
        QTest::addColumn<QStringList>("targetAfter");
        const QStringList three{"message 0", "message 1", "message 2"};
        const QStringList threeReversed{"message 2", "message 1", "message 0"};
        QTest::newRow("PC to PC moves, lowest row last")
            << FolderId::PInbox << FolderId::PDraft << 3 << QStringList{} << threeReversed;
        QTest::newRow("PSent to PInbox moves")
            << FolderId::PSent << FolderId::PInbox << 3 << QStringList{} << threeReversed;
        QTest::newRow("handset to PC copies")
            << FolderId::MInbox << FolderId::PSent << 3 << three << threeReversed;
        QTest::newRow("onto itself") << FolderId::PSent << FolderId::PSent << 0 << three << three;
        QTest::newRow("onto a handset folder")
            << FolderId::PInbox << FolderId::MInbox << 0 << three << QStringList{};
        QTest::newRow("between handset folders")
            << FolderId::MInbox << FolderId::MOutbox << 0 << three << QStringList{};
    }

    void transfers()
    {
        QFETCH(FolderId, source);
        QFETCH(FolderId, target);
        QFETCH(int, taken);
        QFETCH(QStringList, sourceAfter);
        QFETCH(QStringList, targetAfter);
        MessageStore store(m_texts);
        for (int i = 0; i < 3; ++i) {
            const Message m = numbered(i);
            QVERIFY(store.appendRecord(source, record(m.content, m.phone, m.time, i)));
        }
        QCOMPARE(store.TransferMessages(source, target, {2, 1, 0}), taken);
        QCOMPARE(contents(store, source), sourceAfter);
        QCOMPARE(contents(store, target), targetAfter);
        if (taken == 0) {
            QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
            return;
        }
        // Both PC files are written; every field travels, the index too.
        QCOMPARE(readAll(store.filePath(target)), header(folderSection(target)) + lines(numbered(2)) +
                                                      lines(numbered(1)) + lines(numbered(0)));
        if (isPcFolder(source))
            QCOMPARE(readAll(store.filePath(source)), header(folderSection(source)));
        else
            QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{folderFileName(target)});
    }

    void aDropTakesOnlyWhatFits()
    {
        QVERIFY(writeAll(path("pcDraft.dat"), folderOf("PCDRAFT", 0, 998)));
        QVERIFY(writeAll(path("pcInbox.dat"), folderOf("PCINBOX", 2000, 2005)));
        MessageStore store(m_texts);
        store.LoadFolder(FolderId::PDraft);
        store.LoadFolder(FolderId::PInbox);
        QCOMPARE(store.TransferMessages(FolderId::PInbox, FolderId::PDraft, {4, 3, 2, 1, 0}), 2);
        QCOMPARE(contents(store, FolderId::PInbox),
                 (QStringList{"message 2000", "message 2001", "message 2002"}));
        QCOMPARE(readAll(path("pcInbox.dat")), folderOf("PCINBOX", 2000, 2003));
        QCOMPARE(readAll(path("pcDraft.dat")),
                 folderOf("PCDRAFT", 0, 998) + lines(numbered(2004)) + lines(numbered(2003)));
        QCOMPARE(store.TransferMessages(FolderId::PInbox, FolderId::PDraft, {2, 1, 0}), 0);

        // The messages of the target's file beyond what a reading takes in count too: of a Draft
        // file of 995 long messages a reading takes in 123, and there is room for 5 more.
        QByteArray longDraft = header("PCDRAFT");
        for (int i = 0; i < 995; ++i)
            longDraft += lines(longMessage(i));
        QVERIFY(writeAll(path("pcDraft.dat"), longDraft));
        store.LoadFolder(FolderId::PDraft);
        QCOMPARE(store.count(FolderId::PDraft), 123);
        QVERIFY(writeAll(path("pcInbox.dat"), folderOf("PCINBOX", 0, 8)));
        store.LoadFolder(FolderId::PInbox);
        QCOMPARE(store.TransferMessages(FolderId::PInbox, FolderId::PDraft, {7, 6, 5, 4, 3, 2, 1, 0}), 5);
        QCOMPARE(readAll(path("pcInbox.dat")), folderOf("PCINBOX", 0, 3));
        QByteArray draftAfter = header("PCDRAFT");
        for (int i = 0; i < 123; ++i)
            draftAfter += lines(longMessage(i));
        for (int i = 7; i > 2; --i)
            draftAfter += lines(numbered(i));
        for (int i = 123; i < 995; ++i)
            draftAfter += lines(longMessage(i));
        QCOMPARE(readAll(path("pcDraft.dat")), draftAfter);
    }

    void clearingLeavesTheHeaderAlone()
    {
        QVERIFY(writeAll(path("pcSent.dat"), folderOf("PCSENT", 0, 3)));
        MessageStore store(m_texts);
        store.LoadFolder(FolderId::PSent);
        store.ClearFolder(FolderId::PSent);
        QCOMPARE(store.count(FolderId::PSent), 0);
        QCOMPARE(readAll(path("pcSent.dat")), QByteArray("[PCSENT] \r\n"));
    }

    void takesTheListOrderOver()
    {
        MessageStore store(m_texts);
        QVERIFY(store.appendRecord(FolderId::PInbox, record("b", "2", "04121513453004", 17)));
        QVERIFY(store.appendRecord(FolderId::PInbox, record("c", "3", "2004/12/15  13:45:30", 0)));
        QVERIFY(store.appendRecord(FolderId::PInbox, record("a", "1", "other", 9)));
        store.ApplyListOrder(FolderId::PInbox, {2, 0, 1});
        QCOMPARE(readAll(path("pcInbox.dat")),
                 QByteArray("[PCINBOX] \r\n"
                            "Content = a \r\nPhone = 1 \r\nTime = other \r\nIndex = 0 \r\n"
                            "Content = b \r\nPhone = 2 \r\nTime = 2004-12-15 13:45:30 \r\n"
                            "Index = 1 \r\n"
                            "Content = c \r\nPhone = 3 \r\nTime = 2004/12/15  13:45:30 \r\n"
                            "Index = 2 \r\n"));
        // An order that does not match the folder changes nothing.
        store.ApplyListOrder(FolderId::PInbox, {0, 0, 1});
        store.ApplyListOrder(FolderId::PInbox, {});
        QCOMPARE(contents(store, FolderId::PInbox), (QStringList{"a", "b", "c"}));
    }

    void appends_data()
    {
        QTest::addColumn<QByteArray>("before"); // "<none>" for no file
        QTest::addColumn<int>("rule");
        QTest::addColumn<QByteArray>("after");
        const QByteArray entry =
            "Content = one two \r\nPhone = +49 1;x \r\nTime = 2004/12/15  13:45:30 \r\nIndex =  \r\n";
        const QByteArray entryDraft =
            "Content = one  two \r\nPhone = +49 1;x \r\nTime = 2004/12/15  13:45:30 \r\nIndex =  \r\n";
        QTest::newRow("new file, sent")
            << QByteArray("<none>") << int(ContentRule::Sent) << "[PCSENT] \r\n" + entry;
        QTest::newRow("new file, draft")
            << QByteArray("<none>") << int(ContentRule::Draft) << "[PCSENT] \r\n" + entryDraft;
        QTest::newRow("empty file") << QByteArray("") << int(ContentRule::Sent) << "[PCSENT] \r\n" + entry;
        QTest::newRow("existing file") << QByteArray("[PCSENT] \r\nContent = a \r\n")
                                       << int(ContentRule::Sent) << "[PCSENT] \r\nContent = a \r\n" + entry;
        QTest::newRow("no line end at its end")
            << QByteArray("[PCSENT]\r\nI=1") << int(ContentRule::Sent) << "[PCSENT]\r\nI=1\r\n" + entry;
    }

    void appends()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, rule);
        QFETCH(QByteArray, after);
        if (before != "<none>")
            QVERIFY(writeAll(path("pcSent.dat"), before));
        MessageStore store(m_texts);
        QVERIFY(store.AppendToFile(FolderId::PSent, "one\r\ntwo", "+49 1;x", "2004/12/15  13:45:30", "",
                                   ContentRule(rule)));
        QCOMPARE(readAll(path("pcSent.dat")), after);
        QCOMPARE(store.count(FolderId::PSent), 0); // the caller reads it again
    }

    void aFileItCannotReadIsLeftAlone()
    {
        // A folder in the file's place cannot be read; a drop onto it must not replace it.
        QVERIFY(QDir(m_dir->path()).mkdir("pcDraft.dat"));
        QVERIFY(writeAll(path("pcDraft.dat/keep"), "x"));
        MessageStore store(m_texts);
        store.LoadFolder(FolderId::PDraft);
        QVERIFY(store.appendRecord(FolderId::MInbox, record("m", "1", "t", 1)));
        QVERIFY(!store.SaveFolder(FolderId::PDraft));
        // A drop it cannot keep takes nothing: a copy does not show as done, a move loses nothing.
        QCOMPARE(store.TransferMessages(FolderId::MInbox, FolderId::PDraft, {0}), 0);
        QVERIFY(writeAll(path("pcInbox.dat"), folderOf("PCINBOX", 0, 3)));
        store.LoadFolder(FolderId::PInbox);
        QCOMPARE(store.TransferMessages(FolderId::PInbox, FolderId::PDraft, {2, 0}), 0);
        QCOMPARE(contents(store, FolderId::PInbox), (QStringList{"message 0", "message 1", "message 2"}));
        QCOMPARE(readAll(path("pcInbox.dat")), folderOf("PCINBOX", 0, 3));
        QCOMPARE(store.count(FolderId::PDraft), 0);
        QVERIFY(QFileInfo(path("pcDraft.dat")).isDir());
        QCOMPARE(readAll(path("pcDraft.dat/keep")), QByteArray("x"));

        if (::geteuid() == 0)
            QSKIP("permissions do not bind root");
        QVERIFY(writeAll(path("pcSent.dat"), folderOf("PCSENT", 0, 2)));
        QVERIFY(QFile::setPermissions(path("pcSent.dat"), QFile::ReadOwner));
        store.LoadFolder(FolderId::PSent);
        QCOMPARE(store.count(FolderId::PSent), 0);
        store.ClearFolder(FolderId::PSent);
        QCOMPARE(readAll(path("pcSent.dat")), folderOf("PCSENT", 0, 2));
    }

    void aKilledSaveLeavesTheOldFileOrTheNew()
    {
        // The child reverses a folder of 2000 messages over and over (1000 of them shown): the file
        // is always one of two orders, each with the shown messages numbered by row.
        QByteArray forward = header("PCINBOX"), backward = header("PCINBOX");
        for (int i = 0; i < 2000; ++i)
            forward += lines(numbered(i));
        for (int row = 0; row < 1000; ++row) {
            Message m = numbered(999 - row);
            m.index = QByteArray::number(row);
            backward += lines(m);
        }
        for (int i = 1000; i < 2000; ++i)
            backward += lines(numbered(i));
        QVERIFY(writeAll(path("pcInbox.dat"), forward));

        QRandomGenerator random(20041215);
        int kills = 0;
        for (int round = 0; round < 10; ++round) {
            QProcess child;
            child.start(QStringLiteral(STORE_CHILD), {m_dir->path()});
            QVERIFY(child.waitForStarted());
            QVERIFY(child.waitForReadyRead(20000)); // one save is done, the next under way
            QTest::qSleep(int(random.bounded(1, 30)));
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(20000));
            kills += child.exitStatus() == QProcess::CrashExit ? 1 : 0;
            const QByteArray now = readAll(path("pcInbox.dat"));
            QVERIFY2(
                now == forward || now == backward,
                qPrintable(QStringLiteral("round %1: %2 bytes of neither order").arg(round).arg(now.size())));
        }
        QCOMPARE(kills, 10);
    }

    // A file that holds something other than its folder's section would show as an empty folder
    // and be overwritten by the next change: it is kept under a new name, and the user told once.
    void aFileNotTheFoldersIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("a damaged byte in the header")
            << "[PCSEN\xd4] \r\n" + lines(numbered(0)) + lines(numbered(1));
        QTest::newRow("another folder's file") << folderOf("PCINBOX", 0, 2);
        QTest::newRow("no header") << QByteArray("Content = a \r\nPhone = b \r\n");
        QTest::newRow("not text") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    }
    void aFileNotTheFoldersIsKeptAside()
    {
        QFETCH(QByteArray, file);
        QVERIFY(writeAll(path("pcSent.dat"), file));
        MessageStore store(m_texts);
        store.LoadFolder(FolderId::PSent);
        QCOMPARE(store.count(FolderId::PSent), 0);
        const QStringList names = namesIn(m_dir->path());
        QCOMPARE(names.size(), 1);
        const QString kept = names.front();
        QVERIFY2(kept.startsWith("pcSent.dat.2"), qPrintable(kept));
        QCOMPARE(readAll(path(kept)), file);
        QCOMPARE(m_prompt->messages.size(), std::size_t(1));
        QCOMPARE(m_prompt->messages[0].caption, QStringLiteral("Msg Desk"));
        QCOMPARE(m_prompt->messages[0].text,
                 "pcSent.dat could not be read as the folder PC Sent: it is damaged or not a folder file. It "
                 "has been kept as " +
                     kept + ", and PC Sent starts empty.");

        // The folder starts afresh; the kept file stays as it was, and nothing is said again.
        QVERIFY(store.AppendToFile(FolderId::PSent, "new", "1", "t", "", ContentRule::Sent));
        store.LoadFolder(FolderId::PSent);
        QCOMPARE(contents(store, FolderId::PSent), QStringList{"new"});
        QCOMPARE(readAll(path(kept)), file);
        QCOMPARE(m_prompt->messages.size(), std::size_t(1));

        // A drop onto a folder whose file is not its own: the reading kept the file aside, and the
        // drop writes a new one beside it.
        QVERIFY(writeAll(path("pcDraft.dat"), file));
        QVERIFY(store.appendRecord(FolderId::MInbox, record("m", "2", "t", 3)));
        store.LoadFolder(FolderId::PDraft);
        QCOMPARE(store.TransferMessages(FolderId::MInbox, FolderId::PDraft, {0}), 1);
        QCOMPARE(readAll(path("pcDraft.dat")), header("PCDRAFT") + lines({"m", "2", "t", "3"}));
        QCOMPARE(m_prompt->messages.size(), std::size_t(2));
    }

    // An append that fails on the way (a full disk) leaves the file exactly as it was, where one
    // written in place would cut a message and shift every one after it.
    void aFailedAppendLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::newRow("a full disk") << "disk";
        QTest::newRow("the file size limit") << "size";
    }
    void aFailedAppendLeavesTheFileAsItWas()
    {
        QFETCH(QString, limit);
        const QString dir = m_dir->filePath("disk");
        // 64 KiB of 4 KiB pages: the folder file's last page has 50 bytes to spare, a filler
        // takes the rest.
        const QByteArray before = folderOf("PCSENT", 0, 500).left(3 * 4096 - 50);
        std::unique_ptr<Mount> disk;
        if (limit == QLatin1String("disk")) {
            disk = std::make_unique<Mount>(dir, "size=64k,mode=0700");
            if (!disk->mounted())
                QSKIP("no right to mount a small file system");
        }
        QVERIFY(QDir().mkpath(dir));
        platform::setProgramDir(dir);
        QVERIFY(writeAll(dir + "/pcSent.dat", before));
        const QByteArray draft = folderOf("PCDRAFT", 0, 500).left(before.size());
        QVERIFY(writeAll(dir + "/pcDraft.dat", draft));
        MessageStore store(m_texts);
        QCOMPARE(store.filePath(FolderId::PSent), dir + "/pcSent.dat");
        const QByteArray message(200, 'x');
        if (disk) {
            QFile filler(dir + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush()) {
            }
        }
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
        if (!disk) {
            rlimit small = old;
            small.rlim_cur = rlim_t(before.size() + 50);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        const Result<void> appended =
            store.AppendToFile(FolderId::PSent, message, "+4930123456", "t", "", ContentRule::Sent);
        HandsetLink noLibrary(m_texts);
        const SendSummary summary = sendToRecipients(noLibrary, store, "+4930123456", message, false, "t");
        const bool draftKept = storeDraft(store, "+4930123456", message, "t");
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, oldSignal);
        QVERIFY(!appended);
        QCOMPARE(readAll(dir + "/pcSent.dat"), before);
        QCOMPARE(readAll(dir + "/pcDraft.dat"), draft);
        // Not sent (no library) and not kept in Draft either: the caller must know it is nowhere.
        QVERIFY(!summary.stored);
        QCOMPARE(summary.notStored, 1);
        QVERIFY(summary.unsentLost);
        QVERIFY(!draftKept);
        QStringList left = namesIn(dir);
        left.removeAll("filler");
        QCOMPARE(left, (QStringList{"pcDraft.dat", "pcSent.dat"}));
    }

    // The folder files hold the user's messages: the owner's alone, and a link planted at a name
    // is replaced, never written through.
    void privateFiles_data()
    {
        QTest::addColumn<bool>("append");    // else a rewrite of the whole folder
        QTest::addColumn<QString>("before"); // "none", "0644" or "link"
        for (bool append : {true, false}) {
            const char *how = append ? "append" : "rewrite";
            QTest::addRow("%s, new file", how) << append << "none";
            QTest::addRow("%s, file open to all", how) << append << "0644";
            QTest::addRow("%s, planted link", how) << append << "link";
        }
    }
    void privateFiles()
    {
        QFETCH(bool, append);
        QFETCH(QString, before);
        const QByteArray old = folderOf("PCSENT", 0, 2);
        if (before == QLatin1String("0644")) {
            QVERIFY(writeAll(path("pcSent.dat"), old));
            QVERIFY(QFile::setPermissions(path("pcSent.dat"), QFile::ReadOwner | QFile::WriteOwner |
                                                                  QFile::ReadGroup | QFile::ReadOther));
        } else if (before == QLatin1String("link")) {
            QVERIFY(writeAll(path("elsewhere"), old));
            QVERIFY(QFile::link(path("elsewhere"), path("pcSent.dat")));
        }
        MessageStore store(m_texts);
        store.LoadFolder(FolderId::PSent);
        if (append) {
            QVERIFY(store.AppendToFile(FolderId::PSent, "new", "1", "t", "", ContentRule::Sent));
        } else {
            QVERIFY(store.appendRecord(FolderId::PSent, record("new", "1", "t", 0)));
            QVERIFY(store.SaveFolder(FolderId::PSent));
        }
        QCOMPARE(modeOf(path("pcSent.dat")), 0600);
        QVERIFY(!QFileInfo(path("pcSent.dat")).isSymLink());
        const QByteArray added =
            "Content = new \r\nPhone = 1 \r\nTime = t \r\nIndex = " + QByteArray(append ? "" : "0") + " \r\n";
        QCOMPARE(readAll(path("pcSent.dat")),
                 (before == QLatin1String("none") ? header("PCSENT") : old) + added);
        if (before == QLatin1String("link"))
            QCOMPARE(readAll(path("elsewhere")), old);
    }

    // A program folder that cannot be written: the three files live in the per-user folder, all
    // three from the start, so that a drop and a send go where the next reading looks.
    void aReadOnlyProgramFolder()
    {
        const QString dir = m_dir->filePath("program");
        std::unique_ptr<Mount> readOnly;
        if (::geteuid() == 0) {
            readOnly = std::make_unique<Mount>(dir, "size=1m");
            if (!readOnly->mounted())
                QSKIP("no right to mount a small file system");
        }
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(writeAll(dir + "/pcInbox.dat", folderOf("PCINBOX", 0, 2)));
        QVERIFY(writeAll(dir + "/pcSent.dat", folderOf("PCSENT", 10, 12)));
        if (readOnly)
            QVERIFY(readOnly->makeReadOnly());
        else
            QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
        const QString overlay = m_dir->filePath("data/Talvane/program");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath("data")));
        platform::setProgramDir(dir);
        QVERIFY(!platform::programDirWritable());

        MessageStore store(m_texts);
        for (FolderId folder : kPcFolders) {
            store.LoadFolder(folder);
            QCOMPARE(store.filePath(folder), overlay + "/" + folderFileName(folder));
        }
        QCOMPARE(contents(store, FolderId::PInbox), (QStringList{"message 0", "message 1"}));
        QCOMPARE(contents(store, FolderId::PSent), (QStringList{"message 10", "message 11"}));
        QCOMPARE(modeOf(overlay + "/pcInbox.dat"), 0600);
        // A drop onto PC Inbox and a send's copy to PC Sent both land there and read back.
        QVERIFY(store.appendRecord(FolderId::MInbox, record("dropped", "1", "t", 4)));
        QCOMPARE(store.TransferMessages(FolderId::MInbox, FolderId::PInbox, {0}), 1);
        QVERIFY(store.AppendToFile(FolderId::PSent, "sent", "2", "t", "", ContentRule::Sent));
        MessageStore next(m_texts);
        for (FolderId folder : kPcFolders)
            next.LoadFolder(folder);
        QCOMPARE(contents(next, FolderId::PInbox), (QStringList{"message 0", "message 1", "dropped"}));
        QCOMPARE(contents(next, FolderId::PSent), (QStringList{"message 10", "message 11", "sent"}));
        QCOMPARE(readAll(dir + "/pcInbox.dat"), folderOf("PCINBOX", 0, 2));
        QCOMPARE(readAll(dir + "/pcSent.dat"), folderOf("PCSENT", 10, 12));
        if (!readOnly)
            QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // The start removes what writes killed half-way left beside the folder files, and only that.
    void theStartRemovesLeftoversOfKilledWrites()
    {
        const timespec hourAgo{::time(nullptr) - 3600, 0};
        const timespec times[2] = {hourAgo, hourAgo};
        for (const char *name : {".pcInbox.dat.Xy12Zw", ".pcDraft.dat.abcdef", ".talvane-probe-99-0",
                                 ".Port.ini.abcdef", "pcInbox.dat.20040101-120000"}) {
            QVERIFY(writeAll(path(name), "old copy"));
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path(name)).constData(), times, 0), 0);
        }
        QVERIFY(writeAll(path(".pcSent.dat.qwerty"), "being written"));
        HandsetLink noLibrary(m_texts);
        MessageStore store(m_texts);
        QCOMPARE(readAllFolders(noLibrary, store), HandsetReading::Whole);
        QCOMPARE(namesIn(m_dir->path()),
                 (QStringList{".Port.ini.abcdef", ".pcSent.dat.qwerty", "pcInbox.dat.20040101-120000"}));
    }

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<platform::RecordingPrompt> m_prompt;
    const skinkit::TextTable m_texts{builtInTexts()};
};

QTEST_APPLESS_MAIN(TestMessageStore)
#include "tst_messagestore.moc"
