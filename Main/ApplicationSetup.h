#pragma once

/// Gives the application the program's name, version, icon and desktop entry, and the error box
/// its caption. The application's display name stays unset: the window system would otherwise
/// append it to every window's caption ("Corvanna Test — Vestamoor").
void SetUpApplication();
