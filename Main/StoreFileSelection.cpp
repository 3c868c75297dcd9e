/*
 * Walks the first tree view's current rows, passes over those that are not store file folders, and
 * selects the first one whose file name equals the given one exactly.
 */
#include "Main/StoreFileSelection.h"

#include "Main/TLeftPane.h"
#include "Main/TMainForm.h"
#include "VM/VM.h"
#include "VMTree/VMTree.h"

void SelectStoreFile(TMainForm& form, const std::string& fileName) {
    TVMTreeView* view = form.Panel1->VMTreeView1;
    const std::vector<TVMNote*>& rows = view->Rows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto* file = dynamic_cast<const TVestamoorFile*>(rows[row]);
        if (file != nullptr && file->FileName() == fileName) {
            view->SelectRowAsUser(static_cast<int>(row));
            return;
        }
    }
}
