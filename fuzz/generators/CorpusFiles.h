#pragma once

#include <functional>
#include <string>
#include <vector>

/// One file of a fuzz corpus that a generator makes: its path below the corpus folder and the
/// code that builds its bytes.
struct TCorpusFile {
    std::string Path;
    std::function<std::string()> Build;
};

/// The main of a corpus generator: with `<corpus folder>` writes `files` there, with `--check
/// <corpus folder>` compares the files that are there with what it would write, so that a test
/// notices when the saved corpus and its generator part ways. Returns the exit status: 0 when
/// all went well, 1 when a file could not be written or differs, 2 for wrong arguments.
int WriteOrCheckCorpus(int argc, char** argv, const std::vector<TCorpusFile>& files);
