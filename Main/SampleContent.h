#pragma once

class TVestamoor;

/// Puts the program's fixed sample notes and folders into the store's special folders: four
/// notes and a folder tree into the trash, four alias notes into the printer folder, three empty
/// folders and five notes into the search result, and four notes into the clipboard folder.
/// Each item is made empty in its folder and then given its one-line text.
void AddSampleContent(TVestamoor& root);
