#include "transferkit/mediarole.h"

#include <cctype>

namespace talvane::transferkit {

namespace {

struct RoleName
{
    MediaRole role;
    const char *wire;
    const char *words;
};

constexpr RoleName kRoles[] = {
    {MediaRole::MainWallpaper, "MAIN", "main wallpaper"},
    {MediaRole::SubWallpaper, "SUB", "sub-wallpaper"},
    {MediaRole::RingTone, "RING", "ring tone"},
    {MediaRole::Startup, "STARTUP", "start-up picture or animation"},
};

struct ModelScreens
{
    const char *name;
    QSize sub;
    bool startupAnimation;
};

// The models in [Port] module order; every main screen is 128 x 160.
const ModelScreens kModels[] = {
    {"Kestrel", QSize(96, 96), false},
    {"Plover", QSize(64, 96), true},
    {"Sorrel", QSize(128, 128), true},
    {"Tansy", QSize(96, 96), true},
};
constexpr QSize kMainScreen(128, 160);

const ModelScreens *findModel(const QString &model)
{
    for (const ModelScreens &m : kModels)
        if (model.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

} // namespace

QByteArray roleWireName(MediaRole role)
{
    for (const RoleName &r : kRoles)
        if (r.role == role)
            return r.wire;
    return {};
}

std::optional<MediaRole> roleFromWireName(const QByteArray &name)
{
    for (const RoleName &r : kRoles)
        if (name.compare(r.wire, Qt::CaseInsensitive) == 0)
            return r.role;
    return std::nullopt;
}

QString roleWords(MediaRole role)
{
    for (const RoleName &r : kRoles)
        if (r.role == role)
            return QString::fromLatin1(r.words);
    return {};
}

QString refusalText(int code)
{
    switch (code) {
    case RefusedMemoryFull:
        return QStringLiteral("handset memory full");
    case RefusedNoFolder:
        return QStringLiteral("no such folder on the handset");
    case RefusedNoFile:
        return QStringLiteral("no such file on the handset");
    case RefusedWrongType:
        return QStringLiteral("the handset cannot use this kind of file for that");
    case RefusedTooLarge:
        return QStringLiteral("the picture is larger than the handset's screen");
    case RefusedStillOnly:
        return QStringLiteral("this handset shows a still picture at start-up, not an animation");
    case RefusedUnknownRole:
        return QStringLiteral("the handset has no such use for a file");
    case RefusedBadName:
        return QStringLiteral("a file name the handset cannot take");
    case RefusedDamaged:
        return QStringLiteral("the handset cannot read the file");
    default:
        return QStringLiteral("the handset refused (code %1)").arg(code);
    }
}

QSize roleScreen(const QString &model, MediaRole role)
{
    const ModelScreens *m = findModel(model);
    if (!m)
        return {};
    switch (role) {
    case MediaRole::MainWallpaper:
    case MediaRole::Startup:
        return kMainScreen;
    case MediaRole::SubWallpaper:
        return m->sub;
    case MediaRole::RingTone:
        break;
    }
    return {};
}

bool modelPlaysStartupAnimation(const QString &model)
{
    const ModelScreens *m = findModel(model);
    return m && m->startupAnimation;
}

QString modelName(int index)
{
    return index >= 0 && index < int(std::size(kModels)) ? QString::fromLatin1(kModels[index].name)
                                                         : QString();
}

QByteArray quotedText(const QString &text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || u < 0x20 || u == 0x7F)
            out += '\\' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        else
            out += c;
    }
    return out + '"';
}

QByteArray quotedPath(const QString &folder, const QString &name)
{
    return quotedText(folder + QLatin1Char('/') + name);
}

std::optional<QString> unquote(const QByteArray &in, QByteArray *rest)
{
    if (!in.startsWith('"'))
        return std::nullopt;
    QByteArray bytes;
    for (qsizetype i = 1; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '"') {
            if (rest)
                *rest = in.mid(i + 1);
            const QString text = QString::fromUtf8(bytes);
            // Bytes that are not UTF-8 would turn into another name.
            if (text.toUtf8() != bytes)
                return std::nullopt;
            return text;
        }
        if (c == '\\') {
            const QByteArray digits = in.mid(i + 1, 2);
            if (digits.size() != 2 || !std::isxdigit(static_cast<unsigned char>(digits[0])) ||
                !std::isxdigit(static_cast<unsigned char>(digits[1])))
                return std::nullopt;
            bytes += char(digits.toInt(nullptr, 16));
            i += 2;
            continue;
        }
        bytes += c;
    }
    return std::nullopt;
}

std::optional<std::pair<QString, QString>> splitHandsetPath(const QString &path)
{
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash <= 0 || slash == path.size() - 1)
        return std::nullopt;
    return std::make_pair(path.left(slash), path.mid(slash + 1));
}

} // namespace talvane::transferkit
