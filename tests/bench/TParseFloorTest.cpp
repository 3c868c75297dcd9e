#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "VM/TVestamoorFile.h"
#include "bench/TParseFloor.h"
#include "tests/bench/FloorTrees.h"
#include "tests/support/TTempDir.h"

// The parse floor is the baseline that opening a store is held against, so it must do all that
// opening does: build the same tree from every file, and refuse every file that opening
// refuses, with the same message.

namespace {

std::string Fixture(const std::string& name) {
    return std::string(VESTAMOOR_TEST_DATA_DIR) + "/" + name;
}

// What the store's opening and the floor's reading give: "" for a file that opens.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(TParseFloorTest, BuildsTheTreeTheStoreBuilds) {
    const TTempDir dir;
    const std::vector<std::string> paths = {
        WriteTestStore(dir.Path().string()),
        Fixture("worked-example.VMF"),
        Fixture("nested-1000-deep.VMF"),
        Fixture("header-count-says-99.VMF"),
        Fixture("trailing-bytes-after-record.VMF"),
    };
    TParseFloor floor;
    for (const std::string& path : paths) {
        TVestamoorFile file(nullptr);
        file.Open(path);
        const TFloorFolder* read = floor.Read(path);
        EXPECT_EQ(FirstDifference(ItemLines(file), ItemLines(*read)), "") << path;
        EXPECT_EQ(read->Own.Parent, nullptr) << path;
    }
    // One reader reads file after file, each into a tree of its own.
    ASSERT_EQ(floor.Roots().size(), paths.size());
    TVestamoorFile first(nullptr);
    first.Open(paths[0]);
    EXPECT_EQ(FirstDifference(ItemLines(first), ItemLines(*floor.Roots()[0])), "");
}

// Every store file of the tests' data, damaged or not: the floor opens those that the store
// opens and refuses the others with the store's message.
TEST(TParseFloorTest, RefusesWhatTheStoreRefusesWithItsMessage) {
    ASSERT_TRUE(std::filesystem::exists(Fixture("truncated-in-note-text.VMF")));
    for (const auto& entry : std::filesystem::directory_iterator(VESTAMOOR_TEST_DATA_DIR)) {
        if (entry.path().extension() != ".VMF") {
            continue;
        }
        const std::string path = entry.path().string();
        TVestamoorFile file(nullptr);
        TParseFloor floor;
        const std::string expected = ErrorOf([&] { file.Open(path); });
        EXPECT_EQ(ErrorOf([&] { floor.Read(path); }), expected) << path;
    }
    TParseFloor floor;
    EXPECT_EQ(ErrorOf([&] { floor.Read(Fixture("no-such-file.VMF")); }),
              "Cannot open file " + Fixture("no-such-file.VMF"));
}
