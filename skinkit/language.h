#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace talvane::skinkit {

// The languages the suite's texts come in.
enum class UiLanguage
{
    English,
    TraditionalChinese,
    SimplifiedChinese,
};

// The locale variables a program's language is chosen by, as the C library's message lookup
// reads them.
struct LocaleVariables
{
    QByteArray language;   // LANGUAGE: a priority list, "fr:zh_TW:en"
    QByteArray lcAll;      // LC_ALL
    QByteArray lcMessages; // LC_MESSAGES
    QByteArray lang;       // LANG

    static LocaleVariables fromEnvironment();
};

// The language one locale name ("zh_TW.UTF-8", "zh_HK", "en_GB@euro") stands for: Chinese of
// Taiwan, Hong Kong and Macau is Traditional, of China and Singapore Simplified; English, C and
// POSIX are English; anything else is none of the suite's.
std::optional<UiLanguage> languageOfLocale(QByteArrayView name);

// The language every program of the suite shows: the first of LC_ALL, LC_MESSAGES and LANG that
// is set names the locale; unless that is C or POSIX, the list in LANGUAGE comes first, its first
// entry in one of the suite's languages winning (none of them: English). Without LANGUAGE the
// locale's own language serves, English for any other.
UiLanguage uiLanguageFor(const LocaleVariables &variables);
UiLanguage uiLanguage();

// The folder below a program directory that holds the files of `language` ("lang/zh_TW/").
QString languageFolder(UiLanguage language);
// The language id the setup panel picks its texts by: 1028 Traditional, 2052 Simplified, 1033.
int languageId(UiLanguage language);

// Makes the toolkit's own texts (the buttons of message boxes, file dialogs) follow `language`,
// from Qt's translations of the system; false for English or when they are not installed.
bool installToolkitTranslations(UiLanguage language);

// The text file `name` of folder `dir` for `language`. The folder's own file serves unless it says
// that it is the shipped English one (section [language], key variants=1) and the language's
// folder holds a variant of it, which then serves. So a file placed by hand always wins. Without
// the folder's own file the variant serves, else the folder's own path (which may not exist).
QString languageTextFile(const QString &dir, const QString &name, UiLanguage language);

} // namespace talvane::skinkit
