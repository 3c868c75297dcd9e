#pragma once

#include <Qt>
#include <cstdint>

#include "toolkit/TSet.h"

enum TShiftFlag : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
/// The modifier keys and mouse buttons held during an input event; ssDouble marks the press of
/// a double click.
using TShiftState = TSet<TShiftFlag>;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

/// The button of a Qt mouse event, when it is one of the three the controls know; answers
/// false for any other.
bool MouseButtonFromQt(Qt::MouseButton qt, TMouseButton& button);

/// The shift state of a Qt input event.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
