#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <Qt>

#include "tests/Main/TMainFormFixture.h"

class QPlainTextEdit;
class TEditMode;
class TVMTreeView;

/// The working window over a data folder of two store files: "Notes.VMF" with the notes alpha
/// and beta, "Work.VMF" with delta. Its clocks (the save's schedule, the type-ahead) stand still
/// at `now` until a test moves them.
class TEditFormFixture : public TMainFormFixture {
public:
    void SetUp() override;

    /// Builds the working window and shows it.
    void Open();

    TVMTreeView* Tree() const;
    QPlainTextEdit* Memo() const;
    TEditMode& Edit() const;

    /// Presses `key` in the window, where the focus is, as the keyboard does.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

    /// Selects the row titled `title` of the first tree, opening the store files' folders.
    void Select(std::string_view title);

    /// Lets the save fall due, starts it and waits for it.
    void SaveNow();

    /// The data folder on the disk: each store file's name and its folder's shape.
    std::string Disk() const;

    /// The store in the window: each store file's folder (by title, in order), the trash last.
    std::string Store() const;

    std::int64_t now = 0;
};

/// The store's Windows-1251 bytes as UTF-8.
std::string Utf8(std::string_view text);
