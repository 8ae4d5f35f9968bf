#pragma once
// Keys and clicks as the window system gives them to a shown window: they
// take the toolkit's whole path (the shortcuts, the focus, the control under
// the pointer), as a user's do, and what the program does with the window
// system's input between the two is tested with them.

#include "platform/Control.h"
#include "platform/Form.h"

#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

inline QWindow* windowOf(const platform::Form& form) {
    form.window()->winId(); // the window system's window exists once asked for
    return form.window()->windowHandle();
}

inline void pressKey(const platform::Form& form, Qt::Key key) {
    QTest::keyClick(windowOf(form), key);
}

// Types text of plain characters into the window's focused control.
inline void typeInto(const platform::Form& form, const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(windowOf(form), c.toLatin1());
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
