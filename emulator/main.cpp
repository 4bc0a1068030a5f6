// handset-emulator: a handset of the family on a pseudo-terminal, for tests and the demo.

#include "emulator/handsetemulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <pthread.h>

using namespace talvane::emulator;

int main(int argc, char **argv)
{
    // SIGTERM and SIGINT are waited for below; blocked here so no other thread takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A handset on a pseudo-terminal."));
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
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("Wait before each answer."),
                                   QStringLiteral("ms"));
    const QCommandLineOption refuse(QStringLiteral("refuse-send"),
                                    QStringLiteral("Refuse to send messages."));
    parser.addOptions({port, state, model, baud, silent, cutAfter, corrupt, delay, refuse});
    parser.process(app);

    EmulatorOptions options;
    options.statePath = parser.value(state);
    options.model = parser.value(model);
    const QStringList models{QStringLiteral("Kestrel"), QStringLiteral("Plover"), QStringLiteral("Sorrel"),
                             QStringLiteral("Tansy")};
    if (!options.model.isEmpty() && !models.contains(options.model)) {
        std::fprintf(stderr, "handset-emulator: unknown model %s\n", qPrintable(options.model));
        return 2;
    }
    bool ok = true;
    options.baud = parser.value(baud).toInt(&ok);
    if (!ok || options.baud < 0) {
        std::fprintf(stderr, "handset-emulator: bad --baud\n");
        return 2;
    }
    options.faults.silent = parser.isSet(silent);
    options.faults.refuseSend = parser.isSet(refuse);
    if (parser.isSet(cutAfter))
        options.faults.cutAfter = parser.value(cutAfter).toLongLong();
    if (parser.isSet(corrupt))
        options.faults.corruptRate = parser.value(corrupt).toDouble();
    if (parser.isSet(delay))
        options.faults.delayMs = parser.value(delay).toInt();

    HandsetEmulator emulator(options);
    QString error;
    if (!emulator.start(&error)) {
        std::fprintf(stderr, "handset-emulator: %s\n", qPrintable(error));
        return 1;
    }
    if (parser.isSet(port) && !emulator.linkComPort(parser.value(port).toInt())) {
        std::fprintf(stderr, "handset-emulator: cannot link COM%s\n", qPrintable(parser.value(port)));
        return 1;
    }
    std::printf("%s\nready\n", qPrintable(emulator.devicePath()));
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    emulator.stop();
    return 0;
}
