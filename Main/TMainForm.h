#pragma once

#include <QMainWindow>
#include <memory>
#include <string>
#include <string_view>

#include "Main/TLeftPane.h"
#include "Main/TMainMenu.h"
#include "Main/TMainToolbars.h"
#include "Main/TRightPane.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QTimer;
class QToolButton;
class TEditMode;
class TToolWindow;
class TVMItemImage;
class TVMNote;
class TVMTreeView;
class TVestamoor;

/// The program's one main window, `MainForm`: the store's tree in the left pane, the selected
/// item in the right pane, three toolbars and two tool windows with further tree views.
///
/// The window builds the store while it is created (`FormCreate`): the root with its special
/// folders and trash, a top-level folder for every store file of the data folder, and the sample
/// content. The root is never released by the window, because releasing it would purge and
/// write the trash, and the program writes nothing during a run.
///
/// As the working window (`fmEdit`, `vestamoor --edit`) it keeps notes instead: its commands,
/// their keys and the saving are bound by `TEditMode`, and the store holds no sample content.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    enum TMode {
        /// The viewer: it reads the store and writes no file.
        fmView,
        /// The working window.
        fmEdit,
    };

    /// Builds the window and runs `FormCreate` on the store files of `dataFolder`. A failure
    /// there is shown in the error box and leaves the window with the state reached.
    explicit TMainForm(std::string dataFolder = DefaultDataFolder(), TMode mode = fmView,
                       QWidget* parent = nullptr);
    ~TMainForm() override;

    /// The fixed data folder: D3_Out/VMFDATA in the user's home folder.
    static std::string DefaultDataFolder();

    /// The data folder this window read at start.
    const std::string& DataFolder() const { return dataFolder_; }

    TMode Mode() const { return mode_; }
    /// The bindings of the working window; null in the viewer.
    TEditMode* EditMode() const { return editMode_.get(); }
    /// Whether the working window took its size and place from the settings of its last run;
    /// the viewer never does.
    bool PlacedBySettings() const;

    // Start-up.
    void FormCreate();

    // The window's own commands.
    void Exit1Click();
    void View1Click();
    void MSelectItemTimerClick();
    void MOffSceenDrawingClick();
    void MFillRectonDrawingClick();
    void ToolbarPopupMenuPopup();
    void miMainClick();
    void miCommandsClick();
    void miEditClick();
    void miTree1Click();
    void miTree2Click();
    void ToolbarButton9711Click();
    void ToolbarButton9710Click();
    void ToolbarButton979Click();
    void ToolbarButton976Click();
    void cbWordWrapClick();
    void Panel6Resize();

    // The selected item.
    void VMTreeView1Click(TVMTreeView* sender);
    void ChangeItemTimerTimer();
    void ShowCurrentItem();
    void VMTreeView1Choice(TVMTreeView* sender, int item);
    void GoToFolder(std::string_view name);
    void btGoSearchClick();
    void btGoPrintClick();
    void btGoClipboardClick();
    void btGoTrashClick();
    void VMItemImageClick();

    /// The popup of docks, toolbars and tool windows, `ToolbarPopupMenu`, made afresh for each
    /// opening with its items ticked by `ToolbarPopupMenuPopup`.
    QMenu* createPopupMenu() override;

    /// The store root made by `FormCreate`, or null when that failed first. Never released by
    /// the window.
    TVestamoor* StoreRoot = nullptr;
    /// The item that the right pane shows or is about to show.
    TVMNote* CurrentItem = nullptr;
    /// Whether picture notes are shown after the 250 ms delay ("Load IMAGES Timer").
    bool UseSelectItemTimer = true;

    // Components, under their form names. The controls of the two panes are reached through
    // the pane that holds them (`Panel1->VMTreeView1`, `pnDataView->Memo1`).
    TMainMenu* MainMenu1;
    TMainToolbars Toolbars;
    QFrame* Shape5;
    QSplitter* Splitter1;
    TLeftPane* Panel1;
    TRightPane* pnDataView;
    TToolWindow* tbTree1;
    TToolWindow* tbTree2;
    TVMTreeView* VMTreeView2;
    TVMTreeView* VMTreeView3;
    QTimer* ChangeItemTimer;
    QAction* miMain;
    QAction* miCommands;
    QAction* miEdit;
    QAction* miTree1;
    QAction* miTree2;

protected:
    bool event(QEvent* event) override;
    /// In the working window, saves everything first; the window stays open when the user
    /// chose so because something could not be saved.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildToolWindows();
    void BuildPopupActions();
    void ConfigureTreeViews();
    void ConnectHandlers();
    void SetTabOrder();
    void ApplyTreeTextColors();
    /// Keeps the window from narrowing past the left pane, so that the right pane gives way.
    void KeepLeftPaneWidth();
    /// The store root; a damaged trash file fails with its name.
    TVestamoor* MakeStoreRoot();
    /// Opens every store file of the data folder; a file that fails is named in the failure.
    void LoadDataFolder();

    std::string dataFolder_;
    TMode mode_;
    std::unique_ptr<TEditMode> editMode_;
};
