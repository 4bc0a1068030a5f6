#include "desktop.h"

#include <QDesktopServices>
#include <QUrl>
#include <atomic>

namespace talvane::platform {

namespace {
constexpr int kNoLanguage = -1;
std::atomic<int> g_language{kNoLanguage};
std::atomic<DocumentOpener> g_opener{nullptr};
} // namespace

int languageIdFor(const QLocale &locale)
{
    if (locale.language() == QLocale::Chinese) {
        const QLocale::Territory t = locale.territory();
        if (t == QLocale::Taiwan)
            return 1028;
        if (t == QLocale::China)
            return 2052;
    }
    return 1033;
}

int systemLanguageId()
{
    const int fixed = g_language.load();
    return fixed != kNoLanguage ? fixed : languageIdFor(QLocale::system());
}

void setSystemLanguageId(std::optional<int> id)
{
    g_language.store(id ? *id : kNoLanguage);
}

bool openDocument(const QString &path)
{
    if (DocumentOpener opener = g_opener.load())
        return opener(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setDocumentOpener(DocumentOpener opener)
{
    g_opener.store(opener);
}

QPoint dialogUnitsToPixels(const QFontMetrics &metrics, QPoint units)
{
    return QPoint(units.x() * metrics.averageCharWidth() / 4, units.y() * metrics.height() / 8);
}

QRect dialogUnitsToPixels(const QFontMetrics &metrics, const QRect &units)
{
    const QPoint topLeft = dialogUnitsToPixels(metrics, units.topLeft());
    const QPoint size = dialogUnitsToPixels(metrics, QPoint(units.width(), units.height()));
    return QRect(topLeft, QSize(size.x(), size.y()));
}

} // namespace talvane::platform
