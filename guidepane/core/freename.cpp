#include "guidepane/core/freename.h"

#include <QRegularExpression>

namespace talvane::guidepane {

QString freeName(const QString &name, const std::function<bool(const QString &)> &taken)
{
    if (!taken(name))
        return name;
    // The suffix is what follows the last dot, unless the dot starts the name (".profile").
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QString stem = dot > 0 ? name.left(dot) : name;
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    int number = 1;
    static const QRegularExpression numbered(QStringLiteral("^(.*)\\((\\d{1,6})\\)$"));
    const QRegularExpressionMatch m = numbered.match(stem);
    if (m.hasMatch() && !m.captured(1).isEmpty()) {
        stem = m.captured(1);
        number = m.captured(2).toInt() + 1;
    }
    for (;; ++number) {
        const QString candidate = QStringLiteral("%1(%2)%3").arg(stem).arg(number).arg(suffix);
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace talvane::guidepane
