/*
 * Pins the byte layout that the store's stream functions write and read: a count followed by its
 * bitwise complement, and a moment as eight bytes holding year, month, day, hour, minute, second
 * and one padding byte. The two helpers pass a single stamp through an in-memory stream, so a test
 * can compare raw bytes or the value read back. Bad input is expected to fail differently for a
 * wrong check word, a stream that ends early and a moment that does not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "VM/EVMFLoadError.h"
#include "VM/VMStream.h"
#include "platform/EConvertError.h"
#include "platform/EReadError.h"
#include "platform/TMemoryStream.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TStoreBytes.h"

namespace {

std::string StampBytes(TDateTime stamp) {
    TMemoryStream stream;
    WriteStamp(stream, stamp);
    return stream.Bytes();
}

TDateTime ReadStampFrom(const std::string& bytes) {
    TMemoryStream stream(bytes);
    return ReadStamp(stream);
}

}  // namespace

TEST(VMStreamTest, GuardedCountsCarryTheirComplement) {
    struct TCase {
        std::int32_t Value;
        std::string Bytes;
    };
    // Both words are little-endian: 0x12345678 has the complement 0xEDCBA987, stored as 87 A9 CB
    // ED. The explicit length 8 keeps the zero bytes, at which a plain literal would end.
    const TCase cases[] = {
        {0, std::string("\x00\x00\x00\x00\xFF\xFF\xFF\xFF", 8)},
        {5, std::string("\x05\x00\x00\x00\xFA\xFF\xFF\xFF", 8)},
        {-1, std::string("\xFF\xFF\xFF\xFF\x00\x00\x00\x00", 8)},
        {0x12345678, std::string("\x78\x56\x34\x12\x87\xA9\xCB\xED", 8)},
    };
    for (const TCase& c : cases) {
        TMemoryStream out;
        WriteCount(out, c.Value);
        EXPECT_EQ(out.Bytes(), c.Bytes) << c.Value;
        TMemoryStream in(c.Bytes);
        EXPECT_EQ(ReadCount(in), c.Value);
    }
}

TEST(VMStreamTest, ACountWhoseCheckWordIsNotItsComplementIsRefused) {
    // 0xFFFFFFFB is minus five, one more than the complement 0xFFFFFFFA, so a check by negation
    // would let it through. The pair of zeros shows that zeroed bytes are no valid count.
    for (const std::string& bytes :
         {std::string(TStoreBytes().Guard(5, 5)), std::string(TStoreBytes().Guard(0, 0)),
          std::string(TStoreBytes().Guard(5, 0xFFFFFFFB))}) {
        TMemoryStream in(bytes);
        try {
            ReadCount(in);
            ADD_FAILURE() << "accepted";
        } catch (const EVMFLoadError& e) {
            EXPECT_EQ(e.Message(), "Invalid VMF file");
        }
    }
    // The value is whole but its check word is cut after two bytes, so the stream's own read error
    // is expected and not the load error.
    TMemoryStream shortStream(std::string("\x05\x00\x00\x00\xFA\xFF", 6));
    EXPECT_THROW(ReadCount(shortStream), EReadError);
}

// The record holds whole seconds: the moment is rounded to the millisecond, then the
// millisecond is dropped, so a moment in the last half millisecond of a year is the next year.
TEST(VMStreamTest, StampsAreWrittenToTheSecondAfterRoundingToTheMillisecond) {
    struct TCase {
        TDateTime Stamp;
        std::string Bytes;
    };
    // The year is two little-endian bytes, so CE 07 is 0x07CE, 1998. In the third row 0.6 ms is
    // added to 999 ms; 999.6 rounds to 1000 and carries through to 0x07CF, 1999.
    const TCase cases[] = {
        {At(1998, 3, 10, 23, 45, 0, 0), std::string("\xCE\x07\x03\x0A\x17\x2D\x00\x00", 8)},
        {At(1998, 3, 11, 8, 5, 30, 999), std::string("\xCE\x07\x03\x0B\x08\x05\x1E\x00", 8)},
        {At(1998, 12, 31, 23, 59, 59, 999) + 0.6 / 86'400'000,
         std::string("\xCF\x07\x01\x01\x00\x00\x00\x00", 8)},
        {At(1, 1, 1, 0, 0, 0, 0), std::string("\x01\x00\x01\x01\x00\x00\x00\x00", 8)},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(StampBytes(c.Stamp), c.Bytes);
    }
    EXPECT_EQ(ReadStampFrom(StampBytes(At(2020, 6, 1, 10, 0, 0, 700))),
              At(2020, 6, 1, 10, 0, 0, 0));
}

TEST(VMStreamTest, ThePaddingByteIsIgnored) {
    for (const int padding : {0, 1, 0x7F, 0xFF}) {
        EXPECT_EQ(ReadStampFrom(TStoreBytes().Stamp(1998, 3, 11, 8, 5, 30, padding)),
                  At(1998, 3, 11, 8, 5, 30, 0));
    }
}

TEST(VMStreamTest, StampsThatDoNotExistFailWithTheConversionError) {
    struct TCase {
        std::string Bytes;
        std::string Message;
    };
    // The rows for the time use 30 April, a day that exists, so only the time part can fail.
    const TCase cases[] = {
        {TStoreBytes().Stamp(1998, 0, 1), "Invalid argument to date encode"},
        {TStoreBytes().Stamp(1998, 4, 31), "Invalid argument to date encode"},
        {TStoreBytes().Stamp(0, 1, 1), "Invalid argument to date encode"},
        {TStoreBytes().Stamp(1998, 4, 30, 24, 0, 0), "Invalid argument to time encode"},
        {TStoreBytes().Stamp(1998, 4, 30, 0, 60, 0), "Invalid argument to time encode"},
        {TStoreBytes().Stamp(1998, 4, 30, 0, 0, 60), "Invalid argument to time encode"},
    };
    for (const TCase& c : cases) {
        try {
            ReadStampFrom(c.Bytes);
            ADD_FAILURE() << "accepted " << c.Message;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
    EXPECT_THROW(ReadStampFrom(std::string("\xCE\x07\x03", 3)), EReadError);
}
