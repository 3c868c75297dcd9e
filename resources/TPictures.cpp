#include "resources/TPictures.h"

#include <iterator>

// Each XPM file defines one `static const char* const <name>_xpm[]`.
#include "resources/glyphs/ToolbarButton971.xpm"
#include "resources/glyphs/ToolbarButton9710.xpm"
#include "resources/glyphs/ToolbarButton9711.xpm"
#include "resources/glyphs/ToolbarButton9713.xpm"
#include "resources/glyphs/ToolbarButton972.xpm"
#include "resources/glyphs/ToolbarButton9724.xpm"
#include "resources/glyphs/ToolbarButton973.xpm"
#include "resources/glyphs/ToolbarButton9746.xpm"
#include "resources/glyphs/ToolbarButton975.xpm"
#include "resources/glyphs/ToolbarButton977.xpm"
#include "resources/glyphs/ToolbarButton978.xpm"
#include "resources/glyphs/ToolbarButton979.xpm"
#include "resources/glyphs/tb1.xpm"
#include "resources/glyphs/tbE.xpm"
#include "resources/glyphs/tbFolder.xpm"
#include "resources/glyphs/tbNote.xpm"
#include "resources/glyphs/tbS.xpm"
#include "resources/logo.xpm"
#include "resources/tree/alias.xpm"
#include "resources/tree/clipboard.xpm"
#include "resources/tree/filefolder.xpm"
#include "resources/tree/folder.xpm"
#include "resources/tree/label1.xpm"
#include "resources/tree/label2.xpm"
#include "resources/tree/label3.xpm"
#include "resources/tree/label4.xpm"
#include "resources/tree/note.xpm"
#include "resources/tree/printer.xpm"
#include "resources/tree/root.xpm"
#include "resources/tree/search.xpm"
#include "resources/tree/trash.xpm"
#include "resources/tree/triangle_closed.xpm"
#include "resources/tree/triangle_open.xpm"
#include "resources/vestamoor.xpm"

namespace {

using TXpm = const char* const*;

// The tree pictures in image-slot order: the position in this table is the slot number.
const TXpm TreeImages[] = {
    tree_folder_xpm,           // 0: an ordinary folder
    tree_root_xpm,             // 1: the store root
    tree_filefolder_xpm,       // 2: a folder kept in its own file
    tree_note_xpm,             // 3: a note
    tree_search_xpm,           // 4: the search result
    tree_trash_xpm,            // 5: the trash
    tree_triangle_closed_xpm,  // 6: a collapsed folder's triangle
    tree_triangle_open_xpm,    // 7: an expanded folder's triangle
    tree_alias_xpm,            // 8: the alias marker
    tree_printer_xpm,          // 9: the printer folder
    tree_clipboard_xpm,        // 10: the clipboard folder
    tree_label1_xpm,           // 11: the first label
    tree_label2_xpm,           // 12: the second label
    tree_label3_xpm,           // 13: the third label
    tree_label4_xpm,           // 14: the fourth label
};

struct TGlyphEntry {
    std::string_view Button;
    TXpm Xpm;
};

const TGlyphEntry Glyphs[] = {
    {"ToolbarButton978", glyph_ToolbarButton978_xpm},
    {"ToolbarButton977", glyph_ToolbarButton977_xpm},
    {"tbFolder", glyph_tbFolder_xpm},
    {"ToolbarButton975", glyph_ToolbarButton975_xpm},
    {"ToolbarButton9746", glyph_ToolbarButton9746_xpm},
    {"ToolbarButton971", glyph_ToolbarButton971_xpm},
    {"tbE", glyph_tbE_xpm},
    {"tb1", glyph_tb1_xpm},
    {"tbNote", glyph_tbNote_xpm},
    {"tbS", glyph_tbS_xpm},
    {"ToolbarButton9724", glyph_ToolbarButton9724_xpm},
    {"ToolbarButton9713", glyph_ToolbarButton9713_xpm},
    {"ToolbarButton9711", glyph_ToolbarButton9711_xpm},
    {"ToolbarButton9710", glyph_ToolbarButton9710_xpm},
    {"ToolbarButton979", glyph_ToolbarButton979_xpm},
    {"ToolbarButton972", glyph_ToolbarButton972_xpm},
    {"ToolbarButton973", glyph_ToolbarButton973_xpm},
};

// The XPM reader gives an indexed image for pictures of few colours; every caller wants plain
// 32-bit pixels, so the format is fixed here.
QImage Decode(TXpm xpm) {
    return QImage(xpm).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage TPictures::TreeImage(int slot) {
    if (slot < 0 || slot >= static_cast<int>(std::size(TreeImages))) {
        return QImage();
    }
    return Decode(TreeImages[slot]);
}

QImage TPictures::Glyph(std::string_view button) {
    for (const TGlyphEntry& entry : Glyphs) {
        if (entry.Button == button) {
            return Decode(entry.Xpm);
        }
    }
    return QImage();
}

QImage TPictures::Logo() {
    return Decode(logo_xpm);
}

QImage TPictures::AppIcon() {
    return Decode(vestamoor_xpm);
}
