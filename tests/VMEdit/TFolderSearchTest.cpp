// "Поиск в папке" through the window's session: the words matched by the rule of vmf find, the
// hits in the order the tree shows them, the search result filled with their aliases, replaced
// by the next search, searched itself, undone and redone, and never saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "VM/TAliasLink.h"
#include "VM/TAliasResolver.h"
#include "VM/TVMSearchFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VM/TWordMatcher.h"
#include "VMEdit/TEditorText.h"
#include "VMEdit/TFolderSearch.h"
#include "tests/VMEdit/TEditStoreFixture.h"
#include "tests/support/SampleTrees.h"

namespace {

// A UTF-8 literal as the Windows-1251 bytes of the store.
std::string W(const char* utf8) {
    return TEditorText::ToStore(QString::fromUtf8(utf8));
}

std::string Utf8(std::string_view text) {
    return TEditorText::ToEditor(text).toStdString();
}

// The titles of `items`, joined by "|", in UTF-8.
std::string Titles(const std::vector<TVMNote*>& items) {
    std::string titles;
    for (const TVMNote* item : items) {
        titles += (titles.empty() ? "" : "|") + Utf8(item->Title());
    }
    return titles;
}

// The store Work.VMF, each list kept in an order that is not the order of its texts, so that
// the tree, which sorts what it lists, shows another order than the file's.
class TFolderSearchTest : public TEditStoreFixture {
protected:
    TFolderSearchTest() {
        WriteStore("Work.VMF", W("Работа"), [](TVMFolder& work) {
            TVMFolder* projects = AddFolder(&work, W("Проекты\r\nотчёты и планы"), At(2021, 3, 1));
            AddNote(projects, W("Смета\r\nсогласовать отчёт"), At(2021, 4, 2));
            AddNote(projects, W("План\r\nЗакончить отчёт за апрель"), At(2021, 4, 1));
            TVMFolder* archive = AddFolder(projects, W("Архив"), At(2021, 3, 2));
            AddNote(archive, W("Итоги\r\nОтчет за 2020 год"), At(2021, 1, 1));
            TVMFolder* meetings = AddFolder(&work, W("Встречи"), At(2021, 3, 3));
            AddNote(meetings, W("Совещание\r\nперенести сдачу ОТЧЁТА на май"), At(2021, 4, 14));
            AddNote(&work, W("Телефоны\r\nбухгалтерия 21-45"), At(2021, 3, 12));
            AddNote(&work, W("Замечания\r\nЁжикова учтены в отчёте"), At(2021, 4, 20));
            AddNote(&work, W("Акт\r\nотчёт подписан"), At(2021, 4, 21));
        });
        Open();
    }

    // Searches the folder for `at` for what the user typed, as the window does.
    TVMNote* Search(TVMNote* at, const char* typed) {
        std::vector<std::string> refused;
        return session->Search(at, TFolderSearch::Words(typed, refused));
    }

    TVMSearchFolder& Result() const { return *load.Root->SearchResult(); }

    // The items the search result's aliases refer to, in its order.
    std::vector<TVMNote*> Hits() const {
        std::vector<TVMNote*> hits;
        TAliasResolver resolver(*load.Root);
        for (int i = 0; i < Result().NoteCount(); ++i) {
            hits.push_back(resolver.Target(*Result().Notes(i)));
        }
        return hits;
    }
};

TEST_F(TFolderSearchTest, FillsTheSearchResultWithTheHitsInTreeOrder) {
    struct TCase {
        const char* Scope;
        const char* Typed;
        const char* Hits;
    };
    const TCase cases[] = {
        // A folder's own text counts; its sub-folders, each with what lies below it, come
        // before its notes; each list in the order of its texts.
        {"Работа", "отчёт", "Совещание|Проекты|Итоги|План|Смета|Акт|Замечания"},
        // Case and "е"/"ё" as vmf find holds them.
        {"Работа", "ОТЧЕТ", "Совещание|Проекты|Итоги|План|Смета|Акт|Замечания"},
        {"Работа", "ежикова", "Замечания"},
        {"Работа", "ЁЖИКОВА учтены", "Замечания"},
        {"Работа", "отчёт апрель", "План"},
        {"Работа", "отчёт  \t май", "Совещание"},
        {"Работа", "нигде", ""},
        // The folder searched is not a hit itself; a sub-folder holds only what lies below it,
        // at any depth.
        {"Работа/Проекты", "отчёт", "Итоги|План|Смета"},
        {"Работа/Проекты", "проекты", ""},
        {"Работа/Проекты/Архив", "2020", "Итоги"},
        // A selected note stands for the folder that holds it.
        {"Работа/Телефоны", "21-45", "Телефоны"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Scope) + ": " + c.Typed);
        TVMNote* shown = Search(Item(c.Scope), c.Typed);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(Titles(Hits()), c.Hits);
        // The first hit is shown; with none, the empty search result.
        EXPECT_EQ(shown, Result().NoteCount() > 0 ? Result().Notes(0) : &Result());
        for (int i = 0; i < Result().NoteCount(); ++i) {
            EXPECT_TRUE(TAliasLink::IsAlias(*Result().Notes(i)));
        }
    }
}

// The order of the hits is the order a tree opened all the way down lists them, whatever order
// the file keeps; sorted here as the tree view sorts each folder it lists.
TEST_F(TFolderSearchTest, TheHitsFollowTheOpenedTree) {
    Search(Item("Работа"), "о");
    const std::vector<TVMNote*> hits = Hits();
    std::vector<TVMNote*> listed;
    // Folders in the order the view lists them: each one's sub-folders before its notes.
    std::function<void(TVMFolder*)> list = [&](TVMFolder* folder) {
        folder->Sort(1);
        for (int i = 0; i < folder->FolderCount(); ++i) {
            listed.push_back(folder->Folders(i));
            list(folder->Folders(i));
        }
        for (int i = 0; i < folder->NoteCount(); ++i) {
            listed.push_back(folder->Notes(i));
        }
    };
    list(Folder("Работа"));
    std::erase_if(listed, [&](TVMNote* item) {
        return std::find(hits.begin(), hits.end(), item) == hits.end();
    });
    EXPECT_EQ(hits.size(), 8u);
    EXPECT_EQ(Titles(hits), Titles(listed));
}

TEST_F(TFolderSearchTest, AWordThatNoTextCanHoldIsNamed) {
    std::vector<std::string> refused;
    const std::vector<std::string> words = TFolderSearch::Words(" отчёт 中文 ok ", refused);
    EXPECT_EQ(words, (std::vector<std::string>{W("отчёт"), "ok"}));
    EXPECT_EQ(refused, (std::vector<std::string>{"中文"}));
    // No word at all is no search.
    EXPECT_EQ(session->Search(Item("Работа"), {}), nullptr);
    EXPECT_FALSE(session->CanUndo());
}

TEST_F(TFolderSearchTest, TheNextSearchReplacesTheResultAndASearchInItNarrowsIt) {
    Search(Item("Работа"), "отчёт");
    ASSERT_EQ(Result().NoteCount(), 7);
    const std::vector<TVMNote*> first(Hits());

    // The next search replaces the result.
    Search(Item("Работа/Встречи"), "май");
    EXPECT_EQ(Titles(Hits()), "Совещание");

    // A search in the search result looks at the items its aliases lead to, in its order.
    session->Undo();
    EXPECT_EQ(Hits(), first);
    TVMNote* narrowed = Search(&Result(), "апрель");
    EXPECT_EQ(Titles(Hits()), "План");
    EXPECT_EQ(narrowed, Result().Notes(0));
    // A selected alias of the result stands for the result.
    TVMNote* again = Search(Result().Notes(0), "отчёт");
    EXPECT_EQ(Titles(Hits()), "План");
    EXPECT_NE(again, narrowed);

    // Undone step by step, each earlier result is back with its own aliases; redone, the same
    // aliases come back.
    session->Undo();
    EXPECT_EQ(Result().Notes(0), narrowed);
    TVMNote* shown = session->Undo();
    EXPECT_EQ(shown, Result().Notes(0));
    EXPECT_EQ(Hits(), first);
    EXPECT_EQ(session->Redo(), narrowed);
    EXPECT_EQ(session->Redo(), again);
    EXPECT_EQ(Result().NoteCount(), 1);

    // The search result is kept in no file: nothing was ever to be saved.
    EXPECT_FALSE(saver->HasWork());
}

TEST_F(TFolderSearchTest, AHitDeletedAfterwardsIsGoneFromTheNextSearchInTheResult) {
    Search(Item("Работа"), "отчёт");
    TVMNote* meeting = Item("Работа/Встречи/Совещание");
    TVMNote* alias = Result().Notes(0);
    ASSERT_EQ(session->Resolve(*alias).Item, meeting);
    session->Delete(meeting);
    session->EndTyping();

    // Its alias says so: its item was stamped when it went into the trash, so neither its place
    // nor its title and date find it.
    const TAliasResolver::TResolution gone = session->Resolve(*alias);
    EXPECT_EQ(gone.Outcome, TAliasResolver::TOutcome::Gone);
    EXPECT_NE(gone.Statement.find("Совещание"), std::string::npos) << gone.Statement;
    Search(&Result(), "отчёт");
    EXPECT_EQ(Titles(Hits()), "Проекты|Итоги|План|Смета|Акт|Замечания");
}

TEST_F(TFolderSearchTest, AnItemReachedThroughAliasesAndItselfIsOneHitAtItsFirstPlace) {
    TVMNote* plan = Item("Работа/Проекты/План");
    // An alias that sorts before the folder Проекты, and one after.
    ASSERT_NE(session->NewAlias(plan), nullptr);
    session->Move(Folder("Работа/Проекты")->Notes(2), Folder("Работа/Встречи"));
    ASSERT_NE(session->NewAlias(plan), nullptr);
    Search(Item("Работа"), "апрель");
    EXPECT_EQ(Titles(Hits()), "План");
    Search(Item("Работа/Встречи"), "апрель");
    EXPECT_EQ(Titles(Hits()), "План");
}

// A word that nearly every note holds fills the search result with the first hits in the tree's
// order, as many as a person looks through, and says how many there are.
TEST_F(TFolderSearchTest, TheSearchResultHoldsTheFirstHitsOfAVeryLargeFind) {
    const std::size_t notes = TEditSession::MaxAliases + 5;
    WriteStore("Many.VMF", "Many", [&](TVMFolder& many) {
        // Kept from the last to the first, which the tree shows the other way round.
        for (std::size_t i = notes; i > 0; --i) {
            char title[32];
            std::snprintf(title, sizeof title, "note %05zu", i);
            AddNote(&many, title, At(2021, 1, 1));
        }
    });
    Open();
    std::size_t found = 0;
    std::vector<std::string> refused;
    ASSERT_NE(session->Search(Item("Many"), TFolderSearch::Words("note", refused), &found),
              nullptr);
    EXPECT_EQ(found, notes);
    ASSERT_EQ(static_cast<std::size_t>(Result().NoteCount()), TEditSession::MaxAliases);
    TAliasResolver resolver(*load.Root);
    EXPECT_EQ(Utf8(resolver.Target(*Result().Notes(0))->Title()), "note 00001");
    EXPECT_EQ(Utf8(resolver.Target(*Result().Notes(Result().NoteCount() - 1))->Title()),
              "note 10000");
}

}  // namespace
