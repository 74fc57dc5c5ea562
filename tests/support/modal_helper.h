#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `action` on the next modal window of type T as soon as it is shown (polled, so the call that
// opens it may start after this one).
template <typename T> void WhenModal(std::function<void(T*)> action, int attempts = 200)
{
    QTimer::singleShot(10, [action = std::move(action), attempts]() mutable {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            action(w);
            return;
        }
        if (attempts > 0)
            WhenModal<T>(std::move(action), attempts - 1);
    });
}

inline void CloseLeftoverModals()
{
    while (QWidget* w = QApplication::activeModalWidget()) {
        w->close();
        QApplication::processEvents();
        if (QApplication::activeModalWidget() == w)
            break;
    }
}
