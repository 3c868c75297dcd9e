// Every command of the working window on a small store: what it does to the tree, that undo
// takes it back and redo makes it again, and what the data folder holds after each is saved.

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

#include "VM/VM.h"
#include "VMEdit/TEditorText.h"
#include "VMEdit/TFileNote.h"
#include "tests/VMEdit/TEditStoreFixture.h"

namespace {

// One row of the table. Run may give several commands and answers the item that the last one
// returned; the test compares Shown with that item's title, and After with both the tree in memory
// and the tree read back from the disk.
struct TCommandCase {
    const char* Name;
    std::function<TVMNote*(TEditStoreFixture& f, TEditSession& s)> Run;
    /// What is shown once the command is done.
    const char* Shown;
    /// The tree once the command is done.
    const char* After;
};

// googletest finds this by argument-dependent lookup when it prints a parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const TCommandCase& c, std::ostream* os) {
    *os << c.Name;
}

// googletest makes a new fixture object for each row, so each starts from newly written store
// files and no row sees what another did.
class TEditCommandsTest : public TEditStoreFixture,
                          public testing::WithParamInterface<TCommandCase> {};

// The trash has its line here although the fixture writes no trash file, because the shape is
// taken from the loaded tree.
const char* const Before =
    "Notes.VMF: Notes[alpha, beta, Sub[gamma]]\n"
    "Work.VMF: Work[delta]\n"
    "Trash.DAT: Удаленные[]\n";

// In the brackets notes come before sub-folders, so a note made beside alpha lands after beta but
// before Sub, while beta turned into a folder goes behind Sub. Lines are ordered by file name with
// the trash last, which puts Sub.VMF between Notes.VMF and Work.VMF. File name and title are
// independent: after its title is edited, Work.VMF holds Job, and the copy Work2.VMF still has the
// title Work.
const TCommandCase Cases[] = {
    {"NewNoteInAFolder", [](auto& f, auto& s) { return s.NewNote(f.Item("Notes/Sub")); },
     "Новая запись",
     "Notes.VMF: Notes[alpha, beta, Sub[gamma, Новая запись]]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
    {"NewNoteBesideANote", [](auto& f, auto& s) { return s.NewNote(f.Item("Notes/alpha")); },
     "Новая запись",
     "Notes.VMF: Notes[alpha, beta, Новая запись, Sub[gamma]]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
    {"NewFolderInAFolder", [](auto& f, auto& s) { return s.NewFolder(f.Item("Work")); },
     "Новая папка",
     "Notes.VMF: Notes[alpha, beta, Sub[gamma]]\n"
     "Work.VMF: Work[delta, Новая папка[]]\nTrash.DAT: Удаленные[]\n"},
    {"NewFolderAtTheRootIsANewStoreFile",
     [](auto& f, auto& s) { return s.NewFolder(f.load.Root.get()); }, "Новая папка",
     "Notes.VMF: Notes[alpha, beta, Sub[gamma]]\nWork.VMF: Work[delta]\n"
     "Новая_папка.VMF: Новая папка[]\nTrash.DAT: Удаленные[]\n"},
    {"EditText",
     [](auto& f, auto& s) { return s.EditText(f.Item("Notes/alpha"), "omega\r\nmore"); }, "omega",
     "Notes.VMF: Notes[omega, beta, Sub[gamma]]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
    {"EditTheTitleOfAStoreFile", [](auto& f, auto& s) { return s.EditText(f.Item("Work"), "Job"); },
     "Job",
     "Notes.VMF: Notes[alpha, beta, Sub[gamma]]\n"
     "Work.VMF: Job[delta]\nTrash.DAT: Удаленные[]\n"},
    {"DeleteANote", [](auto& f, auto& s) { return s.Delete(f.Item("Notes/beta")); }, "Notes",
     "Notes.VMF: Notes[alpha, Sub[gamma]]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[beta]\n"},
    {"DeleteAFolder", [](auto& f, auto& s) { return s.Delete(f.Item("Notes/Sub")); }, "Notes",
     "Notes.VMF: Notes[alpha, beta]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[Sub[gamma]]\n"},
    {"DeleteAStoreFile", [](auto& f, auto& s) { return s.Delete(f.Item("Work")); }, "Vestamoor",
     "Notes.VMF: Notes[alpha, beta, Sub[gamma]]\nTrash.DAT: Удаленные[Work[delta]]\n"},
    {"MoveANoteIntoAFolder",
     [](auto& f, auto& s) { return s.Move(f.Item("Notes/alpha"), f.Folder("Notes/Sub")); }, "alpha",
     "Notes.VMF: Notes[beta, Sub[gamma, alpha]]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
    {"MoveANoteToAnotherFile",
     [](auto& f, auto& s) { return s.Move(f.Item("Work/delta"), f.Folder("Notes")); }, "delta",
     "Notes.VMF: Notes[alpha, beta, delta, Sub[gamma]]\n"
     "Work.VMF: Work[]\nTrash.DAT: Удаленные[]\n"},
    {"MoveAFolderToTheRootMakesItAStoreFile",
     [](auto& f, auto& s) { return s.Move(f.Item("Notes/Sub"), f.load.Root.get()); }, "Sub",
     "Notes.VMF: Notes[alpha, beta]\nSub.VMF: Sub[gamma]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
    {"MoveAStoreFileIntoAFolder",
     [](auto& f, auto& s) { return s.Move(f.Item("Work"), f.Folder("Notes/Sub")); }, "Work",
     "Notes.VMF: Notes[alpha, beta, Sub[gamma, Work[delta]]]\nTrash.DAT: Удаленные[]\n"},
    {"MoveIntoTheTrashIsADeletion",
     [](auto& f, auto& s) { return s.Move(f.Item("Notes/alpha"), f.load.Root->Trash()); }, "alpha",
     "Notes.VMF: Notes[beta, Sub[gamma]]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[alpha]\n"},
    {"CutAndPaste",
     [](auto& f, auto& s) {
         // Cut gives Paste its item; without it Paste answers null. The target is the note delta,
         // so gamma lands in the folder that holds delta.
         s.Cut(f.Item("Notes/Sub/gamma"));
         return s.Paste(f.Item("Work/delta"));
     },
     "gamma",
     "Notes.VMF: Notes[alpha, beta, Sub[]]\n"
     "Work.VMF: Work[delta, gamma]\nTrash.DAT: Удаленные[]\n"},
    {"DuplicateANote", [](auto& f, auto& s) { return s.Duplicate(f.Item("Notes/beta")); }, "beta",
     "Notes.VMF: Notes[alpha, beta, beta, Sub[gamma]]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
    {"DuplicateAFolder", [](auto& f, auto& s) { return s.Duplicate(f.Item("Notes/Sub")); }, "Sub",
     "Notes.VMF: Notes[alpha, beta, Sub[gamma], Sub[gamma]]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
    {"DuplicateAStoreFile", [](auto& f, auto& s) { return s.Duplicate(f.Item("Work")); }, "Work",
     "Notes.VMF: Notes[alpha, beta, Sub[gamma]]\nWork.VMF: Work[delta]\n"
     "Work2.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
    {"NoteToFolder", [](auto& f, auto& s) { return s.NoteToFolder(f.Item("Notes/beta")); }, "beta",
     "Notes.VMF: Notes[alpha, Sub[gamma], beta[]]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
    {"NewAliasBesideANote", [](auto& f, auto& s) { return s.NewAlias(f.Item("Notes/Sub/gamma")); },
     "alias gamma",
     "Notes.VMF: Notes[alpha, beta, Sub[gamma, alias gamma]]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
    {"NewAliasOfAFolder", [](auto& f, auto& s) { return s.NewAlias(f.Item("Notes/Sub")); },
     "alias Sub",
     "Notes.VMF: Notes[alpha, beta, alias Sub, Sub[gamma]]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
    {"LoadATextFile",
     [](auto& f, auto& s) {
         // The file's first line becomes the title of the new note. It is written outside the data
         // folder, so it does not appear among the bytes that the test compares.
         const std::string path = f.dir.Write("list.txt", "Список\nмолоко\n");
         return s.LoadFile(s.ReadFile(path, f.Item("Work")), f.Item("Work"));
     },
     "Список",
     "Notes.VMF: Notes[alpha, beta, Sub[gamma]]\n"
     "Work.VMF: Work[delta, Список]\nTrash.DAT: Удаленные[]\n"},
    // The picture is copied beside the store file, and goes with the note when it is undone.
    {"LoadAPictureFile",
     [](auto& f, auto& s) {
         // The length 6 is needed because the literal holds zero bytes; without it the string
         // would end after three bytes. The test's comparison of the folder's files also covers
         // the copied picture: it must be gone after the undo and back after the redo.
         const std::string path = f.dir.Write("cat.bmp", std::string("BM\x36\0\0\0", 6));
         return s.LoadFile(s.ReadFile(path, f.Item("Notes/alpha")), f.Item("Notes/alpha"));
     },
     "img cat.bmp",
     "Notes.VMF: Notes[alpha, beta, img cat.bmp, Sub[gamma]]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
    // The search result is kept in no file: the search changes no byte on the disk.
    {"SearchAFolder", [](auto& f, auto& s) { return s.Search(f.Item("Notes"), {"gamma"}); },
     "alias gamma", Before},
    {"DeleteInTheTrashIsForGood",
     [](auto& f, auto& s) {
         // The first deletion puts beta into the trash, the second finds it there and takes it out
         // for good. Undo therefore has to bring it back in two steps, first into the trash and
         // then into Notes.
         s.Delete(f.Item("Notes/beta"));
         s.EndTyping();
         return s.Delete(f.Item("Trash/beta"));
     },
     "Удаленные",
     "Notes.VMF: Notes[alpha, Sub[gamma]]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
};

// Takes a row through the command, a full undo and a full redo, with a save after each. A shape
// shows only titles and nesting; comparing the bytes of the files also catches a stamp, a text
// below the title or a picture that did not come back.
TEST_P(TEditCommandsTest, DoesUndoesAndRedoesAndSavesEachState) {
    const TCommandCase& c = GetParam();
    Open();
    ASSERT_EQ(Shape(), Before);
    const std::map<std::string, std::string> original = Files();

    TVMNote* shown = c.Run(*this, *session);
    ASSERT_NE(shown, nullptr);
    // The title is converted to UTF-8 because the expected strings, some of them Cyrillic, are
    // compared as UTF-8.
    EXPECT_EQ(TEditorText::ToEditor(shown->Title()).toStdString(), c.Shown);
    // A new store file has its name once it is saved.
    Save();
    EXPECT_EQ(Shape(), c.After);
    EXPECT_EQ(DiskShape(), c.After);
    // Taken after the save, so that the redo can be held to the same bytes. This relies on the
    // fixture's clock standing still: a moving clock could give the redone items other stamps.
    const std::map<std::string, std::string> done = Files();

    // Undone, every command of the case; the files are what they were, byte for byte, and the
    // trash file, if the command made one, holds nothing.
    while (session->CanUndo()) {
        // The assertion leaves the test at once, so an undo that answers null while CanUndo stays
        // true cannot make the loop endless.
        ASSERT_NE(session->Undo(), nullptr);
    }
    EXPECT_EQ(Shape(), Before);
    Save();
    EXPECT_EQ(DiskShape(), Before);
    std::map<std::string, std::string> undone = Files();
    // Erasing a name that is not in the map does nothing, so rows that leave no trash file pass
    // through here as well.
    undone.erase("Trash.DAT");
    EXPECT_EQ(undone, original);

    while (session->CanRedo()) {
        ASSERT_NE(session->Redo(), nullptr);
    }
    Save();
    EXPECT_EQ(Shape(), c.After);
    EXPECT_EQ(Files(), done);
}

// The row's name becomes part of the test's name. googletest takes only ASCII letters, digits and
// underscores there and wants each name once in a suite, so a new row needs such a name.
INSTANTIATE_TEST_SUITE_P(Commands, TEditCommandsTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Where a command may not be done it does nothing and answers null, and the store stays as it
// is.
struct TRefusal {
    const char* Name;
    std::function<TVMNote*(TEditStoreFixture& f, TEditSession& s)> Run;
};

void PrintTo(const TRefusal& c, std::ostream* os) {
    *os << c.Name;
}

// A parameterized suite has one parameter type, so the refusals need a class of their own beside
// the one for the commands.
class TEditCommandRefusalTest : public TEditStoreFixture,
                                public testing::WithParamInterface<TRefusal> {};

// Some rows aim at a place that takes no such item, others at a folder that must stay as it is,
// and others ask for something that would change nothing, such as moving alpha into Notes, where
// it already is. Moving Notes into Notes/Sub would hang a folder below itself and cut both off
// from the root.
const TRefusal Refusals[] = {
    {"NoNoteAtTheRoot", [](auto& f, auto& s) { return s.NewNote(f.load.Root.get()); }},
    {"NothingNewInTheTrash", [](auto& f, auto& s) { return s.NewNote(f.Item("Trash")); }},
    {"NothingNewInTheSearchResult",
     [](auto& f, auto& s) { return s.NewFolder(f.load.Root->SearchResult()); }},
    {"TheRootIsNotDeleted", [](auto& f, auto& s) { return s.Delete(f.load.Root.get()); }},
    {"TheTrashIsNotDeleted", [](auto& f, auto& s) { return s.Delete(f.Item("Trash")); }},
    {"TheTrashKeepsItsTitle", [](auto& f, auto& s) { return s.EditText(f.Item("Trash"), "x"); }},
    {"TheClipboardIsNotCopied",
     [](auto& f, auto& s) { return s.Duplicate(f.load.Root->Clipboard()); }},
    {"AFolderIsNotMovedIntoItself",
     [](auto& f, auto& s) { return s.Move(f.Item("Notes"), f.Folder("Notes/Sub")); }},
    {"ANoteIsNotMovedToTheRoot",
     [](auto& f, auto& s) { return s.Move(f.Item("Notes/alpha"), f.load.Root.get()); }},
    {"NothingGoesWhereItIs",
     [](auto& f, auto& s) { return s.Move(f.Item("Notes/alpha"), f.Folder("Notes")); }},
    {"NothingGoesIntoThePrinterFolder",
     [](auto& f, auto& s) { return s.Move(f.Item("Notes/alpha"), f.load.Root->Printer()); }},
    {"AFolderDoesNotBecomeAFolder",
     [](auto& f, auto& s) { return s.NoteToFolder(f.Item("Notes/Sub")); }},
    {"AnEqualTextIsNoEdit",
     [](auto& f, auto& s) { return s.EditText(f.Item("Notes/alpha"), "alpha"); }},
    {"PasteWithoutCut", [](auto& f, auto& s) { return s.Paste(f.Item("Work")); }},
    {"NoAliasOfTheRoot", [](auto& f, auto& s) { return s.NewAlias(f.load.Root.get()); }},
    // The root takes no notes, so a store file's folder has no place beside it for an alias.
    {"NoAliasBesideAStoreFile", [](auto& f, auto& s) { return s.NewAlias(f.Item("Work")); }},
    {"NoAliasOfTheTrash", [](auto& f, auto& s) { return s.NewAlias(f.Item("Trash")); }},
    {"NoFileLoadedAtTheRoot",
     [](auto& f, auto& s) {
         // ReadFile is given the root as well, and its result goes straight to LoadFile, so the
         // null expected here is the answer of the two calls together.
         return s.LoadFile(s.ReadFile(f.dir.Write("a.txt", "a"), f.load.Root.get()),
                           f.load.Root.get());
     }},
    {"NoSearchOutsideTheStore", [](auto&, auto& s) { return s.Search(nullptr, {"a"}); }},
};

// A null answer alone would not prove that nothing happened. The shape shows an untouched tree,
// CanUndo that no empty command was left in the history, and HasWork that no file waits to be
// saved.
TEST_P(TEditCommandRefusalTest, ChangesNothing) {
    Open();
    EXPECT_EQ(GetParam().Run(*this, *session), nullptr);
    EXPECT_EQ(Shape(), Before);
    EXPECT_FALSE(session->CanUndo());
    EXPECT_FALSE(saver->HasWork());
}

INSTANTIATE_TEST_SUITE_P(Commands, TEditCommandRefusalTest, testing::ValuesIn(Refusals),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
