#include "msgdesk/core/messagestore.h"

#include "msgdesk/core/logging.h"
#include "msgdesk/core/msgtexts.h"
#include "platform/atomicfile.h"
#include "platform/caselookup.h"
#include "platform/clock.h"
#include "platform/overlay.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "skinkit/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <set>

namespace talvane::msgdesk {

namespace {

using Entry = platform::IniDocument::Entry;

// Every line of a folder file: its text, one blank, CR LF.
void addLine(QByteArray &out, const QByteArray &text)
{
    out += text;
    out += " \r\n";
}

void addEntry(QByteArray &out, const char *key, const QByteArray &value)
{
    addLine(out, QByteArray(key) + " = " + value);
}

void addRecord(QByteArray &out, const MessageRecord &record, ContentRule rule)
{
    addEntry(out, "Content", applyContentRule(record.content, rule));
    addEntry(out, "Phone", oneLineValue(record.phone));
    addEntry(out, "Time", oneLineValue(record.time));
    addEntry(out, "Index", QByteArray::number(record.index));
}

// A value of the file as a record's field: cut to its length, and without the blanks the cut
// may leave at its end, which the file cannot keep (a reading drops them), so that a folder
// written and read again shows the same messages.
QByteArray fieldOf(const QByteArray &value)
{
    QByteArray field = limitField(value);
    while (!field.isEmpty() && (field.back() == ' ' || field.back() == '\t'))
        field.chop(1);
    return field;
}

std::size_t entryBytes(const Entry &e)
{
    return std::size_t(e.key.size() + e.value.size()) + (e.hasEquals ? 1 : 0) + 1;
}

} // namespace

MessageStore::Transfer MessageStore::transferKind(FolderId source, FolderId target)
{
    if (!isPcFolder(target) || source == target)
        return Transfer::None;
    return isPcFolder(source) ? Transfer::Move : Transfer::Copy;
}

QString MessageStore::filePath(FolderId folder)
{
    placeFiles();
    return m_files[fileIndex(folder)].path;
}

void MessageStore::placeFiles()
{
    if (m_placed)
        return;
    m_placed = true;
    // One rule for the three, so that what one change writes the next reading finds.
    const bool inPlace = platform::programDirWritable();
    const QString overlay = platform::overlayDir();
    if (!inPlace)
        QDir().mkpath(overlay);
    for (FolderId folder : kPcFolders) {
        const QString name = folderFileName(folder);
        QString &path = m_files[fileIndex(folder)].path;
        if (inPlace) {
            path = platform::resolveCaseInsensitive(platform::programDir(), name);
            continue;
        }
        if (auto there = platform::findCaseInsensitive(overlay, name)) {
            path = *there;
            continue;
        }
        path = platform::resolveCaseInsensitive(overlay, name);
        const auto shipped = platform::findCaseInsensitive(platform::programDir(), name);
        const auto bytes = shipped ? platform::readRegularFile(*shipped, kMaxFileBytes)
                                   : Result<QByteArray>(failure(QStringLiteral("not shipped")));
        if (bytes && !platform::createFileAtomically(path, *bytes, platform::FileAccess::OwnerOnly))
            qCWarning(lcMsgDesk) << "folder file not copied to the per-user folder:" << path;
    }
}

namespace {

bool blank(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

QString folderTitle(const skinkit::TextTable &texts, FolderId folder)
{
    return texts.text(text::Pc) + QLatin1Char(' ') + texts.text(folderTextId(folder));
}

} // namespace

MessageStore::FileContent MessageStore::readFile(FolderId folder)
{
    FileState &state = m_files[fileIndex(folder)];
    const QString path = filePath(folder);
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    Result<QByteArray> bytes = failure(QStringLiteral("%1 is not readable and writable").arg(path));
    if (info.isFile() && info.isReadable() && info.isWritable())
        bytes = platform::readRegularFile(path, kMaxFileBytes);
    if (!bytes) {
        qCWarning(lcMsgDesk) << "folder file cannot be read and written, shown empty and left as it is:"
                             << bytes.error();
        return {FileRead::Unreadable, {}};
    }
    if (blank(*bytes) || platform::IniDocument(*bytes).hasSection(folderSection(folder)))
        return {FileRead::Read, std::move(*bytes)};
    // Not the folder's file: its messages, if any, would be lost by the next change.
    if (keepAside(folder, path))
        return {};
    if (!state.told) {
        state.told = true;
        platform::showMessage(
            m_texts.textOrBuiltIn(text::FolderFileLeft).arg(info.fileName(), folderTitle(m_texts, folder)),
            m_texts.text(text::MsgDesk));
    }
    return {FileRead::Unreadable, {}};
}

bool MessageStore::keepAside(FolderId folder, const QString &path)
{
    const QString stamp = platform::localNow().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n < 100; ++n) {
        const QString kept =
            path + QLatin1Char('.') + stamp + (n > 1 ? QStringLiteral("-%1").arg(n) : QString());
        const Result<void> moved = platform::renameWithoutReplacing(path, kept);
        if (moved) {
            qCWarning(lcMsgDesk) << path << "is not a folder file of" << folderSection(folder) << "; kept as"
                                 << kept;
            platform::showMessage(m_texts.textOrBuiltIn(text::FolderFileKept)
                                      .arg(QFileInfo(path).fileName(), folderTitle(m_texts, folder),
                                           QFileInfo(kept).fileName()),
                                  m_texts.text(text::MsgDesk));
            return true;
        }
        if (QFileInfo(kept).exists() || QFileInfo(kept).isSymLink())
            continue;
        qCWarning(lcMsgDesk) << "a folder file that is not the folder's could not be kept aside:"
                             << moved.error();
        break;
    }
    return false;
}

void MessageStore::LoadFolder(FolderId folder)
{
    if (!isPcFolder(folder))
        return;
    freeFolder(folder);
    FileState &state = m_files[fileIndex(folder)];
    state.unloaded.clear();
    state.unreadable = false;

    const QString path = filePath(folder);
    FileContent file = readFile(folder);
    if (file.state == FileRead::Unreadable)
        state.unreadable = true;
    if (file.state != FileRead::Read)
        return;

    std::vector<Entry> entries = platform::IniDocument(file.bytes).entries(folderSection(folder), SIZE_MAX);
    // The entries one reading takes in; a message the limit cuts through is not taken in.
    std::size_t used = 0, within = 0;
    for (const Entry &e : entries) {
        used += entryBytes(e);
        if (used > kReadLimit)
            break;
        ++within;
    }
    std::size_t loaded = std::min<std::size_t>(within / 4, kCapacity) * 4;
    // A last, incomplete group at the very end of the section still makes a message.
    if (within == entries.size() && within % 4 != 0 && within / 4 < std::size_t(kCapacity))
        loaded = within;

    std::vector<MessageRecord> &table = m_tables[index(folder)];
    for (std::size_t i = 0; i < loaded; i += 4) {
        auto value = [&](std::size_t k) { return i + k < loaded ? entries[i + k].value : QByteArray(); };
        MessageRecord record;
        record.content = fieldOf(value(0));
        record.phone = fieldOf(value(1));
        record.time = fieldOf(value(2));
        record.index = skinkit::parseDecimal(value(3));
        table.push_back(std::move(record));
    }
    state.unloaded.assign(std::make_move_iterator(entries.begin() + qsizetype(loaded)),
                          std::make_move_iterator(entries.end()));
    if (!state.unloaded.empty())
        qCWarning(lcMsgDesk) << path << "holds more than one reading takes in;" << state.unloaded.size()
                             << "entries are kept in the file but not shown";
}

QByteArray MessageStore::folderBytes(FolderId folder) const
{
    QByteArray out;
    addLine(out, '[' + folderSection(folder) + ']');
    for (const MessageRecord &record : m_tables[index(folder)])
        addRecord(out, record, ContentRule::WholeFolder);
    for (const Entry &e : m_files[fileIndex(folder)].unloaded)
        addLine(out, e.hasEquals ? e.key + " = " + e.value : e.key);
    return out;
}

Result<void> MessageStore::SaveFolder(FolderId folder)
{
    if (!isPcFolder(folder))
        return {};
    const QString path = filePath(folder);
    if (m_files[fileIndex(folder)].unreadable)
        return failure(QStringLiteral("%1 could not be read, so it is not replaced").arg(path));
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        return failure(QStringLiteral("%1 cannot be written").arg(path));
    Result<void> written =
        platform::writeFileAtomically(path, folderBytes(folder), platform::FileAccess::OwnerOnly);
    if (!written)
        qCWarning(lcMsgDesk) << "folder file not written:" << written.error();
    return written;
}

Result<void> MessageStore::AppendToFile(FolderId folder, const QByteArray &content, const QByteArray &phone,
                                        const QByteArray &time, const QByteArray &indexText, ContentRule rule)
{
    if (!isPcFolder(folder))
        return failure(QStringLiteral("handset folders have no file"));
    const QString path = filePath(folder);
    FileContent file = readFile(folder);
    if (file.state == FileRead::Unreadable)
        return failure(QStringLiteral("%1 could not be read, so nothing is added to it").arg(path));
    // The whole file is written anew: a write that fails (a full disk) then leaves the old one
    // whole, where appending in place would cut a message and shift every one after it.
    QByteArray out = blank(file.bytes) ? QByteArray() : std::move(file.bytes);
    // An empty file gets its header too, or the messages would lie outside the folder's section.
    if (out.isEmpty())
        addLine(out, '[' + folderSection(folder) + ']');
    else if (!out.endsWith('\n'))
        out += "\r\n"; // the first entry must not be glued onto a last line without its end
    addEntry(out, "Content", applyContentRule(content, rule));
    addEntry(out, "Phone", oneLineValue(phone));
    addEntry(out, "Time", oneLineValue(time));
    addEntry(out, "Index", oneLineValue(indexText));
    Result<void> written = platform::writeFileAtomically(path, out, platform::FileAccess::OwnerOnly);
    if (!written)
        qCWarning(lcMsgDesk) << "message not appended:" << written.error();
    return written;
}

void MessageStore::DeleteAt(FolderId folder, const std::vector<int> &positions)
{
    if (!isPcFolder(folder))
        return;
    std::vector<MessageRecord> &table = m_tables[index(folder)];
    const std::set<int, std::greater<>> highestFirst(positions.begin(), positions.end());
    bool removed = false;
    for (int p : highestFirst) {
        if (p < 0 || p >= int(table.size()))
            continue;
        table.erase(table.begin() + p);
        removed = true;
    }
    if (removed)
        (void)SaveFolder(folder);
}

void MessageStore::ClearFolder(FolderId folder)
{
    freeFolder(folder);
    if (isPcFolder(folder))
        (void)SaveFolder(folder);
}

int MessageStore::TransferMessages(FolderId source, FolderId target, const std::vector<int> &positions)
{
    const Transfer kind = transferKind(source, target);
    if (kind == Transfer::None)
        return 0;
    std::vector<MessageRecord> &from = m_tables[index(source)];
    std::vector<MessageRecord> &to = m_tables[index(target)];
    const std::size_t held = to.size() + (unloadedEntryCount(target) + 3) / 4;
    const std::size_t room = std::size_t(kCapacity) - std::min(held, std::size_t(kCapacity));
    std::vector<int> taken;
    std::set<int> seen;
    for (int p : positions) {
        if (taken.size() == room)
            break;
        if (p >= 0 && p < int(from.size()) && seen.insert(p).second)
            taken.push_back(p);
    }
    if (taken.empty())
        return 0;
    const std::size_t before = to.size();
    for (int p : taken)
        to.push_back(from[std::size_t(p)]);
    // Messages go only where their file keeps them: a target that cannot be written takes none, and
    // a move then leaves its source as it was.
    if (!SaveFolder(target)) {
        to.resize(before);
        return 0;
    }
    if (kind == Transfer::Move) {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            from.erase(from.begin() + *it);
        (void)SaveFolder(source);
    }
    return int(taken.size());
}

void MessageStore::ApplyListOrder(FolderId folder, const std::vector<int> &rowPositions)
{
    if (!isPcFolder(folder))
        return;
    std::vector<MessageRecord> &table = m_tables[index(folder)];
    std::vector<int> check = rowPositions;
    std::sort(check.begin(), check.end());
    bool permutation = check.size() == table.size();
    for (std::size_t i = 0; permutation && i < check.size(); ++i)
        permutation = check[i] == int(i);
    if (!permutation) {
        qCWarning(lcMsgDesk) << "list order does not match the folder; ignored";
        return;
    }
    std::vector<MessageRecord> sorted;
    sorted.reserve(table.size());
    for (std::size_t i = 0; i < rowPositions.size(); ++i) {
        MessageRecord record = table[std::size_t(rowPositions[i])];
        record.time = displayTime(record.time);
        record.index = std::int32_t(i);
        sorted.push_back(std::move(record));
    }
    table = std::move(sorted);
    (void)SaveFolder(folder);
}

bool MessageStore::appendRecord(FolderId folder, MessageRecord record)
{
    std::vector<MessageRecord> &table = m_tables[index(folder)];
    if (table.size() >= std::size_t(kCapacity))
        return false;
    record.content = limitField(record.content);
    record.phone = limitField(record.phone);
    record.time = limitField(record.time);
    table.push_back(std::move(record));
    return true;
}

void MessageStore::freeFolder(FolderId folder)
{
    m_tables[index(folder)].clear();
}

void MessageStore::freeAll()
{
    for (auto &table : m_tables)
        table.clear();
}

std::size_t MessageStore::unloadedEntryCount(FolderId folder) const
{
    return isPcFolder(folder) ? m_files[fileIndex(folder)].unloaded.size() : 0;
}

} // namespace talvane::msgdesk
