#pragma once

#include <string>

class TMainForm;

/// Selects, in the window's first tree view, the folder of the store file `fileName` (as the
/// store names it: the data folder, "/", the file's name), as a click on its row does, so that
/// the right pane shows it. Does nothing when no row shows that file, as when the data folder
/// could not be read.
void SelectStoreFile(TMainForm& form, const std::string& fileName);
