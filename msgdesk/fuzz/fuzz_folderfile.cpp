// Feeds arbitrary bytes to MsgDesk as a folder file: the reading (sections, the four-line
// grouping, the byte and message limits, a file that is not the folder's) must hold its limits,
// lose nothing it cannot show, and a folder written out and read again must write the same bytes.
//
// The first byte repeats the rest after its first line that many times (1 to 64), so that small
// inputs reach the 100,000 bytes of entries and the 1000 messages that a reading takes in.

#include "msgdesk/core/messagestore.h"
#include "msgdesk/core/messagetext.h"
#include "msgdesk/core/msgtexts.h"
#include "platform/paths.h"
#include "platform/prompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace talvane;
using namespace talvane::msgdesk;

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A broken rule names its line, so that a finding says at once which one it is.
#define check(condition)                                                                                     \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "fuzz_folderfile: line %d: %s\n", __LINE__, #condition);                    \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

bool holdsLimits(const MessageStore &store, FolderId folder)
{
    if (store.count(folder) > MessageStore::kCapacity)
        return false;
    for (const MessageRecord &r : store.folder(folder)) {
        for (const QByteArray *field : {&r.content, &r.phone, &r.time}) {
            if (QString::fromUtf8(*field).size() > kMaxFieldCharacters * 2 || field->contains('\r') ||
                field->contains('\n'))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir *dir = [] {
        qInstallMessageHandler(quiet);
        auto *d = new QTemporaryDir;
        platform::setProgramDir(d->path());
        return d;
    }();
    static platform::RecordingPrompt prompt;
    static const skinkit::TextTable texts(builtInTexts());
    if (size == 0)
        return 0;
    const QByteArray body(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const qsizetype firstLine = body.indexOf('\n') + 1;
    const QByteArray file = body.left(firstLine) + body.mid(firstLine).repeated(1 + data[0] % 64);

    // A fresh folder each time: nothing of the last input stays.
    for (const QString &name : QDir(dir->path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(dir->filePath(name));
    prompt.messages.clear();
    const QString path = dir->filePath(QStringLiteral("pcInbox.dat"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        return 0;
    out.close();

    MessageStore store(texts);
    store.LoadFolder(FolderId::PInbox);
    check(holdsLimits(store, FolderId::PInbox));
    if (!QFile::exists(path)) {
        // Not the folder's file: kept whole under another name, the user told, the folder empty.
        const QStringList kept = QDir(dir->path()).entryList({QStringLiteral("pcInbox.dat.*")}, QDir::Files);
        check(kept.size() == 1 && readAll(dir->filePath(kept.front())) == file);
        check(prompt.messages.size() == 1 && store.count(FolderId::PInbox) == 0);
        return 0;
    }
    check(prompt.messages.empty());
    // What the reading did not take in is kept: every message comes back, in its place.
    if (!store.SaveFolder(FolderId::PInbox))
        return 0;
    const QByteArray saved = readAll(path);
    MessageStore again(texts);
    again.LoadFolder(FolderId::PInbox);
    check(holdsLimits(again, FolderId::PInbox));
    const auto &first = store.folder(FolderId::PInbox);
    const auto &second = again.folder(FolderId::PInbox);
    for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i)
        check(second[i] == first[i]);
    // The file written holds four entries per message shown and every entry not taken in. Its
    // keys may be longer or shorter than the input's, so the second reading may take in fewer or
    // more of them; either way none is lost.
    const std::size_t written = 4 * first.size() + store.unloadedEntryCount(FolderId::PInbox);
    const std::size_t unloaded = again.unloadedEntryCount(FolderId::PInbox);
    if (unloaded == 0 && second.size() < std::size_t(MessageStore::kCapacity))
        check(second.size() == (written + 3) / 4);
    else
        check(4 * second.size() + unloaded == written);
    // Taking in fewer, it writes the same bytes again. (Taking in more, the newly shown messages are
    // cut to their field limits, as any reading does.)
    check(again.SaveFolder(FolderId::PInbox).ok());
    if (second.size() <= first.size())
        check(readAll(path) == saved);
    return 0;
}
