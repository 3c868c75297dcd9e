#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "VM/TVestamoorFile.h"
#include "bench/TDataStreamPeer.h"
#include "bench/TSqlitePeer.h"
#include "tests/bench/FloorTrees.h"
#include "tests/support/TTempDir.h"

// The peers that opening is held against load the whole tree that the store holds: a peer
// that dropped items or texts would make opening look slow for nothing.

namespace {

struct TPeer {
    const char* Name;
    std::function<void(const TVMFolder&, const std::string&)> Write;
    std::function<std::unique_ptr<TPeerFolder>(const std::string&)> Load;
};

const TPeer Peers[] = {
    {"SQLite", TSqlitePeer::Write, TSqlitePeer::Load},
    {"QDataStream", TDataStreamPeer::Write, TDataStreamPeer::Load},
};

}  // namespace

TEST(TPeerTest, EachLoadsTheTreeItWasWritten) {
    const TTempDir dir;
    TVestamoorFile file(nullptr);
    file.Open(WriteTestStore(dir.Path().string()));
    for (const TPeer& peer : Peers) {
        const std::string path = dir.File(std::string(peer.Name) + ".peer");
        peer.Write(file, path);
        const std::unique_ptr<TPeerFolder> loaded = peer.Load(path);
        EXPECT_EQ(FirstDifference(ItemLines(file), ItemLines(*loaded)), "") << peer.Name;
        EXPECT_EQ(loaded->Parent, nullptr) << peer.Name;
    }
}
