/*
 * Runs the `vmf export` command on store files in a temporary folder and compares the exit status,
 * the printed text and the written files with exact expectations. The stores are the Work.VMF that
 * stands ready in the folder, small ones made by WriteNotes or from raw bytes, and a large tree
 * built and saved through TVestamoorFile. The arguments go to RunVmf, which hands back status,
 * output and errors together as one TVmfRun. Where an export must be refused, the tests also look
 * at the disk afterwards, because the message alone would not show that the old files survived.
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

class ExportTest : public TWorkFolderFixture {};

// The whole export of Work.VMF, compared byte for byte, so spacing, key order and the last line
// break count too. In this raw string `\r\n` is the JSON escape, not a line break. The headerCount
// of 12 covers notes and folders at any depth but not the top one: three notes, Проекты with its
// two, Пустая, Глубоко with three levels and the note at the bottom. A folder keeps its "children"
// even when empty, while a note has no such key.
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
    // A successful export to a file prints nothing on either stream.
    EXPECT_EQ(run.Out + run.Err, "");
    EXPECT_EQ(TTempDir::Read(File("Work.json")), WorkJson);
    // The target "-" sends the document to standard output, with the same bytes as the file.
    const TVmfRun toOutput = RunVmf({"export", File("Work.VMF"), "--to", "json", "-"});
    EXPECT_EQ(toOutput.Out, WorkJson);
}

TEST_F(ExportTest, JsonEscapesControlCharacters) {
    // The text has no line break, so all of it is also the title, and the escapes must appear in
    // both values. The name Trash.DAT is what gives the kind "trash" in place of "file".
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
    // The header claims 99 items, while the two zero counts after the text leave the top folder
    // empty. The export must pass on the 99 as stored and not count anew.
    const std::string bytes =
        TStoreBytes().Header(99).Stamp(1998, 3, 10, 23, 45, 0).Text("abc").Count(0).Count(0);
    const std::string store = dir_.Write("Wrong.VMF", bytes);
    const TVmfRun run = RunVmf({"export", store, "--to", "json", "-"});
    EXPECT_NE(run.Out.find("\"headerCount\": 99, "), std::string::npos) << run.Out;
}

// The page speaks Russian, keeps line breaks as written and holds its pictures itself. Each
// part failed before: the page's words were English, and pictures were linked from wherever
// a note named them ("img ../cat.jpg", "img /etc/passwd").
TEST_F(ExportTest, HtmlEscapesTextsAndHoldsItsPictures) {
    // The store lies in a subfolder so that a picture can be beside it (dog.bmp) or above it. The
    // fixture's cat.jpg does exist at ../cat.jpg, so that note is turned down for where the
    // picture lies, not because the file is missing.
    std::filesystem::create_directory(File("sub"));
    dir_.Write("sub/dog.bmp", "BM dog");
    const std::string store =
        WriteNotes("sub/Page.VMF", {"a <b> & \"c\"\r\nline 2 </details>\r\n  line 3",
                                    "img ../cat.jpg", "img dog.bmp", "img /etc/passwd"});
    const TVmfRun run = RunVmf({"export", store, "--to", "html", "-"});
    EXPECT_EQ(run.Status, 0);
    const std::string& page = run.Out;
    EXPECT_TRUE(
        page.starts_with("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n"
                         "<meta charset=\"utf-8\">\n"));
    // The first line of the text becomes the title and is not repeated in the body. The second
    // line serves as the excerpt, and CR LF becomes a plain LF. If `</details>` from the note were
    // not escaped, it would close the note's own element early.
    EXPECT_NE(page.find("<summary><span class=\"title\">a &lt;b&gt; &amp; &quot;c&quot;</span>"
                        "<span class=\"excerpt\">line 2 &lt;/details&gt;</span><time "
                        "datetime=\"2001-02-03T04:05:06\">03.02.2001 04:05</time>"
                        "</summary>\n<div class=\"text\">line 2 &lt;/details&gt;\n  line "
                        "3</div>\n"),
              std::string::npos)
        << page;
    // The picture is found relative to the store file's folder. `Qk0gZG9n` is the Base64 form of
    // the six bytes "BM dog" written above.
    EXPECT_NE(page.find("<figure><img src=\"data:image/bmp;base64,Qk0gZG9n\" alt=\"dog.bmp\">"
                        "</figure>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<p class=\"missing\">Картинка не показана: ../cat.jpg</p>"),
              std::string::npos);
    EXPECT_NE(page.find("<p class=\"missing\">Картинка не показана: /etc/passwd</p>"),
              std::string::npos);
    EXPECT_EQ(page.find("file:"), std::string::npos) << "the page links no file";
    // Russian nouns change with the number: 4 takes "заметки" and 0 takes "папок", so this line
    // checks two of the plural forms.
    EXPECT_NE(page.find("Page.VMF: 4 заметки, 0 папок"), std::string::npos);
    EXPECT_NE(page.find(">Развернуть всё</button>"), std::string::npos);
    EXPECT_EQ(page.find("http"), std::string::npos) << "the page asks for nothing from the network";
    EXPECT_TRUE(page.ends_with("</details>\n</body>\n</html>\n"));
}

TEST_F(ExportTest, ReplacesAnExistingFileOnlyWhenForced) {
    dir_.Write("Work.json", "old");
    const TVmfRun refused = RunVmf({"export", File("Work.VMF"), "--to", "json", File("Work.json")});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Err, "vmf: " + File("Work.json") + ": already exists; --force replaces it\n");
    // The old content is read back before the forced run, which would otherwise hide a refusal
    // that had already damaged the file.
    EXPECT_EQ(TTempDir::Read(File("Work.json")), "old");
    EXPECT_EQ(RunVmf({"export", "-f", File("Work.VMF"), "--to", "json", File("Work.json")}).Status,
              0);
    EXPECT_EQ(TTempDir::Read(File("Work.json")), WorkJson);
}

TEST_F(ExportTest, AFailedWriteLeavesNoFileBehind) {
    // The parent folder of the target does not exist. The export must report the system's reason
    // and must not create that folder.
    const TVmfRun run =
        RunVmf({"export", File("Work.VMF"), "--to", "html", File("no-such-folder/Work.html")});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "vmf: " + File("no-such-folder/Work.html") +
                           ": cannot write the file: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(File("no-such-folder")));
}

}  // namespace

namespace {

// An export never writes over what it reads, by any path. Each case failed before: "--force"
// replaced the store file it read, and a Markdown export over the data folder would remove it.
TEST_F(ExportTest, NeverWritesOverItsInput) {
    std::filesystem::create_directory(File("data"));
    // A copy inside a folder of its own lets the Markdown cases aim at a folder that holds the
    // input, directly or one level up.
    std::filesystem::copy(File("Work.VMF"), File("data/Work.VMF"));
    std::filesystem::create_symlink(File("Work.VMF"), File("link.VMF"));
    const std::string before = TTempDir::Read(File("Work.VMF"));
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Err;
    };
    // The first three cases reach the same file by its own path, by a link as the target, and by a
    // link as the input with "./" in the target, so comparing the path strings would miss two of
    // them. The last two aim a folder export at the input's parent and at its grandparent.
    // Messages repeat the target as it was typed, not as it resolves.
    const TCase cases[] = {
        {{File("Work.VMF"), "--to", "json", File("Work.VMF")},
         File("Work.VMF") + ": is the input itself; export never writes over it"},
        {{File("Work.VMF"), "--to", "html", File("link.VMF")},
         File("link.VMF") + ": is the input itself; export never writes over it"},
        {{File("link.VMF"), "--to", "json", File("./Work.VMF")},
         File("./Work.VMF") + ": is the input itself; export never writes over it"},
        {{File("data"), "--to", "markdown", File("data")},
         File("data") + ": holds the input " + File("data/Work.VMF") +
             "; export never writes over it"},
        {{File("data/Work.VMF"), "--to", "markdown", dir_.Path().string()},
         dir_.Path().string() + ": holds the input " + File("data/Work.VMF") +
             "; export never writes over it"},
    };
    for (const TCase& c : cases) {
        // With --force given, the ordinary "already exists" refusal cannot be what stops the run,
        // so the rule about the input is tested by itself.
        std::vector<std::string> arguments{"export", "--force"};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        const TVmfRun run = RunVmf(arguments);
        EXPECT_EQ(run.Status, 2) << c.Err;
        EXPECT_EQ(run.Err, "vmf: " + c.Err + "\n");
    }
    EXPECT_EQ(TTempDir::Read(File("Work.VMF")), before);
    // The copy began with the same bytes as Work.VMF, so one saved string checks both files.
    EXPECT_EQ(TTempDir::Read(File("data/Work.VMF")), before);
}

}  // namespace

namespace {

// A store too large for one page is a folder of linked pages, each of which opens at once. It
// failed before: a million notes made a page of 468 MB that a browser took minutes to open.
TEST_F(ExportTest, HtmlOfALargeStoreIsAFolderOfLinkedPages) {
    TVestamoorFile file(nullptr);
    file.SetText("Top");
    TVMFolder* many = AddFolder(&file, "Many");
    AddFolder(many, "Inner");
    // 20,001 notes are one more than ten pages of 2,000, which leaves a last page with a single
    // note.
    for (int i = 0; i < 20'001; ++i) {
        AddNote(many, "n" + std::to_string(i));
    }
    file.SaveToFile(File("Big.VMF"));
    const TVmfRun run = RunVmf({"export", File("Big.VMF"), "--to", "html", File("big")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The switch to a folder is told on the error stream although the export succeeds with status
    // 0.
    EXPECT_EQ(run.Err, "vmf: " + File("big") +
                           ": the store is too large for one page; it is a folder of linked "
                           "pages, opened at index.html\n");
    const std::string index = TTempDir::Read(File("big/index.html"));
    // Folder pages are numbered with the parent before its child: Top is f1, Many f2, Inner f3.
    // The counts take in everything below: Many holds Inner and 20,001 notes, which is 20,002, and
    // Top adds Many itself for 20,003.
    EXPECT_NE(index.find("<nav class=\"tree\"><ul><li><a href=\"f1.html\">Top</a><span "
                         "class=\"count\">20003</span><ul><li><a href=\"f2.html\">Many</a><span "
                         "class=\"count\">20002</span><ul><li><a href=\"f3.html\">Inner</a>"),
              std::string::npos)
        << index.substr(0, 2000);
    const std::string first = TTempDir::Read(File("big/f2.html"));
    EXPECT_NE(first.find("<ul class=\"folders\"><li><a href=\"f3.html\">Inner</a>"),
              std::string::npos);
    // The first page of a folder has no page number in its name, and later ones add it, as in
    // f2-2.html. Page one ends with n1999, since the notes count from zero.
    EXPECT_NE(first.find("<a href=\"f2-2.html\">Дальше</a>"), std::string::npos);
    EXPECT_NE(first.find("n1999"), std::string::npos);
    EXPECT_EQ(first.find("n2000<"), std::string::npos);
    // Ten full pages hold n0 to n19999, so n20000 stands alone on page 11.
    const std::string last = TTempDir::Read(File("big/f2-11.html"));
    EXPECT_NE(last.find("<span class=\"title\">n20000</span>"), std::string::npos);
    EXPECT_NE(last.find("страница 11 из 11"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(File("big/f3.html")));
}

}  // namespace
