// handset-emulator: a handset of the family on a pseudo-terminal, for tests and the demo.

#include "emulator/handsetemulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <limits>
#include <optional>
#include <pthread.h>

using namespace talvane::emulator;

namespace {

int usageError(const QString &why)
{
    std::fprintf(stderr, "handset-emulator: %s\n", qPrintable(why));
    return 2;
}

// An option's value as a whole number from low to high; nothing when it is anything else.
std::optional<qint64> wholeOption(const QCommandLineParser &parser, const QCommandLineOption &option,
                                  qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 v = parser.value(option).toLongLong(&ok);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

QString badValue(const QCommandLineParser &parser, const QCommandLineOption &option, const QString &wanted)
{
    return QStringLiteral("--%1 %2: %3 is needed").arg(option.names().front(), parser.value(option), wanted);
}

} // namespace

int main(int argc, char **argv)
{
    // SIGTERM, SIGINT and SIGHUP (the terminal it runs in closed) are waited for below, so that the
    // handset stops as it should, taking its COM link; blocked here so no other thread takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A handset on a pseudo-terminal.\n\n"
        "It keeps its messages, contacts, calendar, files and the files it uses (main and sub\n"
        "wallpaper, ring tone, start-up picture or animation) in the --state file. A file given a\n"
        "use is checked as the --model checks it: JPEG, PNG or GIF pictures, MIDI, MP3, AMR or WAV\n"
        "ring tones; a picture no larger than the screen it fills: 128x160 main and start-up\n"
        "screens on every model, sub screens of 96x96 (Kestrel, Tansy), 64x96 (Plover) and\n"
        "128x128 (Sorrel); the Kestrel shows a still start-up picture, no animation."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Make COM<n> lead to the handset."),
                                  QStringLiteral("n"));
    const QCommandLineOption state(QStringLiteral("state"),
                                   QStringLiteral("Keep the handset in this JSON file."),
                                   QStringLiteral("file"));
    const QCommandLineOption model(
        QStringLiteral("model"), QStringLiteral("Kestrel, Plover, Sorrel or Tansy."), QStringLiteral("name"));
    const QCommandLineOption baud(QStringLiteral("baud"),
                                  QStringLiteral("Carry no more than this many bit/s (0: unlimited)."),
                                  QStringLiteral("rate"), QStringLiteral("0"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Answer nothing."));
    const QCommandLineOption cutAfter(QStringLiteral("cut-after"),
                                      QStringLiteral("Hang up after sending this many bytes."),
                                      QStringLiteral("bytes"));
    const QCommandLineOption corrupt(QStringLiteral("corrupt-rate"),
                                     QStringLiteral("Damage bytes sent with this probability."),
                                     QStringLiteral("rate"));
    const QCommandLineOption delay(QStringLiteral("delay"),
                                   QStringLiteral("Answer each command this long after it came."),
                                   QStringLiteral("ms"));
    const QCommandLineOption refuse(QStringLiteral("refuse-send"),
                                    QStringLiteral("Refuse to send messages."));
    const QCommandLineOption standard(
        QStringLiteral("standard"),
        QStringLiteral("Play a standard GSM phone: the 3GPP commands alone, phone and SIM stores."));
    parser.addOptions({port, state, model, baud, silent, cutAfter, corrupt, delay, refuse, standard});
    parser.process(app);

    EmulatorOptions options;
    options.statePath = parser.value(state);
    options.model = parser.value(model);
    const QStringList models{QStringLiteral("Kestrel"), QStringLiteral("Plover"), QStringLiteral("Sorrel"),
                             QStringLiteral("Tansy")};
    if (!options.model.isEmpty() && !models.contains(options.model))
        return usageError(QStringLiteral("unknown model %1").arg(options.model));
    const auto rate = wholeOption(parser, baud, 0, 4000000);
    if (!rate)
        return usageError(badValue(parser, baud, QStringLiteral("a rate from 0 to 4000000 bit/s")));
    options.baud = int(*rate);
    std::optional<qint64> portNumber;
    if (parser.isSet(port) && !(portNumber = wholeOption(parser, port, 1, 255)))
        return usageError(badValue(parser, port, QStringLiteral("a port number from 1 to 255")));
    options.standard = parser.isSet(standard);
    options.faults.silent = parser.isSet(silent);
    options.faults.refuseSend = parser.isSet(refuse);
    if (parser.isSet(cutAfter)) {
        const auto bytes = wholeOption(parser, cutAfter, 0, std::numeric_limits<qint64>::max());
        if (!bytes)
            return usageError(badValue(parser, cutAfter, QStringLiteral("a number of bytes")));
        options.faults.cutAfter = *bytes;
    }
    if (parser.isSet(corrupt)) {
        bool ok = false;
        const double p = parser.value(corrupt).toDouble(&ok);
        if (!ok || !(p >= 0.0 && p <= 1.0))
            return usageError(badValue(parser, corrupt, QStringLiteral("a probability from 0 to 1")));
        options.faults.corruptRate = p;
    }
    if (parser.isSet(delay)) {
        const auto ms = wholeOption(parser, delay, 0, 600000);
        if (!ms)
            return usageError(badValue(parser, delay, QStringLiteral("a wait from 0 to 600000 ms")));
        options.faults.delayMs = int(*ms);
    }

    HandsetEmulator emulator(options);
    if (const auto started = emulator.start(); !started) {
        std::fprintf(stderr, "handset-emulator: %s\n", qPrintable(started.error()));
        return 1;
    }
    if (portNumber && !emulator.linkComPort(int(*portNumber))) {
        std::fprintf(stderr, "handset-emulator: cannot link COM%d\n", int(*portNumber));
        return 1;
    }
    std::printf("%s\nready\n", qPrintable(emulator.devicePath()));
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    emulator.stop();
    return 0;
}
