/*
 * Runs the vmf export command through RunVmf and compares its exit status, standard output,
 * standard error and written files with literal expectations for JSON, Markdown and HTML. The
 * fixture supplies a temporary folder with the sample store Work.VMF and a picture beside it,
 * while tests of unusual texts build a small store with WriteNotes. A target of "-" sends the
 * export to standard output; otherwise the target names a file or, for Markdown, a folder. In
 * these tests a refused or failed export ends with status 2 and a message that begins with "vmf: "
 * and the path concerned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "VM/TVestamoorFile.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TTempDir.h"
#include "tests/vmf/VmfFixtures.h"
#include "tests/vmf/VmfRun.h"

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own dir_ and
// can reuse names such as md or Work.json without meeting the output of another test.
class ExportTest : public testing::Test {
protected:
    ExportTest() {
        WriteWorkStore(dir_.File("Work.VMF"));
        // The sample store has a note "img cat.jpg". With this file beside the store, the Markdown
        // export copies the picture and prints no warning, which the Markdown test of Work.VMF
        // relies on.
        dir_.Write("cat.jpg", "the bytes of a picture");
    }

    std::string File(const std::string& name) const { return dir_.File(name); }

    /// Writes a store file of one folder titled "Top" holding notes with `texts`.
    std::string WriteNotes(const std::string& name, const std::vector<std::string>& texts) const {
        TVestamoorFile file(nullptr);
        file.SetText("Top");
        // The parts of each stamp are different numbers, so an exporter that swapped day and month
        // or hour and minute would fail. Tests quote these values: 2000-01-02T03:04:05 for the
        // file and 2001-02-03T04:05:06 for its notes.
        file.SetStamp(At(2000, 1, 2, 3, 4, 5));
        for (const std::string& text : texts) {
            AddNote(&file, text, At(2001, 2, 3, 4, 5, 6));
        }
        file.SaveToFile(dir_.File(name));
        return dir_.File(name);
    }

    /// The files below `folder` with their contents, one "== path" line before each.
    static std::string Listing(const std::string& folder) {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            // The slash keeps folders in the listing even when they hold nothing, and tells the
            // second loop which paths cannot be read as files.
            paths.push_back(std::filesystem::relative(entry.path(), folder).string() +
                            (entry.is_directory() ? "/" : ""));
        }
        // Directory iteration has no set order, so the paths are sorted by their bytes. A folder
        // thus comes before its contents, and "Заметка (2).md" before "Заметка.md", because a
        // space sorts before a dot.
        std::sort(paths.begin(), paths.end());
        std::string listing;
        for (const std::string& path : paths) {
            listing += "== " + path + "\n";
            if (!path.ends_with('/')) {
                // Contents are added unchanged. A file without a final line break therefore has
                // the next "==" on its own last line, as the expected listing shows after cat.jpg.
                listing += TTempDir::Read(folder + "/" + path);
            }
        }
        return listing;
    }

    TTempDir dir_;
};

// The export of Work.VMF, compared as a whole, spaces and final line break included. The string is
// raw, so \r\n in it is the JSON escape and not a line break. The headerCount of 12 is 6 notes
// plus 6 folders, without the file itself. A note has no "children" key, while the empty folder
// keeps an empty array.
const char* const WorkJson = R"({
  "format": "vmf",
  "version": 1,
  "files": [
    {"file": "Work.VMF", "headerCount": 12, "kind": "file", "title": "Работа", "stamp": "2021-03-10T09:15:00", "text": "Работа\r\nЗаметки о работе", "children": [
      {"kind": "note", "title": "Заметка", "stamp": "2021-03-12T08:00:01", "text": "Заметка\r\nпервая: ёлка"},
      {"kind": "note", "title": "Заметка", "stamp": "2021-03-12T08:00:02", "text": "Заметка\r\nвторая: Ёлка и ЕЛЬ"},
      {"kind": "note", "title": "img cat.jpg", "stamp": "2021-03-13T12:30:00", "text": "img cat.jpg", "picture": "cat.jpg"},
      {"kind": "folder", "title": "Проекты", "stamp": "2021-03-11T10:00:00", "text": "Проекты", "children": [
        {"kind": "note", "title": "План", "stamp": "2021-04-01T18:05:00", "text": "План\r\nкупить молоко\r\nпозвонить Ёжикову"},
        {"kind": "note", "title": "Отчёт", "stamp": "2021-05-31T23:59:59", "text": "Отчёт\r\nИтоги за май: всё хорошо"}
      ]},
      {"kind": "folder", "title": "Пустая", "stamp": "2021-03-11T10:01:00", "text": "Пустая", "children": []},
      {"kind": "folder", "title": "Глубоко", "stamp": "2021-03-11T10:02:00", "text": "Глубоко", "children": [
        {"kind": "folder", "title": "Уровень 2", "stamp": "2021-03-11T10:03:00", "text": "Уровень 2", "children": [
          {"kind": "folder", "title": "Уровень 3", "stamp": "2021-03-11T10:03:00", "text": "Уровень 3", "children": [
            {"kind": "folder", "title": "Уровень 4", "stamp": "2021-03-11T10:03:00", "text": "Уровень 4", "children": [
              {"kind": "note", "title": "На дне", "stamp": "2021-03-11T10:04:00", "text": "На дне"}
            ]}
          ]}
        ]}
      ]}
    ]}
  ]
}
)";

TEST_F(ExportTest, JsonHoldsEveryItemInStoredOrder) {
    const TVmfRun run = RunVmf({"export", File("Work.VMF"), "--to", "json", File("Work.json")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out + run.Err, "");
    EXPECT_EQ(TTempDir::Read(File("Work.json")), WorkJson);
    const TVmfRun toOutput = RunVmf({"export", File("Work.VMF"), "--to", "json", "-"});
    EXPECT_EQ(toOutput.Out, WorkJson);
}

TEST_F(ExportTest, JsonEscapesControlCharacters) {
    const std::string store = WriteNotes("Trash.DAT", {"tab\there \"quoted\" back\\slash\x01"});
    const TVmfRun run = RunVmf({"export", store, "--to", "json", "-"});
    EXPECT_EQ(run.Out,
              "{\n  \"format\": \"vmf\",\n  \"version\": 1,\n  \"files\": [\n"
              "    {\"file\": \"Trash.DAT\", \"headerCount\": 1, \"kind\": \"trash\", \"title\": "
              "\"Top\", \"stamp\": \"2000-01-02T03:04:05\", \"text\": \"Top\", \"children\": [\n"
              "      {\"kind\": \"note\", \"title\": \"tab\\there \\\"quoted\\\" back\\\\slash"
              "\\u0001\", \"stamp\": \"2001-02-03T04:05:06\", \"text\": \"tab\\there "
              "\\\"quoted\\\" back\\\\slash\\u0001\"}\n"
              "    ]}\n  ]\n}\n");
}

TEST_F(ExportTest, JsonKeepsTheHeaderCountTheFileHolds) {
    // The header says 99 although both counts after the text are zero. The bytes are put together
    // by hand so that the header can disagree with the content, and the export must pass on 99
    // instead of counting again.
    const std::string bytes =
        TStoreBytes().Header(99).Stamp(1998, 3, 10, 23, 45, 0).Text("abc").Count(0).Count(0);
    const std::string store = dir_.Write("Wrong.VMF", bytes);
    const TVmfRun run = RunVmf({"export", store, "--to", "json", "-"});
    EXPECT_NE(run.Out.find("\"headerCount\": 99, "), std::string::npos) << run.Out;
}

TEST_F(ExportTest, MarkdownWritesAFolderPerFolderAndAFilePerNote) {
    const TVmfRun run = RunVmf({"export", File("Work.VMF"), "--to", "markdown", File("md")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out + run.Err, "");
    // Position numbers the folders of a parent first and its notes after them: Проекты, Пустая and
    // Глубоко are 1 to 3, the two notes Заметка 4 and 5, and the picture note 6. JSON lists the
    // notes first, so the two orders differ. The second Заметка gets "(2)" in its file name only;
    // its title stays unchanged.
    EXPECT_EQ(Listing(File("md")),
              "== _index.md\n"
              "---\ntitle: \"Работа\"\ndate: 2021-03-10T09:15:00\nkind: file\nfile: \"Work.VMF\"\n"
              "---\n# Работа\nЗаметки о работе\n"
              "== cat.jpg\nthe bytes of a picture"
              "== img cat.jpg.md\n"
              "---\ntitle: \"img cat.jpg\"\ndate: 2021-03-13T12:30:00\nposition: 6\nkind: note\n"
              "picture: \"cat.jpg\"\n---\n![cat.jpg](cat.jpg)\n"
              "== Глубоко/\n"
              "== Глубоко/_index.md\n"
              "---\ntitle: \"Глубоко\"\ndate: 2021-03-11T10:02:00\nposition: 3\nkind: folder\n"
              "---\n# Глубоко\n"
              "== Глубоко/Уровень 2/\n"
              "== Глубоко/Уровень 2/_index.md\n"
              "---\ntitle: \"Уровень 2\"\ndate: 2021-03-11T10:03:00\nposition: 1\nkind: folder\n"
              "---\n# Уровень 2\n"
              "== Глубоко/Уровень 2/Уровень 3/\n"
              "== Глубоко/Уровень 2/Уровень 3/_index.md\n"
              "---\ntitle: \"Уровень 3\"\ndate: 2021-03-11T10:03:00\nposition: 1\nkind: folder\n"
              "---\n# Уровень 3\n"
              "== Глубоко/Уровень 2/Уровень 3/Уровень 4/\n"
              "== Глубоко/Уровень 2/Уровень 3/Уровень 4/_index.md\n"
              "---\ntitle: \"Уровень 4\"\ndate: 2021-03-11T10:03:00\nposition: 1\nkind: folder\n"
              "---\n# Уровень 4\n"
              "== Глубоко/Уровень 2/Уровень 3/Уровень 4/На дне.md\n"
              "---\ntitle: \"На дне\"\ndate: 2021-03-11T10:04:00\nposition: 1\nkind: note\n"
              "---\n# На дне\n"
              "== Заметка (2).md\n"
              "---\ntitle: \"Заметка\"\ndate: 2021-03-12T08:00:02\nposition: 5\nkind: note\n"
              "---\n# Заметка\nвторая: Ёлка и ЕЛЬ\n"
              "== Заметка.md\n"
              "---\ntitle: \"Заметка\"\ndate: 2021-03-12T08:00:01\nposition: 4\nkind: note\n"
              "---\n# Заметка\nпервая: ёлка\n"
              "== Проекты/\n"
              "== Проекты/_index.md\n"
              "---\ntitle: \"Проекты\"\ndate: 2021-03-11T10:00:00\nposition: 1\nkind: folder\n"
              "---\n# Проекты\n"
              "== Проекты/Отчёт.md\n"
              "---\ntitle: \"Отчёт\"\ndate: 2021-05-31T23:59:59\nposition: 2\nkind: note\n"
              "---\n# Отчёт\nИтоги за май: всё хорошо\n"
              "== Проекты/План.md\n"
              "---\ntitle: \"План\"\ndate: 2021-04-01T18:05:00\nposition: 1\nkind: note\n"
              "---\n# План\nкупить молоко\nпозвонить Ёжикову\n"
              "== Пустая/\n"
              "== Пустая/_index.md\n"
              "---\ntitle: \"Пустая\"\ndate: 2021-03-11T10:01:00\nposition: 2\nkind: folder\n"
              "---\n# Пустая\n");
}

TEST_F(ExportTest, MarkdownNamesFilesThatEveryFileSystemTakes) {
    // Each text is one naming hazard: forbidden characters, two names that differ only in case, a
    // leading dot with spaces around the name, the device name CON, an empty title, a clash with
    // the folder's own _index.md, trailing dots, and excessive length.
    const std::string store =
        WriteNotes("Names.VMF", {"a/b: c?", "A/B: C?", "  .hidden ", "CON", "", "_index",
                                 "trailing dots..", std::string(300, 'x')});
    ASSERT_EQ(RunVmf({"export", store, "--to", "markdown", File("md")}).Status, 0);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(File("md"))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // Eight notes and the _index.md of the file give nine names. "A/B: C?" gets "(2)" because a
    // file system that ignores case would take it for "a/b: c?". The 300 letters are cut to 120
    // before the extension is added.
    EXPECT_EQ(names,
              (std::vector<std::string>{"A_B_ C_ (2).md", "CON_.md", "_hidden.md", "_index (2).md",
                                        "_index.md", "a_b_ c_.md", "trailing dots.md",
                                        "untitled.md", std::string(120, 'x') + ".md"}));
}

TEST_F(ExportTest, MarkdownKeepsTheBytesOfTextsThatLinesCannotCarry) {
    // In the file names looked up below, the LF turns into an underscore, giving lone_feed,
    // whereas the CR ends the title, giving lone.
    const std::string store = WriteNotes("Lines.VMF", {"lone\nfeed", "ok\r\n", "lone\rreturn"});
    ASSERT_EQ(RunVmf({"export", store, "--to", "markdown", File("md")}).Status, 0);
    // A lone LF would come back as a line break, CR LF.
    EXPECT_NE(TTempDir::Read(File("md/lone_feed.md")).find("bytes: bG9uZQpmZWVk\n"),
              std::string::npos);
    // Only the text with the lone LF needs the extra "bytes" line, which holds it in Base64. A
    // text that ends in CR LF and one with a lone CR are expected to do without it.
    EXPECT_EQ(TTempDir::Read(File("md/ok.md")).find("bytes:"), std::string::npos);
    EXPECT_EQ(TTempDir::Read(File("md/lone.md")).find("bytes:"), std::string::npos);
}

TEST_F(ExportTest, MarkdownLinksAPictureThatIsNotFound) {
    // The bare "img" counts as a picture note too, though it names no picture, so the warning
    // speaks of 2 pictures. Missing pictures do not fail the export: the status stays 0.
    const std::string store = WriteNotes("Pictures.VMF", {"img c:\\pics\\dog 1.jpg", "img"});
    const TVmfRun run = RunVmf({"export", store, "--to", "markdown", File("md")});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "vmf: " + File("md") +
                           ": 2 pictures that picture notes name were not found; those notes "
                           "link to the names they give\n");
    // One name is written in three ways: with underscores in the file name, with doubled
    // backslashes in the link text, where Markdown would read a single one as an escape, and
    // percent-encoded in the link target, where a space would end the address.
    EXPECT_NE(TTempDir::Read(File("md/img c__pics_dog 1.jpg.md"))
                  .find("---\n![c:\\\\pics\\\\dog 1.jpg](c%3A%5Cpics%5Cdog%201.jpg)\n"),
              std::string::npos);
}

TEST_F(ExportTest, MarkdownFindsAPictureBesideTheStoreByTheLastPartOfItsName) {
    dir_.Write("dog.bmp", "BM");
    // The folder d:\old does not exist here, so the picture can only be found as dog.bmp in the
    // folder of the store.
    const std::string store = WriteNotes("Pictures.VMF", {"img d:\\old\\dog.bmp"});
    ASSERT_EQ(RunVmf({"export", store, "--to", "markdown", File("md")}).Err, "");
    EXPECT_EQ(TTempDir::Read(File("md/dog.bmp")), "BM");
}

TEST_F(ExportTest, MarkdownWantsAnEmptyOrNewFolder) {
    std::filesystem::create_directory(File("full"));
    dir_.Write("full/old.md", "old");
    const TVmfRun refused = RunVmf({"export", File("Work.VMF"), "--to", "markdown", File("full")});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Err,
              "vmf: " + File("full") + ": is a folder that is not empty; --force writes into it\n");
    // Force adds to the folder and does not clear it: old.md survives next to the exported notes.
    EXPECT_EQ(
        RunVmf({"export", "--force", File("Work.VMF"), "--to", "markdown", File("full")}).Status,
        0);
    EXPECT_TRUE(std::filesystem::exists(File("full/old.md")));
    EXPECT_TRUE(std::filesystem::exists(File("full/Проекты/План.md")));
}

TEST_F(ExportTest, HtmlEscapesTextsAndLinksPictures) {
    const std::string store =
        WriteNotes("Page.VMF", {"a <b> & \"c\"\r\nline 2 </details>", "img ../cat.jpg"});
    // The store moves one level down so that "../cat.jpg" leads from its new folder to the picture
    // the fixture wrote. A name resolved against the working directory would miss it.
    std::filesystem::create_directory(File("sub"));
    std::filesystem::rename(store, File("sub/Page.VMF"));
    const TVmfRun run = RunVmf({"export", File("sub/Page.VMF"), "--to", "html", "-"});
    EXPECT_EQ(run.Status, 0);
    const std::string& page = run.Out;
    EXPECT_TRUE(
        page.starts_with("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n"
                         "<meta charset=\"utf-8\">\n"));
    // The first line becomes the title and the rest both the excerpt and the body. Unescaped, the
    // "</details>" in the text would close the note's element early. The visible time puts the day
    // first and drops the seconds, while the datetime attribute keeps the full stamp.
    EXPECT_NE(page.find("<summary><span class=\"title\">a &lt;b&gt; &amp; &quot;c&quot;</span>"
                        "<span class=\"excerpt\">line 2 &lt;/details&gt;</span><time "
                        "datetime=\"2001-02-03T04:05:06\">03.02.2001 04:05</time>"
                        "</summary>\n<div class=\"text\">line 2 &lt;/details&gt;</div>\n"),
              std::string::npos)
        << page;
    // The link is an absolute path with the ".." already resolved; the alt text keeps the name as
    // the note gives it.
    const std::string picture = "file://" + File("cat.jpg");
    EXPECT_NE(page.find("<figure><a href=\"" + picture + "\"><img src=\"" + picture +
                        "\" alt=\"../cat.jpg\" loading=\"lazy\"></a></figure>"),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find("http"), std::string::npos) << "the page asks for nothing from the network";
    EXPECT_TRUE(page.ends_with("</details>\n</body>\n</html>\n"));
}

TEST_F(ExportTest, ReplacesAnExistingFileOnlyWhenForced) {
    dir_.Write("Work.json", "old");
    const TVmfRun refused = RunVmf({"export", File("Work.VMF"), "--to", "json", File("Work.json")});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Err, "vmf: " + File("Work.json") + ": already exists; --force replaces it\n");
    // The old content must survive the refusal, so the check for an existing target has to come
    // before the file is opened for writing.
    EXPECT_EQ(TTempDir::Read(File("Work.json")), "old");
    EXPECT_EQ(RunVmf({"export", "-f", File("Work.VMF"), "--to", "json", File("Work.json")}).Status,
              0);
    EXPECT_EQ(TTempDir::Read(File("Work.json")), WorkJson);
}

TEST_F(ExportTest, AFailedWriteLeavesNoFileBehind) {
    const TVmfRun run =
        RunVmf({"export", File("Work.VMF"), "--to", "html", File("no-such-folder/Work.html")});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "vmf: " + File("no-such-folder/Work.html") + ": Cannot create file " +
                           File("no-such-folder/Work.html") + "\n");
    // The export does not create the missing parent folder, so a mistyped path leaves nothing on
    // disk.
    EXPECT_FALSE(std::filesystem::exists(File("no-such-folder")));
}

}  // namespace
