#pragma once

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

namespace talvane::setupdeck {

// The suffix of Autorun.inf's language keys for a system language id: "_tc" for Chinese (Taiwan),
// "_sc" for Chinese (PRC), "_eng" for every other language.
QByteArray languageSuffix(int languageId);

// One of the panel's four buttons as Autorun.inf describes it.
struct ButtonConfig
{
    QString image;             // the picture strip's path; empty when the key is absent
    QString title;             // the text drawn over the strip
    std::optional<QRect> rect; // the place in the window; absent keeps the template's
    QString setup;             // the installer as written (buttons 1 to 3)
    QString installer;         // the file the setup value names; empty when there is no such file
};

// The texts of the window that shows an installer which finds no terminal (section [output]);
// English where Autorun.inf has none.
struct OutputTexts
{
    QString answer = QStringLiteral("&Answer:");
    QString send = QStringLiteral("&Send");
    QString close = QStringLiteral("Close");
    QString running = QStringLiteral("The installer is running.");
    QString finished = QStringLiteral("The installer has finished.");
    QString failed = QStringLiteral("The installer has ended with an error.");
    QString waiting = QStringLiteral("Waiting for the installer to end...");
};

// Everything the panel takes from Autorun.inf in one language; absent keys keep the defaults below.
struct PanelConfig
{
    QString background;
    QString title;
    QByteArray fontName;
    int fontSize = 0;
    int charSet = 0;
    QColor colorNormal{Qt::black};
    QColor colorDown{Qt::black};
    QColor colorHover{Qt::black};
    QColor colorGray{Qt::black};
    QColor colorShadow{Qt::black};
    QPoint shadowOffset;
    std::array<ButtonConfig, 4> buttons;
    OutputTexts output;
};

// Reads the Autorun.inf of `programDir` (with its trailing '/') for the language `suffix`. Pictures and
// installers are named relative to that folder.
PanelConfig readPanelConfig(const QString &programDir, const QByteArray &suffix);

// The installer file a setup value names under programDir, or an empty text when no file is there. The
// value names one file: "Driver\setup /s" asks for a file of that whole name.
QString installerFile(const QString &programDir, const QString &setupValue);

} // namespace talvane::setupdeck
