/*
 * Puts a real main window over a temporary data folder and gives tests ways to fill that folder,
 * read the tree's rows and click them. Store files have to be written before the window is built,
 * since it reads the folder at start. Both builders pass the window's `StoreRoot` to `root`, and
 * the helpers that use `form` need one of them to have run.
 */
#include "tests/Main/TMainFormFixture.h"

#include <QSettings>
#include <QTest>
#include <filesystem>

#include "VMTree/VMTree.h"

TMainFormFixture::~TMainFormFixture() {
    // The window goes first, while the store its views point to still exists.
    form.reset();
    root.reset();
}

void TMainFormFixture::WriteStoreFile(const std::string& name, std::string_view title,
                                      const std::vector<std::string>& notes) {
    std::filesystem::create_directories(DataFolder());
    TVMFolder parent;
    auto* file = new TVestamoorFile(&parent);
    file->SetText(title);
    for (const std::string& note : notes) {
        file->NewNote()->SetText(note);
    }
    file->SaveToFile(DataFolder() + "/" + name);
}

TMainForm& TMainFormFixture::MakeForm() {
    form = std::make_unique<TMainForm>(DataFolder());
    root.reset(form->StoreRoot);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return *form;
}

TMainForm& TMainFormFixture::MakeEditForm() {
    // `QSettings::setPath` affects only settings objects created later, so it has to come before
    // the window's constructor.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(dir.File("config")));
    form = std::make_unique<TMainForm>(DataFolder(), TMainForm::fmEdit);
    root.reset(form->StoreRoot);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return *form;
}

std::vector<std::string> TMainFormFixture::RowTitles(TVMTreeView* view) const {
    std::vector<std::string> titles;
    for (TVMNote* item : view->Rows()) {
        titles.emplace_back(item->Title());
    }
    return titles;
}

int TMainFormFixture::RowOf(std::string_view title) const {
    const std::vector<TVMNote*>& rows = form->Panel1->VMTreeView1->Rows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row]->Title() == title) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

void TMainFormFixture::ClickRow(TVMTreeView* view, int row) {
    // Keeps up to two rows above the target: row 5 scrolls to top index 3, row 1 to 0. The
    // rectangle is asked for after the scroll because the click needs the row's place in the
    // viewport.
    view->SetTopIndex(std::max(0, row - 2));
    const TRect rect = view->ItemRect(row);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(rect.Left + 30, (rect.Top + rect.Bottom) / 2));
}

bool TMainFormFixture::Shown(const QWidget* widget) const {
    // Unlike `isVisible`, this does not depend on the window itself being on screen.
    return widget->isVisibleTo(form.get());
}
