#include "hub/core/hubtexts.h"

#include "platform/prompt.h"

#include <QFile>
#include <QFileInfo>
#include <mutex>

namespace talvane::hub {

namespace {

const skinkit::TextEntry kBuiltIn[] = {
    {21001, "Start Upload"},
    {21002, "Start Download"},
    {21003, "Stop"},
    {21006, "Close"},
    {22001, "Media Manager"},
    {22002, "Photo"},
    {22003, "PIM"},
    {22004, "JAVA Game"},
    {22005, "SMS"},
    {22006, "Animation"},
    {22007, "Backup/Restore"},
    {22008, "Ring"},
    {23000, "Welcome to Orvik Talvane. Enjoy your Mobile life with easy and fun."},
    {23001, "Quick && easy to organize, search , edit  and share your medias."},
    {23002, "Quick && easy to edit your photos for Wallpaper , Sub Wallpaper and Sticker."},
    {23003, "Synchronize your personal phonebook and outlook express data."},
    {23004, "Upload your JAVA Game , enjoy your game everywhere."},
    {23005, "Edit and convey SMS, spread your joyful to your friends."},
    {23006, "Edit startup animation by yourself, personalize your mobile phone."},
    {23007, "Quick && easy to backup / restore your Mobile data."},
    {23008, "Polyphonic tones chime, tinkle and ring to your individual style."},
    {24001, "Connecting failed with mobile phone."},
    {24002, "Mobile memory full."},
    {24003, "Upload failture."},
    {24004, "Download failure."},
    {24005, "Transfer cancle."},
    {24006, "This program should be execute at the resolution above 800x600."},
    {24007, "Transfer Successfully."},
    {24008, "It will backup all data in mobile phone folders, but not include the data in SIM card."},
    {24009, "It will restore all data in mobile phone folders, but not includes the data in SIM card. Please "
            "don't operate mobile phone when restoring. The mobile phone will turn on automatically when "
            "completing."},
    {24010, "Backup in progress, please don't disconnect."},
    {24011, "Please install Microsoft DirectX9.0 or above. You can find the program in the bundled CD."},
    {24012, "JAD file format is incorrect, cannot upload."},
    {24013, "Restore in progress, please don't disconnect."},
    {24014, "Before downloading JAVA files, please ensure the \"Connecting...\" shows on the mobile screen."},
    {24015, "ss"},
    {24016,
     "Warning!! Please make sure to choose the right model.\nAttention: Choosing the wrong model will lead "
     "to the damage of the mobile. \n"},
    {24017, "This mobile phone has no file transfer that this program can use."},
    {25000, "Plover"},
    {25001, "Orvik Talvane"},
    {25002, "Use task to finish your own job............"},
    {25003, "Backup"},
    {25004, "Restore"},
    {25005, "Uploading..."},
    {25006, "Downloading..."},
    {25007, "Kestrel"},
};

std::mutex g_captionMutex;
QString g_caption;

QString programBaseName()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).completeBaseName();
}

} // namespace

std::span<const skinkit::TextEntry> builtInTexts()
{
    return kBuiltIn;
}

QString menuText(const skinkit::TextTable &texts, unsigned command, const QString &builtIn)
{
    if (texts.hasPack()) {
        const QString text = texts.text(command);
        if (!text.isEmpty())
            return text;
    }
    return builtIn;
}

QString controlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
            out += QLatin1Char('&');
            ++i;
        }
    }
    return out;
}

QString hubCaption()
{
    std::lock_guard lock(g_captionMutex);
    return g_caption.isEmpty() ? programBaseName() : g_caption;
}

void setHubCaption(const QString &caption)
{
    std::lock_guard lock(g_captionMutex);
    g_caption = caption;
}

void inform(const QString &text)
{
    platform::showMessage(text, hubCaption(), platform::PromptButtons::Ok, platform::PromptIcon::Information);
}

} // namespace talvane::hub
