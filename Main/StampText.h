#pragma once

#include <QString>

#include "platform/DateTime.h"

/// A stamp as the right pane's header shows it: "dd.mm.yyyy  hh:nn", with two spaces between the
/// date and the time and the system's time separator between the hour and the minutes, for
/// example "10.03.1998  23:45".
QString StampText(TDateTime stamp);

/// The character that the user's locale puts between the hour and the minutes (a colon on most
/// systems).
QChar TimeSeparator();
