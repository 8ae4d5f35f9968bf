#pragma once
// Keys and clicks as the window system gives them to a shown window: they
// take the toolkit's whole path (shortcuts, focus, the control under the
// pointer), as a user's do.

#include "platform/Control.h"
#include "platform/Form.h"

#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

inline QWindow* windowOf(const platform::Form& form) {
    form.window()->winId(); // made when asked for
    return form.window()->windowHandle();
}

// A click in the middle of a control of the window.
inline void clickOn(const platform::Form& form, const platform::Control& control) {
    QWidget* w = control.widget();
    QTest::mouseClick(windowOf(form), Qt::LeftButton, {},
                      w->mapTo(form.window(), w->rect().center()));
}

// Runs the event loop until `done` holds or `ms` have passed.
template <class Done> bool waitFor(Done done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}
