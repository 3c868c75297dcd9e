#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <QStringDecoder>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/TTextSortKeys.h"

// The sort of the store in the locale the user runs the program in, against the collator a Qt
// developer would make for that locale. CTest runs these tests once with LC_ALL=C and once
// with LC_ALL=ru_RU.UTF-8.

namespace {

// Words of Russian notes in Windows-1251 with what such notes hold beside letters: "Ё" and
// "ё", numbers after "№", "…", "™", guillemets, dashes, line breaks.
class TNoteMaker {
public:
    std::string Note() {
        std::string text;
        const int words = 1 + static_cast<int>(Next() % 8);
        for (int i = 0; i < words; ++i) {
            AppendWord(text);
            AppendGap(text);
        }
        return text;
    }

private:
    std::uint64_t Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return state_ >> 33;
    }

    void AppendWord(std::string& text) {
        const int letters = 1 + static_cast<int>(Next() % 7);
        const bool latin = Next() % 5 == 0;
        for (int i = 0; i < letters; ++i) {
            const bool capital = Next() % 6 == 0;
            if (!latin && Next() % 12 == 0) {
                text += capital ? '\xA8' : '\xB8';  // "Ё" and "ё"
            } else if (latin) {
                text += static_cast<char>((capital ? 'A' : 'a') + Next() % 26);
            } else {
                text += static_cast<char>((capital ? 0xC0 : 0xE0) + Next() % 32);
            }
        }
    }

    void AppendGap(std::string& text) {
        static const char* const gaps[] = {
            " ",     " ",     " ",      ", ",   ". ",   " \xB9 ", " \xB9", "\x85 ", "\x85", "\x99 ",
            " \xAB", "\xBB ", " \x97 ", "\x96", "\r\n", " 12 ",   " 7",    "-",     "!",    ""};
        text += gaps[Next() % (sizeof gaps / sizeof gaps[0])];
    }

    std::uint64_t state_ = 77;
};

int Sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

TEST(UserLocaleSortTest, SortedTextsFollowTheUsersCollator) {
    // The locale named by the environment must exist here, or the run proves nothing about it.
    const char* asked = std::getenv("LC_ALL");
    if (asked != nullptr && std::setlocale(LC_ALL, "") == nullptr) {
        GTEST_SKIP() << "the locale " << asked
                     << " is not installed on this machine (locale -a lists the installed "
                        "ones; locale-gen makes one)";
    }
    std::cout << "[          ] sorting in the user's locale " << QLocale().name().toStdString()
              << "\n";
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringDecoder decode("windows-1251");
    const auto compare = [&](const std::string& a, const std::string& b) {
        return Sign(collator.compare(decode(QByteArrayView(a)), decode(QByteArrayView(b))));
    };

    TNoteMaker maker;
    std::vector<std::string> owned;
    for (int i = 0; i < 30'000; ++i) {
        owned.push_back(maker.Note());
    }
    const std::vector<std::string_view> texts(owned.begin(), owned.end());
    const TTextSortKeys& keys = TTextSortKeys::ForUserLocale();
    const std::vector<std::uint32_t> order = keys.SortedOrder(texts);
    ASSERT_EQ(order.size(), texts.size());
    int wrong = 0;
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (compare(owned[order[i - 1]], owned[order[i]]) > 0 && ++wrong <= 5) {
            ADD_FAILURE() << "\"" << owned[order[i - 1]] << "\" before \"" << owned[order[i]]
                          << "\"";
        }
    }
    EXPECT_EQ(wrong, 0);

    // Pairs from all over the sample, not only neighbours, must order by key as the collator
    // orders them, and every text must have a key.
    for (std::size_t i = 0; i + 1 < owned.size(); i += 2) {
        std::string keyA;
        std::string keyB;
        ASSERT_TRUE(keys.AppendKey(owned[i], keyA)) << owned[i];
        ASSERT_TRUE(keys.AppendKey(owned[i + 1], keyB)) << owned[i + 1];
        EXPECT_EQ(Sign(keyA.compare(keyB)), compare(owned[i], owned[i + 1]))
            << "\"" << owned[i] << "\" and \"" << owned[i + 1] << "\"";
    }
}
