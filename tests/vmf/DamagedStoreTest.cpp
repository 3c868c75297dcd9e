/*
 * Runs the command-line tool over copies of damaged store files and compares its output and exit
 * status with tables of expected text. The damage table feeds both the check test and the salvage
 * test, so a row ties together the error, the count of items kept and the outline of the rescued
 * file. Salvaged files are opened again through the store's own classes and passed to check once
 * more, and the damaged source must keep its bytes. The remaining tests cover several files in one
 * run, the full wording of salvage, the nesting limit and a command that refuses damaged input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "VM/TVestamoorFile.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TTempDir.h"
#include "tests/vmf/VmfRun.h"

// `check` and `salvage` over every damaged store file of tests/data: what check says of it (the
// window's error, where reading stopped, the last item read whole), and what the file that
// salvage writes holds when the store's own classes open it.

namespace {

// One damaged file with what each command must say about it. The texts are compared literally, so
// a change in the tool's wording has to be made here too.
struct TDamage {
    // Also the name of the salvaged copy. Its stem is the title expected in the new file when the
    // folder's own title did not read.
    const char* Name;
    // What check prints after the file's path and ": ".
    const char* Check;
    // The line in which salvage tells what it kept.
    const char* Kept;
    // The outline of the salvaged file, without the stamp of its own folder where its title did
    // not read (the folder then has the time of the salvage).
    const char* Salvaged;
};

// The outline has one line per item, F for a folder and N for a note, indented by two spaces per
// level. This is the sample record read whole.
constexpr const char* AbcWithHi =
    "F \"abc\" 1998-03-10 23:45:00.000\n  N \"hi\" 1998-03-11 08:05:30.000\n";
// The root folder alone: its stamp and title were read, but no note was.
constexpr const char* Abc = "F \"abc\" 1998-03-10 23:45:00.000\n";

// The offsets follow from the layout of the sample record. The header fills bytes 0 to 79, the
// folder stamp 80 to 87, the text length with its complement 88 to 95, "abc" 96 to 98, the note
// count pair 99 to 106, the note stamp 107 to 114, its length pair 115 to 122, "hi" 123 to 124 and
// the folder count pair 125 to 132. A cut inside a number is reported at the end of the file, but
// a text that does not fit is reported at its first byte, such as 96 for the folder's. The root
// folder is not counted among the kept items.
const TDamage Damages[] = {
    // The header.
    {"magic-lowercase-letter.VMF",
     "damaged: Invalid VMF file; reading stopped at byte 80 (0x50), after the header's magic "
     "field; no item read whole",
     "kept 1 item: 1 note, 0 folders", AbcWithHi},
    {"magic-16th-byte-not-zero.VMF",
     "damaged: Invalid VMF file; reading stopped at byte 80 (0x50), after the header's magic "
     "field; no item read whole",
     "kept 1 item: 1 note, 0 folders", AbcWithHi},
    {"zero-length.VMF",
     "damaged: Stream read error; reading stopped at byte 0 (0x0), the end of the file; no item "
     "read whole",
     "kept 0 items: 0 notes, 0 folders (the header counts 0)", "F \"zero-length\""},
    {"truncated-in-header.VMF",
     "damaged: Stream read error; reading stopped at byte 40 (0x28), the end of the file; no "
     "item read whole",
     "kept 0 items: 0 notes, 0 folders (the header counts 0)", "F \"truncated-in-header\""},
    // A record cut at each of its fields.
    {"truncated-in-folder-stamp.VMF",
     "damaged: Stream read error; reading stopped at byte 84 (0x54), the end of the file; no "
     "item read whole",
     "kept 0 items: 0 notes, 0 folders (the header counts 1)", "F \"truncated-in-folder-stamp\""},
    {"truncated-in-folder-text-length.VMF",
     "damaged: Stream read error; reading stopped at byte 92 (0x5C), the end of the file; no "
     "item read whole",
     "kept 0 items: 0 notes, 0 folders (the header counts 1)",
     "F \"truncated-in-folder-text-length\""},
    {"truncated-in-folder-text.VMF",
     "damaged: Stream read error; reading stopped at byte 96 (0x60); no item read whole",
     "kept 0 items: 0 notes, 0 folders (the header counts 1)", "F \"truncated-in-folder-text\""},
    {"truncated-in-note-count.VMF",
     "damaged: Stream read error; reading stopped at byte 102 (0x66), the end of the file; last "
     "item read whole: abc",
     "kept 0 items: 0 notes, 0 folders (the header counts 1)", Abc},
    {"truncated-in-note-stamp.VMF",
     "damaged: Stream read error; reading stopped at byte 110 (0x6E), the end of the file; last "
     "item read whole: abc",
     "kept 0 items: 0 notes, 0 folders (the header counts 1)", Abc},
    {"truncated-in-note-text-length.VMF",
     "damaged: Stream read error; reading stopped at byte 118 (0x76), the end of the file; last "
     "item read whole: abc",
     "kept 0 items: 0 notes, 0 folders (the header counts 1)", Abc},
    {"truncated-in-note-text.VMF",
     "damaged: Stream read error; reading stopped at byte 123 (0x7B); last item read whole: abc",
     "kept 0 items: 0 notes, 0 folders (the header counts 1)", Abc},
    {"truncated-in-folder-count.VMF",
     "damaged: Stream read error; reading stopped at byte 128 (0x80), the end of the file; last "
     "item read whole: abc/hi",
     "kept 1 item: 1 note, 0 folders (the header counts 1)", AbcWithHi},
    {"truncated-in-sub-folder-note.VMF",
     "damaged: Stream read error; reading stopped at byte 176 (0xB0); last item read whole: "
     "abc/sub",
     "kept 2 items: 1 note, 1 folder (the header counts 3)",
     "F \"abc\" 1998-03-10 23:45:00.000\n  N \"hi\" 1998-03-11 08:05:30.000\n"
     "  F \"sub\" 1998-03-12 00:00:00.000\n"},
    // A count and its complement that disagree.
    {"folder-text-length-check-word-wrong.VMF",
     "damaged: Invalid VMF file; reading stopped at byte 96 (0x60); no item read whole",
     "kept 0 items: 0 notes, 0 folders (the header counts 1)",
     "F \"folder-text-length-check-word-wrong\""},
    {"note-count-check-word-wrong.VMF",
     "damaged: Invalid VMF file; reading stopped at byte 107 (0x6B); last item read whole: abc",
     "kept 0 items: 0 notes, 0 folders (the header counts 1)", Abc},
    {"folder-count-check-word-wrong.VMF",
     "damaged: Invalid VMF file; reading stopped at byte 133 (0x85), the end of the file; last "
     "item read whole: abc/hi",
     "kept 1 item: 1 note, 0 folders (the header counts 1)", AbcWithHi},
    // Lengths and counts that no writer produces.
    {"text-length-negative.VMF",
     "damaged: Stream read error; reading stopped at byte 96 (0x60); no item read whole",
     "kept 0 items: 0 notes, 0 folders (the header counts 1)", "F \"text-length-negative\""},
    {"text-length-2GiB-in-100-bytes.VMF",
     "damaged: Stream read error; reading stopped at byte 96 (0x60); no item read whole",
     "kept 0 items: 0 notes, 0 folders (the header counts 1)",
     "F \"text-length-2GiB-in-100-bytes\""},
    {"note-count-2G-with-one-note.VMF",
     "damaged: Stream read error; reading stopped at byte 125 (0x7D), the end of the file; last "
     "item read whole: abc/hi",
     "kept 1 item: 1 note, 0 folders (the header counts 1)", AbcWithHi},
    // Dates and times that do not exist.
    {"folder-stamped-hour-24.VMF",
     "damaged: Invalid argument to time encode; reading stopped at byte 88 (0x58); no item read "
     "whole",
     "kept 0 items: 0 notes, 0 folders (the header counts 1)", "F \"folder-stamped-hour-24\""},
    {"note-stamped-31-april.VMF",
     "damaged: Invalid argument to date encode; reading stopped at byte 115 (0x73); last item "
     "read whole: abc",
     "kept 0 items: 0 notes, 0 folders (the header counts 1)", Abc},
    {"note-stamped-29-february-1999.VMF",
     "damaged: Invalid argument to date encode; reading stopped at byte 115 (0x73); last item "
     "read whole: abc",
     "kept 0 items: 0 notes, 0 folders (the header counts 1)", Abc},
};

// What the window tolerates: the file reads whole, and check says what is odd about it.
const TDamage Tolerated[] = {
    {"header-count-says-99.VMF", "ok, 1 note, 0 folders; the header counts 99 items", "", ""},
    {"header-padding-not-zero.VMF", "ok, 1 note, 0 folders", "", ""},
    {"trailing-bytes-after-record.VMF",
     "ok, 1 note, 0 folders; 27 bytes after the record are not read", "", ""},
    {"note-count-negative.VMF", "ok, 0 notes, 0 folders", "", ""},
    {"nested-1000-deep.VMF", "ok, 0 notes, 999 folders", "", ""},
};

// The outline of a salvaged file, or only its first line up to the stamp when `expected` is no
// more than that.
std::string SalvagedOutline(const std::string& path, const std::string& expected) {
    // Opening with the store's own class proves that the file can be used by the program, not just
    // by the tool that wrote it.
    TVestamoorFile file(nullptr);
    file.Open(path);
    const std::string outline = Outline(file);
    // An expected text without a line break is a bare title. The folder then carries the time of
    // the salvage, which no table can hold.
    if (expected.find('\n') == std::string::npos) {
        // Cuts just after the title's closing quote, so a first line starting F "zero-length"
        // followed by a stamp becomes F "zero-length". If no quote and space are found, npos + 1
        // wraps to 0 and the result is empty, which fails the comparison.
        return outline.substr(0, outline.find("\" ") + 1);
    }
    return outline;
}

// Damage gives exit status 1, yet the finding goes to standard output and the error stream stays
// empty, because reporting damage is the command's normal result.
TEST(DamagedStoreTest, CheckTellsTheErrorWhereReadingStoppedAndTheLastWholeItem) {
    for (const TDamage& damage : Damages) {
        const std::string path = FixtureCopy(damage.Name);
        const TVmfRun run = RunVmf({"check", path});
        EXPECT_EQ(run.Status, 1) << damage.Name;
        EXPECT_EQ(run.Out, path + ": " + damage.Check + "\n");
        EXPECT_EQ(run.Err, "") << damage.Name;
    }
    // These rows have status 0 even where check adds a remark. A negative note count reads as no
    // notes, and 1000 nested levels give 999 folders because the root is not counted. Salvage is
    // not run on them.
    for (const TDamage& tolerated : Tolerated) {
        const std::string path = FixtureCopy(tolerated.Name);
        const TVmfRun run = RunVmf({"check", path});
        EXPECT_EQ(run.Status, 0) << tolerated.Name;
        EXPECT_EQ(run.Out, path + ": " + tolerated.Check + "\n");
    }
}

TEST(DamagedStoreTest, CheckGoesOnAfterADamagedFileAndExitsWithTheWorstStatus) {
    // The damaged file comes first, so a run that stopped there would never print the second
    // file's line.
    const TVmfRun run =
        RunVmf({"check", FixtureCopy("zero-length.VMF"), FixtureCopy("worked-example.VMF")});
    // The later good file must not reset the status to 0.
    EXPECT_EQ(run.Status, 1);
    // Drops the first file's line and compares the rest. The expected path comes from a second
    // FixtureCopy call, so the same name has to give the same path each time.
    EXPECT_EQ(run.Out.substr(run.Out.find('\n') + 1),
              FixtureCopy("worked-example.VMF") + ": ok, 1 note, 0 folders\n");
}

// Every kind of damage must leave a file that opens, even when nothing but an empty folder could
// be kept.
TEST(DamagedStoreTest, SalvageWritesWhatReadsWholeAndTheStoreOpensIt) {
    TTempDir dir;
    for (const TDamage& damage : Damages) {
        const std::string path = FixtureCopy(damage.Name);
        const std::string out = dir.File(damage.Name);
        // Taken before the run and compared at the end, since salvage must leave its source
        // unchanged.
        const std::string before = TTempDir::Read(path);
        const TVmfRun run = RunVmf({"salvage", path, out});
        // Salvage succeeds although the input is damaged; the error text is shown if it does not.
        EXPECT_EQ(run.Status, 0) << damage.Name << run.Err;
        // The line breaks on both sides make the kept line match as a whole, directly followed by
        // the line naming the new file. A row without the header's count would thus fail if the
        // tool added one.
        EXPECT_NE(run.Out.find("\n" + std::string(damage.Kept) + "\nwrote " + out + "\n"),
                  std::string::npos)
            << run.Out;
        EXPECT_EQ(SalvagedOutline(out, damage.Salvaged), damage.Salvaged) << damage.Name;
        // The new file must pass check with status 0, so none of the damage may be carried over.
        EXPECT_EQ(RunVmf({"check", out}).Status, 0) << damage.Name;
        EXPECT_EQ(TTempDir::Read(path), before) << damage.Name;
    }
}

TEST(DamagedStoreTest, SalvageSaysWhereReadingStopped) {
    TTempDir dir;
    const std::string path = FixtureCopy("truncated-in-sub-folder-note.VMF");
    // The sub-folder is kept although its note is cut off: 2 of the 3 items that the header
    // counts.
    const TVmfRun run = RunVmf({"salvage", path, dir.File("out.VMF")});
    EXPECT_EQ(run.Out, path +
                           ": Stream read error; reading stopped at byte 176 (0xB0)\n"
                           "kept 2 items: 1 note, 1 folder (the header counts 3)\n"
                           "wrote " +
                           dir.File("out.VMF") + "\n");
    // A damaged magic field does not stop salvage, which goes on to the record behind it. That
    // record reads whole, so the kept line leaves out the header's count.
    const std::string magic = FixtureCopy("magic-lowercase-letter.VMF");
    EXPECT_EQ(RunVmf({"salvage", magic, dir.File("magic.VMF")}).Out,
              magic + ": the header's magic field is damaged; reading the record behind it\n" +
                  magic + ": reads whole\nkept 1 item: 1 note, 0 folders\nwrote " +
                  dir.File("magic.VMF") + "\n");
    // The new title comes from the damaged file's name, not from the output's, which is title.VMF
    // here.
    const std::string title = FixtureCopy("truncated-in-folder-text.VMF");
    EXPECT_EQ(RunVmf({"salvage", title, dir.File("title.VMF")}).Out,
              title +
                  ": Stream read error; reading stopped at byte 96 (0x60)\n"
                  "the file's own title did not read; the new file is titled "
                  "\"truncated-in-folder-text\"\n"
                  "kept 0 items: 0 notes, 0 folders (the header counts 1)\nwrote " +
                  dir.File("title.VMF") + "\n");
}

// The source is one level deeper than a store file may be. Its innermost folder is dropped and the
// rest is kept, rather than the whole file being refused.
TEST(DamagedStoreTest, SalvageKeepsTheDeepestNestingAStoreFileHolds) {
    TTempDir dir;
    const TVmfRun run =
        RunVmf({"salvage", FixtureCopy("nested-1001-deep.VMF"), dir.File("nested.VMF")});
    // The root plus 1000 folders make 1001 levels; the 999 folders kept make 1000 levels with the
    // root.
    EXPECT_NE(run.Out.find("kept 999 items: 0 notes, 999 folders (the header counts 1000)"),
              std::string::npos)
        << run.Out;
    // Comparing bytes also covers the header: its count has to fit the 999 folders written and
    // cannot be copied from the source, which says 1000.
    EXPECT_EQ(TTempDir::Read(dir.File("nested.VMF")),
              TTempDir::Read(FixtureCopy("nested-1000-deep.VMF")));
}

// Runs tree as the example of a command that needs the whole file.
TEST(DamagedStoreTest, TheOtherCommandsStopAtADamagedFileAndSayWhere) {
    const std::string path = FixtureCopy("truncated-in-note-text.VMF");
    const TVmfRun run = RunVmf({"tree", path});
    EXPECT_EQ(run.Status, 1);
    // No part of the tree may be printed before the damage is found, or a caller could take it for
    // the whole.
    EXPECT_EQ(run.Out, "");
    // Unlike check, the message goes to the error stream and gives the offset in decimal only.
    EXPECT_EQ(run.Err, "vmf: " + path +
                           ": Stream read error (reading stopped at byte 123); 'vmf check' tells "
                           "more, 'vmf salvage' rescues what reads\n");
}

}  // namespace
