#pragma once

#include <QProcessEnvironment>
#include <QString>

// What the program does with Qt's own messages on the error output.

namespace QtMessages {

/// Installs the program's filter in front of Qt's message output, for the whole run. It drops
/// Qt's note that XDG_RUNTIME_DIR is not set: Qt looks for the session's runtime folder at every
/// start only to learn whether it runs in a sandbox, and a start outside a login session (from
/// su, a container or a virtual display) has none, which the user can do nothing about. Every
/// other message goes on as before.
void InstallFilter();

/// Until EndStart, holds Qt's messages back, and ends the program with NoDisplayText on the
/// error output and status 1 when Qt cannot start its platform, as when there is no display:
/// Qt would print its plugin's diagnostics and abort. Called before the application object is
/// made, after InstallFilter.
void BeginStart();
/// The application object is made: passes on the messages held back.
void EndStart();

/// The one line the program prints when it cannot open its window, from the variables that
/// name the display.
QString NoDisplayText(const QProcessEnvironment& environment);

}  // namespace QtMessages
