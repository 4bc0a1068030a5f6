#include "picreel/core/picturelist.h"

#include <QDir>

#include <algorithm>

namespace talvane::picreel {

namespace {

constexpr const char *kControlBarImages[] = {
    "ss_ctrl_close.jpg",    "ss_ctrl_setting.jpg", "ss_ctrl_play.jpg",  "ss_ctrl_pause.jpg",
    "ss_ctrl_previous.jpg", "ss_ctrl_next.jpg",    "ss_ctrl_about.jpg", "ss_ctrl_bg.jpg",
};

} // namespace

bool PictureList::isControlBarImage(const QString &fileName)
{
    return std::any_of(std::begin(kControlBarImages), std::end(kControlBarImages),
                       [&](const char *name) { return fileName == QLatin1String(name); });
}

bool PictureList::isPictureName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || fileName.mid(dot + 1).toLower() != QLatin1String("jpg"))
        return false;
    return !isControlBarImage(fileName);
}

PictureList PictureList::fromFolder(const QString &folder)
{
    PictureList list;
    const QDir dir(folder);
    // Regular files only (and links to them): a folder named like a picture could never be shown,
    // and opening a pipe or a device would block the show thread, and Close with it.
    QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
    std::sort(names.begin(), names.end());
    for (const QString &name : names) {
        if (isPictureName(name))
            list.append(dir.filePath(name));
    }
    return list;
}

void PictureList::append(const QString &path)
{
    m_paths.append(path);
}

QString PictureList::at(Position position) const
{
    if (!position || *position < 0 || *position >= m_paths.size())
        return {};
    return m_paths.at(*position);
}

PictureList::Position PictureList::head() const
{
    return m_paths.isEmpty() ? Position() : Position(0);
}

PictureList::Position PictureList::tail() const
{
    return m_paths.isEmpty() ? Position() : Position(m_paths.size() - 1);
}

PictureList::Position PictureList::find(const QString &path) const
{
    const qsizetype index = m_paths.indexOf(path);
    return index < 0 ? Position() : Position(index);
}

PictureList::Position PictureList::after(Position position) const
{
    if (!position || *position + 1 >= m_paths.size())
        return {};
    return *position + 1;
}

PictureList::Position PictureList::before(Position position) const
{
    if (!position || *position <= 0 || *position > m_paths.size())
        return {};
    return *position - 1;
}

std::optional<QString> PictureList::next(Position &position) const
{
    if (!position || *position < 0 || *position >= m_paths.size())
        return std::nullopt;
    const QString path = m_paths.at(*position);
    position = after(position);
    return path;
}

std::optional<QString> PictureList::previous(Position &position) const
{
    if (!position || *position < 0 || *position >= m_paths.size())
        return std::nullopt;
    const QString path = m_paths.at(*position);
    position = before(position);
    return path;
}

} // namespace talvane::picreel
