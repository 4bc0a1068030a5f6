#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace talvane::platform {

// The system language as the setup panel chooses its texts by: 1028 for Chinese (Taiwan),
// 2052 for Chinese (PRC), 1033 for everything else.
int languageIdFor(const QLocale &locale);
int systemLanguageId();
// Test switch: a fixed answer; std::nullopt restores the system's.
void setSystemLanguageId(std::optional<int> id);

// Opens a local file with the desktop's default handler for its type (the help page); false
// when there is none. The desktop's handler is installed by a program (platform/widgetservices.h);
// tests install a recorder through setDocumentOpener, nullptr restores the desktop's.
using DocumentOpener = bool (*)(const QString &path);
bool openDocument(const QString &path);
void setDocumentOpener(DocumentOpener opener);
void setSystemDocumentOpener(DocumentOpener opener);

// The lock keys as the keyboard's lights show them (the status bar's CAP, NUM and SCRL), read
// from the LED class of the kernel: /sys/class/leds/<device>::capslock and so on. A lock counts
// as on when any keyboard shows it on; without lights all read off.
struct KeyboardLocks
{
    bool caps = false;
    bool num = false;
    bool scroll = false;
    bool operator==(const KeyboardLocks &) const = default;
};
KeyboardLocks keyboardLocks();
// Test switch: the folder the lights are read from; an empty text restores /sys/class/leds.
void setKeyboardLightsDir(const QString &dir);

} // namespace talvane::platform
