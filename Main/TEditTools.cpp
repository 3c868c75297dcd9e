/*
 * Carries out the commands for aliases, folder search, printing and loading a file. The
 * constructor puts the search bar into the left pane and ties the actions and the trees to their
 * handlers. A command that changes the store does so through the session and hands the resulting
 * item to TEditMode::After, which takes null as nothing done. The search scope outlives a single
 * command as a bare pointer, so Forgotten has to hear of items before they are deleted.
 */
#include "Main/TEditTools.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Main/ItemCountText.h"
#include "Main/TEditActions.h"
#include "Main/TEditMode.h"
#include "Main/TLeftPane.h"
#include "Main/TMainForm.h"
#include "Main/TSearchBar.h"
#include "VM/VM.h"
#include "VMEdit/TEditSession.h"
#include "VMEdit/TEditorText.h"
#include "VMEdit/TFileNote.h"
#include "VMEdit/TFolderSearch.h"
#include "VMPrint/TPrintLayout.h"
#include "VMTree/VMTree.h"
#include "toolkit/TApplicationGuard.h"
#include "toolkit/TErrorBox.h"
#include "toolkit/TInformationBox.h"
#include "toolkit/TQuestionBox.h"

namespace {

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString TitleOf(const TVMNote& item) {
    return TEditorText::ToEditor(item.Title());
}

// The printout's name, which the print dialog offers as the name of a PDF file in the home
// folder: the title without what would lead the file elsewhere or hide it (separators,
// control characters, leading dots).
QString DocumentName(const TVMNote& item) {
    QString name;
    for (const QChar c : TitleOf(item)) {
        const bool bad = c == u'/' || c == u'\\' || c.category() == QChar::Other_Control;
        // Dots and spaces are dropped only while the name is still empty, and a replaced character
        // ends that run: "../a b" loses its two dots, the slash becomes "_", and the result is "_a
        // b". A title of dots alone leaves nothing and gets the fallback name.
        if (!(name.isEmpty() && (c == u'.' || c.isSpace()))) {
            name += bad ? QChar(u'_') : c;
        }
    }
    return name.isEmpty() ? QStringLiteral("Vestamoor") : name;
}

}  // namespace

TEditTools::TEditTools(TEditMode& mode, TMainForm& form, TEditSession& session,
                       TEditActions& actions)
    : QObject(&form), mode_(mode), form_(form), session_(session), actions_(actions) {
    bar_ = new TSearchBar(form.Panel1);
    // The cast is unchecked: Panel1 must have a QVBoxLayout.
    static_cast<QVBoxLayout*>(form.Panel1->layout())->addWidget(bar_);
    bar_->OnSearch = [this](const QString& typed) { Search(typed); };
    bar_->OnClose = [this] {
        // Without a scope the next search goes by the item shown at that time.
        scope_ = nullptr;
        form_.Panel1->VMTreeView1->setFocus();
    };
    AskPrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, &form_);
        dialog.setWindowTitle(QStringLiteral("Печать объекта"));
        return dialog.exec() == QDialog::Accepted;
    };
    AskFileName = [this] {
        return QFileDialog::getOpenFileName(
            &form_, QStringLiteral("LoadFromFile"), QDir::homePath(),
            QStringLiteral("Тексты и рисунки (*.txt *.text *.bmp *.ico *.jpg *.jpeg *.wmf *.emf);;"
                           "Все файлы (*)"));
    };
    actions.Bind(actions.NewAlias, [this] { NewAliasClick(); });
    actions.Bind(actions.Search, [this] { SearchClick(); });
    actions.Bind(actions.Print, [this] { PrintClick(); });
    actions.Bind(actions.LoadFile, [this] { LoadFileClick(); });
    actions.Bind(actions.ShowOriginal, [this] { ShowOriginalClick(); });
    BindViews();
}

void TEditTools::BindViews() {
    for (TVMTreeView* view : {form_.Panel1->VMTreeView1, form_.VMTreeView2, form_.VMTreeView3}) {
        // Only the search result keeps the order it was filled in; every other folder is sorted
        // as it is listed.
        view->SetKeptInOrder(form_.StoreRoot->SearchResult());
        view->OnDblClick = [this, view](QObject*) { ChooseLater(view); };
        view->OnKeyDown = [this, view](QObject*, int& key, TShiftState) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ChooseLater(view);
            }
        };
    }
}

void TEditTools::ChooseLater(TVMTreeView* view) {
    // The row index is tested first, because SelectedItem is dereferenced right after it.
    if (view->ItemIndex() < 0 || !TAliasLink::IsAlias(*view->SelectedItem())) {
        return;
    }
    TVMNote* alias = view->SelectedItem();
    QMetaObject::invokeMethod(
        this,
        [this, view, alias] {
            TApplicationGuard::Run([&] {
                // The alias must still be the row chosen; anything may have happened since.
                if (view->ItemIndex() >= 0 && view->SelectedItem() == alias) {
                    // Until this point the captured pointer has only been compared, never read, so
                    // an alias deleted while the call was queued is not touched.
                    Follow(alias);
                }
            });
        },
        Qt::QueuedConnection);
}

// Null and ordinary items come back unchanged. An alias whose item is gone comes back as itself,
// so printing it gives the alias's own text.
TVMNote* TEditTools::Original(TVMNote* item) const {
    if (item == nullptr || !TAliasLink::IsAlias(*item)) {
        return item;
    }
    TVMNote* original = session_.Resolve(*item).Item;
    return original != nullptr ? original : item;
}

// The handlers test the same conditions again, so a change to one of them belongs in both places.
void TEditTools::UpdateActions(TVMNote* item) {
    actions_.NewAlias->setEnabled(session_.CanNewAlias(item));
    actions_.Search->setEnabled(session_.CanSearch(item));
    actions_.Print->setEnabled(item != nullptr && item != form_.StoreRoot);
    actions_.LoadFile->setEnabled(session_.CanLoadFile(item));
    actions_.ShowOriginal->setEnabled(item != nullptr && TAliasLink::IsAlias(*item));
}

void TEditTools::Forgotten(const std::unordered_set<const TVMNote*>& items) {
    // Once cleared, an open search field falls back to the item shown instead of a deleted one.
    if (items.contains(scope_)) {
        scope_ = nullptr;
    }
}

void TEditTools::NewAliasClick() {
    mode_.After(session_.NewAlias(form_.CurrentItem));
}

void TEditTools::SearchClick() {
    TVMNote* item = form_.CurrentItem;
    if (!session_.CanSearch(item)) {
        return;
    }
    // The item itself is kept, not its folder: Search works out the folder anew each time, so the
    // scope follows an item that was moved.
    scope_ = item;
    bar_->Open(TitleOf(*TEditSession::FolderFor(item)));
}

void TEditTools::Search(const QString& typed) {
    // The remembered scope counts only while the session can still show it; otherwise the item
    // shown takes its place.
    TVMNote* scope = scope_ != nullptr && session_.IsShowable(scope_) ? scope_ : form_.CurrentItem;
    if (!session_.CanSearch(scope)) {
        return;
    }
    const QString folder = TitleOf(*TEditSession::FolderFor(scope));
    std::vector<std::string> refused;
    // Words that cannot be written in the store's encoding land in refused. They are named to the
    // user, and the search goes on with the rest; if none remain, it stops before the earlier
    // result is touched.
    const std::vector<std::string> words = TFolderSearch::Words(typed.toStdString(), refused);
    QString told;
    for (const std::string& word : refused) {
        told += QStringLiteral(
                    "Слова «%1» нет ни в одной записи: таких знаков нет в кодировке "
                    "Windows-1251.\n")
                    .arg(Utf8(word));
    }
    if (words.empty()) {
        bar_->Tell(told + (refused.empty() ? QStringLiteral("Напишите слова, которые ищете.")
                                           : QStringLiteral("Искать нечего.")));
        return;
    }
    std::size_t hits = 0;
    TVMNote* shown = session_.Search(scope, words, &hits);
    if (shown == nullptr) {
        return;
    }
    // The count is clamped because it is a size_t and the text takes an int.
    const int count = static_cast<int>(std::min<std::size_t>(hits, INT_MAX));
    told += hits == 0 ? QStringLiteral("В «%1» ничего не найдено.").arg(folder)
                      : QStringLiteral("Найдено в «%1»: %2.").arg(folder, ItemCountText(count));
    // hits counts everything found, while the result folder lists at most MaxAliases: with three
    // hits more than that, the message gives the full number and adds that only the first ones are
    // listed.
    if (hits > TEditSession::MaxAliases) {
        told += QStringLiteral(" В «Результат поиска» первые %1.")
                    .arg(static_cast<int>(TEditSession::MaxAliases));
    }
    mode_.After(shown);
    bar_->Tell(told);
    if (hits > 0) {
        // The hits are gone through in the tree; the field keeps its words for the next search.
        form_.Panel1->VMTreeView1->setFocus();
    }
}

void TEditTools::PrintClick() {
    // For an alias the item it refers to is printed, and its title names the document.
    TVMNote* item = Original(form_.CurrentItem);
    if (item == nullptr || item == form_.StoreRoot) {
        return;
    }
    // The layout reads the item now, so that nothing the window does meanwhile changes it.
    TPrintLayout layout(*item);
    QPrinter printer(QPrinter::HighResolution);
    // A page's text keeps clear of the edges a printer cannot print on; the dialog may change it.
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(DocumentName(*item));
    if (!AskPrinter(printer)) {
        return;
    }
    if (layout.Print(printer) == 0) {
        TErrorBox::Show(
            QStringLiteral("«%1» не напечатан: принтер не начал печать.").arg(TitleOf(*item)));
    }
}

void TEditTools::LoadFileClick() {
    TVMNote* at = form_.CurrentItem;
    if (!session_.CanLoadFile(at)) {
        return;
    }
    const QString path = AskFileName();
    if (path.isEmpty()) {
        return;
    }
    // A file that cannot become a note fails here with its reason, before anything changed.
    std::unique_ptr<TFileNote> file = session_.ReadFile(QFile::encodeName(path).toStdString(), at);
    if (file == nullptr) {
        return;
    }
    // Unkept is not empty when the file has characters the note cannot hold. Any answer but the
    // first drops the note, which this function still owns, and the store stays as it was.
    if (!file->Unkept().empty()) {
        const int answer = TQuestionBox::Ask(
            QStringLiteral("LoadFromFile"),
            Utf8(file->Unkept()) +
                QStringLiteral("\n\nЗагрузить запись, поставив вместо каждого такого знака «?»?"),
            {QStringLiteral("Загрузить с «?»"), QStringLiteral("Отмена")}, 1);
        if (answer != 0) {
            return;
        }
    }
    // Ownership of the note passes to the session here.
    mode_.After(session_.LoadFile(std::move(file), at));
}

void TEditTools::ShowOriginalClick() {
    TVMNote* item = form_.CurrentItem;
    if (item != nullptr && TAliasLink::IsAlias(*item)) {
        Follow(item);
    }
}

// Unlike merely showing an alias, which leaves it selected, this moves the selection to the item
// it refers to. If that item is gone, the resolver's statement is shown under the alias's title
// and the selection stays.
void TEditTools::Follow(TVMNote* alias) {
    const TAliasResolver::TResolution found = session_.Resolve(*alias);
    if (found.Item == nullptr) {
        TInformationBox::Show(TitleOf(*alias), Utf8(found.Statement));
        return;
    }
    mode_.After(found.Item);
}
