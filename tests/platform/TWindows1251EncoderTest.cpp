#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TWindows1251Encoder.h"

namespace {

TEST(TWindows1251EncoderTest, RefusesWhatIsNoCharacterOfTheCodePage) {
    TWindows1251Encoder encoder(false);
    EXPECT_EQ(encoder.Encode("Ж€№ ok"), "\xC6\x88\xB9 ok");
    EXPECT_TRUE(encoder.TakeRefused().empty());
    // A character outside the code page, bytes that are no UTF-8 (a lone continuation byte,
    // an overlong form, a surrogate, a cut sequence), each told once.
    EXPECT_EQ(encoder.Encode("a中b中\x80\xC0\xAF\xED\xA0\x80\xE2\x82"), "ab");
    EXPECT_EQ(
        encoder.TakeRefused(),
        (std::vector<std::string>{
            "中 (U+4E2D) at byte 1 has no place in Windows-1251", "byte 0x80 at byte 8 is no UTF-8",
            "byte 0xC0 at byte 9 is no UTF-8", "byte 0xAF at byte 10 is no UTF-8",
            "a lone surrogate U+D800 at byte 11 is no character",
            "byte 0xA0 at byte 12 is no UTF-8", "byte 0xE2 at byte 14 is no UTF-8",
            "byte 0x82 at byte 15 is no UTF-8"}));
    // Letters and their accents written apart, as some systems store names, are composed first.
    EXPECT_EQ(encoder.Encode("\xD0\xB8\xCC\x86 \xD0\xB5\xCC\x88"), "\xE9 \xB8");
    EXPECT_TRUE(encoder.TakeRefused().empty());
    TWindows1251Encoder replacing(true);
    EXPECT_EQ(replacing.Encode("a中b😀"), "a?b?");
    EXPECT_EQ(replacing.Replaced(), 2);
    EXPECT_TRUE(replacing.TakeRefused().empty());
}

}  // namespace
