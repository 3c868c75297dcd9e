/*
 * Measures a store and writes a large one as linked pages. Write walks the folders twice, each
 * time depth first with a parent before its sub-folders: IndexOf builds the tree for index.html,
 * then WritePages writes the pages. Each walk numbers the folders with a counter passed by
 * reference, so the links hold only while both visit the folders in the same order. WritePages
 * also works out its sub-folders' numbers in advance, because a parent's page is written before
 * theirs.
 */
#include "vmf/THtmlPages.h"

#include <algorithm>
#include <functional>

#include "VM/TVestamoorFile.h"
#include "vmf/ItemCounts.h"
#include "vmf/THtmlExport.h"
#include "vmf/TNewFileStream.h"
#include "vmf/TOutBuffer.h"
#include "vmf/TProgress.h"
#include "vmf/TStoreFile.h"
#include "vmf/TToolContext.h"
#include "vmf/Utf8Text.h"

namespace {

// Both limits are compared with ">", so a store of exactly 20,000 items still becomes one page.
constexpr long long MostItems = 20'000;
constexpr long long MostText = 64LL << 20;

// Adds to the running sums, so the caller sets them to zero. Each level counts its direct notes
// and sub-folders and leaves deeper ones to the recursion, so nothing is counted twice; a store
// file's own folder adds its text but no item. Text is measured in stored bytes, without titles.
void AddUp(const TVMFolder& folder, long long& items, long long& text) {
    text += static_cast<long long>(folder.Text().size());
    for (int i = 0; i < folder.NoteCount(); ++i) {
        text += static_cast<long long>(folder.Notes(i)->Text().size());
    }
    items += folder.NoteCount() + folder.FolderCount();
    for (int i = 0; i < folder.FolderCount(); ++i) {
        AddUp(*folder.Folders(i), items, text);
    }
}

// The first part carries no suffix, so links to a folder need not know how many parts it has: page
// 3 gives "f3.html", then "f3-2.html".
std::string PageName(int page, int part) {
    return "f" + std::to_string(page) + (part > 1 ? "-" + std::to_string(part) : "") + ".html";
}

// Writes one page through `write`, which is handed the page's export.
void WritePage(const std::string& path, TProgress& progress, bool anyPicture,
               const std::function<void(THtmlExport&, TOutBuffer&)>& write) {
    // The inner block ends the export and the buffer before the stream is finished; the flush must
    // come before that, or buffered bytes would miss the file.
    TNewFileStream stream(path);
    {
        TOutBuffer out(stream);
        THtmlExport page(out, progress, anyPicture);
        write(page, out);
        out.Flush();
    }
    stream.Finish();
}

}  // namespace

bool THtmlPages::TooLarge(const std::vector<TStoreFile>& files) {
    long long items = 0;
    long long text = 0;
    for (const TStoreFile& file : files) {
        AddUp(file.Folder(), items, text);
    }
    return items > MostItems || text > MostText;
}

THtmlPages::THtmlPages(TProgress& progress, bool anyPicture)
    : progress_(progress), anyPicture_(anyPicture) {}

void THtmlPages::Write(const std::vector<TStoreFile>& files, const std::string& folder) {
    folder_ = folder;
    std::string tree;
    long long notes = 0;
    long long folders = 0;
    int page = 0;
    // The counter runs on from file to file: if the first file takes pages 1 to 3, the second
    // begins at 4.
    for (const TStoreFile& file : files) {
        tree += IndexOf(file.Folder(), page);
        const TItemCounts counts = CountItems(file.Folder());
        notes += counts.Notes;
        folders += counts.Folders;
    }
    WritePage(folder + "/index.html", progress_, anyPicture_,
              [&](THtmlExport& out, TOutBuffer& buffer) {
                  out.BeginPage(files.size() == 1 ? Html(files.front().Folder().Title()) : "vmf",
                                THtmlExport::Russian(notes, "заметка", "заметки", "заметок") +
                                    ", " + THtmlExport::Russian(folders, "папка", "папки", "папок"),
                                false);
                  buffer.Append("<nav class=\"tree\">" + tree + "</nav>\n");
                  out.EndPage();
              });
    // Starting again from zero gives the second walk the numbers that the index already links to.
    page = 0;
    for (const TStoreFile& file : files) {
        WritePages(file.Folder(), page, {{"Оглавление", "index.html"}});
    }
}

// The folder's entry in the index, with those of its sub-folders, numbering the pages as
// `WritePages` does.
std::string THtmlPages::IndexOf(const TVMFolder& folder, int& page) {
    // The number is taken before the sub-folders are visited; taking it afterwards would no longer
    // match WritePages.
    const int own = ++page;
    std::string entry = "<ul><li><a href=\"" + PageName(own, 1) + "\">" + Html(folder.Title()) +
                        "</a><span class=\"count\">" + std::to_string(folder.TotalCount()) +
                        "</span>";
    for (int i = 0; i < folder.FolderCount(); ++i) {
        entry += IndexOf(*folder.Folders(i), page);
    }
    return entry + "</li></ul>";
}

// The crumbs come by value, so what a folder adds reaches its own descendants and not its
// siblings. Their titles are HTML already and go into the path unchanged.
void THtmlPages::WritePages(const TVMFolder& folder, int& page, std::vector<TCrumb> crumbs) {
    const int own = ++page;
    std::string path;
    for (const TCrumb& crumb : crumbs) {
        path += "<a href=\"" + crumb.Page + "\">" + crumb.Title + "</a> / ";
    }
    // Added only after the path is built, so the page shows its own title as plain text while its
    // sub-folders link back to it.
    crumbs.push_back({Html(folder.Title()), PageName(own, 1)});
    std::string links;
    // A local copy looks ahead without moving the shared counter. If folder 1 holds B and D, and B
    // holds C, then B is linked as 2, counting C moves the copy to 3, and D is linked as 4, just
    // as the recursion below numbers them.
    int next = page;
    for (int i = 0; i < folder.FolderCount(); ++i) {
        // Each sub-folder's page number is the one the walk below gives it.
        links += "<li><a href=\"" + PageName(next + 1, 1) + "\">" +
                 Html(folder.Folders(i)->Title()) + "</a><span class=\"count\">" +
                 std::to_string(folder.Folders(i)->TotalCount()) + "</span></li>";
        next += 1;
        std::function<void(const TVMFolder&)> countFolders = [&](const TVMFolder& f) {
            for (int j = 0; j < f.FolderCount(); ++j) {
                ++next;
                countFolders(*f.Folders(j));
            }
        };
        countFolders(*folder.Folders(i));
    }
    const int notes = folder.NoteCount();
    // Rounds up, with at least one page so that a folder without notes still has a target for its
    // links: 0 and 2000 notes give 1 part, 2001 give 2.
    const int parts = std::max(1, (notes + NotesPerPage - 1) / NotesPerPage);
    for (int part = 1; part <= parts; ++part) {
        WritePage(folder_ + "/" + PageName(own, part), progress_, anyPicture_,
                  [&](THtmlExport& out, TOutBuffer& buffer) {
                      std::string line = path + Html(folder.Title());
                      if (parts > 1) {
                          line += " — страница " + std::to_string(part) + " из " +
                                  std::to_string(parts);
                      }
                      out.BeginPage(Html(folder.Title()), line, true);
                      if (part == 1) {
                          out.WriteBody(folder);
                          if (!links.empty()) {
                              buffer.Append("<ul class=\"folders\">" + links + "</ul>\n");
                          }
                      }
                      // Part 2 of 2001 notes runs from index 2000 up to 2001 and so holds one
                      // note.
                      const int last = std::min(notes, part * NotesPerPage);
                      for (int i = (part - 1) * NotesPerPage; i < last; ++i) {
                          out.WriteNote(*folder.Notes(i));
                      }
                      std::string turn;
                      if (part > 1) {
                          turn += "<a href=\"" + PageName(own, part - 1) + "\">Назад</a> ";
                      }
                      if (part < parts) {
                          turn += "<a href=\"" + PageName(own, part + 1) + "\">Дальше</a>";
                      }
                      if (!turn.empty()) {
                          buffer.Append("<p class=\"pages\">" + turn + "</p>\n");
                      }
                      out.EndPage();
                  });
    }
    for (int i = 0; i < folder.FolderCount(); ++i) {
        WritePages(*folder.Folders(i), page, crumbs);
    }
}
