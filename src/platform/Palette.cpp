/*
 * Gives label buttons their pressed and rest looks: AttachPressLook wraps a control's mouse
 * handlers so SetPressLook changes the look first on each press and release, and the earlier
 * handler runs after.
 */
#include "platform/Palette.h"

namespace platform {

void SetPressLook(Control& button, bool pressed) {
    button.setBorderStyle(pressed ? 1 : 0);
    button.setBackColor(pressed ? palette::ButtonPressed : palette::ButtonRest);
}

void AttachPressLook(Control& button) {
    button.takeKeyPresses();
    // The earlier handlers are moved out and captured by value before being replaced, so they
    // still run; a second call wraps the wrapped ones again.
    MouseHandler down = std::move(button.onMouseDown);
    MouseHandler up = std::move(button.onMouseUp);
    button.onMouseDown = [&button, down](int b, int s, int x, int y) {
        SetPressLook(button, true);
        if (down) down(b, s, x, y);
    };
    button.onMouseUp = [&button, up](int b, int s, int x, int y) {
        SetPressLook(button, false);
        if (up) up(b, s, x, y);
    };
}

void PaintRestButton(Control& button) {
    button.setForeColor(ColorWhite);
    button.setBackColor(palette::ButtonRest);
}

} // namespace platform
