#pragma once

#include <string>
#include <vector>

class TVMFolder;
struct TFloorFolder;
struct TPeerFolder;

// The trees of the bench's floors and peers, and the store's own, as lists of lines that are
// equal exactly when the trees hold the same items in the same order, and the store files the
// tests read them from.

/// One line per item, in the order a reader meets them: depth, kind, the stamp's bits and the
/// text in hexadecimal.
std::vector<std::string> ItemLines(const TVMFolder& folder);
std::vector<std::string> ItemLines(const TFloorFolder& folder);
std::vector<std::string> ItemLines(const TPeerFolder& folder);

/// The first line where `actual` differs from `expected`, or "" when they are equal: a whole
/// list of a large tree would bury the difference.
std::string FirstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual);

/// A store file that exercises a reader: texts of every byte value and of every length up to
/// a few hundred bytes, so that records straddle every offset of the reads, empty texts, a
/// text longer than a read, several levels of folders, written by the store into `folder`.
std::string WriteTestStore(const std::string& folder);
