#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "VM/TVestamoorFile.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TTempDir.h"
#include "tests/vmf/VmfFixtures.h"
#include "tests/vmf/VmfRun.h"
#include "vmf/TFileNamer.h"
#include "vmf/TMarkdownBody.h"

// The Markdown export as note programs and pandoc read it, and as the tool reads it back.

namespace {

class MarkdownExportTest : public TWorkFolderFixture {
protected:
    /// Exports `store` to "md" and returns the run.
    TVmfRun Export(const std::string& store, const std::vector<std::string>& options = {}) {
        std::vector<std::string> arguments{"export"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.insert(arguments.end(), {store, "--to", "markdown", File("md")});
        return RunVmf(arguments);
    }
};

// Titles and dates in front matter that Joplin, Obsidian and pandoc read, the stored order in
// the names, the text as written, a folder's own text in its folder note, the picture copied
// beside its note, and what only the tool needs in the hidden ".vmf.json" of each folder.
TEST_F(MarkdownExportTest, WritesWhatNoteProgramsRead) {
    const TVmfRun run = Export(File("Work.VMF"));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out + run.Err, "");
    EXPECT_EQ(FolderListing(File("md")),
              "== .vmf.json\n"
              "{\"format\": \"vmf-markdown\", \"version\": 1, \"kind\": \"file\", \"file\": "
              "\"Work.VMF\", \"headerCount\": 12, \"title\": \"Работа\", \"stamp\": "
              "\"2021-03-10T09:15:00\", \"note\": \"md.md\",\n"
              " \"children\": [\n"
              "  {\"name\": \"Проекты\", \"kind\": \"folder\"},\n"
              "  {\"name\": \"Пустая\", \"kind\": \"folder\"},\n"
              "  {\"name\": \"Глубоко\", \"kind\": \"folder\"},\n"
              "  {\"name\": \"1 Заметка.md\", \"kind\": \"note\"},\n"
              "  {\"name\": \"2 Заметка.md\", \"kind\": \"note\"},\n"
              "  {\"name\": \"3 img cat.jpg.md\", \"kind\": \"note\"}]}\n"
              "== 1 Заметка.md\n"
              "---\n"
              "title: \"Заметка\"\n"
              "created: \"Fri, 12 Mar 2021 08:00:01\"\n"
              "updated: \"Fri, 12 Mar 2021 08:00:01\"\n"
              "aliases:\n"
              "  - \"Заметка\"\n"
              "---\n"
              "\n"
              "первая: ёлка\n"
              "== 2 Заметка.md\n"
              "---\n"
              "title: \"Заметка\"\n"
              "created: \"Fri, 12 Mar 2021 08:00:02\"\n"
              "updated: \"Fri, 12 Mar 2021 08:00:02\"\n"
              "aliases:\n"
              "  - \"Заметка\"\n"
              "---\n"
              "\n"
              "вторая: Ёлка и ЕЛЬ\n"
              "== 3 img cat.jpg.md\n"
              "---\n"
              "title: \"img cat.jpg\"\n"
              "created: \"Sat, 13 Mar 2021 12:30:00\"\n"
              "updated: \"Sat, 13 Mar 2021 12:30:00\"\n"
              "aliases:\n"
              "  - \"img cat.jpg\"\n"
              "---\n"
              "\n"
              "![cat.jpg](cat.jpg)\n"
              "== cat.jpg\n"
              "the bytes of a picture== md.md\n"
              "---\n"
              "title: \"Работа\"\n"
              "created: \"Wed, 10 Mar 2021 09:15:00\"\n"
              "updated: \"Wed, 10 Mar 2021 09:15:00\"\n"
              "aliases:\n"
              "  - \"Работа\"\n"
              "---\n"
              "\n"
              "Заметки о работе\n"
              "== Глубоко/\n"
              "== Глубоко/.vmf.json\n"
              "{\"format\": \"vmf-markdown\", \"version\": 1, \"kind\": \"folder\", \"title\": "
              "\"Глубоко\", \"stamp\": \"2021-03-11T10:02:00\",\n"
              " \"children\": [\n"
              "  {\"name\": \"Уровень 2\", \"kind\": \"folder\"}]}\n"
              "== Глубоко/Уровень 2/\n"
              "== Глубоко/Уровень 2/.vmf.json\n"
              "{\"format\": \"vmf-markdown\", \"version\": 1, \"kind\": \"folder\", \"title\": "
              "\"Уровень 2\", \"stamp\": \"2021-03-11T10:03:00\",\n"
              " \"children\": [\n"
              "  {\"name\": \"Уровень 3\", \"kind\": \"folder\"}]}\n"
              "== Глубоко/Уровень 2/Уровень 3/\n"
              "== Глубоко/Уровень 2/Уровень 3/.vmf.json\n"
              "{\"format\": \"vmf-markdown\", \"version\": 1, \"kind\": \"folder\", \"title\": "
              "\"Уровень 3\", \"stamp\": \"2021-03-11T10:03:00\",\n"
              " \"children\": [\n"
              "  {\"name\": \"Уровень 4\", \"kind\": \"folder\"}]}\n"
              "== Глубоко/Уровень 2/Уровень 3/Уровень 4/\n"
              "== Глубоко/Уровень 2/Уровень 3/Уровень 4/.vmf.json\n"
              "{\"format\": \"vmf-markdown\", \"version\": 1, \"kind\": \"folder\", \"title\": "
              "\"Уровень 4\", \"stamp\": \"2021-03-11T10:03:00\",\n"
              " \"children\": [\n"
              "  {\"name\": \"1 На дне.md\", \"kind\": \"note\"}]}\n"
              "== Глубоко/Уровень 2/Уровень 3/Уровень 4/1 На дне.md\n"
              "---\n"
              "title: \"На дне\"\n"
              "created: \"Thu, 11 Mar 2021 10:04:00\"\n"
              "updated: \"Thu, 11 Mar 2021 10:04:00\"\n"
              "aliases:\n"
              "  - \"На дне\"\n"
              "---\n"
              "\n"
              "== Проекты/\n"
              "== Проекты/.vmf.json\n"
              "{\"format\": \"vmf-markdown\", \"version\": 1, \"kind\": \"folder\", \"title\": "
              "\"Проекты\", \"stamp\": \"2021-03-11T10:00:00\",\n"
              " \"children\": [\n"
              "  {\"name\": \"1 План.md\", \"kind\": \"note\"},\n"
              "  {\"name\": \"2 Отчёт.md\", \"kind\": \"note\"}]}\n"
              "== Проекты/1 План.md\n"
              "---\n"
              "title: \"План\"\n"
              "created: \"Thu, 01 Apr 2021 18:05:00\"\n"
              "updated: \"Thu, 01 Apr 2021 18:05:00\"\n"
              "aliases:\n"
              "  - \"План\"\n"
              "---\n"
              "\n"
              "купить молоко\\\n"
              "позвонить Ёжикову\n"
              "== Проекты/2 Отчёт.md\n"
              "---\n"
              "title: \"Отчёт\"\n"
              "created: \"Mon, 31 May 2021 23:59:59\"\n"
              "updated: \"Mon, 31 May 2021 23:59:59\"\n"
              "aliases:\n"
              "  - \"Отчёт\"\n"
              "---\n"
              "\n"
              "Итоги за май: всё хорошо\n"
              "== Пустая/\n"
              "== Пустая/.vmf.json\n"
              "{\"format\": \"vmf-markdown\", \"version\": 1, \"kind\": \"folder\", \"title\": "
              "\"Пустая\", \"stamp\": \"2021-03-11T10:01:00\",\n"
              " \"children\": []}\n");
}

// Each file and folder has its item's date as its time of change, for programs that date notes
// by their files.
TEST_F(MarkdownExportTest, FilesAndFoldersHaveTheItemsDates) {
    ASSERT_EQ(Export(File("Work.VMF")).Status, 0);
    auto changed = [](const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        std::tm local{};
        ::localtime_r(&info.st_mtime, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        return std::string(text);
    };
    EXPECT_EQ(changed(File("md")), "2021-03-10 09:15:00");
    EXPECT_EQ(changed(File("md/Проекты")), "2021-03-11 10:00:00");
    EXPECT_EQ(changed(File("md/Проекты/2 Отчёт.md")), "2021-05-31 23:59:59");
    EXPECT_EQ(changed(File("md/Пустая")), "2021-03-11 10:01:00");
}

// Each case failed before: pandoc read a line "---" as the start of metadata and lines that
// begin with "#", "*", "<b>", "1." or ":" as markup, ran single line breaks together, and curled
// quotation marks; Obsidian took "#word" for a tag and "[[" for a link.
TEST(TMarkdownBodyTest, TextIsEscapedSoThatReadersShowItAsWritten) {
    struct TCase {
        std::string Rest;  // Windows-1251, CR LF line breaks
        std::string Body;
    };
    const TCase cases[] = {
        {"---\r\n" + Ansi("Итог: готово") + "\r\n---", "\\-\\-\\-\\\nИтог: готово\\\n\\-\\-\\-\n"},
        {Ansi("список: [1, 2"), "список: \\[1, 2\n"},
        {"# not a heading\r\n* not a list\r\n<b>not bold</b>\r\n\\ back",
         "\\# not a heading\\\n\\* not a list\\\n\\<b\\>not bold\\</b\\>\\\n\\\\ back\n"},
        {"2021. not a list\r\n1) neither\r\n+ nor this\r\n- or this",
         "2021\\. not a list\\\n1\\) neither\\\n\\+ nor this\\\n\\- or this\n"},
        {"one\r\n\r\n\r\ntwo", "one\\\n&nbsp;\\\n&nbsp;\\\ntwo\n"},
        {"  two spaces  inside", "&#160;&#160;two spaces &#160;inside\n"},
        {"\"quoted\" it's -- so... 50% and 100%% #tag [[link]] :smile: 12:30 a@b @c $x$ a|b ^id "
         "~s~",
         "\\\"quoted\\\" it\\'s \\-\\- so\\.\\.\\. 50% and 100\\%\\% \\#tag \\[\\[link\\]\\] "
         "\\:smile: 12:30 a@b \\@c \\$x\\$ a\\|b \\^id \\~s\\~\n"},
        {"tab\there\r\n\tlead", "tab\there\\\n&#9;lead\n"},
        {std::string("nul\0del\x7F", 8) + "\x98", "nul&#0;del&#127;&#152;\n"},
        {"", "&nbsp;\n"},
        {"==mark== a=b", "\\=\\=mark\\=\\= a=b\n"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TMarkdownBody::Escape(c.Rest), c.Body) << c.Rest;
        std::string utf8;
        for (std::size_t i = 0; i < c.Rest.size(); ++i) {
            if (!(c.Rest[i] == '\r' && i + 1 < c.Rest.size() && c.Rest[i + 1] == '\n')) {
                utf8 += c.Rest[i];
            }
        }
        EXPECT_EQ(TMarkdownBody::Unescape(c.Body), Utf8Of(utf8)) << c.Rest;
    }
    // A body edited into a form of its own is no body the export wrote.
    EXPECT_EQ(TMarkdownBody::Unescape("a\nb\n"), std::nullopt);
    EXPECT_EQ(TMarkdownBody::Unescape("&amp;\n"), std::nullopt);
}

// Every text the body carries comes back exactly: every byte value, in lines of every length.
TEST(TMarkdownBodyTest, EveryTextTheBodyCarriesComesBack) {
    std::string rest;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n') {
            rest += static_cast<char>(byte);
        }
        if (byte % 37 == 0) {
            rest += "\r\n";
        }
        if (byte % 50 == 0) {
            rest += "\r\n\r\n   ";
        }
    }
    ASSERT_TRUE(TMarkdownBody::Carries(rest));
    std::string utf8;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (!(rest[i] == '\r' && rest[i + 1] == '\n')) {
            utf8 += rest[i];
        }
    }
    EXPECT_EQ(TMarkdownBody::Unescape(TMarkdownBody::Escape(rest)), Utf8Of(utf8));
    EXPECT_FALSE(TMarkdownBody::Carries("lone\nfeed"));
    EXPECT_FALSE(TMarkdownBody::Carries("lone\rreturn"));
}

// Names that every file system takes and that note programs read as plain names, close to the
// title: look-alikes for what a name cannot hold, so that a notebook named after its folder
// still reads as the title. Each case failed before ("Work_ 2025_26_", "# [ ] ^ |" kept, "---.md"
// read as an option).
TEST(TFileNamerTest, NamesReadAsPlainNamesCloseToTheTitle) {
    struct TCase {
        std::string Title;
        std::string Name;
    };
    const TCase cases[] = {
        {"Work: 2025/26?", "Work꞉ 2025∕26？"},
        {"#1 [draft] ^x |y", "＃1 ［draft］ ˆx ǀy"},
        {"---", "‐--"},
        {"+1", "＋1"},
        {".hidden", "․hidden"},
        {"dots..", "dots.․"},
        {"  spaced  ", "spaced"},
        {"tab\there", "tab here"},
        {"CON", "CON_"},
        {"", "untitled"},
        {std::string(300, 'x'), std::string(120, 'x')},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TFileNamer::SafeName(c.Title), c.Name) << c.Title;
    }
    TFileNamer names;
    EXPECT_EQ(names.Take("Дубль", ""), "Дубль");
    EXPECT_EQ(names.Take("дубль", ""), "дубль (2)");
}

// A picture is copied only when it is a picture the window shows, in the store file's folder or
// below it. Each case failed before: "img /etc/passwd" and "img ../../x" copied the file they
// named.
TEST_F(MarkdownExportTest, PicturesComeOnlyFromTheStoreFilesFolder) {
    std::filesystem::create_directories(File("store/pics"));
    dir_.Write("store/pics/dog.bmp", "BM dog");
    dir_.Write("store/notes.txt", "not a picture");
    dir_.Write("outside.jpg", "outside");
    std::filesystem::create_symlink(File("outside.jpg"), File("store/link.jpg"));
    std::filesystem::create_symlink(File("store/notes.txt"), File("store/text.jpg"));
    const std::string store = WriteNotes(
        "store/Pictures.VMF", {"img pics\\dog.bmp", "img /etc/passwd", "img ../outside.jpg",
                               "img link.jpg", "img text.jpg", "img notes.txt", "img missing.bmp"});
    const TVmfRun run = Export(store);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "vmf: " + File("md") +
                           ": 1 picture that a picture note names was not found\n" +
                           "vmf: " + File("md") +
                           ": 5 pictures were left out: a picture is copied only when it is a "
                           "picture the window shows, in the store file's folder or below it "
                           "(--any-picture lifts the folder rule)\n");
    std::vector<std::string> copied;
    for (const auto& entry : std::filesystem::directory_iterator(File("md"))) {
        if (!entry.path().string().ends_with(".md") && !entry.path().string().ends_with(".json")) {
            copied.push_back(entry.path().filename().string());
        }
    }
    EXPECT_EQ(copied, std::vector<std::string>{"dog.bmp"});
    const std::string note = TTempDir::Read(File("md/1 img pics⧵dog.bmp.md"));
    EXPECT_EQ(note.substr(note.find("\n---\n\n") + 6), "![dog.bmp](dog.bmp)\n");

    std::filesystem::remove_all(File("md"));
    ASSERT_EQ(Export(store, {"--any-picture"}).Status, 0);
    EXPECT_TRUE(std::filesystem::exists(File("md/outside.jpg")));
    EXPECT_FALSE(std::filesystem::exists(File("md/passwd")));
}

// The export is written beside its target and put in place whole: it replaces a folder only
// when forced, as a whole, never writing through what the folder held. Each case failed
// before: "--force" wrote into the folder and through the links in it.
TEST_F(MarkdownExportTest, ReplacesAFolderOnlyWhenForcedAndNeverWritesThroughItsLinks) {
    std::filesystem::create_directories(File("md/Проекты"));
    dir_.Write("elsewhere.txt", "keep me");
    std::filesystem::create_directory(File("elsewhere"));
    std::filesystem::create_symlink(File("elsewhere.txt"), File("md/1 Заметка.md"));
    std::filesystem::create_symlink(File("elsewhere"), File("md/Пустая"));
    const TVmfRun refused = Export(File("Work.VMF"));
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Err, "vmf: " + File("md") + ": already exists; --force replaces it\n");
    const TVmfRun forced = Export(File("Work.VMF"), {"--force"});
    EXPECT_EQ(forced.Status, 0) << forced.Err;
    EXPECT_EQ(TTempDir::Read(File("elsewhere.txt")), "keep me");
    EXPECT_TRUE(std::filesystem::is_empty(File("elsewhere")));
    EXPECT_FALSE(std::filesystem::is_symlink(File("md/Пустая")));
    EXPECT_TRUE(std::filesystem::exists(File("md/Проекты/1 План.md")));

    std::filesystem::create_symlink(File("elsewhere"), File("linked"));
    const TVmfRun link =
        RunVmf({"export", "--force", File("Work.VMF"), "--to", "markdown", File("linked")});
    EXPECT_EQ(link.Status, 2);
    EXPECT_EQ(link.Err,
              "vmf: " + File("linked") + ": is a link; give the folder it names, or a new name\n");
    // Nothing of the exports is left beside the targets.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
}

// A failure part-way (here the file size limit, which also shows that the tool says so
// instead of dying by SIGXFSZ) leaves no half-made tree at the target, and nothing beside it.
TEST_F(MarkdownExportTest, AFailedExportLeavesNothingBehind) {
    const std::string store =
        WriteNotes("Big.VMF", {"small", "big\r\n" + std::string(100'000, 'x')});
    const TVmfRun run = RunVmfProcess({"export", store, "--to", "markdown", File("md")}, 50'000);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find(": Stream write error: File too large\n"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(File("md")));
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
}

// A text with a lone CR or LF is written as near as Markdown goes; its bytes stay in the hidden
// file, and the import takes them while the file is as the export wrote it.
TEST_F(MarkdownExportTest, TextsThatMarkdownCannotCarryKeepTheirBytes) {
    const std::string store = WriteNotes("Lines.VMF", {"a\r\nlone\nfeed", "ok\r\n"});
    ASSERT_EQ(Export(store).Status, 0);
    const std::string manifest = TTempDir::Read(File("md/.vmf.json"));
    EXPECT_NE(manifest.find("{\"name\": \"1 a.md\", \"kind\": \"note\", \"bytes\": "
                            "\"YQ0KbG9uZQpmZWVk\", \"written\": \""),
              std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("{\"name\": \"2 ok.md\", \"kind\": \"note\"}"), std::string::npos);
    const TVmfRun back = RunVmf({"import", "--from", "markdown", File("md"), File("back.VMF")});
    EXPECT_EQ(back.Err, "");
    EXPECT_EQ(TTempDir::Read(File("back.VMF")), TTempDir::Read(store));

    // Changed since: the file's text wins over the old bytes, and the import says so.
    dir_.Write("md/1 a.md", TTempDir::Read(File("md/1 a.md")) + "more\n");
    const TVmfRun edited =
        RunVmf({"import", "--force", "--from", "markdown", File("md"), File("back.VMF")});
    EXPECT_EQ(edited.Status, 0);
    EXPECT_EQ(edited.Err, "vmf: " + File("md/1 a.md") +
                              ": was changed since the export; its text is read from the file, "
                              "not from the bytes the export kept\n");
}

}  // namespace
