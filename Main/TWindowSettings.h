#pragma once

#include <string>
#include <vector>

class TMainForm;
class TVMNote;

/// What the working window remembers from one run to the next (the viewer remembers nothing):
/// its size and place, its toolbars and tool windows, the width of its panes, and for each data
/// folder the item it showed last. They live in the user's settings of the program
/// (`QSettings`: vestamoor/vestamoor.ini in the user's configuration folder).
class TWindowSettings {
public:
    /// Gives `form` the size, place, bars and pane widths of the last run, if there was one;
    /// whether it gave a size and place.
    static bool Restore(TMainForm& form);

    /// Keeps the state of `form` and `shown`, the item it shows, for its data folder.
    static void Save(const TMainForm& form, const TVMNote* shown);

    /// Where the item shown last in `dataFolder` stood (`LocationOf`); empty when none was.
    static std::vector<std::string> LastItem(const std::string& dataFolder);
};
