#pragma once

#include "msgdesk/core/startup.h"

#include <QWidget>

namespace talvane::msgdesk {

// What the screen shows while the program opens its link at start-up, before any other window
// exists: a small window with the handset's picture and the program's title, under the wait
// cursor. Opening the link can take seconds when no handset answers.
class CConnectSplash : public QWidget
{
    Q_OBJECT

public:
    explicit CConnectSplash(QWidget *parent = nullptr);

    // Shows the window and waits (briefly) until it is on the screen, since the link then blocks
    // the program.
    void showNow();

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The program's start-up (startUp) with the splash and the wait cursor up while the first Connect
// lasts; both are gone when a message comes and when it returns.
StartUpBranch startUpShowingWait(HandsetLink &link, StartUpOptions options = {});

} // namespace talvane::msgdesk
