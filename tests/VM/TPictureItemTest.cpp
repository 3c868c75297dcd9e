#include "VM/TPictureItem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "VM/TVestamoorFile.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TTempDir.h"

namespace {

TEST(TPictureItemTest, TitlesThatBeginWithLowerCaseImgNameAFile) {
    struct TCase {
        std::string Title;
        bool Picture;
        std::string Name;
    };
    const TCase cases[] = {
        {"img c:\\pic\\cat.jpg", true, "c:\\pic\\cat.jpg"},
        {"img:cat.jpg", true, "cat.jpg"},
        {"imgXcat.jpg", true, "cat.jpg"},
        {"img", true, ""},
        {"img ", true, ""},
        {"IMG cat.jpg", false, "cat.jpg"},
        {"Img cat.jpg", false, "cat.jpg"},
        {" img cat.jpg", false, " cat.jpg"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TPictureItem::IsPicture(c.Title), c.Picture) << c.Title;
        EXPECT_EQ(TPictureItem::NameIn(c.Title), c.Name) << c.Title;
    }
    // The name is read from Windows-1251 into the file system's own encoding.
    EXPECT_EQ(TPictureItem::PathIn("img \xea\xee\xf2.bmp"), "кот.bmp");
}

// Runs the test from another folder, as the window runs when it is started from the desktop.
class TCurrentFolderScope {
public:
    explicit TCurrentFolderScope(const std::filesystem::path& folder)
        : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~TCurrentFolderScope() { std::filesystem::current_path(old_); }
    TCurrentFolderScope(const TCurrentFolderScope&) = delete;
    TCurrentFolderScope& operator=(const TCurrentFolderScope&) = delete;

private:
    std::filesystem::path old_;
};

TEST(TPictureItemTest, APictureIsFoundFromTheCurrentFolderOrBesideItsStoreFile) {
    TTempDir store;
    TTempDir elsewhere;
    store.Write("python.bmp", "BM beside");
    std::filesystem::create_directories(store.File("pics"));
    store.Write("pics/dog.bmp", "BM in pics");
    elsewhere.Write("here.bmp", "BM here");
    elsewhere.Write("python2.bmp", "BM here too");
    store.Write("python2.bmp", "BM beside too");
    const TCurrentFolderScope scope(elsewhere.Path());

    TVestamoorFile file(nullptr);
    file.SetFileName(store.File("Work.VMF"));
    TVMFolder* folder = AddFolder(&file, "Sub");
    struct TCase {
        std::string Title;
        std::string Found;
    };
    const TCase cases[] = {
        // Relative names from the current folder first, as before.
        {"img here.bmp", "here.bmp"},
        {"img python2.bmp", "python2.bmp"},
        // Then beside the store file: the name, the name with slashes, its last part.
        {"img python.bmp", store.File("python.bmp")},
        {"img pics\\dog.bmp", store.File("pics/dog.bmp")},
        {"img d:\\old\\python.bmp", store.File("python.bmp")},
        {"img /nowhere/python.bmp", store.File("python.bmp")},
        {"img " + store.File("pics/dog.bmp"), store.File("pics/dog.bmp")},
        // Nothing, and nothing that is a folder.
        {"img missing.bmp", ""},
        {"img", ""},
        {"img pics", ""},
        {"img pics/", ""},
        {"IMG python.bmp", ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TPictureItem::Find(*AddNote(folder, c.Title)), c.Found) << c.Title;
    }
    // A note that no store file holds is looked for under its name alone.
    TVMFolder loose(nullptr);
    EXPECT_EQ(TPictureItem::Find(*AddNote(&loose, "img python.bmp")), "");
    EXPECT_EQ(TPictureItem::Find(*AddNote(&loose, "img here.bmp")), "here.bmp");
}

TEST(TPictureItemTest, TheStoreFolderIsThatOfTheNearestFileWithAName) {
    TVestamoorFile outer(nullptr);
    outer.SetFileName("/data/Work.VMF");
    auto* inner = new TVestamoorFile(&outer);
    TVMNote* note = AddNote(AddFolder(inner, "Sub"), "img a.bmp");
    EXPECT_EQ(TPictureItem::StoreFolderOf(*note), "/data");
    inner->SetFileName("Other.VMF");
    EXPECT_EQ(TPictureItem::StoreFolderOf(*note), ".");
    inner->SetFileName("/Root.VMF");
    EXPECT_EQ(TPictureItem::StoreFolderOf(*note), "/");
    EXPECT_EQ(TPictureItem::StoreFolderOf(outer), "/data");
    TVMFolder loose(nullptr);
    EXPECT_EQ(TPictureItem::StoreFolderOf(loose), "");
}

}  // namespace
