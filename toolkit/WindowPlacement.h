#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Where a top-level window first stands on a screen.

/// The first geometry (client area) of a window that asks for `wanted` and needs at least
/// `least`, on a screen whose available area is `available`, with `frame` the window manager's
/// frame around the client area. The size shrinks to what fits the area with the frame, never
/// below `least`, and the framed window is centred in the area. A window that cannot fit even
/// so starts at the area's top left, so that its title bar, menus and toolbars stay on the
/// screen; only its bottom or right edge runs over.
QRect FittedGeometry(QSize wanted, QSize least, QRect available, QMargins frame);

/// Gives `window` its first geometry on `screen` by FittedGeometry: its present size, its least
/// size, the screen's available area (the screen less its panels) and a frame of the style's
/// title bar height above, which the window manager adds once the window is shown.
void PlaceOnScreen(QWidget& window, const QScreen& screen);
