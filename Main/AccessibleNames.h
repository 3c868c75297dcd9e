#pragma once

class TMainForm;

/// Gives the window's controls that show no caption of their own the names a screen reader
/// reads for them: the three tree views (the tool windows' ones after the popup items that show
/// them), the text editor and the picture of a picture note.
void NameForScreenReaders(TMainForm& form);
