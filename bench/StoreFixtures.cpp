#include "bench/StoreFixtures.h"

#include <filesystem>

#include "VM/TVMFolder.h"
#include "VM/TVMNote.h"
#include "VM/TVestamoorFile.h"
#include "platform/DateTime.h"

namespace {

// SplitMix64: small, fast and the same on every standard library, unlike the distributions of
// <random>.
class TRandom {
public:
    explicit TRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    /// A number from `low` to `high`, both included.
    int Between(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }

    /// True `perMille` times in a thousand.
    bool Chance(int perMille) { return Between(1, 1000) <= perMille; }

    template <std::size_t N>
    const char* Pick(const char* const (&choices)[N]) {
        return choices[Next() % N];
    }

private:
    std::uint64_t state_;
};

// Windows-1251: "а" is 0xE0 to "я" 0xFF, "А" 0xC0 to "Я" 0xDF, "ё" 0xB8, "Ё" 0xA8.
char CyrillicLetter(TRandom& random, bool capital) {
    if (random.Chance(15)) {
        return capital ? '\xA8' : '\xB8';
    }
    const int letter = random.Between(0, 31);
    return static_cast<char>((capital ? 0xC0 : 0xE0) + letter);
}

char LatinLetter(TRandom& random, bool capital) {
    return static_cast<char>((capital ? 'A' : 'a') + random.Between(0, 25));
}

// Returns whether the word is Latin, after which a trade mark may follow.
bool AppendWord(TRandom& random, std::string& text, bool capital) {
    const bool latin = random.Chance(300);
    const int length = random.Between(2, 10);
    for (int i = 0; i < length; ++i) {
        const bool upper = i == 0 && (capital || random.Chance(150));
        text += latin ? LatinLetter(random, upper) : CyrillicLetter(random, upper);
    }
    return latin;
}

void AppendNumber(TRandom& random, std::string& text) {
    text += std::to_string(random.Between(0, 2000));
}

// The typography of Russian documents beside the ASCII signs: quotes „“ ‘’ ‚ ‹›, the bullet
// •, the dagger † ‡, the signs € ‰ § © ® ° ± µ ¶ ·, a no-break space, a soft hyphen.
void AppendRareSign(TRandom& random, std::string& text) {
    static const char* const signs[] = {" \x84\xEA\xE0\xEA\x93 ",
                                        " \x91x\x92 ",
                                        "\x82",
                                        " \x8B"
                                        "1\x9B ",
                                        " \x95 ",
                                        "\x86",
                                        "\x87",
                                        " \x88"
                                        "5 ",
                                        " 3\x89 ",
                                        " \xA7 2 ",
                                        " \xA9 ",
                                        "\xAE ",
                                        " 20\xB0 ",
                                        " \xB1"
                                        "1 ",
                                        " 5 \xB5m ",
                                        "\xB6",
                                        " \xB7 ",
                                        "\xA0",
                                        "\xAD",
                                        " #1 ",
                                        " & ",
                                        " * ",
                                        " + ",
                                        " = ",
                                        " < ",
                                        " > ",
                                        " / ",
                                        " [1] ",
                                        " _ ",
                                        " {x} ",
                                        " ~ ",
                                        " ^ ",
                                        " ` ",
                                        " | ",
                                        " \\ ",
                                        " \"a\" ",
                                        " 'a' ",
                                        "\t",
                                        " a@b.ru ",
                                        " $5 ",
                                        " 50% "};
    text += random.Pick(signs);
}

// What stands between two words: mostly a space, sometimes punctuation, a number, a dash, a
// quotation, "№" with a number, an ellipsis, a trade mark after a Latin word, or a line break.
// Returns whether the next word starts a sentence.
bool AppendGap(TRandom& random, std::string& text, bool afterLatin) {
    const int kind = random.Between(1, 1000);
    if (kind <= 620) {
        text += ' ';
    } else if (kind <= 680) {
        text += ", ";
    } else if (kind <= 730) {
        text += ". ";
        return true;
    } else if (kind <= 750) {
        text += random.Chance(500) ? "; " : ": ";
    } else if (kind <= 765) {
        text += random.Chance(500) ? "! " : "? ";
        return true;
    } else if (kind <= 795) {
        text += ' ';
        AppendNumber(random, text);
        text += ' ';
    } else if (kind <= 820) {
        text += " \x97 ";  // an em dash
    } else if (kind <= 830) {
        text += ' ';
        AppendNumber(random, text);
        text += '\x96';  // an en dash, as in "1990–2005"
        AppendNumber(random, text);
        text += ' ';
    } else if (kind <= 850) {
        text += random.Chance(500) ? " \xAB" : "\xBB ";  // guillemets
    } else if (kind <= 865) {
        text += "\x85 ";  // an ellipsis
    } else if (kind <= 877) {
        text += random.Chance(500) ? " \xB9 " : " \xB9\xA0";  // "№", then a number
        AppendNumber(random, text);
        text += ' ';
    } else if (kind <= 885 && afterLatin) {
        text += random.Chance(700) ? "\x99 " : "\xAE ";  // a trade mark after a Latin word
    } else if (kind <= 895) {
        text += random.Chance(500) ? " (" : ") ";
    } else if (kind <= 950) {
        AppendRareSign(random, text);
    } else {
        text += "\r\n";
        return true;
    }
    return false;
}

// "№", a space or a no-break space, a number and a space.
void AppendNumbered(TRandom& random, std::string& text) {
    text += random.Chance(500) ? "\xB9 " : "\xB9\xA0";
    AppendNumber(random, text);
    text += ' ';
}

std::string NoteText(TRandom& random, TNumbering numbering) {
    const std::size_t length = static_cast<std::size_t>(random.Between(20, 140));
    std::string text;
    text.reserve(length + 24);
    // The number goes before the first word, or, for a note that holds it within, after one
    // of the first few words, where it is still within the text's length.
    const int numberAfter = numbering == TNumbering::EveryNote        ? random.Between(1, 3)
                            : numbering == TNumbering::EveryNoteFirst ? 0
                                                                      : -1;
    bool capital = true;
    for (int words = 0; text.size() < length; ++words) {
        if (words == numberAfter) {
            AppendNumbered(random, text);
        }
        const bool latin = AppendWord(random, text, capital);
        capital = AppendGap(random, text, latin);
    }
    text.resize(length);
    return text;
}

TDateTime RandomStamp(TRandom& random) {
    // Whole seconds between 2000 and 2024: what a file holds.
    return EncodeDate(2000, 1, 1) +
           static_cast<double>(random.Between(0, 9000 * 86400 - 1)) / 86400;
}

// Folders are hung below a random folder that is not yet four levels deep, so the tree has
// broad and deep parts as a real store does.
std::vector<TVMFolder*> MakeFolders(TVMFolder& top, int count, TRandom& random) {
    std::vector<TVMFolder*> all{&top};
    std::vector<int> depth{0};
    while (static_cast<int>(all.size()) <= count) {
        const std::size_t parent =
            static_cast<std::size_t>(random.Between(0, static_cast<int>(all.size()) - 1));
        if (depth[parent] >= 4) {
            continue;
        }
        TVMFolder* folder = all[parent]->NewFolder();
        std::string title;
        AppendWord(random, title, true);
        folder->SetText(title);
        folder->SetStamp(RandomStamp(random));
        all.push_back(folder);
        depth.push_back(depth[parent] + 1);
    }
    return all;
}

TStoreFileFacts AddNotesAndSave(TVestamoorFile& file, const std::vector<TVMFolder*>& folders,
                                int notes, TRandom& random, const std::string& path) {
    TStoreFileFacts facts;
    facts.Path = path;
    facts.Notes = notes;
    facts.Folders = static_cast<int>(folders.size()) - 1;
    for (int i = 0; i < notes; ++i) {
        TVMFolder* folder = folders[static_cast<std::size_t>(
            random.Between(0, static_cast<int>(folders.size()) - 1))];
        TVMNote* note = folder->NewNote();
        note->SetText(NoteText(random, TNumbering::Ordinary));
        note->SetStamp(RandomStamp(random));
        facts.NoteBytes += 16 + static_cast<std::int64_t>(note->Text().size());
    }
    file.SaveToFile(path);
    facts.FileBytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    return facts;
}

}  // namespace

std::vector<std::string> NoteTexts(int count, std::uint64_t seed, TNumbering numbering) {
    TRandom random(seed);
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        texts.push_back(NoteText(random, numbering));
    }
    return texts;
}

double ShareWithSpelledBytes(const std::vector<std::string>& texts) {
    std::size_t holding = 0;
    for (const std::string& text : texts) {
        holding += text.find_first_of("\xB9\x85\x99") != std::string::npos ? 1 : 0;
    }
    return texts.empty() ? 0 : static_cast<double>(holding) / static_cast<double>(texts.size());
}

TStoreFileFacts WriteStoreFile(const std::string& path, int notes, int folders,
                               std::uint64_t seed) {
    TRandom random(seed);
    TVestamoorFile file(nullptr);
    file.SetText("Benchmark store");
    const std::vector<TVMFolder*> all = MakeFolders(file, folders, random);
    return AddNotesAndSave(file, all, notes, random, path);
}

TStoreFileFacts WriteFolderFile(const std::string& path, int notes, std::uint64_t seed) {
    TRandom random(seed);
    TVestamoorFile file(nullptr);
    file.SetText("Notes");
    return AddNotesAndSave(file, {&file}, notes, random, path);
}

std::vector<TStoreFileFacts> WriteDataFolder(const std::string& folder, int files, int notes) {
    std::filesystem::create_directories(folder);
    std::vector<TStoreFileFacts> written;
    for (int i = 0; i < files; ++i) {
        const int share = notes / files + (i < notes % files ? 1 : 0);
        const std::string name = folder + "/Store" + std::to_string(1000 + i) + ".VMF";
        written.push_back(WriteStoreFile(name, share, 10, 1000 + static_cast<std::uint64_t>(i)));
    }
    return written;
}

std::string DataFolderOf(const std::string& fixtures) {
    return fixtures + "/home-full/D3_Out/VMFDATA";
}

std::string ReadFolderPath(const std::string& fixtures) {
    return fixtures + "/Folder100k.VMF";
}
