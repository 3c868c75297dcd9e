// The hash stored beside the trash's record: the same for the same bytes however they come in,
// another for other bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VMEdit/TByteHash.h"

namespace {

std::uint64_t HashInPieces(const std::string& bytes, const std::vector<std::size_t>& cuts) {
    TByteHash hash;
    std::size_t at = 0;
    for (const std::size_t cut : cuts) {
        hash.Add(bytes.data() + at, cut - at);
        at = cut;
    }
    hash.Add(bytes.data() + at, bytes.size() - at);
    return hash.Value();
}

TEST(TByteHashTest, TheBytesGiveOneHashHoweverTheyAreCut) {
    std::string bytes;
    for (int i = 0; i < 100; ++i) {
        bytes += static_cast<char>(i * 37);
    }
    const std::uint64_t whole = HashInPieces(bytes, {});
    for (const std::vector<std::size_t>& cuts :
         std::vector<std::vector<std::size_t>>{{1}, {7}, {8}, {9}, {3, 4, 5, 6, 13, 64, 99}}) {
        EXPECT_EQ(HashInPieces(bytes, cuts), whole);
    }
}

TEST(TByteHashTest, OtherBytesGiveAnotherHash) {
    const std::string bytes(40, 'a');
    const std::uint64_t hash = HashInPieces(bytes, {});
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string other = bytes;
        other[i] = 'b';
        EXPECT_NE(HashInPieces(other, {}), hash) << "byte " << i;
    }
    EXPECT_NE(HashInPieces(bytes + '\0', {}), hash);
    EXPECT_NE(HashInPieces(bytes.substr(1), {}), hash);
}

TEST(TByteHashTest, IsTheSameOnEveryMachine) {
    // Stored in trash files: a change here makes every kept date of every trash unreadable.
    EXPECT_EQ(HashInPieces("Vestamoor File ", {}), 0x13a0a5742a729a2dull);
}

}  // namespace
