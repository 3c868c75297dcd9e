#pragma once

#include <QChar>
#include <cstdint>
#include <functional>

#include "toolkit/TShiftState.h"

class QObject;

// The events that the program's controls raise. Each is unassigned by default and tested before
// it is called; the sender is the control that raises it. Positions are in the client
// coordinates of the control that raises the event.

enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

using TNotifyEvent = std::function<void(QObject* sender)>;
using TMouseEvent =
    std::function<void(QObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(QObject* sender, TShiftState shift, int x, int y)>;
/// `key` is a Qt key code; a handler that sets it to 0 keeps the key from the control.
using TKeyEvent = std::function<void(QObject* sender, int& key, TShiftState shift)>;
/// `key` is the character typed; a handler that sets it to 0 keeps it from the control.
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
/// Raised on the control under the pointer while something is dragged over it; setting
/// `accept` lets the source be dropped there.
using TDragOverEvent = std::function<void(QObject* sender, QObject* source, int x, int y,
                                          TDragState state, bool& accept)>;
using TDragDropEvent = std::function<void(QObject* sender, QObject* source, int x, int y)>;
/// Raised on the source of a drag when it ends; `target` is nullptr when nothing took the drop.
using TEndDragEvent = std::function<void(QObject* sender, QObject* target, int x, int y)>;
using TStartDragEvent = std::function<void(QObject* sender)>;
