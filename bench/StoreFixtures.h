#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The store files that the benchmarks read, written with the store's own API so that they are
// exactly what the program writes. Everything is made from a fixed seed: two runs on any
// machine measure the same bytes.

/// What one store file holds, for the ratios that need it.
struct TStoreFileFacts {
    std::string Path;
    int Notes = 0;
    int Folders = 0;
    /// The bytes the notes take in the file: 16 for the stamp and the length, plus the text.
    std::int64_t NoteBytes = 0;
    std::int64_t FileBytes = 0;
};

/// `count` note texts of 20 to 140 bytes: Windows-1251 words, Cyrillic and Latin, with the
/// punctuation, digits and line breaks of ordinary notes.
std::vector<std::string> NoteTexts(int count, std::uint64_t seed);

/// Writes one store file of `notes` notes spread over `folders` folders nested up to four
/// levels below the file's own folder.
TStoreFileFacts WriteStoreFile(const std::string& path, int notes, int folders, std::uint64_t seed);

/// Writes `files` store files holding `notes` notes in all into `folder`, as a data folder.
std::vector<TStoreFileFacts> WriteDataFolder(const std::string& folder, int files, int notes);

/// The fixtures of one run, made by the bench's main before any benchmark runs.
struct TBenchInputs {
    /// The store of one million notes.
    TStoreFileFacts BigStore;
    /// The data folder of 100 store files, and what they hold.
    std::string DataFolder;
    std::vector<TStoreFileFacts> DataFiles;
    /// A folder for the files that the benchmarks write.
    std::string Scratch;
};

/// The fixtures of this run.
TBenchInputs& BenchInputs();
