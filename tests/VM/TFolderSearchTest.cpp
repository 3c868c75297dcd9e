/*
 * Checks the search for words in a folder and the search result that is filled with aliases of the
 * hits. The typed text is split into words, a matcher built from them is run over the tree, and
 * each hit becomes an alias text that TSearchResultFill puts into the root's search folder.
 * Because that folder can itself be searched, the search follows aliases to their items through a
 * TAliasResolver. The fixture builds its tree in memory and never saves it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VM/TAliasLink.h"
#include "VM/TAliasResolver.h"
#include "VM/TFolderSearch.h"
#include "VM/TSearchResultFill.h"
#include "VM/TStorePath.h"
#include "VM/TVMSearchFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VM/TWordMatcher.h"
#include "platform/TWindows1251Encoder.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TStoreSettingsScope.h"
#include "tests/support/TTempDir.h"

namespace {

// A UTF-8 literal as the Windows-1251 bytes of the store.
std::string W(std::string_view utf8) {
    return TWindows1251Encoder(false).Encode(utf8);
}

// The titles of `items`, joined by "|".
std::string Titles(const std::vector<TVMNote*>& items) {
    std::string titles;
    for (const TVMNote* item : items) {
        // An empty list gives an empty string, which is what a case without hits expects.
        titles += (titles.empty() ? "" : "|") + std::string(item->Title());
    }
    return titles;
}

class TFolderSearchTest : public testing::Test {
protected:
    TFolderSearchTest() : settings_(dir_.Path().string()) {
        work_ = root_.NewFile();
        work_->SetText(W("Работа"));
        // No file is written, but an alias text names the store file of its item.
        work_->SetFileName(dir_.File("Work.VMF"));
        // The searched word stands in the second line, so this folder is a hit through its text
        // and not through its title.
        TVMFolder* projects = AddFolder(work_, W("Проекты\r\nотчёты и планы"));
        TVMFolder* archive = AddFolder(projects, W("Архив"));
        // The word is spelt with "е" here, with "ё" in the other texts and in capitals under the
        // meetings, so one search covers both spellings and both cases.
        AddNote(archive, W("Итоги\r\nОтчет за 2020 год"), At(2021, 1, 1));
        AddNote(projects, W("План\r\nЗакончить отчёт за апрель"), At(2021, 4, 1));
        AddNote(projects, W("Смета\r\nсогласовать"), At(2021, 4, 2));
        TVMFolder* meetings = AddFolder(work_, W("Встречи"));
        AddNote(meetings, W("Совещание\r\nперенести сдачу ОТЧЁТА на май"), At(2021, 4, 14));
        AddNote(work_, W("Телефоны\r\nбухгалтерия 21-45"), At(2021, 3, 12));
        AddNote(work_, W("Ёжик\r\nзамечания Ёжикова учтены в отчёте"), At(2021, 4, 20));
    }

    std::vector<TVMNote*> Search(const TVMFolder& scope, std::string_view typed) {
        std::vector<std::string> refused;
        const TWordMatcher matcher(TFolderSearch::Words(typed, refused));
        // The resolver covers the whole root and not just the scope, since an alias in the scope
        // may lead to an item outside it.
        TAliasResolver resolver(root_);
        return TFolderSearch(scope, resolver).Match(matcher);
    }

    // Searches `scope` and fills the search result with the hits' aliases, as the window does.
    std::unique_ptr<TSearchResultFill> Fill(const TVMFolder& scope, std::string_view typed) {
        // The texts are complete before Apply replaces the content of the search result, which may
        // be the very scope that was searched.
        const std::vector<TVMNote*> hits = Search(scope, typed);
        TAliasResolver resolver(root_);
        std::vector<std::string> texts;
        for (const TVMNote* hit : hits) {
            texts.push_back(resolver.TextFor(*hit));
        }
        auto fill = std::make_unique<TSearchResultFill>(*root_.SearchResult(), std::move(texts));
        fill->Apply();
        return fill;
    }

    TVMFolder* Folder(std::string_view utf8Path) {
        // Only work_ is offered as a start, so a path must begin with its title. The result is
        // null when the path leads to a note.
        TStorePath paths({work_});
        return dynamic_cast<TVMFolder*>(paths.Resolve(W(utf8Path)).Item);
    }

    // The order matters: settings_ needs the path of dir_, and root_ comes after both, so it is
    // destroyed before them.
    TTempDir dir_;
    TStoreSettingsScope settings_;
    TVestamoor root_;
    TVestamoorFile* work_ = nullptr;
};

TEST_F(TFolderSearchTest, FindsEveryWordAsVmfFindDoesInTreeOrder) {
    struct TCase {
        const char* Scope;
        const char* Typed;
        const char* Hits;
    };
    // A word matches inside a longer one, as "отчёт" does in "отчёты", and a text must hold all
    // the words: "отчёт апрель" leaves only the note that has both.
    const TCase cases[] = {
        // A folder's own text counts; its sub-folders' content comes before its notes.
        {"Работа", "отчёт", "Проекты|Итоги|План|Совещание|Ёжик"},
        {"Работа", "отчет", "Проекты|Итоги|План|Совещание|Ёжик"},
        {"Работа", "ОТЧЁТ", "Проекты|Итоги|План|Совещание|Ёжик"},
        {"Работа", "ёжиков", "Ёжик"},
        {"Работа", "ЕЖИКОВ учтены", "Ёжик"},
        {"Работа", "отчёт апрель", "План"},
        {"Работа", "отчёт  \t май", "Совещание"},
        {"Работа", "нигде", ""},
        // The folder searched is not a hit itself; a sub-folder holds only what lies below it.
        {"Работа/Проекты", "отчёт", "Итоги|План"},
        {"Работа/Проекты", "проекты", ""},
        {"Работа/Проекты/Архив", "2020", "Итоги"},
        {"Работа", "21-45", "Телефоны"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Scope) + ": " + c.Typed);
        const TVMFolder* scope = Folder(c.Scope);
        ASSERT_NE(scope, nullptr);
        EXPECT_EQ(Titles(Search(*scope, c.Typed)), W(c.Hits));
    }
}

TEST_F(TFolderSearchTest, AWordThatNoTextCanHoldIsNamed) {
    std::vector<std::string> refused;
    // Accepted words come back encoded for the store, while a refused one stays in UTF-8 as it was
    // typed. The spaces at both ends make no empty words.
    const std::vector<std::string> words = TFolderSearch::Words(" отчёт 中文 ok ", refused);
    EXPECT_EQ(words, (std::vector<std::string>{W("отчёт"), "ok"}));
    EXPECT_EQ(refused, (std::vector<std::string>{"中文"}));
}

TEST_F(TFolderSearchTest, TheResultIsReplacedSearchedAgainAndKnowsAHitThatWasDeleted) {
    TVMSearchFolder& result = *root_.SearchResult();
    // This note must be gone after the first fill, which leaves 5 notes and not 6.
    AddNote(&result, "alias of an earlier search");

    auto first = Fill(*work_, "отчёт");
    ASSERT_EQ(result.NoteCount(), 5);
    EXPECT_EQ(result.FolderCount(), 0);
    EXPECT_EQ(Titles(first->Aliases()),
              W("alias Проекты|alias Итоги|alias План|alias Совещание|alias Ёжик"));
    TAliasResolver resolver(root_);
    EXPECT_EQ(resolver.Target(*result.Notes(2)), Folder("Работа/Проекты")->Notes(0));

    // A search in the search result looks at the items its aliases lead to, and replaces them.
    auto narrowed = Fill(result, "апрель");
    // The alias text holds the date only in digits, so "апрель" can match only in the text of the
    // note it leads to.
    EXPECT_EQ(Titles(narrowed->Aliases()), W("alias План"));
    EXPECT_EQ(result.NoteCount(), 1);

    // Taken back, the earlier result is there again, in its order; made again, the same aliases.
    narrowed->Revert();
    EXPECT_EQ(result.NoteCount(), 5);
    // The pointers are compared, so Revert has to bring back the same notes and not equal copies.
    EXPECT_EQ(result.Notes(0), first->Aliases()[0]);
    narrowed->Apply();
    EXPECT_EQ(result.Notes(0), narrowed->Aliases()[0]);
    // The five aliases must be back before the next step, which counts on the one at index 3.
    narrowed->Revert();

    // A hit deleted afterwards: its alias says so, and a search in the result passes it over.
    delete Folder("Работа/Встречи")->Notes(0);
    TAliasResolver after(root_);
    // Index 3 is the alias of the deleted note, fourth in the order of the first search.
    const TAliasResolver::TResolution gone = after.Resolve(*result.Notes(3));
    EXPECT_EQ(gone.Outcome, TAliasResolver::TOutcome::Gone);
    EXPECT_NE(gone.Statement.find("Совещание"), std::string::npos) << gone.Statement;
    auto again = Fill(result, "отчёт");
    EXPECT_EQ(Titles(again->Aliases()), W("alias Проекты|alias Итоги|alias План|alias Ёжик"));
}

TEST_F(TFolderSearchTest, AnItemReachedThroughAnAliasAndItselfIsOneHit) {
    TVMNote* plan = Folder("Работа/Проекты")->Notes(0);
    // The note can now be reached in three ways, by itself and through two aliases, yet it must be
    // listed once.
    AddNote(work_, TAliasLink::TextFor(*plan));
    AddNote(work_, TAliasLink::TextFor(*plan));
    EXPECT_EQ(Titles(Search(*work_, "апрель")), W("План"));
}

}  // namespace
