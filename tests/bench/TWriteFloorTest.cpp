#include <gtest/gtest.h>

#include <string>

#include "VM/TVestamoorFile.h"
#include "bench/TParseFloor.h"
#include "bench/TWriteFloor.h"
#include "tests/bench/FloorTrees.h"
#include "tests/support/TTempDir.h"

// The write floor is the baseline that saving a store is held against: for the tree the parse
// floor read, it writes the bytes that the store's save writes for the same tree, the header's
// count made true as the save makes it.
TEST(TWriteFloorTest, WritesTheBytesTheStoreWrites) {
    const TTempDir dir;
    const std::string written = WriteTestStore(dir.Path().string());
    for (const std::string& path :
         {written, std::string(VESTAMOOR_TEST_DATA_DIR) + "/header-count-says-99.VMF",
          std::string(VESTAMOOR_TEST_DATA_DIR) + "/header-padding-not-zero.VMF"}) {
        TVestamoorFile file(nullptr);
        file.Open(path);
        file.SaveToFile(dir.File("saved.VMF"));
        TParseFloor floor;
        TWriteFloor::Write(*floor.Read(path), dir.File("floor.VMF"));
        EXPECT_EQ(TTempDir::Read(dir.File("floor.VMF")), TTempDir::Read(dir.File("saved.VMF")))
            << path;
    }
}
