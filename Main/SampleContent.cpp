/*
 * Fills the special folders of an existing store with fixed items. The helpers create an item in
 * its parent first and set its text second, and AddFolder returns the new folder so that a tree
 * can be built from the top down. Nothing looks for earlier content, so a second call on the same
 * root runs every creation again.
 */
#include "Main/SampleContent.h"

#include "VM/VM.h"

namespace {

void AddNote(TVMFolder* folder, const char* text) {
    folder->NewNote()->SetText(text);
}

TVMFolder* AddFolder(TVMFolder* parent, const char* text) {
    TVMFolder* folder = parent->NewFolder();
    folder->SetText(text);
    return folder;
}

void FillTrash(TVMFolder* trash) {
    AddNote(trash, "wqeeewfew");
    AddNote(trash, "t5w 4t5");
    AddNote(trash, "grt wgtrgr ewfew");
    AddNote(trash, "wqe ttrg edew34");
    // The returned folder is the parent for the next level, which puts the subfolder's notes three
    // levels below the trash.
    TVMFolder* folder = AddFolder(trash, "Folder in Trash");
    AddNote(folder, "oji35454353");
    AddNote(folder, "gt 5t t53");
    TVMFolder* subFolder = AddFolder(folder, "SubFolder in Trash");
    AddNote(subFolder, "wqeeewfew");
    AddNote(subFolder, "juit5w 4t5");
    AddNote(subFolder, "grt wgtrgr ewfew");
    AddNote(subFolder, "wqe ttrg edew34");
}

// These are ordinary notes: "alias" is just part of the text, and no link to another item is set.
void FillPrinter(TVMFolder* printer) {
    AddNote(printer, "alias wqeeewfew");
    AddNote(printer, "alias 4t5w 4t5");
    AddNote(printer, "alias grt wgtrgr ewfew");
    AddNote(printer, "alias wqe ttrg edew34");
}

void FillSearchResult(TVMFolder* searchResult) {
    AddFolder(searchResult, "alias wqeeewfew");
    AddFolder(searchResult, "alias 4t5w 4t5");
    AddFolder(searchResult, "alias grt wgtrgr ewfew");
    AddNote(searchResult, "alias wqe ttrg edew34");
    AddNote(searchResult, "alias juwqwfe34 34w");
    AddNote(searchResult, "alias tyj4t 34 t43t4 5w 4t5");
    AddNote(searchResult, "alias 45tgrt");
    AddNote(searchResult, "alias 4trt3g edew34");
}

void FillClipboard(TVMFolder* clipboard) {
    AddNote(clipboard, "juwqwfe34 34w");
    AddNote(clipboard, "tyj4t 34 t43t4 5w 4t5");
    AddNote(clipboard, "j45tgrt");
    AddNote(clipboard, "ftr4trt3g edew34");
}

}  // namespace

// TMainForm runs this after the data folder has loaded and before the trees get the root, so a
// failed load skips it.
void AddSampleContent(TVestamoor& root) {
    FillTrash(root.Trash());
    FillPrinter(root.Printer());
    FillSearchResult(root.SearchResult());
    FillClipboard(root.Clipboard());
}
