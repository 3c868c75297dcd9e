/*
 * Runs the `vmf import` command on JSON documents and Markdown folders and checks the store files
 * that result, or the refusal and the absence of any file. Inputs are written into a temporary
 * folder, mostly by hand and with JSON often wrapped by Document, and then passed to RunVmf or,
 * for standard input, to a real process. A successful import is read back from disk as an outline
 * of kinds, texts and dates, so the written bytes are tested and not just the report. Error texts
 * are compared with their line and column, which makes the exact length of the wrapped JSON part
 * of the expectations.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <utime.h>

#include <QProcess>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VM/TVestamoorFile.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TTempDir.h"
#include "tests/vmf/VmfFixtures.h"
#include "tests/vmf/VmfRun.h"

namespace {

class ImportTest : public TFolderFixture {};

// A document in the form the export writes, with the children of its one file given.
std::string Document(const std::string& children) {
    // The text before `children` is 136 characters long and on one line, so its first character
    // lands in column 137. Any change to this prefix, even a space, shifts the columns expected in
    // the tests that follow.
    return R"({"format": "vmf", "version": 1, "files": [{"file": "A.VMF", "kind": "file", )"
           R"("stamp": "2000-01-02T03:04:05", "text": "Top", "children": [)" +
           children + "]}]}";
}

TEST_F(ImportTest, JsonWrittenByHandNeedsNoMoreThanTheTree) {
    // Keys in any order, kinds told by the children, a title standing for a text, and no file
    // name: the parts a person leaves out.
    dir_.Write("in.json",
               R"({"files": [{"children": [
                     {"title": "Note", "stamp": "2001-01-01 10:00:00"},
                     {"children": [{"text": "Inner\r\nline", "stamp": "2002-02-02"}],
                      "text": "Folder", "stamp": "2003-03-03T03:03:03"},
                     {"kind": "folder", "text": "Empty", "stamp": "2004-04-04T04:04:04"}],
                   "text": "Top", "stamp": "2000-01-02T03:04:05"}]})");
    // The document also leaves out "format" and "version", which are checked only when present.
    const TVmfRun run = RunVmf({"import", "--from", "json", File("in.json"), File("out.VMF")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, File("out.VMF") + ": 2 notes, 2 folders\n");
    // A stamp may have a space in place of the "T", or be a date alone, which means midnight:
    // 2002-02-02 becomes 00:00:00. "Empty" has to state its kind, because without a "children"
    // list it would be taken for a note. The report above counts two folders, as the top one is
    // left out.
    EXPECT_EQ(OutlineOfFile(File("out.VMF")),
              "F \"Top\" 2000-01-02 03:04:05.000\n"
              "  N \"Note\" 2001-01-01 10:00:00.000\n"
              "  F \"Folder\" 2003-03-03 03:03:03.000\n"
              "    N \"Inner\\x0D\\x0Aline\" 2002-02-02 00:00:00.000\n"
              "  F \"Empty\" 2004-04-04 04:04:04.000\n");
}

TEST_F(ImportTest, JsonThatHoldsNoStoreIsRefusedWithItsPlace) {
    // The column points at the value or character at fault. In `{"kind": "picture"}` the brace is
    // at 137 and the value at 146. In `{"text": "a` and a line break, the quote is at 146, "a" at
    // 147 and the break at 148. The open string swallows the `]}]}` that Document appends, columns
    // 151 to 154, so its end is missed at 155.
    struct TCase {
        std::string Document;
        std::string Error;
    };
    const TCase cases[] = {
        {"", "line 1, column 1: an object was expected"},
        {"{\"files\": []} x", "line 1, column 15: the document goes on after its end"},
        {"{\"format\": \"other\", \"files\": []}",
         "line 1, column 12: this is no document of vmf (\"format\" is not \"vmf\")"},
        {"{\"version\": 2, \"files\": []}",
         "line 1, column 13: the document is of a later version than this vmf reads"},
        {"{\"version\": 1}", "line 1, column 13: the document has no \"files\""},
        // The children of the file begin at column 137.
        {Document("[]"), "line 1, column 137: an object was expected"},
        {Document("{\"kind\": \"note\", \"children\": []}"),
         "line 1, column 166: a note has no children"},
        {Document("{\"kind\": \"picture\"}"), "line 1, column 146: unknown kind \"picture\""},
        {Document("{\"stamp\": \"2001-02-30T00:00:00\"}"),
         "line 1, column 147: \"stamp\" is no date and time of the form 1998-03-10T23:45:00"},
        {Document("{\"bytes\": \"not base64!\"}"), "line 1, column 147: \"bytes\" is not Base64"},
        {Document("{\"text\": \"a\nb\"}"),
         "line 1, column 148: a control character must be escaped in a string"},
        {Document("{\"text\": \"\\q\"}"), "line 1, column 148: unknown escape in a string"},
        {Document("{\"text\": \"open"), "line 1, column 155: the string does not end"},
        {Document("{\"other\": " + std::string(5000, '[')),
         "line 1, column 4244: values nest too deep"},
    };
    for (const TCase& c : cases) {
        dir_.Write("in.json", c.Document);
        const TVmfRun run = RunVmf({"import", "--from", "json", File("in.json"), File("out.VMF")});
        EXPECT_EQ(run.Status, 1) << c.Document;
        EXPECT_EQ(run.Err, "vmf: " + File("in.json") + ": " + c.Error + "\n") << c.Document;
        // The target is the same in all cases, so a file left by one of them would show at once.
        EXPECT_FALSE(std::filesystem::exists(File("out.VMF"))) << c.Document;
    }
}

// `count` folders, each the only child of the one before.
std::string Chain(int count) {
    // Chain(2) gives `{"text": "L", "children": [{"text": "L", "children": []}]}`: first all the
    // openings, then as many closings. Chain(0) is an empty string.
    std::string chain;
    for (int i = 0; i < count; ++i) {
        chain += "{\"text\": \"L\", \"children\": [";
    }
    for (int i = 0; i < count; ++i) {
        chain += "]}";
    }
    return chain;
}

TEST_F(ImportTest, NestingDeeperThanAStoreFileHoldsIsRefused) {
    // The file's own folder is the first level; 999 more are as deep as a file may go.
    dir_.Write("deep.json", Document(Chain(TVMFolder::MaxNesting - 1)));
    // Top and 999 folders make exactly 1,000 levels. The check below says 999 because it does not
    // count the top folder.
    const TVmfRun fits = RunVmf({"import", "--from", "json", File("deep.json"), File("deep.VMF")});
    EXPECT_EQ(fits.Status, 0) << fits.Err;
    EXPECT_EQ(RunVmf({"check", File("deep.VMF")}).Out,
              File("deep.VMF") + ": ok, 0 notes, 999 folders\n");
    // One folder more makes 1,001 levels. A folder costs two brackets of JSON, about 2,000 here,
    // which is below the depth at which the reader itself stops, so it is the folder limit that
    // answers.
    dir_.Write("deeper.json", Document(Chain(TVMFolder::MaxNesting)));
    const TVmfRun deeper =
        RunVmf({"import", "--from", "json", File("deeper.json"), File("deeper.VMF")});
    EXPECT_EQ(deeper.Status, 1);
    EXPECT_NE(deeper.Err.find("folders nest deeper than the 1000 levels a store file holds"),
              std::string::npos)
        << deeper.Err;
    EXPECT_FALSE(std::filesystem::exists(File("deeper.VMF")));
}

TEST_F(ImportTest, CharactersWithoutAByteAreRefusedOrReplaced) {
    dir_.Write("in.json", Document(R"({"text": "Жук 中文\r\n€ and 中", "stamp": "2001-01-01"},)"
                                   R"({"text": "Folder", "stamp": "2002-01-01", "children": [)"
                                   R"({"text": "😀", "stamp": "2003-01-01"}]})"));
    const TVmfRun refused = RunVmf({"import", "--from", "json", File("in.json"), File("out.VMF")});
    EXPECT_EQ(refused.Status, 1);
    const std::string in = "vmf: " + File("in.json") + ": ";
    // Positions are bytes of the UTF-8 text: "Жук" takes six and the space one, so 中 is at 7, and
    // its three bytes put 文 at 10. The euro sign passes, since Windows-1251 has it. The second 中
    // of the same note is not listed again, which is why three are reported here.
    EXPECT_EQ(refused.Err,
              in + "Top/Жук 中文: 中 (U+4E2D) at byte 7 has no place in Windows-1251\n" + in +
                  "Top/Жук 中文: 文 (U+6587) at byte 10 has no place in Windows-1251\n" + in +
                  "Top/Folder/😀: 😀 (U+1F600) at byte 0 has no place in Windows-1251\n" + in +
                  "3 characters cannot be stored; nothing was written. With --replace they are "
                  "stored as \"?\"\n");
    EXPECT_FALSE(std::filesystem::exists(File("out.VMF")));

    const TVmfRun replaced =
        RunVmf({"import", "--replace", "--from", "json", File("in.json"), File("out.VMF")});
    EXPECT_EQ(replaced.Status, 0);
    // Replacing counts each place that becomes "?", so the repeated 中 makes it four.
    EXPECT_EQ(replaced.Err, in + "stored 4 characters that Windows-1251 cannot hold as \"?\"\n");
    EXPECT_EQ(OutlineOfFile(File("out.VMF")),
              "F \"Top\" 2000-01-02 03:04:05.000\n"
              "  N \"" +
                  Ansi("Жук ??") + "\\x0D\\x0A" + Ansi("€ and ?") +
                  "\" 2001-01-01 00:00:00.000\n"
                  "  F \"Folder\" 2002-01-01 00:00:00.000\n"
                  "    N \"?\" 2003-01-01 00:00:00.000\n");
}

TEST_F(ImportTest, AWrongHeaderCountIsWrittenTrueAndTold) {
    dir_.Write(
        "in.json",
        R"({"files": [{"file": "A.VMF", "headerCount": 99, "text": "Top", "children": []}]})");
    // The count in the document is not carried over. The import still succeeds, and the difference
    // is told on the error stream.
    const TVmfRun run = RunVmf({"import", "--from", "json", File("in.json"), File("out.VMF")});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "vmf: " + File("out.VMF") +
                           ": the exported file's header counted 99 items; the new file counts "
                           "the 0 it holds\n");
    // The file is loaded again to see the count in its header, not the one in the message.
    TVestamoorFile file(nullptr);
    file.LoadFromFile(File("out.VMF"));
    EXPECT_EQ(file.HeaderCount(), 0);
}

TEST_F(ImportTest, SeveralStoreFilesGoIntoAFolderUnderTheirNames) {
    dir_.Write("two.json", R"({"files": [{"file": "A.VMF", "text": "A", "children": []},
                                         {"file": "Trash.DAT", "text": "T", "children": []}]})");
    const TVmfRun toFile = RunVmf({"import", "--from", "json", File("two.json"), File("x.VMF")});
    EXPECT_EQ(toFile.Status, 2);
    EXPECT_EQ(toFile.Err,
              "vmf: " + File("x.VMF") +
                  ": the input holds 2 store files; give a folder to write them into\n");
    // The folder has to exist before the run, since that is what tells the import to use the names
    // in the document.
    std::filesystem::create_directory(File("out"));
    const TVmfRun toFolder = RunVmf({"import", "--from", "json", File("two.json"), File("out")});
    EXPECT_EQ(toFolder.Status, 0) << toFolder.Err;
    EXPECT_EQ(toFolder.Out, File("out") + "/A.VMF: 0 notes, 0 folders\n" + File("out") +
                                "/Trash.DAT: 0 notes, 0 folders\n");

    // From inside "out" this name would lead to A.VMF in the folder above, which is the path
    // checked below.
    dir_.Write("escape.json", R"({"files": [{"file": "../A.VMF", "text": "A", "children": []}]})");
    const TVmfRun escape = RunVmf({"import", "--from", "json", File("escape.json"), File("out")});
    EXPECT_EQ(escape.Status, 2);
    EXPECT_FALSE(std::filesystem::exists(File("A.VMF")));
}

TEST_F(ImportTest, ReplacesAStoreFileOnlyWhenForced) {
    // With no children the new store is the top folder alone, so the outline after the forced run
    // is a single line.
    dir_.Write("in.json", Document(""));
    dir_.Write("out.VMF", "old");
    const TVmfRun refused = RunVmf({"import", "--from", "json", File("in.json"), File("out.VMF")});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Err, "vmf: " + File("out.VMF") + ": already exists; --force replaces it\n");
    EXPECT_EQ(TTempDir::Read(File("out.VMF")), "old");
    EXPECT_EQ(RunVmf({"import", "-f", "--from", "json", File("in.json"), File("out.VMF")}).Status,
              0);
    EXPECT_EQ(OutlineOfFile(File("out.VMF")), "F \"Top\" 2000-01-02 03:04:05.000\n");
}

// Sets the time of change of `path` to a local time.
void Touch(const std::string& path, int year, int month, int day, int hour) {
    std::tm local{};
    // `tm` counts years from 1900 and months from zero, so May 2020 is stored as 120 and 4.
    // Minutes and seconds stay zero from the braces.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    // A negative value lets mktime work out whether summer time applies on that day. A fixed 0
    // would shift summer dates by an hour in zones that have it, and the expected outline would no
    // longer match.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const utimbuf times{when, when};
    // ASSERT_EQ leaves just this function. The test that called it goes on, already marked as
    // failed.
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

TEST_F(ImportTest, MarkdownFromAnotherProgramTakesNamesForTitlesAndTimesForDates) {
    // The ".git" folder and the photo below are there to be passed over: neither may appear as an
    // item.
    std::filesystem::create_directories(File("notes/Trips/.git"));
    dir_.Write("notes/Trips/Rome.md", "# Rome\n\nColosseum\r\nForum\n\n");
    dir_.Write("notes/Trips/Paris.md",
               "---\ntitle: 'Paris, \"2019\"'\ndate: 2019-07-14\n---\nLouvre\n");
    dir_.Write("notes/Trips/.git/config", "not a note");
    dir_.Write("notes/Trips/photo.jpg", "not a note");
    dir_.Write("notes/Empty.md", "");
    dir_.Write("notes/Ёлка.MD", "\xEF\xBB\xBFзелёная");
    // Creating a file renews the time of its folder, so the times are set after all the files are
    // written. Paris.md is not touched, because the date in its front matter counts and not the
    // time of the file.
    Touch(File("notes/Trips/Rome.md"), 2020, 5, 6, 7);
    Touch(File("notes/Empty.md"), 2021, 1, 2, 3);
    Touch(File("notes/Ёлка.MD"), 2022, 2, 3, 4);
    Touch(File("notes/Trips"), 2018, 8, 9, 10);
    Touch(File("notes"), 2017, 1, 1, 0);
    const TVmfRun run = RunVmf({"import", "--from", "markdown", File("notes"), File("notes.VMF")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // "# Rome" repeats the file name, so it becomes the title once and the blank line after it
    // goes. LF and CR LF both end as CR LF, and blank lines at the end are dropped. An empty file
    // still gives a note, named after the file. The extension is matched in either case, and the
    // byte order mark before "зелёная" is not kept. Notes come before the folder Trips.
    EXPECT_EQ(OutlineOfFile(File("notes.VMF")),
              "F \"notes\" 2017-01-01 00:00:00.000\n"
              "  N \"Empty\" 2021-01-02 03:00:00.000\n"
              "  N \"" +
                  Ansi("Ёлка") + "\\x0D\\x0A" + Ansi("зелёная") +
                  "\" 2022-02-03 04:00:00.000\n"
                  "  F \"Trips\" 2018-08-09 10:00:00.000\n"
                  "    N \"Paris, \"2019\"\\x0D\\x0ALouvre\" 2019-07-14 00:00:00.000\n"
                  "    N \"Rome\\x0D\\x0AColosseum\\x0D\\x0AForum\" 2020-05-06 07:00:00.000\n");
}

}  // namespace

namespace {

// What import refuses, each with its reason and nothing written. Each case failed before: a
// FIFO blocked, two "files" of one name overwrote each other, a lone surrogate became U+FFFD, a
// 2 GiB file was read until memory ran out, standard input was not read, the input was written
// over.
TEST_F(ImportTest, InputsThatCannotBecomeAStoreFileAreRefusedWithTheirReason) {
    // Nothing ever opens this FIFO for writing, so an import that simply opened it for reading
    // would wait forever.
    ASSERT_EQ(::mkfifo(File("fifo.json").c_str(), 0600), 0);
    // The two names differ only in case, and they would be one file where the file system ignores
    // case.
    dir_.Write("twice.json", R"({"files": [{"file": "A.VMF", "text": "A", "children": []},
                                           {"file": "a.vmf", "text": "B", "children": []}]})");
    dir_.Write("surrogate.json", Document(R"({"text": "\uD800x"})"));
    std::filesystem::create_directories(File("big"));
    { std::ofstream big(File("big/huge.md")); }
    // The stream above is closed by its own braces before the file grows. 0x80000000 is
    // 2,147,483,648 bytes, one more than the largest signed 32-bit length. Where the file system
    // supports sparse files, this takes almost no disk space.
    std::filesystem::resize_file(File("big/huge.md"), 0x80000000LL);
    std::filesystem::create_directory(File("out"));
    struct TCase {
        std::vector<std::string> Arguments;
        int Status;
        std::string Err;
    };
    // Status 2 goes here with an input that cannot be used as a file, status 1 with one whose
    // content does not fit. The message names what is at fault: the target folder for the clashing
    // names, the single note file for the one that is too large.
    const TCase cases[] = {
        {{"--from", "json", File("fifo.json"), File("x.VMF")},
         2,
         File("fifo.json") +
             ": is no regular file (a FIFO, a device or a socket); only files are read"},
        {{"--from", "json", File("twice.json"), File("out")},
         1,
         File("out") +
             ": the input names two store files \"A.VMF\" and \"a.vmf\"; nothing was written"},
        {{"--from", "json", File("surrogate.json"), File("x.VMF")},
         1,
         File("surrogate.json") + ": line 1, column 147: a lone surrogate \\uD800 is no character"},
        {{"--from", "markdown", File("big"), File("x.VMF")},
         1,
         File("big/huge.md") +
             ": holds 2147483648 bytes, more than the 2147483647 that a text of a store file "
             "holds"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> arguments{"import"};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        const TVmfRun run = RunVmf(arguments);
        EXPECT_EQ(run.Status, c.Status) << c.Err;
        EXPECT_EQ(run.Err, "vmf: " + c.Err + "\n");
        EXPECT_FALSE(std::filesystem::exists(File("x.VMF")));
        // For the two clashing names this shows that not even the first store was written before
        // the clash was found.
        EXPECT_TRUE(std::filesystem::is_empty(File("out")));
    }
    dir_.Write("one.json", Document(""));
    // The -f rules out the "already exists" answer, so what refuses here is the rule that protects
    // the input.
    const TVmfRun self =
        RunVmf({"import", "-f", "--from", "json", File("one.json"), File("one.json")});
    EXPECT_EQ(self.Status, 2);
    EXPECT_EQ(self.Err,
              "vmf: " + File("one.json") + ": is the input itself; import never writes over it\n");
}

// A document from standard input, and a dry run that reports and writes nothing.
TEST_F(ImportTest, ReadsStandardInputAndRunsDry) {
    dir_.Write("in.json", Document(R"({"text": "Note", "stamp": "2001-01-01"})"));
    QProcess process;
    // The redirection has to be set before start, as it applies to the process when it is
    // launched.
    process.setStandardInputFile(QString::fromStdString(File("in.json")));
    process.start(QString::fromUtf8(VMF_EXECUTABLE),
                  {"import", "--from", "json", "-", QString::fromStdString(File("out.VMF"))});
    // -1 waits without a time limit. The exit code and the store file are valid only once the
    // process has ended.
    process.waitForFinished(-1);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(OutlineOfFile(File("out.VMF")),
              "F \"Top\" 2000-01-02 03:04:05.000\n  N \"Note\" 2001-01-01 00:00:00.000\n");

    // The dry run reads the same document and counts its items as a real import would, but names
    // the target without creating it.
    const TVmfRun dry =
        RunVmf({"import", "--dry-run", "--from", "json", File("in.json"), File("dry.VMF")});
    EXPECT_EQ(dry.Status, 0);
    EXPECT_EQ(dry.Out, File("dry.VMF") + ": would hold 1 note, 0 folders; nothing written\n");
    EXPECT_FALSE(std::filesystem::exists(File("dry.VMF")));
}

}  // namespace
