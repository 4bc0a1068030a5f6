#include "hub/core/cmediafolders.h"

#include "hub/core/hubpaths.h"
#include "hub/core/logging.h"
#include "platform/caselookup.h"
#include "platform/paths.h"
#include "platform/userstore.h"
#include "skinkit/settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace talvane::hub {

namespace {

const QString kBrand = QStringLiteral("Orvik/");
const QString kProduct = QStringLiteral("Mobile1.0/");

// Where each value of the record is kept in m_folders, in the order of kValues.
enum Slot
{
    SlotTemp = 1,
    SlotDownload = 2,
    SlotFavorite = 3,
};

// The record's values in the order they are read and written, with their defaults; Path (the
// program directory) is written but never read.
struct ValueSpec
{
    const char *name;
    bool documents;   // below the documents base, else below the local data base
    const char *leaf; // the default folder's name
    bool trailingSlash;
};
constexpr ValueSpec kValues[] = {
    {"DB", false, "ThumbDB", false},
    {"Temp", false, "_temp_", true},
    {"MobileDownload", true, "MobileDownload", true},
    {"FavoriteTree", true, "My Favorite", true},
    {"Outbox", false, "Outbox", false},
    {"SearchFolder", false, "Search Result", false},
};

QString withBase(const QString &systemFolder)
{
    return platform::withTrailingSlash(systemFolder) + kBrand + kProduct;
}

// Creates one folder level; true when it was made now.
bool makeFolder(const QString &path)
{
    return !path.isEmpty() && QDir().mkdir(path);
}

// Copies a folder's files and sub-folders into `target` (which exists), keeping what is there.
// The samples are a convenience: a folder or file that cannot be copied is left out and logged,
// and the hub starts with what it has.
void copyTree(const QString &source, const QString &target)
{
    const QDir from(source);
    for (const QFileInfo &entry :
         from.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString to = target + entry.fileName();
        if (entry.isDir()) {
            if (!QDir().mkdir(to) && !QFileInfo(to).isDir()) {
                qCWarning(lcHub) << "sample folder left out, cannot make" << to;
                continue;
            }
            copyTree(entry.absoluteFilePath() + QLatin1Char('/'), to + QLatin1Char('/'));
        } else if (!QFileInfo::exists(to) && !QFile::copy(entry.absoluteFilePath(), to)) {
            qCWarning(lcHub) << "sample left out, cannot copy it to" << to;
        }
    }
}

// Deletes the files directly in a folder; its sub-folders stay. A file that cannot be deleted
// stays too and is logged: the folder is a scratch folder whose leftovers harm nothing.
void emptyFolder(const QString &path)
{
    const QDir dir(path);
    for (const QFileInfo &entry :
         dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!QFile::remove(entry.absoluteFilePath()))
            qCWarning(lcHub) << "left in the scratch folder, cannot delete" << entry.absoluteFilePath();
    }
}

} // namespace

CMediaFolders::CMediaFolders(const QString &executable)
{
    const QString program =
        executable.isEmpty() ? QFile::symLinkTarget(QStringLiteral("/proc/self/exe")) : executable;
    m_version = versionTextOf(program);
}

CMediaFolders::~CMediaFolders() = default;

QString CMediaFolders::versionTextOf(const QString &executable)
{
    const auto version = skinkit::readFileVersion(executable);
    if (!version)
        return QString();
    return QString::asprintf("%d.%02d.%04d.%02d", version->major, version->minor, version->patch,
                             version->build);
}

QString CMediaFolders::recordKey() const
{
    return QStringLiteral("Software\\Qorin\\Mobile\\") + m_version;
}

QString CMediaFolders::localBase()
{
    return withBase(platform::dataHome());
}

QString CMediaFolders::documentsBase()
{
    // The documents folder is made when the desktop names one that does not exist yet. If it cannot
    // be, the path is still the one the user's folders belong under: making them fails and says so.
    const QString documents = platform::documentsDir();
    if (!QDir().mkpath(documents))
        qCWarning(lcHub) << "cannot make the documents folder" << documents;
    return withBase(documents);
}

bool CMediaFolders::readRecord(platform::UserStore &store)
{
    const QString key = recordKey();
    if (!store.keyExists(key))
        return false;
    bool complete = true;
    for (std::size_t i = 0; i < std::size(kValues); ++i) {
        const QString name = QString::fromLatin1(kValues[i].name);
        const auto value = store.value(key, name);
        if (!value) {
            complete = false;
            continue;
        }
        const QFileInfo info(*value);
        const bool accepted = (info.exists() || info.isSymLink()) ? info.isDir() : makeFolder(*value);
        if (!accepted) {
            store.deleteValue(key, name);
            complete = false;
            continue;
        }
        m_folders[i] = kValues[i].trailingSlash ? platform::withTrailingSlash(*value) : *value;
    }
    return complete;
}

bool CMediaFolders::writeDefaults(platform::UserStore &store)
{
    const QString key = recordKey();
    if (!store.createKey(key))
        return false;
    const QString local = localBase();
    const QString documents = documentsBase();
    for (const QString &base : {local, documents}) {
        makeFolder(base.chopped(kProduct.size()));
        makeFolder(base);
    }
    // Only what is missing is written, in one change of the shared store.
    return store.update([&](platform::IniDocument &doc) {
        const QByteArray section = key.toUtf8();
        bool changed = false;
        auto add = [&](const char *name, const QString &value) {
            if (doc.value(section, name))
                return;
            doc.setValue(section, name, platform::UserStore::encodeValue(value));
            changed = true;
        };
        for (const ValueSpec &v : kValues)
            add(v.name, (v.documents ? documents : local) + QString::fromUtf8(v.leaf));
        add("Path", programDir());
        return changed;
    });
}

bool CMediaFolders::readStoredRecord()
{
    platform::UserStore store;
    return readRecord(store);
}

void CMediaFolders::prepareMediaFolders()
{
    platform::UserStore store;
    if (!readRecord(store) && writeDefaults(store)) {
        m_folders = {};
        readRecord(store);
    }

    const QString favorite = folderPath(FavoriteTree);
    if (!favorite.isEmpty()) {
        for (const char *leaf : {"Photo", "Ring", "Animation", "Frame"})
            makeFolder(favorite + QString::fromLatin1(leaf));
    }

    // The delivered samples are copied only into a Sample folder made now, so a user who emptied
    // one does not get them back.
    struct Sample
    {
        Kind kind;
        const char *source;
    };
    for (const Sample &s :
         {Sample{PhotoSample, "My Favorite/Photo/Sample"}, Sample{RingSample, "My Favorite/Ring/Sample"},
          Sample{FrameSample, "My Favorite/Frame/Sample"}}) {
        const QString target = folderPath(s.kind);
        if (favorite.isEmpty() || !makeFolder(target))
            continue;
        if (const auto source = platform::findCaseInsensitive(programDir(), QString::fromLatin1(s.source)))
            copyTree(platform::withTrailingSlash(*source), target);
    }

    // Without a record nothing is made or emptied: the folders would fall in the current folder.
    if (folderPath(Temp).isEmpty())
        return;
    // A scratch folder that cannot be made is logged; the job that needs it reports its own failure.
    for (Kind kind : {TempDdr, TempCompose, TempUpload, TempDownload}) {
        const QString scratch = folderPath(kind);
        if (!makeFolder(scratch) && !QFileInfo(scratch).isDir())
            qCWarning(lcHub) << "cannot make the scratch folder" << scratch;
    }
    for (Kind kind : {TempDdr, TempCompose, TempUpload})
        emptyFolder(folderPath(kind));
}

QString CMediaFolders::folderPath(int kind) const
{
    const QString &favorite = m_folders[SlotFavorite];
    const QString &temp = m_folders[SlotTemp];
    switch (kind) {
    case MobileDownload:
        return m_folders[SlotDownload];
    case FavoriteTree:
        return favorite;
    case Photo:
        return favorite + QStringLiteral("Photo/");
    case PhotoSample:
        return favorite + QStringLiteral("Photo/Sample/");
    case Ring:
        return favorite + QStringLiteral("Ring/");
    case RingSample:
        return favorite + QStringLiteral("Ring/Sample/");
    case Frame:
        return favorite + QStringLiteral("Frame/");
    case FrameSample:
        return favorite + QStringLiteral("Frame/Sample/");
    case Animation:
        return favorite + QStringLiteral("Animation/");
    case Temp:
        return temp;
    case TempDdr:
        return temp + QStringLiteral("temp_DDR/");
    case TempCompose:
        return temp + QStringLiteral("temp_Compose/");
    case TempUpload:
        return temp + QStringLiteral("temp_Upload/");
    case TempDownload:
        return temp + QStringLiteral("temp_Download/");
    default:
        return QString();
    }
}

} // namespace talvane::hub
