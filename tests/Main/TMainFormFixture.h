#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Main/TMainForm.h"
#include "VM/VM.h"
#include "tests/support/TMessageBoxRecorder.h"
#include "tests/support/TStoreSettingsScope.h"
#include "tests/support/TTempDir.h"

class QWidget;

/// A main window over a data folder of the test's own, with the store settings pointed at the
/// same temporary folder and the message boxes recorded. The window never releases its store
/// root, so the fixture takes it over and releases it after the window.
class TMainFormFixture : public testing::Test {
protected:
    ~TMainFormFixture() override;

    /// The data folder the window reads at start ("VMFDATA" inside the temporary folder).
    std::string DataFolder() const { return dir.File("VMFDATA"); }

    /// Writes a store file named `name` into the data folder whose folder has `title` and one
    /// note for each of `notes`.
    void WriteStoreFile(const std::string& name, std::string_view title,
                        const std::vector<std::string>& notes = {});

    /// Builds the window (which runs its start-up) and shows it.
    TMainForm& MakeForm();

    /// Builds the working window over the data folder and shows it; its settings live in the
    /// temporary folder.
    TMainForm& MakeEditForm();

    /// The titles of the first tree view's rows, in row order.
    std::vector<std::string> RowTitles(TVMTreeView* view) const;

    /// The first row of the first tree view whose title is `title`, or -1.
    int RowOf(std::string_view title) const;

    /// Selects `row` of `view` as the user does, by a click on it.
    void ClickRow(TVMTreeView* view, int row);

    /// Whether `widget` would be shown with the window.
    bool Shown(const QWidget* widget) const;

    TTempDir dir;
    TStoreSettingsScope settings{dir.Path().string()};
    TMessageBoxRecorder boxes;
    std::unique_ptr<TVestamoor> root;
    std::unique_ptr<TMainForm> form;
};
