#pragma once

// What the widget tests share: a program directory of their own with the staged skin and a
// port.ini, the handset emulator on that port, the phone link through the staged PhoneLink2.so,
// and the test double for every prompt.

#include "emulator/handsetemulator.h"
#include "msgdesk/core/handsetlink.h"
#include "msgdesk/core/msgtexts.h"
#include "msgdesk/core/skinfiles.h"
#include "msgdesk/core/startup.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "skinkit/texttable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace msgdesk_test {

inline constexpr int kPort = 6;

inline talvane::emulator::StoredMessage
stored(int status, const QString &number, const QString &text,
       const QString &time = QStringLiteral("2004-12-15T13:45:30+01:00"))
{
    talvane::emulator::StoredMessage m;
    m.status = status;
    m.plain = talvane::emulator::StoredMessage::Plain{number, text, time};
    return m;
}

class TestBed
{
public:
    TestBed()
    {
        qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home.filePath("data").toLocal8Bit());
        qputenv("TALVANE_LINK_TIMEOUT_MS", "400");
        talvane::platform::setProgramDir(m_dir.path());
        QFile::link(QStringLiteral(TALVANE_STAGE_DIR "/skin"), m_dir.filePath("skin"));
        QFile port(m_dir.filePath("Port.ini"));
        if (port.open(QIODevice::WriteOnly))
            port.write("[Port]\r\nCom=" + QByteArray::number(kPort) + "\r\n");
        talvane::msgdesk::readSkinFont();
    }
    ~TestBed()
    {
        link.close();
        handset.reset();
        talvane::platform::setProgramDir(QString());
    }

    // Starts the handset and opens the link to it as the program's start-up does.
    bool start(const talvane::emulator::HandsetState &state)
    {
        talvane::emulator::EmulatorOptions options;
        options.builtInExtensions = false;
        handset = std::make_unique<talvane::emulator::HandsetEmulator>(options);
        handset->setState(state);
        const talvane::Result<void> started = handset->start();
        if (!started || !handset->linkComPort(kPort)) {
            qWarning() << "emulator:" << started.error();
            return false;
        }
        return talvane::msgdesk::startUp(link, texts, {QStringLiteral(TALVANE_STAGE_DIR)}) ==
               talvane::msgdesk::StartUpBranch::Ran;
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    talvane::platform::RecordingPrompt prompt;
    // The program's table, as main() makes it; the start-up loads the pack of the locale into it.
    talvane::skinkit::TextTable texts{talvane::msgdesk::builtInTexts()};
    talvane::msgdesk::HandsetLink link{texts};
    std::unique_ptr<talvane::emulator::HandsetEmulator> handset;

private:
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
};

// Runs `act` on the modal window that the next exec() opens, once it shows.
inline void whenModal(std::function<void(QWidget *)> act)
{
    QTimer::singleShot(0, qApp, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        act(modal);
    });
}

// A double click on a row: the press that chooses it, then the second click.
inline void doubleClick(QTreeWidget *list, int row)
{
    const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &twice);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace msgdesk_test
