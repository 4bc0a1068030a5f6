#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace talvane::picreel {

// The pictures of a show: the full paths of the JPEG files beside the player, in the order the
// show plays them. A position is a place in the list, or none past either end.
class PictureList
{
public:
    using Position = std::optional<qsizetype>;

    // Lists the folder once: every file whose extension is "jpg" in any letter case, except the
    // control bar images, sorted by name so that a show plays in a predictable order. A folder
    // that cannot be listed gives an empty list.
    static PictureList fromFolder(const QString &folder);

    // The control bar's own pictures, which are never pictures of the show (compared exactly).
    static bool isControlBarImage(const QString &fileName);
    // A file name the show takes as a picture.
    static bool isPictureName(const QString &fileName);

    void append(const QString &path);

    bool isEmpty() const { return m_paths.isEmpty(); }
    qsizetype count() const { return m_paths.size(); }
    const QStringList &paths() const { return m_paths; }
    // The path at a position; empty for none.
    QString at(Position position) const;

    Position head() const;
    Position tail() const;
    // The first position holding exactly this path (case-sensitive), none when absent.
    Position find(const QString &path) const;
    Position after(Position position) const;
    Position before(Position position) const;

    // The path at position, and position moved one node on (or back); nothing at none.
    std::optional<QString> next(Position &position) const;
    std::optional<QString> previous(Position &position) const;

private:
    QStringList m_paths;
};

} // namespace talvane::picreel
