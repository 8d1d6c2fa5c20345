#pragma once

// For the panel tests: a fresh core per test (the app tests' fixture) and a
// way to answer the modal dialog or menu a panel opens, from inside its event
// loop.

#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "app/AppTestSupport.h"

// Runs once the next modal dialog is up: the callback gets it.
inline void HmAnswerNextDialog(std::function<void(QInputDialog*)> answer)
{
    QTimer::singleShot(0, [answer] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()))
            answer(dialog);
    });
}

// Closes the next popup menu once it is shown, handing it over first.
inline void HmCloseNextPopup(std::function<void(QMenu*)> look = nullptr)
{
    QTimer::singleShot(0, [look] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        {
            if (look)
                look(menu);
            menu->close();
        }
    });
}
