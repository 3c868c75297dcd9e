#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "VM/TVestamoorFile.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TTempDir.h"
#include "tests/vmf/VmfFixtures.h"
#include "tests/vmf/VmfRun.h"
#include "vmf/IsoStamp.h"
#include "vmf/TFrontMatter.h"

// The Markdown import of what note programs write: Joplin's, Obsidian's and Logseq's trees, and
// what a user leaves in them.

namespace {

// Sets the time of change of `path` to a local time "YYYY-MM-DD HH:MM:SS".
void Touch(const std::string& path, const std::string& when) {
    std::tm local{};
    ::strptime(when.c_str(), "%Y-%m-%d %H:%M:%S", &local);
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    const timespec times[2] = {{time, 0}, {time, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class MarkdownImportTest : public TFolderFixture {};

// Every form of date the programs write. Each failed before: only "YYYY-MM-DDTHH:MM:SS" and a
// date alone were read, so the rest took the file's time.
TEST(ParseStampTest, ReadsTheDatesNoteProgramsWrite) {
    // Zones are turned into local time; the tests run in the zone CTest gives them.
    ::setenv("TZ", "Europe/Moscow", 1);
    ::tzset();
    struct TCase {
        std::string Text;
        std::optional<TDateTime> Stamp;
    };
    const TCase cases[] = {
        {"2017-07-08T09:10:11", At(2017, 7, 8, 9, 10, 11)},
        {"2017-07-08 09:10:11", At(2017, 7, 8, 9, 10, 11)},
        {"2017-07-08T09:10", At(2017, 7, 8, 9, 10)},
        {"2017-07-08 09:10", At(2017, 7, 8, 9, 10)},
        {"2017-07-08T09:10:11.250", At(2017, 7, 8, 9, 10, 11, 250)},
        {"2017-07-08T06:10:11Z", At(2017, 7, 8, 9, 10, 11)},
        {"2017-07-08 06:10:11.000Z", At(2017, 7, 8, 9, 10, 11)},
        {"2017-07-08T09:10:11+03:00", At(2017, 7, 8, 9, 10, 11)},
        {"2017-07-08T08:10:11+0200", At(2017, 7, 8, 9, 10, 11)},
        {"2017-07-08T01:10:11-05", At(2017, 7, 8, 9, 10, 11)},
        {"2017-07-08", At(2017, 7, 8)},
        {"Sat, 08 Jul 2017 09:10:11", At(2017, 7, 8, 9, 10, 11)},
        {"Sat, 08 Jul 2017 06:10:11 +0000", At(2017, 7, 8, 9, 10, 11)},
        {"8 Jul 2017 09:10", At(2017, 7, 8, 9, 10)},
        {"2017-02-30", std::nullopt},
        {"2017-07-08T25:00", std::nullopt},
        {"08/07/2017", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ParseStamp(c.Text), c.Stamp) << c.Text;
    }
    // The export's form reads back to the same second, whatever the season.
    for (const TDateTime stamp : {At(2007, 1, 1, 0, 0, 5), At(2007, 7, 15, 23, 59, 59)}) {
        EXPECT_EQ(IsoStamp(*ParseStamp(MailStamp(stamp))), IsoStamp(stamp)) << MailStamp(stamp);
    }
}

// YAML as the programs write it. Each failed before: "title: >-" became the title ">-", lists
// and block scalars were lost.
TEST(TFrontMatterTest, ReadsBlockScalarsAndLists) {
    const std::string file =
        "---\n"
        "title: >-\n"
        "  A long\n"
        "  title\n"
        "text: |\n"
        "  line one\n"
        "    indented\n"
        "\n"
        "  line three\n"
        "aliases:\n"
        "  - \"Первый\"\n"
        "  - 'второй'\n"
        "tags: [a, \"b, c\"]\n"
        "nested:\n"
        "  key: value\n"
        "\"quoted key\": 'it''s'\n"
        "---\n"
        "body";
    std::string_view body;
    const TFrontMatter matter = TFrontMatter::Parse(file, body);
    EXPECT_EQ(body, "body");
    EXPECT_EQ(matter.Value("title"), "A long title");
    EXPECT_EQ(matter.Value("text"), "line one\n  indented\n\nline three\n");
    EXPECT_EQ(matter.Values("aliases"), (std::vector<std::string>{"Первый", "второй"}));
    EXPECT_EQ(matter.Values("tags"), (std::vector<std::string>{"a", "b, c"}));
    EXPECT_EQ(matter.Value("nested"), std::nullopt);
    EXPECT_EQ(matter.Value("quoted key"), "it's");
    // What the export writes reads back, every character YAML does not print escaped.
    TFrontMatter written;
    const std::string title = "a\x7F\x01 \"q\" \\ \xC2\x98 end";
    written.SetQuoted("title", title);
    EXPECT_EQ(written.Text(), "---\ntitle: \"a\\x7F\\x01 \\\"q\\\" \\\\ \\x98 end\"\n---\n");
    std::string_view rest;
    EXPECT_EQ(TFrontMatter::Parse(written.Text(), rest).Value("title"), title);
}

// A tree as Joplin and Obsidian write it. Each part failed before: dates in "created" and
// "updated" were passed over, "Дача/Дача.md" stayed a note, "_resources" and "Attachments"
// became folders, image links did not become picture notes, ".markdown" files were skipped
// without a word.
TEST_F(MarkdownImportTest, ReadsTheTreesOfNoteProgramsWithTheirPicturesAndFolderNotes) {
    std::filesystem::create_directories(File("vault/Дача"));
    std::filesystem::create_directories(File("vault/_resources"));
    std::filesystem::create_directories(File("vault/Attachments"));
    dir_.Write("vault/_resources/a1b2.jpg", "jpeg bytes");
    dir_.Write("vault/Attachments/план участка.bmp", "BM bytes");
    dir_.Write("vault/Attachments/photo.png", "png bytes");
    dir_.Write("vault/Дача/Дача.md",
               "---\ntitle: Дача\nupdated: 2021-05-01 16:40:00Z\n---\n\nУчасток у реки.\n");
    dir_.Write("vault/Дача/Грядки.md",
               "---\ntitle: Грядки\ncreated: 2021-04-01T10:00\nupdated: 2021-05-02 08:00:00Z\n"
               "---\n\nСхема: ![](../_resources/a1b2.jpg)\n");
    dir_.Write("vault/Дача/Участок.markdown",
               "---\nmodified: 2021-06-01T12:00:00+03:00\n---\n![[план участка.bmp]]\n"
               "![[photo.png]]\n");
    dir_.Write("vault/notes.txt", "not a note");
    ::setenv("TZ", "Europe/Moscow", 1);
    ::tzset();
    Touch(File("vault"), "2020-01-02 03:00:00");
    const TVmfRun run =
        RunVmfProcess({"import", "--from", "markdown", File("vault"), File("out/Дача.VMF")});
    EXPECT_EQ(run.Status, 2) << "the output's folder does not exist yet";
    std::filesystem::create_directory(File("out"));
    const TVmfRun again =
        RunVmfProcess({"import", "--from", "markdown", File("vault"), File("out/Дача.VMF")});
    EXPECT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(again.Err, "vmf: " + File("vault/notes.txt") +
                             ": is no Markdown file; passed over\n" +
                             "vmf: " + File("vault/Attachments/photo.png") +
                             ": is a picture of a kind the window does not show; passed over\n");
    EXPECT_EQ(OutlineOfFile(File("out/Дача.VMF")),
              "F \"vault\" 2020-01-02 03:00:00.000\n"
              "  F \"" +
                  Ansi("Дача") + "\\x0D\\x0A" + Ansi("Участок у реки.") +
                  "\" 2021-05-01 19:40:00.000\n"
                  "    N \"" +
                  Ansi("Грядки") + "\\x0D\\x0A" + Ansi("Схема: ") +
                  "![](../_resources/a1b2.jpg)\" 2021-05-02 11:00:00.000\n"
                  "    N \"img a1b2.jpg\" 2021-05-02 11:00:00.000\n"
                  "    N \"" +
                  Ansi("Участок") + "\\x0D\\x0A![[" + Ansi("план участка") +
                  ".bmp]]\\x0D\\x0A![[photo.png]]\" 2021-06-01 12:00:00.000\n"
                  "    N \"img " +
                  Ansi("план участка") + ".bmp\" 2021-06-01 12:00:00.000\n");
    EXPECT_EQ(TTempDir::Read(File("out/a1b2.jpg")), "jpeg bytes");
    EXPECT_EQ(TTempDir::Read(File("out/план участка.bmp")), "BM bytes");
}

}  // namespace
