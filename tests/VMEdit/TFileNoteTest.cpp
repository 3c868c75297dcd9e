/*
 * Runs TFileNote over real files in temporary folders and checks the text of the note each one
 * becomes, or the reason it is refused. A test writes a source file into files_ and constructs a
 * TFileNote from its path and the store file work_. The constructor settles the text and, for a
 * picture, the name of the copy, or throws EVMFileNoteError. Only Copy puts something beside the
 * store file, in store_, and RemoveCopy takes it away again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "VM/TVMSearchFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VMEdit/EVMFileNoteError.h"
#include "VMEdit/TFileNote.h"
#include "platform/TWindows1251Encoder.h"
#include "tests/support/TStoreSettingsScope.h"
#include "tests/support/TTempDir.h"

namespace {

using std::string_literals::operator""s;

std::string W(std::string_view utf8) {
    return TWindows1251Encoder(false).Encode(utf8);
}

// The first bytes of each kind of picture, which is all that is looked at before the copy.
const std::string Bmp = "BM\x36\0\0\0\0\0\0\0"s;
// The s suffix keeps the zero bytes; made from a plain literal, this string would be empty, as its
// first byte is zero.
const std::string Ico = "\0\0\1\0\1\0\x10\x10"s;
const std::string Jpeg = "\xFF\xD8\xFF\xE0\0\x10JFIF"s;
const std::string Wmf = "\xD7\xCD\xC6\x9A\0\0\0\0"s;
// Eight bytes and 32 zeros put the " EMF" mark at offset 40.
const std::string Emf =
    "\1\0\0\0\x6C\0\0\0"s + std::string(32, '\0') + " EMF" + std::string(8, '\0');

class TFileNoteTest : public testing::Test {
protected:
    TFileNoteTest() : settings_(store_.Path().string()) {
        work_ = root_.NewFile();
        work_->SetText("Work");
        // Only gives the store file a name: no Work.VMF appears on disk, which is why the tests
        // can expect store_ to be empty.
        work_->SetFileName(store_.File("Work.VMF"));
    }

    TTempDir store_;
    TTempDir files_;
    // Declared after store_, whose path its initializer uses, and before root_, so the settings
    // are in force for as long as root_ lives.
    TStoreSettingsScope settings_;
    TVestamoor root_;
    TVestamoorFile* work_ = nullptr;
};

TEST_F(TFileNoteTest, FilesOfEachKindAndCodePageBecomeNotes) {
    struct TCase {
        std::string Name;
        std::string Bytes;
        std::string Text;
        // The copy's name beside the store file; empty for a text.
        std::string Copy;
    };
    // LF becomes CR LF and the line break at the end of utf8.txt is dropped. A text with a blank
    // first line gets the file's name as its title, with the whole text below. In a picture's name
    // a control character or one outside the code page becomes "_", and "..jpg", which has nothing
    // usable before its extension, becomes "picture.jpg". The name with \x01 is split in two
    // literals because the "b" after it would be read as part of the hex number.
    const TCase cases[] = {
        {"utf8.txt", "План\nпункт один\n", W("План\r\nпункт один"), ""},
        {"utf8-bom.txt", "\xEF\xBB\xBFЁлка", W("Ёлка"), ""},
        {"cp1251.txt", W("Отчёт\r\nза май"), W("Отчёт\r\nза май"), ""},
        {"utf16.txt", "\xFF\xFE\x16\x04\n\0a\0"s, "\xC6\r\na", ""},
        {"blank first line.txt", "\n\nbody", "blank first line.txt\r\n\r\n\r\nbody", ""},
        {"Кот.bmp", Bmp, W("img Кот.bmp"), "Кот.bmp"},
        {"icon.ico", Ico, "img icon.ico", "icon.ico"},
        {"photo.JPG", Jpeg, "img photo.JPG", "photo.JPG"},
        {"photo.jpeg", Jpeg, "img photo.jpeg", "photo.jpeg"},
        {"drawing.wmf", Wmf, "img drawing.wmf", "drawing.wmf"},
        {"drawing.emf", Emf, "img drawing.emf", "drawing.emf"},
        {"a\x01"
         "b 中.bmp",
         Bmp, "img a_b _.bmp", "a_b _.bmp"},
        {"..jpg", Jpeg, "img picture.jpg", "picture.jpg"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = files_.Write(c.Name, c.Bytes);
        TFileNote loaded(path, *work_);
        EXPECT_EQ(loaded.Text(), c.Text);
        EXPECT_EQ(loaded.IsPicture(), !c.Copy.empty());
        // Holds for the picture with 中 in its name too: a character replaced in a copy's name is
        // not reported as lost.
        EXPECT_EQ(loaded.Unkept(), "");
        // Nothing is written before the copy is asked for.
        EXPECT_TRUE(std::filesystem::is_empty(store_.Path()));
        loaded.Copy();
        if (!c.Copy.empty()) {
            EXPECT_EQ(loaded.CopyPath(), store_.File(c.Copy));
            EXPECT_EQ(TTempDir::Read(loaded.CopyPath()), c.Bytes);
            // Leaves the folder empty for the next case, which checks that before its own copy.
            loaded.RemoveCopy();
        }
        // For a text this shows that Copy wrote nothing; for a picture, that RemoveCopy left
        // nothing behind.
        EXPECT_TRUE(std::filesystem::is_empty(store_.Path()));
    }
}

TEST_F(TFileNoteTest, CharactersTheCodePageCannotHoldAreNamedAndStandAsQuestionMarks) {
    struct TCase {
        std::string Name;
        std::string Bytes;
        std::string Named;
        std::string Text;
    };
    const TCase cases[] = {
        {"chinese.txt", "ok\nab中\n中文",
         "«中» (U+4E2D) в строке 2, знак 3; «文» (U+6587) в строке 3", "ok\r\nab?\r\n??"},
        {"damaged.txt", "Привет \xFF", "байт 0xFF, не знак в строке 1, знак 8", W("Привет ?")},
        {"utf16 emoji.txt", "\xFF\xFE\x3D\xD8\x00\xDE"s, "«😀» (U+1F600) в строке 1, знак 1", "?"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFileNote loaded(files_.Write(c.Name, c.Bytes), *work_);
        EXPECT_NE(loaded.Unkept().find(c.Named), std::string::npos) << loaded.Unkept();
        EXPECT_NE(loaded.Unkept().find("«" + c.Name + "»"), std::string::npos) << loaded.Unkept();
        EXPECT_EQ(loaded.Text(), c.Text);
        EXPECT_FALSE(loaded.IsPicture());
    }
}

TEST_F(TFileNoteTest, FilesThatCannotBecomeNotesAreRefusedWithTheirReason) {
    struct TCase {
        std::string Name;
        std::string Bytes;
        std::string Reason;
    };
    // The extension decides which kind of picture is expected and the first bytes must agree, so a
    // real JPEG named .ico is refused as well.
    const TCase cases[] = {
        {"binary.dat",
         "\x7F"
         "ELF\0\1"s,
         "не текст (в нём есть нулевые байты)"},
        {"fake.bmp", "hello", "назван как рисунок bmp, но внутри у него не такой рисунок"},
        {"jpeg named ico.ico", Jpeg, "не такой рисунок"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = files_.Write(c.Name, c.Bytes);
        try {
            TFileNote loaded(path, *work_);
            ADD_FAILURE() << "loaded";
        } catch (const EVMFileNoteError& e) {
            EXPECT_NE(e.Message().find(c.Reason), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("«" + c.Name + "»"), std::string::npos) << e.Message();
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(store_.Path()));

    EXPECT_THROW(TFileNote(files_.File("missing.txt"), *work_), EVMFileNoteError);
    // A pipe is refused without waiting for a writer.
    const std::string pipe = files_.File("pipe.txt");
    // Nobody opens the other end, so a constructor that waited for a writer would hang the test
    // here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(TFileNote(pipe, *work_), EVMFileNoteError);
    EXPECT_THROW(TFileNote(files_.Path().string(), *work_), EVMFileNoteError);
    // A picture goes beside a store file; the search result is kept in none.
    EXPECT_THROW(TFileNote(files_.Write("cat.jpg", Jpeg), *root_.SearchResult()), EVMFileNoteError);
}

TEST_F(TFileNoteTest, APictureNeverWritesOverAFileOrThroughALink) {
    store_.Write("cat.jpg", "another picture");
    // The link's target does not exist, so a check that follows links would take cat-2.jpg for
    // free, and writing there would create "elsewhere". The name must count as taken, which leaves
    // cat-3.jpg.
    std::filesystem::create_symlink(files_.File("elsewhere"), store_.File("cat-2.jpg"));
    TFileNote loaded(files_.Write("cat.jpg", Jpeg), *work_);
    EXPECT_EQ(loaded.Text(), "img cat-3.jpg");
    loaded.Copy();
    EXPECT_EQ(TTempDir::Read(store_.File("cat.jpg")), "another picture");
    EXPECT_FALSE(std::filesystem::exists(files_.File("elsewhere")));
    EXPECT_EQ(TTempDir::Read(store_.File("cat-3.jpg")), Jpeg);

    // A copy whose name was taken meanwhile fails and leaves the file that took it.
    TFileNote late(files_.Write("dog.bmp", Bmp), *work_);
    // The constructor has already put dog.bmp into the note's text, so Copy must fail here and not
    // move on to another name.
    store_.Write("dog.bmp", "taken meanwhile");
    EXPECT_THROW(late.Copy(), EVMFileNoteError);
    EXPECT_EQ(TTempDir::Read(store_.File("dog.bmp")), "taken meanwhile");
    // The copy removed is only the file this note wrote: one put in its place stays.
    loaded.RemoveCopy();
    EXPECT_FALSE(std::filesystem::exists(store_.File("cat-3.jpg")));
    // A removed copy can be made again under the same name, as undo and redo would need.
    loaded.Copy();
    std::filesystem::remove(store_.File("cat-3.jpg"));
    store_.Write("cat-3.jpg", "someone else's");
    loaded.RemoveCopy();
    EXPECT_EQ(TTempDir::Read(store_.File("cat-3.jpg")), "someone else's");
}

}  // namespace
