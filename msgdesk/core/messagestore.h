#pragma once

#include "msgdesk/core/folderid.h"
#include "msgdesk/core/messagerecord.h"
#include "msgdesk/core/messagetext.h"
#include "platform/inidocument.h"
#include "platform/result.h"
#include "skinkit/texttable.h"

#include <array>
#include <cstddef>
#include <vector>

namespace talvane::msgdesk {

// The five message folders in memory, and the three PC folder files in the program directory
// (pcInbox.dat, pcSent.dat, pcDraft.dat, or their per-user overlay when the program directory is
// not writable). Every change of folder content goes through here. Positions are 0-based table
// positions; the list shows record i of a folder as its row i.
//
// A folder file is one INI section: the header line "[PCINBOX] ", then per message the lines
// "Content = ... ", "Phone = ... ", "Time = ... ", "Index = ... ", each ending with a blank and
// CR LF. A file may hold more than one reading takes in (more than kReadLimit bytes of entries,
// or more than kCapacity messages, which appending alone can cause): what was not taken in is kept
// and written back unchanged after the folder's messages whenever the file is rewritten, and a
// file that could not be read is never replaced.
//
// Every change, an append too, writes a new file beside the old one and puts it in place (0600,
// the user's messages): a full disk or a crash leaves the old file whole, and a link planted at
// the name is replaced, never written through. A file that holds something other than the
// folder's section (a damaged header, a foreign file) is kept under a new name with the time, and
// the user is told once; the folder then starts afresh.
//
// Where the three files live is settled once, at the first use: all in the program directory when
// it can be written, else all in the per-user overlay, where a file the program directory holds
// is copied first.
class MessageStore
{
public:
    // `texts` names the folders in what the user is told; it outlives the store.
    explicit MessageStore(const skinkit::TextTable &texts) : m_texts(texts) {}

    static constexpr int kCapacity = 1000;
    // Bytes of entry text one reading takes in, each entry counted as "key=value" plus one.
    static constexpr std::size_t kReadLimit = 100000;
    // Larger folder files are not read (and so never replaced).
    static constexpr qint64 kMaxFileBytes = qint64(64) << 20;

    enum class Transfer
    {
        None,
        Copy,
        Move
    };
    // What dropping rows of `source` on `target` does.
    static Transfer transferKind(FolderId source, FolderId target);

    const std::vector<MessageRecord> &folder(FolderId folder) const { return m_tables[index(folder)]; }
    int count(FolderId folder) const { return int(m_tables[index(folder)].size()); }

    // PC folders: frees the folder's records and reads its file. A missing or unopenable file
    // leaves the folder empty.
    void LoadFolder(FolderId folder);
    // PC folders: replaces the file, crash-safe, with the header, every record in table order
    // (line breaks in the content become blanks) and what the last reading did not take in.
    Result<void> SaveFolder(FolderId folder);
    // PC folders: adds one message's four entries at the end of the file, writing the header
    // first when the file is new; the table is not changed (the caller reloads).
    Result<void> AppendToFile(FolderId folder, const QByteArray &content, const QByteArray &phone,
                              const QByteArray &time, const QByteArray &indexText, ContentRule rule);
    // PC folders: removes the records at the positions and rewrites the file.
    void DeleteAt(FolderId folder, const std::vector<int> &positions);
    // Frees every record of a folder; a PC folder's file is rewritten with no messages.
    void ClearFolder(FolderId folder);
    // A drop of list rows (their table positions, highest row first) on `target`: copies them from
    // a handset folder, moves them between PC folders, or does nothing (transferKind). Only as
    // many as the target has room for are taken, the messages of its file that the reading did not
    // take in counted too; the rest stay where they were. A target whose file cannot be written
    // takes none. Returns how many were taken.
    int TransferMessages(FolderId source, FolderId target, const std::vector<int> &positions);
    // PC folders, after the user sorted the list: row i shows the record that was at
    // rowPositions[i]. Record i takes that record's texts as the list shows them (a handset time
    // stamp in its display form) and index i; then the file is rewritten.
    void ApplyListOrder(FolderId folder, const std::vector<int> &rowPositions);

    // Appends a record to any folder (the handset folders are filled this way); false when the
    // folder is full.
    bool appendRecord(FolderId folder, MessageRecord record);
    // Frees the records of one folder, or of all five; no file is touched.
    void freeFolder(FolderId folder);
    void freeAll();

    // Entries of the folder file that the last reading did not take in.
    std::size_t unloadedEntryCount(FolderId folder) const;

    // The folder's file, read and written there.
    QString filePath(FolderId folder);

private:
    enum class FileRead
    {
        Missing,   // nothing there (or a damaged file was just kept aside): the folder is empty
        Read,      // `bytes` holds the file
        Unreadable // there is something that cannot be read as the folder: never write over it
    };
    struct FileContent
    {
        FileRead state = FileRead::Missing;
        QByteArray bytes;
    };
    // Reads the folder's file; one that is not the folder's is kept aside first.
    FileContent readFile(FolderId folder);
    bool keepAside(FolderId folder, const QString &path);
    void placeFiles();
    static std::size_t index(FolderId folder) { return std::size_t(folderNumber(folder)); }
    // Index into the PC file states: PInbox 0, PSent 1, PDraft 2.
    static std::size_t fileIndex(FolderId folder) { return index(folder) - index(FolderId::PInbox); }
    QByteArray folderBytes(FolderId folder) const;

    struct FileState
    {
        QString path;
        std::vector<platform::IniDocument::Entry> unloaded;
        bool unreadable = false; // the file exists but could not be read: never replace it
        bool told = false;       // the user knows that it could not be read
    };

    const skinkit::TextTable &m_texts;
    std::array<std::vector<MessageRecord>, kFolderCount> m_tables;
    std::array<FileState, 3> m_files;
    bool m_placed = false;
};

} // namespace talvane::msgdesk
