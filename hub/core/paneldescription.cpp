#include "hub/core/paneldescription.h"

#include "platform/caselookup.h"
#include "platform/paths.h"
#include "platform/textcodec.h"
#include "skinkit/inifile.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace talvane::hub {

namespace {

constexpr int kCaptionHeight = 16;

bool readable(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

// One description file and its skin layout file; every read of a required value that fails ends
// the reading.
class Reader
{
public:
    Reader(const QString &description, const QString &skinDir)
        : m_description(description), m_skinDir(skinDir)
    {
    }

    void read(PanelDescription &out)
    {
        const int version = skinkit::iniInt(m_description, "Ver", "ver", 100);
        if (version / 100 != 1)
            return;
        const int sub = version % 100;
        const auto skin = skinkit::settingString(m_description, "Panel", "Skin");
        if (!skin)
            return;
        PanelHeader &h = out.header;
        h.msgId = integer("Panel", "MsgId", 0);
        h.titleId = integer("Panel", "TitleId", 0);
        h.buddyAlign = integer("Panel", "BuddyAlign", 1);
        h.buttons = std::clamp(integer("Panel", "Buttons", 0), 0, kMaxPanelButtons);
        h.showMsg = integer("Panel", "ShowMsg", 0);
        h.showTitle = integer("Panel", "ShowTitle", 0);
        h.showBuddy = integer("Panel", "ShowBuddy", 0);
        if (sub >= 2)
            h.texts = std::clamp(integer("Panel", "Texts", 0), 0, kMaxPanelTexts);
        if (sub >= 3)
            h.pics = std::clamp(integer("Panel", "Pics", 0), 0, kMaxPanelPics);
        out.buttons.assign(std::size_t(h.buttons), PanelButton{});
        out.texts.assign(std::size_t(h.texts), PanelText{});
        out.pics.assign(std::size_t(h.pics), PanelPic{});

        const QString name = QString::fromLocal8Bit(*skin);
        const QString relative = sub == 0 ? name + QLatin1Char('/') + name + QStringLiteral(".ini") : name;
        m_skin = platform::resolveCaseInsensitive(m_skinDir, platform::fromSkinPath(relative));
        out.skinLayoutFile = m_skin;
        if (!readable(m_skin))
            return;

        if (!picture("Panel", h.background) || !rect("Panel", h.panelRect) || !rect("Msg", h.msgRect) ||
            !rect("Title", h.titleRect))
            return;
        font("Msg", h.msgFont);
        font("Title", h.titleFont);

        for (std::size_t i = 0; i < out.texts.size(); ++i) {
            PanelText &t = out.texts[i];
            const QByteArray section = "Text" + QByteArray::number(qsizetype(i + 1));
            const auto sec = skinkit::settingString(m_description, section, "SecName");
            if (!sec)
                return;
            t.display = integer(section, "Display", 1);
            t.textId = integer(section, "TextId", 0);
            if (!rect(*sec, t.rect))
                return;
            font(*sec, t.font);
        }
        for (std::size_t i = 0; i < out.pics.size(); ++i) {
            PanelPic &p = out.pics[i];
            const QByteArray section = "Pic" + QByteArray::number(qsizetype(i + 1));
            const auto sec = skinkit::settingString(m_description, section, "SecName");
            if (!sec)
                return;
            p.display = integer(section, "Display", 1);
            if (!rect(*sec, p.rect) || !picture(*sec, p.picture))
                return;
        }
        for (std::size_t i = 0; i < out.buttons.size(); ++i) {
            PanelButton &b = out.buttons[i];
            const QByteArray section = "Button" + QByteArray::number(qsizetype(i + 1));
            const auto sec = skinkit::settingString(m_description, section, "SecName");
            if (!sec)
                return;
            b.launchName =
                platform::cutToBytes(skinkit::iniString(m_description, section, "LunchName"), kMaxLaunchName);
            b.lunchMode = integer(section, "LunchMode", 0);
            b.display = integer(section, "Display", 1);
            b.enable = integer(section, "Enable", 1);
            b.msgId = integer(section, "MsgId", 0);
            b.buddyId = integer(section, "BuddyId", 0);
            if (!picture(*sec, b.picture) || !rect(*sec, b.rect))
                return;
            font(*sec, b.font);
        }
    }

private:
    int integer(const QByteArray &section, const QByteArray &key, int fallback) const
    {
        return skinkit::iniInt(m_description, section, key, fallback);
    }
    bool rect(const QByteArray &section, skinkit::SkinRect &out) const
    {
        const auto r = skinkit::settingRect(m_skin, section, "rect");
        if (r)
            out = *r;
        return r.has_value();
    }
    bool picture(const QByteArray &section, QString &out) const
    {
        const auto image = skinkit::settingText(m_skin, section, "image");
        if (image)
            out = platform::resolveCaseInsensitive(m_skinDir, platform::fromSkinPath(*image));
        return image.has_value();
    }
    void font(const QByteArray &section, skinkit::FontSpec &out) const
    {
        if (const auto name = skinkit::settingString(m_skin, section, "font"))
            skinkit::readFontSection(m_skin, *name, out);
    }

    QString m_description;
    QString m_skinDir;
    QString m_skin;
};

} // namespace

PanelDescription readPanelDescription(const QString &descriptionFile, const QString &skinDir)
{
    PanelDescription out;
    if (!readable(descriptionFile))
        return out;
    out.opened = true;
    out.showCombo = skinkit::iniInt(descriptionFile, "Panel", "ShowCombo", 1);
    Reader(descriptionFile, platform::withTrailingSlash(skinDir)).read(out);
    return out;
}

skinkit::SkinRect buddyRect(const skinkit::SkinRect &button, int buddyAlign)
{
    const int l = button.left, t = button.top, r = button.right, b = button.bottom;
    const int m = t + (b - t - kCaptionHeight) / 2;
    switch (buddyAlign) {
    case 1:
        return {l - 40, b, r + 40, b + kCaptionHeight};
    case 2:
        return {l, t - kCaptionHeight, r, t};
    case 3:
        return {r, m, 2 * r - l, m + kCaptionHeight};
    case 4:
        return {2 * l - r, m, l, m + kCaptionHeight};
    default:
        return {};
    }
}

} // namespace talvane::hub
