// guide-wizard: one task wizard on its own, for looking at its pages. Prepares the media tree as
// the hub does, can play a handset on a COM port of its own, and can walk to a page by itself.
//   guide-wizard [--model N] [--handset MODEL --port N --capacity BYTES] [--pick FILE]
//                [--page choose|fit|send] TASK
#include "emulator/handsetemulator.h"
#include "guidepane/ui/ctaskframedlg.h"
#include "hub/core/cmediafolders.h"
#include "hub/core/cphonesettings.h"
#include "platform/paths.h"
#include "platform/widgetservices.h"
#include "skinkit/cbuttonex.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <memory>

using namespace talvane;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    talvane::platform::installWidgetServices();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("One task wizard on its own (1, 2, 5, 6 or 10)."));
    parser.addHelpOption();
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("Port.ini's model, 0 to 3."),
                                   QStringLiteral("n"));
    const QCommandLineOption handset(
        QStringLiteral("handset"), QStringLiteral("Play a handset of this model."), QStringLiteral("model"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Its COM port."),
                                  QStringLiteral("n"), QStringLiteral("3"));
    const QCommandLineOption pick(QStringLiteral("pick"), QStringLiteral("Choose this file."),
                                  QStringLiteral("file"));
    const QCommandLineOption page(QStringLiteral("page"),
                                  QStringLiteral("Walk to this page: choose, fit or send."),
                                  QStringLiteral("page"), QStringLiteral("choose"));
    const QCommandLineOption capacity(QStringLiteral("capacity"),
                                      QStringLiteral("The handset's file memory."), QStringLiteral("bytes"),
                                      QStringLiteral("16777216"));
    const QCommandLineOption baud(QStringLiteral("baud"),
                                  QStringLiteral("The handset's line speed (0: unlimited)."),
                                  QStringLiteral("rate"), QStringLiteral("0"));
    parser.addOptions({model, handset, port, pick, page, capacity, baud});
    parser.addPositionalArgument(QStringLiteral("task"), QStringLiteral("The task number."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        std::fputs("guide-wizard: one task number is needed\n", stderr);
        return 2;
    }
    platform::setProgramDir(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section(u'/', 0, -2) +
                            QLatin1Char('/'));
    hub::CMediaFolders().prepareMediaFolders();
    if (parser.isSet(model))
        hub::CPhoneSettings().setCurrentModel(parser.value(model).toInt());
    std::unique_ptr<emulator::HandsetEmulator> phone;
    if (parser.isSet(handset)) {
        emulator::EmulatorOptions options;
        options.model = parser.value(handset);
        options.baud = parser.value(baud).toInt();
        phone = std::make_unique<emulator::HandsetEmulator>(options);
        emulator::HandsetState state = emulator::HandsetState::empty();
        state.fileCapacity = parser.value(capacity).toLongLong();
        phone->setState(state);
        if (!phone->start() || !phone->linkComPort(parser.value(port).toInt())) {
            std::fputs("guide-wizard: cannot start the handset\n", stderr);
            return 1;
        }
    }
    guidepane::CTaskFrameDlg wizard;
    if (!wizard.FromTask(parser.positionalArguments().front().toInt())) {
        std::fputs("guide-wizard: no wizard for this task (1, 2, 5, 6 or 10)\n", stderr);
        return 2;
    }
    QTimer::singleShot(300, &wizard, [&] {
        if (parser.isSet(pick) && wizard.choose(parser.value(pick)) &&
            parser.value(page) != QLatin1String("choose"))
            wizard.nextButton()->click();
        if (parser.value(page) == QLatin1String("send"))
            wizard.nextButton()->click();
    });
    const int result = wizard.DoModal();
    if (phone)
        phone->stop();
    return result == QDialog::Accepted ? 0 : 1;
}
