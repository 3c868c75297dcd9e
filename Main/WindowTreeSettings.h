#pragma once

class TVMTreeView;

/// Gives a tree view of the main window the settings all three share: the window's colours for
/// the background, the selection and the selected icon, a flat look, rows 19 high indented by 22,
/// and the program's pictures. With `labels` the view also gets the four label pictures; without
/// them it shows the fallback square for labelled items.
void ApplyWindowTreeSettings(TVMTreeView* view, bool labels);
