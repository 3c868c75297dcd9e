/*
 * Runs the command-line tool inside the test process and holds its answers to literal tables.
 * GoogleTest makes a new fixture object for each test, so the constructor lays out fresh stores
 * every time. A test hands a list of cases to `Check`, which puts the real folder in place of the
 * placeholder, runs each case through `RunVmf` and compares the result. Cases of one list share
 * the folder and run in order, so a file written by one is there for the next. The expected
 * titles, stamps and counts come from `FillWorkStore` and `WriteHomeStore`; a change there must be
 * carried over here.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TTempDir.h"
#include "tests/vmf/VmfFixtures.h"
#include "tests/vmf/VmfRun.h"

// The commands over small stores, each compared with its whole output and exit status. The
// folder of each test holds "Work.VMF" (see `FillWorkStore`), the picture "cat.jpg" it names,
// the data folder "data" with "Home.VMF" and "Work.VMF", and the empty folder "nothing"; "{dir}"
// stands for the folder.

namespace {

struct TCommandCase {
    std::vector<std::string> Arguments;
    // In the cases below, 0 is success, 1 means that the path or the words match nothing in the
    // store, and 2 covers wrong arguments, an ambiguous title, and files that cannot be read or
    // may not be replaced.
    int Status;
    std::string Out;
    // Compared even when empty: a case with "" here demands that nothing at all goes to standard
    // error.
    std::string Err;
};

// Puts `dir` in place of each "{dir}": with "/tmp/t1", "{dir}/data" becomes "/tmp/t1/data".
std::string Placed(std::string text, const std::string& dir) {
    // The search starts over from the front after each replacement, so the loop ends only because
    // `dir` itself does not contain "{dir}". The 5 below is the length of that placeholder.
    for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}")) {
        text.replace(at, 5, dir);
    }
    return text;
}

class VmfCommandTest : public testing::Test {
protected:
    VmfCommandTest() {
        WriteWorkStore(dir_.File("Work.VMF"));
        // No expected output holds these bytes, so they need not be a real picture.
        dir_.Write("cat.jpg", "not really a picture");
        // Made before the two stores that are written into it.
        std::filesystem::create_directory(dir_.File("data"));
        WriteHomeStore(dir_.File("data/Home.VMF"));
        WriteWorkStore(dir_.File("data/Work.VMF"));
        std::filesystem::create_directory(dir_.File("nothing"));
    }

    // Runs the cases one after another. The checks are EXPECT, not ASSERT, so a failing case does
    // not hide the results of those after it.
    void Check(const std::vector<TCommandCase>& cases) {
        const std::string dir = dir_.Path().string();
        for (const TCommandCase& c : cases) {
            std::vector<std::string> arguments;
            // The command as the table spells it, with "{dir}" left in, so that a failure message
            // can be matched to its case.
            std::string line;
            for (const std::string& argument : c.Arguments) {
                arguments.push_back(Placed(argument, dir));
                line += " " + argument;
            }
            const TVmfRun run = RunVmf(arguments);
            EXPECT_EQ(run.Status, c.Status) << "vmf" << line;
            // The expected texts are placed too, since the tool prints the real paths it was
            // given.
            EXPECT_EQ(run.Out, Placed(c.Out, dir)) << "vmf" << line;
            EXPECT_EQ(run.Err, Placed(c.Err, dir)) << "vmf" << line;
        }
    }

    // As a member it is built before the constructor's body runs, which already writes into it.
    TTempDir dir_;
};

// The number after a folder counts everything below it at any depth: 12 is the 6 direct items, the
// 2 in "Проекты" and the 4 under "Глубоко". Items that share a title are told apart by their
// position in the folder, counted from 1; the three folders take #1 to #3, so the two notes
// "Заметка" are #4 and #5.
const char* const WorkTree =
    "Работа (12)\n"
    "├── Проекты (2)\n"
    "│   ├── План\n"
    "│   └── Отчёт\n"
    "├── Пустая (0)\n"
    "├── Глубоко (4)\n"
    "│   └── Уровень 2 (3)\n"
    "│       └── Уровень 3 (2)\n"
    "│           └── Уровень 4 (1)\n"
    "│               └── На дне\n"
    "├── Заметка [#4]\n"
    "├── Заметка [#5]\n"
    "└── img cat.jpg\n";

// A data folder gives the trees of its stores one after the other, "Home.VMF" before "Work.VMF".
// The depth limits what is shown, not what is counted: at depth 0 "Работа" still says 12. In the
// JSON, a folder cut off by the depth has a count but no "children", while the empty folder has an
// empty list, so a reader can tell "not shown" from "nothing there". Paths in it use "#4" where a
// title would be ambiguous, in the form that `cat` takes.
TEST_F(VmfCommandTest, Tree) {
    Check({
        {{"tree", "{dir}/Work.VMF"}, 0, WorkTree, ""},
        {{"tree", "{dir}/data"}, 0, std::string("Дом (1)\n└── Покупки\n") + WorkTree, ""},
        {{"tree", "--depth", "1", "{dir}/Work.VMF"},
         0,
         "Работа (12)\n"
         "├── Проекты (2)\n"
         "├── Пустая (0)\n"
         "├── Глубоко (4)\n"
         "├── Заметка [#4]\n"
         "├── Заметка [#5]\n"
         "└── img cat.jpg\n",
         ""},
        {{"tree", "-d", "0", "{dir}/data"}, 0, "Дом (1)\nРабота (12)\n", ""},
        {{"tree", "--json", "--depth", "1", "{dir}/data"},
         0,
         "{\n  \"format\": \"vmf-tree\",\n  \"version\": 1,\n  \"files\": [\n"
         "    {\"path\": \"Дом\", \"kind\": \"folder\", \"title\": \"Дом\", \"stamp\": "
         "\"2020-01-02T03:04:05\", \"count\": 1, \"children\": [\n"
         "      {\"path\": \"Дом/Покупки\", \"kind\": \"note\", \"title\": \"Покупки\", "
         "\"stamp\": \"2020-01-03T00:00:00\"}\n    ]},\n"
         "    {\"path\": \"Работа\", \"kind\": \"folder\", \"title\": \"Работа\", \"stamp\": "
         "\"2021-03-10T09:15:00\", \"count\": 12, \"children\": [\n"
         "      {\"path\": \"Работа/Проекты\", \"kind\": \"folder\", \"title\": \"Проекты\", "
         "\"stamp\": \"2021-03-11T10:00:00\", \"count\": 2},\n"
         "      {\"path\": \"Работа/Пустая\", \"kind\": \"folder\", \"title\": \"Пустая\", "
         "\"stamp\": \"2021-03-11T10:01:00\", \"count\": 0, \"children\": []},\n"
         "      {\"path\": \"Работа/Глубоко\", \"kind\": \"folder\", \"title\": \"Глубоко\", "
         "\"stamp\": \"2021-03-11T10:02:00\", \"count\": 4},\n"
         "      {\"path\": \"Работа/#4\", \"kind\": \"note\", \"title\": \"Заметка\", "
         "\"stamp\": \"2021-03-12T08:00:01\"},\n"
         "      {\"path\": \"Работа/#5\", \"kind\": \"note\", \"title\": \"Заметка\", "
         "\"stamp\": \"2021-03-12T08:00:02\"},\n"
         "      {\"path\": \"Работа/img cat.jpg\", \"kind\": \"note\", \"title\": \"img "
         "cat.jpg\", \"stamp\": \"2021-03-13T12:30:00\"}\n    ]}\n  ]\n}\n",
         ""},
        {{"tree", "--depth", "x", "{dir}/Work.VMF"},
         2,
         "",
         "vmf: tree: --depth takes a number from 0 up\nTry 'vmf tree --help' for more.\n"},
        {{"tree"}, 2, "", "vmf: tree: missing arguments\nTry 'vmf tree --help' for more.\n"},
        {{"tree", "a", "b"},
         2,
         "",
         "vmf: tree: too many arguments\nTry 'vmf tree --help' for more.\n"},
        {{"tree", "--bogus", "{dir}/Work.VMF"},
         2,
         "",
         "vmf: tree: Unknown option 'bogus'.\nTry 'vmf tree --help' for more.\n"},
        {{"tree", "{dir}/missing.VMF"},
         2,
         "",
         "vmf: {dir}/missing.VMF: cannot open: No such file or directory\n"},
        {{"tree", "{dir}/nothing"},
         2,
         "",
         "vmf: {dir}/nothing: no store files (*.VMF) in this folder\n"},
    });
}

// A path starts at the store's top title, so "Проекты/План" without "Работа" finds nothing. Each
// step is a title or a position: "Работа/#3/#1/#1/#1/#1" goes through "Глубоко" and levels 2, 3
// and 4 to the note "На дне". The output is the stamp, an empty line and the text, whose stored CR
// LF line ends come out as plain LF. A shared title is an error of status 2 that lists the
// positions to choose from, while a missing item gives 1. The 6 items in the "#99" message are
// direct ones, unlike the 12 of `tree`.
TEST_F(VmfCommandTest, Cat) {
    Check({
        {{"cat", "{dir}/Work.VMF", "Работа/Проекты/План"},
         0,
         "2021-04-01 18:05:00\n\nПлан\nкупить молоко\nпозвонить Ёжикову\n",
         ""},
        {{"cat", "{dir}/Work.VMF", "Работа/#4"},
         0,
         "2021-03-12 08:00:01\n\nЗаметка\nпервая: ёлка\n",
         ""},
        {{"cat", "{dir}/Work.VMF", "Работа/#3/#1/#1/#1/#1"},
         0,
         "2021-03-11 10:04:00\n\nНа дне\n",
         ""},
        {{"cat", "{dir}/Work.VMF", "Работа"},
         0,
         "2021-03-10 09:15:00\n\nРабота\nЗаметки о работе\n",
         ""},
        {{"cat", "{dir}/data", "Дом/Покупки"},
         0,
         "2020-01-03 00:00:00\n\nПокупки\nхлеб, молоко\n",
         ""},
        {{"cat", "{dir}/Work.VMF", "Работа/Заметка"},
         2,
         "",
         "vmf: {dir}/Work.VMF: Работа/Заметка: 2 items in Работа are titled \"Заметка\"; name one "
         "by its position: #4, #5\n"},
        {{"cat", "{dir}/Work.VMF", "Работа/Проекты/Нет"},
         1,
         "",
         "vmf: {dir}/Work.VMF: Работа/Проекты/Нет: nothing titled \"Нет\" in Работа/Проекты\n"},
        {{"cat", "{dir}/Work.VMF", "Проекты/План"},
         1,
         "",
         "vmf: {dir}/Work.VMF: Проекты/План: nothing titled \"Проекты\" in the store\n"},
        {{"cat", "{dir}/Work.VMF", "Работа/#99"},
         1,
         "",
         "vmf: {dir}/Work.VMF: Работа/#99: Работа holds 6 items, none at #99\n"},
        {{"cat", "{dir}/Work.VMF", "Работа/#5/x"},
         1,
         "",
         "vmf: {dir}/Work.VMF: Работа/#5/x: Работа/#5 is a note and holds nothing\n"},
    });
}

// A hit is the item's path and, unless only titles are searched, the first line that matches:
// "работ" is also in the folder's second line, yet just "Работа" is shown. Several words must all
// be in the item, in any order, so "ЕЛКА" with "ель" leaves only #5. No hit gives status 1, and
// with --json still a complete document with an empty list. A word that Windows-1251 cannot spell
// also gives 1, with the reason on standard error.
TEST_F(VmfCommandTest, Find) {
    // One expectation serves three spellings of the word, because note #4 has "ёлка" and note #5
    // "Ёлка".
    const std::string both = "Работа/#4\n    первая: ёлка\nРабота/#5\n    вторая: Ёлка и ЕЛЬ\n";
    Check({
        {{"find", "{dir}/Work.VMF", "ёлка"}, 0, both, ""},
        {{"find", "{dir}/Work.VMF", "ЁЛКА"}, 0, both, ""},
        // Russian writers type "е" for "ё": the search holds them alike.
        {{"find", "{dir}/Work.VMF", "елка"}, 0, both, ""},
        {{"find", "{dir}/Work.VMF", "ЕЛКА", "ель"}, 0, "Работа/#5\n    вторая: Ёлка и ЕЛЬ\n", ""},
        {{"find", "{dir}/Work.VMF", "ёлка", ""},
         2,
         "",
         "vmf: find: an empty word would match every note; give words with letters\nTry 'vmf "
         "find --help' for more.\n"},
        {{"find", "--json", "--title", "{dir}/Work.VMF", "проекты"},
         0,
         "{\n  \"format\": \"vmf-find\",\n  \"version\": 1,\n  \"words\": [\"проекты\"],\n"
         "  \"hits\": [\n    {\"path\": \"Работа/Проекты\", \"kind\": \"folder\", \"title\": "
         "\"Проекты\", \"stamp\": \"2021-03-11T10:00:00\"}\n  ]\n}\n",
         ""},
        {{"find", "--json", "{dir}/Work.VMF", "нигде"},
         1,
         "{\n  \"format\": \"vmf-find\",\n  \"version\": 1,\n  \"words\": [\"нигде\"],\n"
         "  \"hits\": []\n}\n",
         ""},
        {{"find", "{dir}/Work.VMF", "ель", "ёлка"}, 0, "Работа/#5\n    вторая: Ёлка и ЕЛЬ\n", ""},
        {{"find", "{dir}/data", "молоко"},
         0,
         "Дом/Покупки\n    хлеб, молоко\nРабота/Проекты/План\n    купить молоко\n",
         ""},
        {{"find", "--title", "{dir}/Work.VMF", "заМЕТ"}, 0, "Работа/#4\nРабота/#5\n", ""},
        {{"find", "--title", "{dir}/Work.VMF", "ёлка"}, 1, "", ""},
        {{"find", "-t", "{dir}/Work.VMF", "уровень 3"},
         0,
         "Работа/Глубоко/Уровень 2/Уровень 3\n",
         ""},
        {{"find", "{dir}/Work.VMF", "работ"}, 0, "Работа\n    Работа\n", ""},
        {{"find", "{dir}/Work.VMF", "中"},
         1,
         "",
         "vmf: no note can hold the word \"中\": 中 (U+4E2D) at byte 0 has no place in "
         "Windows-1251\n"},
        {{"find", "{dir}/Work.VMF"},
         2,
         "",
         "vmf: find: missing arguments\nTry 'vmf find --help' for more.\n"},
    });
}

// The files "x.html" and "x.json" do not exist, yet the messages are about the format: the
// arguments are judged before any file is opened. Errors made before a command is known point to
// the general help, the others to the help of their command.
TEST_F(VmfCommandTest, Usage) {
    Check({
        {{"--version"}, 0, "vmf 0.1.0\n", ""},
        {{"-V"}, 0, "vmf 0.1.0\n", ""},
        {{}, 2, "", "vmf: no command given\nTry 'vmf --help' for more.\n"},
        {{"bogus"},
         2,
         "",
         "vmf: unknown command 'bogus'\nTry 'vmf --help' for the list of commands.\n"},
        {{"export", "{dir}/Work.VMF", "--to", "pdf", "x"},
         2,
         "",
         "vmf: export: unknown format 'pdf'; it is markdown, html or json\nTry 'vmf export "
         "--help' for more.\n"},
        // A format the tool only writes is no format to read.
        {{"import", "--from", "html", "{dir}/x.html", "{dir}/x.VMF"},
         2,
         "",
         "vmf: import: unknown format 'html'; it is markdown or json\nTry 'vmf import --help' "
         "for more.\n"},
        {{"export", "{dir}/Work.VMF", "x"},
         2,
         "",
         "vmf: export: --to FORMAT is missing\nTry 'vmf export --help' for more.\n"},
        {{"import", "{dir}/x.json", "{dir}/x.VMF"},
         2,
         "",
         "vmf: import: --from FORMAT is missing\nTry 'vmf import --help' for more.\n"},
    });
}

TEST_F(VmfCommandTest, HelpOfEachCommandStartsWithItsUsage) {
    // The list is kept by hand; a new command is covered only once it is added here.
    for (const char* command : {"tree", "cat", "find", "export", "import", "check", "salvage"}) {
        const TVmfRun run = RunVmf({command, "--help"});
        EXPECT_EQ(run.Status, 0) << command;
        // The space after the name makes sure that the whole name was printed, not the start of a
        // longer one.
        EXPECT_TRUE(run.Out.starts_with(std::string("Usage: vmf ") + command + " ")) << run.Out;
        EXPECT_EQ(RunVmf({"help", command}).Out, run.Out) << command;
        // The general help must list the command at the start of a line of its own, indented by
        // two spaces.
        EXPECT_NE(RunVmf({"--help"}).Out.find("\n  " + std::string(command) + " "),
                  std::string::npos)
            << command;
    }
}

// The 6 notes and 6 folders are the 12 items that `tree` counts; the top folder is not among them.
// Reports follow the order of the arguments, with a folder replaced by its stores. One bad
// argument is enough for status 2, even if the other files are fine.
TEST_F(VmfCommandTest, Check) {
    Check({
        {{"check", "{dir}/Work.VMF", "{dir}/data"},
         0,
         "{dir}/Work.VMF: ok, 6 notes, 6 folders\n"
         "{dir}/data/Home.VMF: ok, 1 note, 0 folders\n"
         "{dir}/data/Work.VMF: ok, 6 notes, 6 folders\n",
         ""},
        // A file that cannot be opened is told, and the others are still checked.
        {{"check", "{dir}/missing.VMF", "{dir}/nothing", "{dir}/Work.VMF"},
         2,
         "{dir}/Work.VMF: ok, 6 notes, 6 folders\n",
         "vmf: {dir}/missing.VMF: cannot open: No such file or directory\n"
         "vmf: {dir}/nothing: no store files (*.VMF) in this folder\n"},
    });
}

// A FIFO given as a store file is refused at once by every command that reads one; before,
// each of them waited in the open for a writer that never came.
TEST_F(VmfCommandTest, AFifoIsRefusedWithoutWaiting) {
    // An ASSERT, since without the pipe the cases would only meet a missing file. Mode 0600 lets
    // the owner read it, so the refusal cannot come from permissions.
    ASSERT_EQ(::mkfifo(dir_.File("pipe.VMF").c_str(), 0600), 0);
    const std::string refused = "vmf: {dir}/pipe.VMF: cannot open: a FIFO, not a regular file\n";
    Check({
        {{"check", "{dir}/pipe.VMF"}, 2, "", refused},
        {{"tree", "{dir}/pipe.VMF"}, 2, "", refused},
        {{"cat", "{dir}/pipe.VMF", "a"}, 2, "", refused},
        {{"find", "{dir}/pipe.VMF", "word"}, 2, "", refused},
        {{"salvage", "{dir}/pipe.VMF", "{dir}/out.VMF"}, 2, "", refused},
    });
}

// The input is recognised as the same file even through a symbolic link, and --force does not lift
// that refusal; it only allows another existing file to be replaced.
TEST_F(VmfCommandTest, SalvageNeverWritesOverItsInput) {
    std::filesystem::create_symlink(dir_.File("Work.VMF"), dir_.File("link.VMF"));
    const std::string before = TTempDir::Read(dir_.File("Work.VMF"));
    Check({
        {{"salvage", "{dir}/Work.VMF", "{dir}/Work.VMF"},
         2,
         "",
         "vmf: {dir}/Work.VMF: is the damaged file itself; salvage never writes over it\n"},
        {{"salvage", "--force", "{dir}/Work.VMF", "{dir}/link.VMF"},
         2,
         "",
         "vmf: {dir}/link.VMF: is the damaged file itself; salvage never writes over it\n"},
        {{"salvage", "{dir}/Work.VMF", "{dir}/data/Home.VMF"},
         2,
         "",
         "vmf: {dir}/data/Home.VMF: already exists; --force replaces it\n"},
        {{"salvage", "{dir}/Work.VMF", "{dir}/copy.VMF"},
         0,
         "{dir}/Work.VMF: reads whole\n"
         "kept 12 items: 6 notes, 6 folders (the header counts 12)\n"
         "wrote {dir}/copy.VMF\n",
         ""},
    });
    // Checked after all the cases, so a write by any of them would show.
    EXPECT_EQ(TTempDir::Read(dir_.File("Work.VMF")), before);
    // Salvaging an undamaged store gives back the same bytes.
    EXPECT_EQ(TTempDir::Read(dir_.File("copy.VMF")), before);
}

}  // namespace
