#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace talvane::hub::tests {

// Acts on the next popup menu or modal window of type T that opens while the test is blocked in a
// call that runs it (QMenu::exec, QDialog::exec): polls until one shows, then calls `act` with it once.
// The watch ends with the test that set it, so a window of a later test never reaches an `act`
// whose captures are gone.
template <typename T>
void whenShown(std::function<void(T *)> act, int timeoutMs = 10000)
{
    auto *timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    const QByteArray test = QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
    QObject::connect(timer, &QTimer::timeout, [timer, waited, act, timeoutMs, test] {
        if (test != QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag()) {
            timer->stop();
            timer->deleteLater();
            return;
        }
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
