/*
 * Assembles the main window and routes its controls to handler methods. The constructor builds the
 * panes, tool windows and popup actions, then configures and connects them, and last runs
 * `FormCreate`, which fills the store or hands the work to `TEditMode`. A click in one of the
 * three trees sets `CurrentItem`, and `ShowCurrentItem` passes it to the right pane or to the edit
 * mode, at once or after `ChangeItemTimer`. The ticks of the View menu and of the popup are read
 * from the live state just before they open, so the handlers flip that state and leave the ticks
 * alone.
 */
#include "Main/TMainForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Main/AccessibleNames.h"
#include "Main/FormStyle.h"
#include "Main/ItemCountText.h"
#include "Main/SampleContent.h"
#include "Main/TEditMode.h"
#include "Main/TToolWindow.h"
#include "Main/WindowTreeSettings.h"
#include "VM/VM.h"
#include "VMTree/VMTree.h"
#include "itemimage/TVMItemImage.h"
#include "toolkit/AnsiText.h"
#include "toolkit/EFileFailure.h"
#include "toolkit/TApplicationGuard.h"
#include "toolkit/TFont.h"
#include "toolkit/TInformationBox.h"

namespace {

// Interval of `ChangeItemTimer` in milliseconds: the pause between choosing a picture row and
// loading it.
constexpr int PictureDelayMs = 250;

// Every handler runs through the application guard, so that a failure ends only that handler
// and its message reaches the error box.
template <typename F>
auto Guarded(F handler) {
    return TApplicationGuard::Guarded(std::move(handler));
}

}  // namespace

// The order of the steps matters, because later ones dereference what earlier ones create.
// `ConfigureTreeViews` and `ConnectHandlers` use all three trees, two of which come from
// `BuildToolWindows`, and `ConnectHandlers` also needs the actions of `BuildPopupActions`.
// `MainMenu1` and `Toolbars` exist before the body starts.
TMainForm::TMainForm(std::string dataFolder, TMode mode, QWidget* parent)
    : QMainWindow(parent),
      MainMenu1(new TMainMenu(this)),
      Toolbars(this),
      dataFolder_(std::move(dataFolder)),
      mode_(mode) {
    setObjectName("MainForm");
    BuildWindow();
    BuildToolWindows();
    BuildPopupActions();
    ConfigureTreeViews();
    ConnectHandlers();
    SetTabOrder();
    NameForScreenReaders(*this);
    // An exception that left the constructor would destroy the window, so a failure to read the
    // store is caught here and the window stays usable.
    TApplicationGuard::Run([this] { FormCreate(); });
}

// Adds the left pane's present width, the handle and the right pane's minimum: 273 + 5 + 1 gives
// 279. `eventFilter` repeats this at each resize of `Panel1`, so the limit follows the splitter
// when it is dragged.
void TMainForm::KeepLeftPaneWidth() {
    Splitter1->setMinimumWidth(Panel1->width() + Splitter1->handleWidth() +
                               pnDataView->minimumWidth());
}

void TMainForm::SetTabOrder() {
    // The keyboard starts in the tree, and Tab walks the controls that take input, left to
    // right.
    setTabOrder(Panel1->VMTreeView1, pnDataView->cbWordWrap);
    // Each call links one pair, so this one must start with the widget on which the call above
    // ended.
    setTabOrder(pnDataView->cbWordWrap, pnDataView->Memo1);
    Panel1->VMTreeView1->setFocus();
}

// The store root outlives the window on purpose (see the class comment).
TMainForm::~TMainForm() = default;

// Only joins the path and does not check that the folder exists; a home of /home/u gives
// /home/u/D3_Out/VMFDATA.
std::string TMainForm::DefaultDataFolder() {
    return QDir(QDir::homePath()).filePath(QStringLiteral("D3_Out/VMFDATA")).toStdString();
}

void TMainForm::BuildWindow() {
    setWindowTitle(QStringLiteral("Corvanna Test"));
    setFont(TFont(QStringLiteral("MS Sans Serif"), 11).ToQFont());
    FormStyle::SetBackground(this, clSilver);
    setMenuBar(MainMenu1);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Shape5 = FormStyle::MakeLine(central, "Shape5", clBtnFace);
    Shape5->setFixedHeight(2);
    layout->addWidget(Shape5);

    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setHandleWidth(5);
    // Stops a drag from folding a pane away: the panes shrink to their minimum widths and no
    // further.
    Splitter1->setChildrenCollapsible(false);
    Panel1 = new TLeftPane(Splitter1);
    Panel1->setMinimumWidth(30);
    pnDataView = new TRightPane(Splitter1);
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(pnDataView);
    // Index 0 is the left pane and 1 the right, by the order of the `addWidget` calls. Factor 0
    // against 1 sends the extra width of a growing window to the right pane.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    layout->addWidget(Splitter1, 1);
    setCentralWidget(central);

    // Links the image in the right pane to the tree in the left one, so both panes must exist by
    // now.
    pnDataView->VMItemImage->SetVMTreeView(Panel1->VMTreeView1);

    // The timer is not started here; `VMTreeView1Click` starts it when a picture row is chosen.
    ChangeItemTimer = new QTimer(this);
    ChangeItemTimer->setObjectName("ChangeItemTimer");
    ChangeItemTimer->setInterval(PictureDelayMs);

    resize(640, 472);
    // The two sizes and the handle fill the window's width: 273 + 362 + 5 = 640.
    Splitter1->setSizes({273, 640 - 273 - 5});
    // `eventFilter` dereferences `Panel1`, and through `KeepLeftPaneWidth` also `Splitter1` and
    // `pnDataView`, so the filters go in only after these are set.
    Panel1->Panel6->installEventFilter(this);
    // The left pane is aligned to the left edge: it keeps its width when the window narrows,
    // and the right pane gives way down to nothing. Only the splitter changes the left pane.
    pnDataView->setMinimumWidth(1);
    Panel1->installEventFilter(this);
    // Sets a first limit without waiting for a resize event of the left pane.
    KeepLeftPaneWidth();
}

void TMainForm::BuildToolWindows() {
    tbTree1 = new TToolWindow("tbTree1", QStringLiteral("tbTree1"), QSize(209, 201), this);
    // The numbers cross: `tbTree1` holds `VMTreeView3`, and `tbTree2` holds `VMTreeView2`.
    VMTreeView3 = new TVMTreeView(tbTree1);
    VMTreeView3->setObjectName("VMTreeView3");
    tbTree1->SetContent(VMTreeView3);
    tbTree2 = new TToolWindow("tbTree2", QStringLiteral("tbTree2"), QSize(201, 73), this);
    VMTreeView2 = new TVMTreeView(tbTree2);
    VMTreeView2->setObjectName("VMTreeView2");
    tbTree2->SetContent(VMTreeView2);
    // A floating toolbar or tool window is a window of its own, so its right-click does not
    // reach the main window's handler; each opens the popup itself, docked or floating.
    for (QWidget* widget : std::initializer_list<QWidget*>{tbTree1, tbTree2, Toolbars.tbMain,
                                                           Toolbars.tbCommands, Toolbars.tbEdit}) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, this, [this, widget](QPoint pos) {
            TApplicationGuard::Run([&] {
                QMenu* menu = createPopupMenu();
                // `popup` returns at once, so the menu cannot be deleted here. It deletes itself
                // on closing; otherwise each right-click would leave one more menu behind as a
                // child of the window.
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(widget->mapToGlobal(pos));
            });
        });
    }
}

// The window owns these actions, not the menu. They outlive each popup that shows them, so
// `ConnectHandlers` has to connect them only once.
void TMainForm::BuildPopupActions() {
    const auto make = [this](const char* name, const QString& caption) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        action->setCheckable(true);
        return action;
    };
    miMain = make("miMain", QStringLiteral("Главная панель"));
    miCommands = make("miCommands", QStringLiteral("Команды"));
    miEdit = make("miEdit", QStringLiteral("Буфер обмена"));
    miTree1 = make("miTree1", QStringLiteral("Дерево папок 1"));
    miTree2 = make("miTree2", QStringLiteral("Дерево папок 2"));
}

// Replaces the list of toolbars and docks that QMainWindow would offer by itself. The main
// window's own right-click and the handlers from `BuildToolWindows` both get their menu here.
QMenu* TMainForm::createPopupMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName("ToolbarPopupMenu");
    // A popup is a window of its own and takes the application's font unless given the
    // window's.
    menu->setFont(font());
    // The popup takes the pointer, and the window system reports nothing of it to the button
    // below until the popup has closed; the button is told at once that the pointer left it.
    connect(menu, &QMenu::aboutToShow, this, Guarded([this] { Toolbars.DropHover(); }));
    menu->addAction(miMain);
    menu->addAction(miCommands);
    menu->addAction(miEdit);
    menu->addSeparator();
    menu->addAction(miTree1);
    menu->addAction(miTree2);
    // The ticks are set under the guard, so a failure there still lets the menu be returned.
    TApplicationGuard::Run([this] { ToolbarPopupMenuPopup(); });
    return menu;
}

void TMainForm::ConfigureTreeViews() {
    for (TVMTreeView* view : {Panel1->VMTreeView1, VMTreeView2, VMTreeView3}) {
        // The second argument is true for the left pane's tree alone.
        ApplyWindowTreeSettings(view, view == Panel1->VMTreeView1);
    }
    Panel1->VMTreeView1->SetColorLine(clSilver);
    Panel1->VMTreeView1->SetScrollBarAlways(true);
    Panel1->VMTreeView1->SetFont(TFont(QStringLiteral("MS Sans Serif"), 11));
    VMTreeView2->SetColorLine(clWindow);
    VMTreeView3->SetColorLine(clWindow);
    // Must follow `SetFont` above: it reads each tree's font back and changes only the colour,
    // while a font set later would replace that colour.
    ApplyTreeTextColors();
}

void TMainForm::ApplyTreeTextColors() {
    // The trees' background is a system colour that a theme may make dark or leave light; their
    // titles and counts take the text colour that reads on it.
    for (TVMTreeView* view : {Panel1->VMTreeView1, VMTreeView2, VMTreeView3}) {
        TFont font = view->Font();
        font.SetColor(TextColorOn(view->Color()));
        view->SetFont(font);
    }
}

// A change of palette can turn the trees' background dark or light while the program runs, so the
// text colours are worked out again. The event still goes on to QMainWindow.
bool TMainForm::event(QEvent* event) {
    if (event->type() == QEvent::ApplicationPaletteChange) {
        ApplyTreeTextColors();
    }
    return QMainWindow::event(event);
}

// The actions are connected by `triggered` and the check box by `clicked`, which report the user's
// action but not a `setChecked` from code. `View1Click` and `ToolbarPopupMenuPopup` can therefore
// set ticks without running the commands behind them.
void TMainForm::ConnectHandlers() {
    TMainMenu* m = MainMenu1;
    connect(m->Exit1, &QAction::triggered, this, Guarded([this] { Exit1Click(); }));
    connect(m->View1, &QMenu::aboutToShow, this, Guarded([this] { View1Click(); }));
    connect(m->MSelectItemTimer, &QAction::triggered, this,
            Guarded([this] { MSelectItemTimerClick(); }));
    connect(m->MOffSceenDrawing, &QAction::triggered, this,
            Guarded([this] { MOffSceenDrawingClick(); }));
    connect(m->MFillRectonDrawing, &QAction::triggered, this,
            Guarded([this] { MFillRectonDrawingClick(); }));
    connect(miMain, &QAction::triggered, this, Guarded([this] { miMainClick(); }));
    connect(miCommands, &QAction::triggered, this, Guarded([this] { miCommandsClick(); }));
    connect(miEdit, &QAction::triggered, this, Guarded([this] { miEditClick(); }));
    connect(miTree1, &QAction::triggered, this, Guarded([this] { miTree1Click(); }));
    connect(miTree2, &QAction::triggered, this, Guarded([this] { miTree2Click(); }));
    connect(Toolbars.ToolbarButton9711, &QToolButton::clicked, this,
            Guarded([this] { ToolbarButton9711Click(); }));
    connect(Toolbars.ToolbarButton9710, &QToolButton::clicked, this,
            Guarded([this] { ToolbarButton9710Click(); }));
    connect(Toolbars.ToolbarButton979, &QToolButton::clicked, this,
            Guarded([this] { ToolbarButton979Click(); }));
    connect(pnDataView->cbWordWrap, &QCheckBox::clicked, this,
            Guarded([this] { cbWordWrapClick(); }));
    connect(ChangeItemTimer, &QTimer::timeout, this, Guarded([this] { ChangeItemTimerTimer(); }));

    // The three trees share one handler. Each lambda keeps its own `view`, which tells
    // `VMTreeView1Click` whose selection to read.
    for (TVMTreeView* view : {Panel1->VMTreeView1, VMTreeView2, VMTreeView3}) {
        view->OnClick = [this, view](QObject*) {
            TApplicationGuard::Run([&] { VMTreeView1Click(view); });
        };
    }
    // Only the left tree reports its choices, because the row count in the header belongs to it.
    Panel1->VMTreeView1->OnChoice = [this](QObject*, int item) {
        TApplicationGuard::Run([&] { VMTreeView1Choice(Panel1->VMTreeView1, item); });
    };
    Panel1->btGoSearch->OnClick = [this](QObject*) {
        TApplicationGuard::Run([&] { btGoSearchClick(); });
    };
    Panel1->btGoPrinter->OnClick = [this](QObject*) {
        TApplicationGuard::Run([&] { btGoPrintClick(); });
    };
    Panel1->btGoClipboard->OnClick = [this](QObject*) {
        TApplicationGuard::Run([&] { btGoClipboardClick(); });
    };
    Panel1->btGoTrash->OnClick = [this](QObject*) {
        TApplicationGuard::Run([&] { btGoTrashClick(); });
    };
    pnDataView->VMItemImage->OnClick = [this](QObject*) {
        TApplicationGuard::Run([&] { VMItemImageClick(); });
    };
}

// Watches the two panels without consuming anything: after its own work each event goes to the
// base class, so the panels still handle their resize.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel1->Panel6 && event->type() == QEvent::Resize) {
        TApplicationGuard::Run([this] { Panel6Resize(); });
    }
    if (watched == Panel1 && event->type() == QEvent::Resize) {
        KeepLeftPaneWidth();
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Start-up ---------------------------------------------------------------------------------

void TMainForm::FormCreate() {
    if (mode_ == fmEdit) {
        // `editMode_` is set before its `FormCreate` runs. If that call throws, the window still
        // counts as the working window, and showing items and closing go through `editMode_`.
        editMode_ = std::make_unique<TEditMode>(*this);
        editMode_->FormCreate();
        return;
    }
    // Each step needs the one before it, and an exception skips the rest. If `LoadDataFolder`
    // throws, `StoreRoot` is set but no sample content is added and the trees receive no store.
    StoreRoot = MakeStoreRoot();
    LoadDataFolder();
    AddSampleContent(*StoreRoot);
    Panel1->VMTreeView1->SetStore(StoreRoot);
    VMTreeView2->SetStore(StoreRoot);
    VMTreeView3->SetStore(StoreRoot);
    // The handlers are called directly so that the right pane and the row count are filled before
    // the first click.
    VMTreeView1Click(Panel1->VMTreeView1);
    VMTreeView1Choice(Panel1->VMTreeView1, 0);
}

TVestamoor* TMainForm::MakeStoreRoot() {
    // The root reads one file, the trash's; a failure there is reported with its name.
    try {
        // If the constructor throws, nothing is returned and `StoreRoot` stays null.
        return new TVestamoor();
    } catch (const std::exception& e) {
        throw EFileFailure(e.what(), ::DataDir + "/Trash.DAT");
    }
}

void TMainForm::LoadDataFolder() {
    try {
        StoreRoot->LoadDirectory(dataFolder_);
    } catch (const std::exception& e) {
        // Each store file becomes a new last folder of the root before it is read, so the last
        // folder is the one whose file failed.
        const int last = StoreRoot->FolderCount() - 1;
        const auto* file = dynamic_cast<const TVestamoorFile*>(StoreRoot->Folders(last));
        // When no store file can be blamed, because the last folder is another kind of folder, the
        // trash or a file without a name, the original exception goes on unchanged.
        if (file == nullptr || file == StoreRoot->Trash() || file->FileName().empty()) {
            throw;
        }
        throw EFileFailure(e.what(), file->FileName());
    }
}

// ---- The window's own commands ----------------------------------------------------------------

void TMainForm::Exit1Click() {
    // Leads to `closeEvent`, so Exit passes the same check as closing the window by its frame.
    close();
}

// Runs on `aboutToShow`, so the ticks match the real state each time the menu opens. The two
// drawing items read the left tree only, which is also the only one their commands change.
void TMainForm::View1Click() {
    MainMenu1->MSelectItemTimer->setChecked(UseSelectItemTimer);
    MainMenu1->MOffSceenDrawing->setChecked(Panel1->VMTreeView1->OffScreen());
    // The item says "fill", the flag says "do not fill".
    MainMenu1->MFillRectonDrawing->setChecked(!Panel1->VMTreeView1->OffFillRect());
}

void TMainForm::MSelectItemTimerClick() {
    // Takes effect at the next click in a tree; a delay already running still ends by showing the
    // item.
    UseSelectItemTimer = !UseSelectItemTimer;
}

void TMainForm::MOffSceenDrawingClick() {
    Panel1->VMTreeView1->SetOffScreen(!Panel1->VMTreeView1->OffScreen());
}

void TMainForm::MFillRectonDrawingClick() {
    Panel1->VMTreeView1->SetOffFillRect(!Panel1->VMTreeView1->OffFillRect());
}

// The commands below flip the visibility itself, so a toolbar or tool window that was closed in
// another way is ticked correctly at the next opening.
void TMainForm::ToolbarPopupMenuPopup() {
    miMain->setChecked(Toolbars.tbMain->isVisible());
    miCommands->setChecked(Toolbars.tbCommands->isVisible());
    miEdit->setChecked(Toolbars.tbEdit->isVisible());
    miTree1->setChecked(tbTree1->isVisible());
    miTree2->setChecked(tbTree2->isVisible());
}

void TMainForm::miMainClick() {
    Toolbars.tbMain->setVisible(!Toolbars.tbMain->isVisible());
}

void TMainForm::miCommandsClick() {
    Toolbars.tbCommands->setVisible(!Toolbars.tbCommands->isVisible());
}

void TMainForm::miEditClick() {
    Toolbars.tbEdit->setVisible(!Toolbars.tbEdit->isVisible());
}

void TMainForm::miTree1Click() {
    tbTree1->setVisible(!tbTree1->isVisible());
}

void TMainForm::miTree2Click() {
    tbTree2->setVisible(!tbTree2->isVisible());
}

void TMainForm::ToolbarButton9711Click() {
    pnDataView->Memo1->cut();
}

void TMainForm::ToolbarButton9710Click() {
    pnDataView->Memo1->copy();
}

void TMainForm::ToolbarButton979Click() {
    pnDataView->Memo1->paste();
}

// No control invokes the editor's undo yet; the toolbar button "Отмена" and the menu item "Undo"
// have no action.
void TMainForm::ToolbarButton976Click() {
    pnDataView->Memo1->undo();
}

// Wrapped lines fit the editor's width, so the horizontal bar is needed only without wrapping; the
// vertical one stays in both cases.
void TMainForm::cbWordWrapClick() {
    const bool wrap = pnDataView->cbWordWrap->isChecked();
    pnDataView->Memo1->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    pnDataView->Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pnDataView->Memo1->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff
                                                         : Qt::ScrollBarAlwaysOn);
}

void TMainForm::Panel6Resize() {
    // The label follows the header's width and keeps its height: a header of 273 pixels gives a
    // label of 184.
    Panel1->lbItemCount->resize(Panel1->Panel6->width() - 89, Panel1->lbItemCount->height());
}

// ---- The selected item ------------------------------------------------------------------------

void TMainForm::VMTreeView1Click(TVMTreeView* sender) {
    CurrentItem = sender->SelectedItem();
    if (UseSelectItemTimer && TRightPane::IsPictureItem(*CurrentItem)) {
        // A fresh delay each time: walking over several picture rows loads only the last one.
        ChangeItemTimer->stop();
        ChangeItemTimer->start();
        return;
    }
    ShowCurrentItem();
}

void TMainForm::ChangeItemTimerTimer() {
    // The timer repeats by itself, so without this stop the same item would be loaded again every
    // 250 ms.
    ChangeItemTimer->stop();
    ShowCurrentItem();
}

// Reads `CurrentItem` at the moment of the call, so a delay that ends late shows the latest choice
// and not the row that started it. Null means that nothing has been chosen yet.
void TMainForm::ShowCurrentItem() {
    if (CurrentItem == nullptr) {
        return;
    }
    if (editMode_) {
        editMode_->ShowItem(*CurrentItem);
    } else {
        pnDataView->ShowItem(*CurrentItem);
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Starts as true, so the viewer, which has no `editMode_`, closes without a question.
    bool close = true;
    if (editMode_) {
        TApplicationGuard::Run([&] { close = editMode_->CanClose(); });
    }
    if (close) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TMainForm::VMTreeView1Choice(TVMTreeView* sender, int) {
    // The text depends on the tree's row count alone, which is why the row number is ignored and
    // `FormCreate` can pass 0.
    Panel1->lbItemCount->setText(ItemCountText(sender->Count()));
}

// Searches the rows of the left tree from the top and stops at the first whose title equals
// `name`; a second folder of that title is not reached. Without a match the selection stays as it
// was.
void TMainForm::GoToFolder(std::string_view name) {
    TVMTreeView* view = Panel1->VMTreeView1;
    const int count = view->Count();
    for (int row = 0; row < count; ++row) {
        if (view->ItemAt(row)->Title() != name) {
            continue;
        }
        view->SetItemIndex(row);
        view->BeginUpdate();
        // The destructor pairs `EndUpdate` with `BeginUpdate` even when `Collapse` or `Expand`
        // throws; without it the tree would be left in the middle of an update.
        struct TEndUpdate {
            TVMTreeView* view;
            ~TEndUpdate() { view->EndUpdate(); }
        } end{view};
        // Collapsing first brings an open and a closed folder to the same state, so that `Expand`
        // opens either of them afresh.
        view->Collapse(row);
        view->Expand(row);
        return;
    }
}

void TMainForm::btGoSearchClick() {
    GoToFolder(SearchResultTitle);
}

void TMainForm::btGoPrintClick() {
    GoToFolder(PrinterTitle);
}

void TMainForm::btGoClipboardClick() {
    GoToFolder(ClipboardTitle);
}

void TMainForm::btGoTrashClick() {
    GoToFolder(TrashTitle);
}

void TMainForm::VMItemImageClick() {
    // The note's text is ANSI and has to be converted before Qt can show it.
    TInformationBox::Show(QStringLiteral("Information"),
                          AnsiToQString(Panel1->VMTreeView1->SelectedItem()->Text()));
}

bool TMainForm::PlacedBySettings() const {
    // The null check comes first because the viewer has no `TEditMode` to ask.
    return editMode_ != nullptr && editMode_->PlacedBySettings();
}
