#include "cardsync/core/pimstore.h"

#include "cardsync/core/calendarmapping.h"
#include "cardsync/core/cardtexts.h"
#include "cardsync/core/contactmapping.h"
#include "cardsync/core/logging.h"
#include "cardsync/core/recordtext.h"
#include "cardsync/core/synctables.h"
#include "cardsync/core/vcardparser.h"
#include "platform/atomicfile.h"
#include "platform/dynamiclibrary.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "skinkit/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>

namespace talvane::cardsync {

namespace {

using platform::PromptButtons;

// The texts of the contact read's failures, as the user sees them.
const QString kCannotOpen = QStringLiteral("Outlook建立連接失敗");
const QString kNoContactsFolder = QStringLiteral("Could not find default contacts folder.");
const QString kNoContactItems = QStringLiteral("不能得到聯絡人目錄");

constexpr int kNameTries = 8;

QString folderSetting(const QByteArray &section, const QString &fallback)
{
    const QString ini = platform::talvaneConfigDir() + QStringLiteral("pim.ini");
    QString folder = skinkit::settingText(ini, section, "Folder").value_or(QString());
    if (folder.isEmpty())
        return fallback;
    if (folder == QLatin1String("~") || folder.startsWith(QLatin1String("~/")))
        folder = QDir::homePath() + folder.mid(1);
    else if (QDir::isRelativePath(folder))
        folder = QDir::homePath() + QLatin1Char('/') + folder;
    return platform::withTrailingSlash(QDir::cleanPath(folder));
}

// The files of a folder with the suffix, in file-name order, and its sub-folders in name order;
// names starting with a dot (temporary and hidden files) are passed over.
QStringList entriesOf(const QString &folder, bool folders, const QString &suffix = QString())
{
    QStringList names;
    const QFileInfoList infos =
        QDir(folder).entryInfoList(folders ? QDir::Dirs | QDir::NoDotAndDotDot : QDir::Files, QDir::NoSort);
    for (const QFileInfo &info : infos) {
        const QString name = info.fileName();
        if (name.startsWith(QLatin1Char('.')))
            continue;
        if (!folders && !name.endsWith(suffix, Qt::CaseInsensitive))
            continue;
        names << info.filePath();
    }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    return names;
}

// A file of the store; one larger than the store reads of a file gives its first part, up to the
// last line that ends an item there (`itemEnd`), with `closing` after it to make it whole again:
// the tables hold a few hundred items, which an export of thousands with photos has in its first
// part.
std::optional<QByteArray> readItemFile(const QString &path, const QByteArray &itemEnd,
                                       const QByteArray &closing = QByteArray())
{
    if (auto data = platform::readRegularFile(path, VCardParser::kMaxFileBytes))
        return std::move(*data);
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || info.size() <= VCardParser::kMaxFileBytes || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCardSync) << "cannot read" << path;
        return std::nullopt;
    }
    QByteArray part = file.read(VCardParser::kMaxFileBytes);
    const QByteArray upper = part.toUpper();
    const QByteArray line = '\n' + itemEnd;
    for (qsizetype at = upper.lastIndexOf(line); at >= 0;
         at = at > 0 ? upper.lastIndexOf(line, at - 1) : -1) {
        const qsizetype end = at + line.size();
        if (end < upper.size() && upper[end] != '\r' && upper[end] != '\n')
            continue;
        qCWarning(lcCardSync) << path << "is larger than" << VCardParser::kMaxFileBytes
                              << "bytes: only its first part is read";
        part.truncate(end);
        return part + "\r\n" + closing;
    }
    qCWarning(lcCardSync) << "passed over" << path << ": no item ends in its first"
                          << VCardParser::kMaxFileBytes << "bytes";
    return std::nullopt;
}

// The contacts of one folder, appended to the table until it is full; a group card ends the walk
// of the folder, a file that does not parse is passed over.
void readContactFolder(const QString &folder, std::vector<HandsetBookEntry> &table, int &count)
{
    for (const QString &path : entriesOf(folder, false, QStringLiteral(".vcf"))) {
        const auto data = readItemFile(path, "END:VCARD");
        if (!data)
            continue;
        const auto cards = VCardParser::parse(*data);
        if (!cards) {
            qCWarning(lcCardSync) << "passed over" << path << ":" << cards.error();
            continue;
        }
        for (const VCard &card : *cards) {
            if (count >= int(table.size()))
                return;
            if (card.isGroup())
                return;
            table[size_t(count++)] = entryFromCard(card);
        }
    }
}

std::optional<int> readFromMailBridge(std::vector<HandsetBookEntry> &table)
{
    const auto loaded = platform::DynamicLibrary::load(QStringLiteral("MailBridge"));
    if (!loaded)
        return std::nullopt;
    using ExporterFn = int (*)(HandsetBookEntry * table);
    const auto exporter = loaded->function<ExporterFn>("Exporter");
    if (!exporter) {
        qCWarning(lcCardSync) << "MailBridge has no Exporter: no contacts";
        return 0;
    }
    const int count = exporter(table.data());
    return std::min(count, int(table.size()));
}

} // namespace

PimStore::PimStore()
    : m_contacts(folderSetting("Contacts", platform::talvaneDataDir() + QStringLiteral("contacts/"))),
      m_calendar(folderSetting("Calendar", platform::talvaneDataDir() + QStringLiteral("calendar/")))
{
}

Result<void> PimStore::open() const
{
    for (const QString &folder : {m_contacts, m_calendar}) {
        if (QFileInfo::exists(QDir::cleanPath(folder)))
            continue;
        if (!QDir().mkpath(folder))
            return failure(QStringLiteral("The folder %1 cannot be created.").arg(folder));
    }
    return {};
}

bool PimStore::check() const
{
    const auto opened = open();
    if (!opened)
        qCWarning(lcCardSync) << opened.error();
    return opened.ok();
}

int PimStore::readContacts(std::vector<HandsetBookEntry> &table) const
{
    zeroTable(table);
    if (const auto bridged = readFromMailBridge(table))
        return *bridged;
    if (const auto opened = open(); !opened) {
        qCWarning(lcCardSync) << opened.error();
        platform::showMessage(kCannotOpen, kProgramName, PromptButtons::OkCancel);
        return -1;
    }
    const QFileInfo folder(QDir::cleanPath(m_contacts));
    if (!folder.isDir()) {
        platform::showMessage(kNoContactsFolder, kProgramName, PromptButtons::OkCancel);
        return 0;
    }
    if (!folder.isReadable() || !folder.isExecutable()) {
        platform::showMessage(kNoContactItems, kProgramName, PromptButtons::OkCancel);
        return 0;
    }
    int count = 0;
    readContactFolder(m_contacts, table, count);
    for (const QString &sub : entriesOf(m_contacts, true))
        readContactFolder(sub, table, count);
    return count;
}

int PimStore::readAppointments(std::vector<CalendarEntry> &table) const
{
    zeroTable(table);
    auto fail = [](const QString &text) {
        platform::showMessage(text, kProgramName, PromptButtons::Ok);
        return 0;
    };
    if (const auto opened = open(); !opened)
        return fail(opened.error());
    const QFileInfo folder(QDir::cleanPath(m_calendar));
    if (!folder.isDir())
        return fail(QStringLiteral("%1 is not a folder.").arg(m_calendar));
    if (!folder.isReadable() || !folder.isExecutable())
        return fail(QStringLiteral("The folder %1 cannot be read.").arg(m_calendar));
    int count = 0;
    for (const QString &path : entriesOf(m_calendar, false, QStringLiteral(".ics"))) {
        if (count >= int(table.size()))
            break;
        const auto data = readItemFile(path, "END:VEVENT", "END:VCALENDAR\r\n");
        if (!data)
            continue;
        const auto entries = entriesFromCalendar(*data, table.size() - size_t(count));
        if (!entries) {
            qCWarning(lcCardSync) << "passed over" << path << ":" << entries.error();
            continue;
        }
        for (const CalendarEntry &e : *entries)
            table[size_t(count++)] = e;
    }
    return count;
}

Result<QString> PimStore::addFile(const QString &folder, const QString &suffix,
                                  const std::function<Result<QByteArray>(const QString &uid)> &content) const
{
    if (const auto opened = open(); !opened)
        return failure(opened.error());
    QString lastError;
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString path = folder + uid + suffix;
        const auto data = content(uid);
        if (!data)
            return failure(data.error());
        // Contacts and appointments are private: the new file is the user's alone.
        const auto written = platform::createFileAtomically(path, *data, platform::FileAccess::OwnerOnly);
        if (written)
            return path;
        lastError = written.error();
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            continue; // the name is taken: another UID
        break;
    }
    return failure(lastError);
}

void PimStore::reportAddFailure(const QString &text) const
{
    qCWarning(lcCardSync) << "not added:" << text;
    platform::showMessage(text, kProgramName, PromptButtons::Ok);
}

void PimStore::addCard(const ContactFields &fields) const
{
    const auto added =
        addFile(m_contacts, QStringLiteral(".vcf"),
                [&](const QString &uid) -> Result<QByteArray> { return cardFromFields(fields, uid); });
    if (!added)
        reportAddFailure(added.error());
}

void PimStore::addContact(const HandsetBookEntry &fromHandset) const
{
    addCard(fieldsFromHandsetEntry(fromHandset));
}

void PimStore::addContact(const SimBookEntry &fromSim) const
{
    addCard(fieldsFromSimEntry(fromSim));
}

void PimStore::addAppointment(const CalendarEntry &fromHandset) const
{
    const auto added = addFile(m_calendar, QStringLiteral(".ics"), [&](const QString &uid) {
        return calendarFromEntry(fromHandset, uid, QDateTime::currentDateTimeUtc());
    });
    if (!added)
        reportAddFailure(added.error());
}

} // namespace talvane::cardsync
