#include "skinkit/language.h"

#include "platform/caselookup.h"
#include "platform/paths.h"
#include "skinkit/inifile.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QTranslator>

namespace talvane::skinkit {

namespace {

// "zh_TW.UTF-8@modifier" (or "zh-Hant-TW") split into its lower-case language and upper-case rest.
struct LocaleName
{
    QByteArray language;
    QByteArray territory;
    QByteArray script;
};

LocaleName splitLocale(QByteArrayView name)
{
    QByteArray text = name.toByteArray();
    for (char stop : {'.', '@'}) {
        const qsizetype at = text.indexOf(stop);
        if (at >= 0)
            text.truncate(at);
    }
    text.replace('-', '_');
    const QList<QByteArray> parts = text.split('_');
    LocaleName out;
    out.language = parts.value(0).toLower();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts[i];
        if (part.size() == 4)
            out.script = part.toLower();
        else if (out.territory.isEmpty())
            out.territory = part.toUpper();
    }
    return out;
}

} // namespace

LocaleVariables LocaleVariables::fromEnvironment()
{
    return {qgetenv("LANGUAGE"), qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
}

std::optional<UiLanguage> languageOfLocale(QByteArrayView name)
{
    const LocaleName locale = splitLocale(name);
    if (locale.language == "c" || locale.language == "posix" || locale.language == "en")
        return UiLanguage::English;
    if (locale.language != "zh")
        return std::nullopt;
    if (locale.script == "hant")
        return UiLanguage::TraditionalChinese;
    if (locale.script == "hans")
        return UiLanguage::SimplifiedChinese;
    if (locale.territory == "TW" || locale.territory == "HK" || locale.territory == "MO")
        return UiLanguage::TraditionalChinese;
    if (locale.territory == "CN" || locale.territory == "SG")
        return UiLanguage::SimplifiedChinese;
    return std::nullopt;
}

UiLanguage uiLanguageFor(const LocaleVariables &variables)
{
    QByteArray locale = variables.lcAll;
    if (locale.isEmpty())
        locale = variables.lcMessages;
    if (locale.isEmpty())
        locale = variables.lang;
    const LocaleName name = splitLocale(locale);
    // Without a locale, or in the C locale, programs show their untranslated texts.
    if (name.language.isEmpty() || name.language == "c" || name.language == "posix")
        return UiLanguage::English;
    if (!variables.language.isEmpty()) {
        for (const QByteArray &entry : variables.language.split(':')) {
            if (const auto language = languageOfLocale(entry))
                return *language;
        }
        return UiLanguage::English;
    }
    return languageOfLocale(locale).value_or(UiLanguage::English);
}

UiLanguage uiLanguage()
{
    return uiLanguageFor(LocaleVariables::fromEnvironment());
}

QString languageFolder(UiLanguage language)
{
    switch (language) {
    case UiLanguage::TraditionalChinese:
        return QStringLiteral("lang/zh_TW/");
    case UiLanguage::SimplifiedChinese:
        return QStringLiteral("lang/zh_CN/");
    case UiLanguage::English:
        break;
    }
    return QStringLiteral("lang/en/");
}

int languageId(UiLanguage language)
{
    switch (language) {
    case UiLanguage::TraditionalChinese:
        return 1028;
    case UiLanguage::SimplifiedChinese:
        return 2052;
    case UiLanguage::English:
        break;
    }
    return 1033;
}

bool installToolkitTranslations(UiLanguage language)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (language == UiLanguage::English || !app)
        return false;
    auto *translator = new QTranslator(app);
    const QString name = language == UiLanguage::TraditionalChinese ? QStringLiteral("qtbase_zh_TW")
                                                                    : QStringLiteral("qtbase_zh_CN");
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

QString languageTextFile(const QString &dir, const QString &name, UiLanguage language)
{
    const QString base = platform::withTrailingSlash(dir);
    const auto own = platform::findCaseInsensitive(base, name);
    if (own && iniInt(*own, "language", "variants", 0) == 0)
        return *own;
    if (const auto variant = platform::findCaseInsensitive(base, languageFolder(language) + name))
        return *variant;
    return own ? *own : base + name;
}

} // namespace talvane::skinkit
