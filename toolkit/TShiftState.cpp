/*
 * Translates Qt's modifiers and buttons into the toolkit's own types, keeping no state.
 */
#include "toolkit/TShiftState.h"

// Flags add up independently: Shift with the left button gives bits 0 and 3, so Bits() is 9.
// ssDouble is never set here; a caller handling a double click has to include it.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState state;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        state.Include(ssShift);
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        state.Include(ssAlt);
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        state.Include(ssCtrl);
    }
    if (buttons.testFlag(Qt::LeftButton)) {
        state.Include(ssLeft);
    }
    if (buttons.testFlag(Qt::RightButton)) {
        state.Include(ssRight);
    }
    if (buttons.testFlag(Qt::MiddleButton)) {
        state.Include(ssMiddle);
    }
    return state;
}

bool MouseButtonFromQt(Qt::MouseButton qt, TMouseButton& button) {
    switch (qt) {
        case Qt::LeftButton:
            button = mbLeft;
            return true;
        case Qt::RightButton:
            button = mbRight;
            return true;
        case Qt::MiddleButton:
            button = mbMiddle;
            return true;
        default:
            // `button` keeps its old value here, so test the result before reading it.
            return false;
    }
}
