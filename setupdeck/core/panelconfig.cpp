#include "setupdeck/core/panelconfig.h"

#include "platform/caselookup.h"
#include "platform/paths.h"
#include "skinkit/settings.h"

#include <QFileInfo>

namespace talvane::setupdeck {

using namespace talvane::skinkit;

QByteArray languageSuffix(int languageId)
{
    switch (languageId) {
    case 1028:
        return "_tc";
    case 2052:
        return "_sc";
    default:
        return "_eng";
    }
}

QString installerFile(const QString &programDir, const QString &setupValue)
{
    if (setupValue.isEmpty())
        return {};
    const auto found = platform::findCaseInsensitive(programDir, platform::fromSkinPath(setupValue));
    if (!found || !QFileInfo(*found).isFile())
        return {};
    return *found;
}

namespace {

void readColor(const QString &file, const QByteArray &key, QColor &colour)
{
    if (const auto value = settingColor(file, "panel", key))
        colour = colorFromValue(*value);
}

} // namespace

PanelConfig readPanelConfig(const QString &programDir, const QByteArray &suffix)
{
    const QString file = programDir + QStringLiteral("Autorun.inf");
    const auto picture = [&](const QByteArray &section, const QByteArray &key) {
        const auto value = settingText(file, section, key);
        return value ? programDir + platform::fromSkinPath(*value) : QString();
    };

    PanelConfig config;
    config.background = picture("panel", "image");
    config.title = settingText(file, "panel", "title" + suffix).value_or(QString());
    readColor(file, "font_color_shadow", config.colorShadow);
    readColor(file, "font_color_normal", config.colorNormal);
    readColor(file, "font_color_down", config.colorDown);
    readColor(file, "font_color_hover", config.colorHover);
    readColor(file, "font_color_gray", config.colorGray);
    config.shadowOffset = settingPoint(file, "panel", "shadow_size").value_or(QPoint());
    config.charSet = settingInt(file, "panel", "charset" + suffix).value_or(0);
    config.fontSize = settingInt(file, "panel", "font_size" + suffix).value_or(0);
    config.fontName = settingString(file, "panel", "font_name" + suffix).value_or(QByteArray());

    for (int n = 1; n <= 4; ++n) {
        const QByteArray section = "button" + QByteArray::number(n);
        ButtonConfig &button = config.buttons[n - 1];
        button.image = picture(section, "image" + suffix);
        button.title = settingText(file, section, "title" + suffix).value_or(QString());
        if (const auto rect = settingRect(file, section, "rect" + suffix))
            button.rect = rect->toQRect();
        if (n <= 3) {
            button.setup = settingText(file, section, "setup").value_or(QString());
            button.installer = installerFile(programDir, button.setup);
        }
    }
    const auto text = [&](const char *key, QString &value) {
        if (const auto found = settingText(file, "output", key + suffix))
            value = *found;
    };
    text("answer", config.output.answer);
    text("send", config.output.send);
    text("close", config.output.close);
    text("running", config.output.running);
    text("finished", config.output.finished);
    text("failed", config.output.failed);
    text("waiting", config.output.waiting);
    return config;
}

} // namespace talvane::setupdeck
