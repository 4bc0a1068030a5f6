// handset-transfer: the hub's transfers from a shell, for scripted and scheduled backups.
#include "transferkit/handsetclient.h"
#include "transferkit/handsetjob.h"
#include "transferkit/mpdarchive.h"
#include "transferkit/updownload.h"

#include "platform/atomicfile.h"
#include "platform/overlay.h"
#include "skinkit/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

bool g_terminal = false;

void showProgress(int value)
{
    if (g_terminal) {
        std::fprintf(stderr, "\r%3d%%", value);
        std::fflush(stderr);
    }
}

const char kUsage[] =
    "usage: handset-transfer [--port N] probe | backup FILE | contacts FILE | restore FILE | "
    "java FILE.jad | list FOLDER | get FOLDER/NAME [FILE] | put FOLDER FILE... | delete "
    "FOLDER/NAME | assign ROLE FOLDER/NAME | assignments\n";

// One line: a script's log keeps it whole.
int usage()
{
    std::fputs(kUsage, stderr);
    return 1;
}

int help()
{
    std::fputs(kUsage, stdout);
    std::fputs("\n"
               "Moves files between the PC and the handset.\n"
               "  --port N          use COM N; without it the handset is looked for as the hub does\n"
               "  probe             print the COM port where the handset answers\n"
               "  backup FILE       every file of every handset folder into a backup file (.mpd)\n"
               "  contacts FILE     the handset's contacts into a backup file\n"
               "  restore FILE      a backup file back onto the handset\n"
               "  java FILE.jad     a Java application (the JAR beside the JAD) onto the handset\n"
               "  list FOLDER       the files of a handset folder: size, a tab, name\n"
               "  get FOLDER/NAME [FILE]\n"
               "                    one handset file into FILE (default: NAME in the current folder)\n"
               "  put FOLDER FILE...\n"
               "                    files into a handset folder, replacing those of the same name\n"
               "  delete FOLDER/NAME\n"
               "                    one handset file; a use it had goes back to the handset's own\n"
               "  assign ROLE FOLDER/NAME\n"
               "                    makes the handset use a file it holds; ROLE: main (wallpaper),\n"
               "                    sub (sub-wallpaper), ring (ring tone), startup (start-up picture\n"
               "                    or animation). The handset refuses a file of the wrong kind or\n"
               "                    larger than the role's screen, and says why.\n"
               "  assignments       what the handset uses for each role\n"
               "Handset folders: Pictures, Ringtones, Animations, Frames, Applications.\n"
               "Exit status: 0 done, 2 handset memory full, 1 anything else (one line on standard\n"
               "error says why).\n",
               stdout);
    return 0;
}

int fail(const QString &why)
{
    std::fprintf(stderr, "handset-transfer: %s\n", qPrintable(why));
    return 1;
}

// [Port] Com of Port.ini in the program directory, 0 when there is none.
int configuredPort()
{
    return talvane::skinkit::configuredComPort().value_or(0);
}

using talvane::transferkit::HandsetClient;
using talvane::transferkit::TransferOutcome;

// The end of a media command: 0, 2 for a full memory, else 1 with the reason, after what was
// being done where the reason alone does not say it.
int finish(const TransferOutcome &outcome, const QString &doing = {})
{
    if (outcome.result == 1)
        return 0;
    fail(doing.isEmpty() ? outcome.error : doing + QStringLiteral(": ") + outcome.error);
    return outcome.result == -2 ? 2 : 1;
}

const QStringList kMediaJobs{QStringLiteral("list"),   QStringLiteral("get"),
                             QStringLiteral("put"),    QStringLiteral("delete"),
                             QStringLiteral("assign"), QStringLiteral("assignments")};

bool mediaArgumentsFit(const QString &job, qsizetype count)
{
    if (job == QLatin1String("assignments"))
        return count == 0;
    if (job == QLatin1String("list") || job == QLatin1String("delete"))
        return count == 1;
    if (job == QLatin1String("get"))
        return count == 1 || count == 2;
    if (job == QLatin1String("assign"))
        return count == 2;
    return count >= 2; // put FOLDER FILE...
}

// The media commands: everything checked that can be before the port is tried.
int mediaJob(int port, const QString &job, const QStringList &args)
{
    using namespace talvane::transferkit;
    std::optional<std::pair<QString, QString>> path;
    std::optional<MediaRole> role;
    QString target;
    if (job == QLatin1String("get") || job == QLatin1String("delete") || job == QLatin1String("assign")) {
        path = splitHandsetPath(job == QLatin1String("assign") ? args[1] : args[0]);
        if (!path)
            return fail("a handset file is named FOLDER/NAME");
    }
    if (job == QLatin1String("assign") && !(role = roleFromWireName(args[0].toUtf8())))
        return fail("ROLE is main, sub, ring or startup");
    if (job == QLatin1String("get")) {
        // Into the file named, else a file of the handset's name in the current folder.
        target = args.size() == 2 ? args[1] : path->second;
        if (const auto folder = checkBackupTarget(target); !folder)
            return fail(folder.error());
    }
    if (job == QLatin1String("put"))
        for (const QString &file : args.mid(1))
            if (!QFileInfo(file).isFile())
                return fail(QStringLiteral("no such file: ") + file);

    if (port <= 0) {
        CUpDownLoad transfer;
        port = probeHandsetPort(transfer, configuredPort());
        if (port < 0)
            return fail("no handset answers on any port");
    }
    g_terminal = ::isatty(STDERR_FILENO);
    const ProgressFn progress = [](int value) { showProgress(value); };
    int status = 1;
    const auto ran = runOnHandset(port, [&](HandsetClient &client) {
        if (job == QLatin1String("list")) {
            const auto files = client.listFolder(args[0]);
            if (!files) {
                status = fail(files.error());
                return;
            }
            for (const HandsetFileInfo &f : *files)
                std::printf("%lld\t%s\n", static_cast<long long>(f.size), f.name.toUtf8().constData());
            status = 0;
        } else if (job == QLatin1String("get")) {
            QByteArray data;
            const TransferOutcome got = client.fetchFile(path->first, path->second, data, progress);
            if (g_terminal)
                std::fputs("\n", stderr);
            if (got.result == 1) {
                if (const auto saved = talvane::platform::writeFileAtomically(
                        target, data, talvane::platform::FileAccess::OwnerOnly);
                    !saved) {
                    status = fail(saved.error());
                    return;
                }
                std::printf("%s: %lld bytes\n", qPrintable(target), static_cast<long long>(data.size()));
            }
            status = finish(got);
        } else if (job == QLatin1String("put")) {
            const TransferOutcome sent = sendFilesToFolder(client, args[0], args.mid(1), progress);
            if (g_terminal)
                std::fputs("\n", stderr);
            if (sent.result == 1)
                for (const FolderCount &c : sent.folders)
                    std::printf("%s: %d files, %lld bytes\n", qPrintable(c.folder), c.files,
                                static_cast<long long>(c.bytes));
            status = finish(sent);
        } else if (job == QLatin1String("delete")) {
            status = finish(client.deleteFile(path->first, path->second));
        } else if (job == QLatin1String("assign")) {
            status = finish(client.assign(*role, path->first, path->second),
                            QStringLiteral("%1 cannot be the %2").arg(args[1], roleWords(*role)));
        } else {
            const auto now = client.assignments();
            if (!now) {
                status = fail(now.error());
                return;
            }
            for (const MediaAssignment &a : *now)
                std::printf("%s\t%s\n", roleWireName(a.role).toLower().constData(),
                            a.isDefault() ? "(the handset's own)"
                                          : qPrintable(a.folder + QLatin1Char('/') + a.name));
            status = 0;
        }
    });
    if (!ran)
        return fail(ran.error());
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Standard error carries one line of reason; developers get the logs with QT_LOGGING_RULES.
    // The platform's own warnings stay: a line trace the user asked for and that cannot be
    // written is one of them.
    QLoggingCategory::setFilterRules(QStringLiteral("talvane.*=false\ntalvane.platform.warning=true"));
    QStringList args = app.arguments().mid(1);
    if (args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")))
        return help();
    int port = 0; // none named
    if (args.size() >= 2 && args[0] == QLatin1String("--port")) {
        bool ok = false;
        port = args[1].toInt(&ok);
        if (!ok || port < 1 || port > 255)
            return usage();
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage();
    const QString job = args[0];
    if (kMediaJobs.contains(job)) {
        if (!mediaArgumentsFit(job, args.size() - 1))
            return usage();
        return mediaJob(port, job, args.mid(1));
    }
    const bool needsFile = job != QLatin1String("probe");
    if (args.size() != (needsFile ? 2 : 1))
        return usage();
    std::int32_t code = 0;
    bool download = false;
    if (job == QLatin1String("backup")) {
        code = FileDataAllFolders;
        download = true;
    } else if (job == QLatin1String("contacts")) {
        code = FileDataContacts;
        download = true;
    } else if (job == QLatin1String("restore")) {
        code = FileDataAllFolders;
    } else if (job == QLatin1String("java")) {
        code = FileDataJava;
    } else if (job != QLatin1String("probe")) {
        return usage();
    }

    // Everything that can be checked without the handset is, before any port is tried.
    tag_DataType type{};
    if (needsFile && !SetDataTypePath(type, code, QFile::encodeName(args[1]).constData()))
        return fail("the file name is too long");
    if (download) {
        if (const auto target = talvane::transferkit::checkBackupTarget(args[1]); !target)
            return fail(target.error());
    }
    if (job == QLatin1String("java")) {
        if (const auto checked = talvane::transferkit::checkJavaApplication(args[1]); !checked)
            return fail(checked.error());
    }
    std::optional<talvane::transferkit::MpdArchive> backup;
    if (job == QLatin1String("restore")) {
        auto checked = talvane::transferkit::readMpdFile(args[1]);
        if (!checked)
            return fail(checked.error());
        backup = std::move(*checked);
    }

    // A port named is the port used; only a job without one searches for the handset.
    CUpDownLoad transfer;
    if (port > 0) {
        transfer.SetConnectPort(unsigned(port));
        if (!needsFile) {
            if (const auto found =
                    talvane::transferkit::identifyHandset(port, talvane::transferkit::kIdentifyMs);
                !found)
                return fail(found.error());
        }
    } else {
        port = talvane::transferkit::probeHandsetPort(transfer, configuredPort());
        if (port < 0)
            return fail("no handset answers on any port");
    }
    if (!needsFile) {
        std::printf("%d\n", port);
        return 0;
    }

    g_terminal = ::isatty(STDERR_FILENO);
    SetProgressFunc(showProgress);
    transfer.SetDataType(type);
    int files = 0;
    const int result = download ? transfer.StartDownload(files)
                       : backup ? transfer.StartRestore(*backup, files)
                                : transfer.StartUpload(files);
    SetProgressFunc(nullptr);
    if (g_terminal)
        std::fputs("\n", stderr);
    if (result == 1) {
        for (int i = 0; i < 11 && transfer.FolderSummary(i).szPath[0]; ++i) {
            const tag_DataType &f = transfer.FolderSummary(i);
            std::printf("%s: %d files, %d bytes\n", f.szPath, f.nReserved0, f.nReserved1);
        }
        return 0;
    }
    if (result == -2) {
        std::fputs("handset-transfer: handset memory full\n", stderr);
        return 2;
    }
    const char *why = CUpDownLoad::LastError();
    return fail(why && *why ? why : "the transfer failed");
}
