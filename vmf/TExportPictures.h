#pragma once

#include <string>

class TVMNote;

/// Which picture files an export takes into what it writes (copied, embedded or linked): only
/// pictures of a kind the window shows (".bmp", ".ico", ".wmf", ".emf", ".jpg", ".jpeg") that
/// are regular files in the folder of the store file that holds the note, or below it. A note
/// titled "img /etc/passwd" or "img ../../secret.jpg" names a file; it does not hand it over.
/// With `anywhere` the folder rule is lifted; the kind rule stays.
class TExportPictures {
public:
    explicit TExportPictures(bool anywhere);

    /// The picture file of the picture item `item` (its real path) when the export may take
    /// it; empty otherwise, counted as missing or as refused.
    std::string Take(const TVMNote& item);

    /// How many picture items had no file, and how many named one that the export left out.
    long long Missing() const { return missing_; }
    long long Refused() const { return refused_; }

    /// Whether `path` ends in the extension of a kind the window shows, in any case.
    static bool IsShownKind(const std::string& path);

    /// Whether a browser shows a picture of the kind of `path` (all the window's but the
    /// metafiles).
    static bool BrowserShows(const std::string& path);

    /// The MIME type of a picture of the kind of `path`, for pages that embed it.
    static std::string MimeType(const std::string& path);

private:
    bool anywhere_;
    long long missing_ = 0;
    long long refused_ = 0;
};
