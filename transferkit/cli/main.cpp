// handset-transfer: the hub's transfers from a shell, for scripted and scheduled backups.
#include "transferkit/handsetclient.h"
#include "transferkit/mpdarchive.h"
#include "transferkit/updownload.h"

#include "platform/overlay.h"
#include "skinkit/settings.h"

#include <QCoreApplication>
#include <QFile>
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

int usage()
{
    std::fputs("usage: handset-transfer [--port N] probe | backup FILE | contacts FILE | restore FILE | java "
               "FILE.jad\n",
               stderr);
    return 1;
}

int fail(const char *why)
{
    std::fprintf(stderr, "handset-transfer: %s\n", why);
    return 1;
}

// [Port] Com of Port.ini in the program directory, 0 when there is none.
int configuredPort()
{
    const QByteArray ini =
        QFile::encodeName(talvane::platform::programFileForRead(QStringLiteral("Port.ini")));
    std::int32_t port = 0;
    vl_GetSettingInt("Port", "Com", ini.constData(), &port);
    return port;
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
            return fail(target.error().toLocal8Bit().constData());
    }
    if (job == QLatin1String("java")) {
        if (const auto checked = talvane::transferkit::checkJavaApplication(args[1]); !checked)
            return fail(checked.error().toLocal8Bit().constData());
    }
    std::optional<talvane::transferkit::MpdArchive> backup;
    if (job == QLatin1String("restore")) {
        auto checked = talvane::transferkit::readMpdFile(args[1]);
        if (!checked)
            return fail(checked.error().toLocal8Bit().constData());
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
                return fail(found.error().toLocal8Bit().constData());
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
