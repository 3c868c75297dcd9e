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

    bool Chance(int percent) { return Between(1, 100) <= percent; }

private:
    std::uint64_t state_;
};

// Windows-1251: "а" is 0xE0 to "я" 0xFF, "А" 0xC0 to "Я" 0xDF, "ё" 0xB8, "Ё" 0xA8.
char CyrillicLetter(TRandom& random, bool capital) {
    if (random.Chance(2)) {
        return capital ? '\xA8' : '\xB8';
    }
    const int letter = random.Between(0, 31);
    return static_cast<char>((capital ? 0xC0 : 0xE0) + letter);
}

char LatinLetter(TRandom& random, bool capital) {
    return static_cast<char>((capital ? 'A' : 'a') + random.Between(0, 25));
}

void AppendWord(TRandom& random, std::string& text) {
    const bool cyrillic = random.Chance(70);
    const int length = random.Between(2, 10);
    for (int i = 0; i < length; ++i) {
        const bool capital = i == 0 && random.Chance(20);
        text += cyrillic ? CyrillicLetter(random, capital) : LatinLetter(random, capital);
    }
}

// What stands between two words: mostly a space, sometimes punctuation, a number, a dash, a
// quotation or a line break.
void AppendGap(TRandom& random, std::string& text) {
    const int kind = random.Between(1, 100);
    if (kind <= 70) {
        text += ' ';
    } else if (kind <= 80) {
        text += random.Chance(50) ? ", " : ". ";
    } else if (kind <= 85) {
        text += ' ';
        text += std::to_string(random.Between(0, 2000));
        text += ' ';
    } else if (kind <= 89) {
        text += " \x97 ";  // an em dash
    } else if (kind <= 92) {
        text += " \xAB";  // an opening guillemet
    } else if (kind <= 95) {
        text += "\xBB ";  // a closing guillemet
    } else if (kind <= 97) {
        text += random.Chance(50) ? "! " : "? ";
    } else {
        text += "\r\n";
    }
}

std::string NoteText(TRandom& random) {
    const std::size_t length = static_cast<std::size_t>(random.Between(20, 140));
    std::string text;
    text.reserve(length + 16);
    while (text.size() < length) {
        AppendWord(random, text);
        AppendGap(random, text);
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
        AppendWord(random, title);
        folder->SetText(title);
        folder->SetStamp(RandomStamp(random));
        all.push_back(folder);
        depth.push_back(depth[parent] + 1);
    }
    return all;
}

}  // namespace

std::vector<std::string> NoteTexts(int count, std::uint64_t seed) {
    TRandom random(seed);
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        texts.push_back(NoteText(random));
    }
    return texts;
}

TStoreFileFacts WriteStoreFile(const std::string& path, int notes, int folders,
                               std::uint64_t seed) {
    TRandom random(seed);
    TVestamoorFile file(nullptr);
    file.SetText("Benchmark store");
    const std::vector<TVMFolder*> all = MakeFolders(file, folders, random);
    TStoreFileFacts facts;
    facts.Path = path;
    facts.Notes = notes;
    facts.Folders = folders;
    for (int i = 0; i < notes; ++i) {
        TVMFolder* folder =
            all[static_cast<std::size_t>(random.Between(0, static_cast<int>(all.size()) - 1))];
        TVMNote* note = folder->NewNote();
        note->SetText(NoteText(random));
        note->SetStamp(RandomStamp(random));
        facts.NoteBytes += 16 + static_cast<std::int64_t>(note->Text().size());
    }
    file.SaveToFile(path);
    facts.FileBytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    return facts;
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
