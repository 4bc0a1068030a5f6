#include "lensroom/core/pcfolders.h"

#include "hub/core/cmediafolders.h"

#include <QDir>
#include <QStringList>

namespace talvane::lensroom {

namespace {

struct Favorite
{
    const char *folder;
    const char *label;
};
constexpr Favorite kFavorites[] = {
    {"Photo", "Photos"},
    {"Ring", "Ring tones"},
    {"Animation", "Animations"},
    {"Frame", "Frames"},
};

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// The sub-folders below `path`, Sample first, then by name; links to folders are not followed, so a
// link cannot lead the tree in a circle.
void addChildren(std::vector<PcFolder> &out, const QString &path, int depth)
{
    if (depth > 8)
        return;
    QDir dir(path);
    QStringList names =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    if (names.removeOne(QStringLiteral("Sample")))
        names.prepend(QStringLiteral("Sample"));
    for (const QString &name : names) {
        const QString child = withSlash(dir.filePath(name));
        out.push_back({name, child, depth});
        addChildren(out, child, depth + 1);
    }
}

} // namespace

std::vector<PcFolder> pcFolders(const QString &favoriteTree, const QString &mobileDownload)
{
    std::vector<PcFolder> out;
    const QString tree = withSlash(favoriteTree);
    QDir().mkpath(tree);
    out.push_back({QStringLiteral("My Favorite"), tree, 0});
    QStringList known;
    for (const Favorite &f : kFavorites) {
        const QString name = QString::fromLatin1(f.folder);
        known << name;
        const QString path = tree + name + QLatin1Char('/');
        QDir().mkpath(path);
        out.push_back({QString::fromLatin1(f.label), path, 1});
        addChildren(out, path, 2);
    }
    QDir root(tree);
    for (const QString &name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                              QDir::Name | QDir::IgnoreCase)) {
        if (known.contains(name))
            continue;
        const QString path = withSlash(root.filePath(name));
        out.push_back({name, path, 1});
        addChildren(out, path, 2);
    }
    if (!mobileDownload.isEmpty()) {
        const QString download = withSlash(mobileDownload);
        QDir().mkpath(download);
        out.push_back({QStringLiteral("MobileDownload"), download, 0});
        addChildren(out, download, 1);
    }
    return out;
}

std::vector<PcFolder> pcFolders(const hub::CMediaFolders &media)
{
    return pcFolders(media.folderPath(hub::CMediaFolders::FavoriteTree),
                     media.folderPath(hub::CMediaFolders::MobileDownload));
}

QString folderForLoad(const QString &favoriteTree, const QString &mobileDownload, int load)
{
    const QString tree = withSlash(favoriteTree);
    switch (load) {
    case 1:
        return tree + QStringLiteral("Ring/");
    case 2:
        return tree + QStringLiteral("Frame/");
    case 3:
        return tree + QStringLiteral("Animation/");
    case 4:
        if (!mobileDownload.isEmpty())
            return withSlash(mobileDownload);
        break;
    default:
        break;
    }
    return tree + QStringLiteral("Photo/");
}

int loadArgument(const QStringList &arguments)
{
    int load = 0;
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1String("/load:"), Qt::CaseInsensitive))
            load = argument.mid(6).toInt();
    }
    return load;
}

} // namespace talvane::lensroom
