/*
 * Checks the exact transfers of streams over memory: reads past the end, writes refused part way,
 * and a position moved back into the bytes or beyond them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/EReadError.h"
#include "platform/EWriteError.h"
#include "platform/TMemoryStream.h"
#include "tests/support/TFailingStream.h"

// The store relies on exact transfers: a short read or write must surface as the stream's
// error, never as fewer bytes silently taken.
TEST(TStreamTest, ReadBufferFailsWhenBytesAreMissing) {
    TMemoryStream stream("abc");
    char out[4] = {};
    stream.ReadBuffer(out, 2);
    EXPECT_EQ(std::string(out, 2), "ab");
    try {
        stream.ReadBuffer(out, 2);
        FAIL() << "a read past the end succeeded";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Stream read error");
    }
}

TEST(TStreamTest, WriteBufferFailsWhenBytesAreRefused) {
    TMemoryStream inner;
    TFailingStream stream(inner, 5);
    stream.WriteBuffer("abc", 3);
    // The inner stream takes five bytes in all, so "de" still gets through before the error: a
    // failed write can leave part of its bytes behind.
    EXPECT_THROW(stream.WriteBuffer("def", 3), EWriteError);
    EXPECT_EQ(inner.Bytes(), "abcde");
}

TEST(TStreamTest, MemoryStreamTracksPositionSizeAndRemaining) {
    TMemoryStream stream;
    stream.WriteBuffer("hello", 5);
    EXPECT_EQ(stream.Size(), 5);
    EXPECT_EQ(stream.Remaining(), 0);
    stream.SetPosition(1);
    stream.WriteBuffer("EL", 2);
    EXPECT_EQ(stream.Bytes(), "hELlo");
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_EQ(stream.Remaining(), 2);
    stream.SetPosition(7);
    // Position 7 lies past the size of 5, and the remainder stops at 0 instead of going to -2.
    EXPECT_EQ(stream.Remaining(), 0);
    stream.WriteBuffer("!", 1);
    // The write at 7 fills offsets 5 and 6 with zeros. The length 8 is given because a plain
    // literal would end at the first zero.
    EXPECT_EQ(stream.Bytes(), std::string("hELlo\0\0!", 8));
}
