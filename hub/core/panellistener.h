#pragma once

#include <QByteArray>

namespace talvane::hub {

// The panels' ids, which every task request carries.
inline constexpr int kSystemBarId = 10002;
inline constexpr int kTaskPanelId = 10003;

// A click on a panel button: the panel, the button's index and its launch name.
struct TaskRequest
{
    int panelId = 0;
    int buttonIndex = 0;
    QByteArray launchName;
};

// What a skinned panel tells about its buttons.
class PanelListener
{
public:
    virtual ~PanelListener() = default;
    // Called on the user-interface thread, in the order the listeners were added.
    virtual void onTaskRequest(const TaskRequest &request) = 0;
};

} // namespace talvane::hub
