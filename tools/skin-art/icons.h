#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace talvane::skinart {

// The suite's one line-icon set. Each icon is a path in a 24 x 24 box, drawn with 2-pixel strokes
// (filled sub-paths are marked by the icon's own fill rule where it has any).
enum class Icon
{
    Handset,
    Message,
    Contacts,
    Calendar,
    Photo,
    RingTone,
    Animation,
    JavaApp,
    Backup,
    Restore,
    Frame,
    Help,
    Minimise,
    Close,
    New,
    Save,
    Delete,
    Refresh,
    Pc,
    SimCard,
    Edit,
    View,
    SelectAll,
    Play,
    Pause,
    Next,
    Previous,
    Settings,
    Extract,
    Folder,
    Inbox,
    Outbox,
    Draft,
    Open,
    Tick,
};

// Every icon, in declaration order, with its file-friendly name ("ring-tone").
struct IconName
{
    Icon icon;
    const char *name;
};
extern const IconName kIcons[];
extern const int kIconCount;

QPainterPath iconPath(Icon icon);

// Draws an icon centred in box, scaled so that its 24 x 24 box fills `fill` of the box's shorter
// side, with strokes of `stroke` pixels on screen.
void drawIcon(QPainter &p, const QRectF &box, Icon icon, const QColor &ink, qreal fill = 0.6,
              qreal stroke = 2);

} // namespace talvane::skinart
