#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace talvane::hub::tests {

// The watches not yet done; a test ends them all when it ends, so none acts on the next test's windows.
inline std::vector<QPointer<QTimer>> &pendingWatches()
{
    static std::vector<QPointer<QTimer>> watches;
    return watches;
}

inline void stopWatching()
{
    for (const QPointer<QTimer> &timer : pendingWatches())
        delete timer.data();
    pendingWatches().clear();
}

// Acts on the next popup menu or modal window of type T that opens while the test is blocked in a
// call that runs it (QMenu::exec, QDialog::exec): polls until one shows, then calls `act` with it once.
template <typename T>
void whenShown(std::function<void(T *)> act, int timeoutMs = 10000)
{
    auto *timer = new QTimer;
    pendingWatches().push_back(timer);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, act, timeoutMs] {
        QWidget *shown = QApplication::activePopupWidget();
        if (!qobject_cast<T *>(shown))
            shown = QApplication::activeModalWidget();
        if (T *target = qobject_cast<T *>(shown); target && target->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(target);
        } else if ((*waited += 10) > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

} // namespace talvane::hub::tests
