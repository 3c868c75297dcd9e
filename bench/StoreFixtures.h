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

/// Which notes hold "№".
enum class TNumbering {
    /// As ordinary notes do: some, with the other bytes that the collator reads as several
    /// letters ("…", "™") in at least one note in ten.
    Ordinary,
    /// Every note, somewhere in its text ("Протокол № 12 от ...").
    EveryNote,
    /// Every note, at its start, as in a folder of numbered documents ("№ 12 ..."): texts
    /// whose first bytes agree far more often than ordinary ones.
    EveryNoteFirst,
};

/// `count` note texts of 20 to 140 bytes in Windows-1251: Russian and Latin words with the
/// punctuation, digits, typography and line breaks of ordinary notes, every byte of the code
/// page that a Russian user types among them.
std::vector<std::string> NoteTexts(int count, std::uint64_t seed,
                                   TNumbering numbering = TNumbering::Ordinary);

/// The share of `texts` that holds "№", "…" or "™".
double ShareWithSpelledBytes(const std::vector<std::string>& texts);

/// Writes one store file of `notes` notes spread over `folders` folders nested up to four
/// levels below the file's own folder.
TStoreFileFacts WriteStoreFile(const std::string& path, int notes, int folders, std::uint64_t seed);

/// Writes one store file whose own folder holds `notes` notes and nothing else.
TStoreFileFacts WriteFolderFile(const std::string& path, int notes, std::uint64_t seed);

/// Writes `files` store files holding `notes` notes in all into `folder`, as a data folder.
std::vector<TStoreFileFacts> WriteDataFolder(const std::string& folder, int files, int notes);

/// The fixtures of one run, made by the bench's main before any benchmark runs.
struct TBenchInputs {
    /// The folder that holds them all.
    std::string Fixtures;
    /// The store of one million notes in a thousand folders.
    TStoreFileFacts BigStore;
    /// A store whose one folder holds a million notes.
    TStoreFileFacts BigFolder;
    /// A store whose one folder holds 100,000 notes.
    TStoreFileFacts ReadFolder;
    /// The data folder of 100 store files, and what they hold.
    std::string DataFolder;
    std::vector<TStoreFileFacts> DataFiles;
    /// Home folders for starting the program: one whose data folder is `dataFolder`, and one
    /// whose data folder is empty.
    std::string FullHome;
    std::string EmptyHome;
    /// A folder for the files that the benchmarks write.
    std::string Scratch;
    /// The big store's tree as each peer of opening keeps it: an SQLite database and a file of
    /// QDataStream.
    std::string PeerSqlite;
    std::string PeerDataStream;
};

/// The fixtures of this run.
TBenchInputs& BenchInputs();

/// The data folder of 100 store files among the fixtures in `fixtures`, where the program
/// started with the home `FullHome` finds it.
std::string DataFolderOf(const std::string& fixtures);

/// The store file among the fixtures in `fixtures` whose one folder holds 100,000 notes.
std::string ReadFolderPath(const std::string& fixtures);
