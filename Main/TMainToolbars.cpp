/*
 * Builds three toolbars in the window's top dock area and can later put out the hover light on
 * their buttons. The constructor makes each toolbar and then appends its buttons and separators,
 * so the order of the statements is the order on screen. TMainToolbars is a plain holder of
 * pointers: the widgets belong to the window and the toolbars through Qt's parent tree, and the
 * pointers are valid only while those live.
 */
#include "Main/TMainToolbars.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include "Main/GlyphPixmap.h"
#include "Main/TToolbarSeparator.h"
#include "resources/TPictures.h"

namespace {
// Side of the square buttons in pixels, the same for each button whatever the size of its glyph.
constexpr int ButtonSize = 35;
}  // namespace

TMainToolbars::TMainToolbars(QMainWindow* window) {
    tbMain = MakeToolbar(window, "tbMain", QStringLiteral("Главная"));
    ToolbarButton978 = AddButton(tbMain, "ToolbarButton978", QStringLiteral("Назад"));
    ToolbarButton977 = AddButton(tbMain, "ToolbarButton977", QStringLiteral("Вперед"));
    AddSeparator(tbMain);
    tbFolder = AddButton(tbMain, "tbFolder", QStringLiteral("Новая папка"));
    ToolbarButton975 = AddButton(tbMain, "ToolbarButton975", QStringLiteral("Новая запись"));

    tbCommands = MakeToolbar(window, "tbCommands", QStringLiteral("Команды"));
    ToolbarButton9746 =
        AddButton(tbCommands, "ToolbarButton9746", QStringLiteral("Удалить объект"));
    ToolbarButton971 = AddButton(tbCommands, "ToolbarButton971", QStringLiteral("Удалить объект"));
    AddSeparator(tbCommands);
    tbE = AddButton(tbCommands, "tbE", QStringLiteral("Создать ссылку"));
    tb1 = AddButton(tbCommands, "tb1", QStringLiteral("Дублировать объект"));
    tbNote = AddButton(tbCommands, "tbNote", QStringLiteral("Сделать запись папкой"));
    tbS = AddButton(tbCommands, "tbS", QStringLiteral("Поиск в папке"));
    ToolbarButton9724 =
        AddButton(tbCommands, "ToolbarButton9724", QStringLiteral("Печать объекта"));

    tbEdit = MakeToolbar(window, "tbEdit", QStringLiteral("Папки"));
    ToolbarButton9713 = AddButton(tbEdit, "ToolbarButton9713", QStringLiteral("Отмена"));
    AddSeparator(tbEdit);
    ToolbarButton9711 =
        AddButton(tbEdit, "ToolbarButton9711", QStringLiteral("Копировать в буфер"));
    ToolbarButton9710 =
        AddButton(tbEdit, "ToolbarButton9710", QStringLiteral("Копировать в буфер"));
    ToolbarButton979 = AddButton(tbEdit, "ToolbarButton979", QStringLiteral("Вставить из буфера"));
    AddSeparator(tbEdit);
    ToolbarButton972 = AddButton(tbEdit, "ToolbarButton972", QStringLiteral("LoadFromFile"));
}

// Creates an empty toolbar and docks it after those already in the top area. The caption becomes
// the window title, which Qt also uses as the text of the toolbar's toggleViewAction.
QToolBar* TMainToolbars::MakeToolbar(QMainWindow* window, const char* name,
                                     const QString& caption) {
    auto* toolbar = new QToolBar(caption, window);
    toolbar->setObjectName(name);
    toolbar->setMovable(true);
    toolbar->setFloatable(true);
    toolbar->setAllowedAreas(Qt::AllToolBarAreas);
    toolbar->setContentsMargins(0, 0, 0, 0);
    toolbar->layout()->setSpacing(0);
    window->addToolBar(Qt::TopToolBarArea, toolbar);
    return toolbar;
}

// `name` serves twice: as the object name and as the key under which TPictures::Glyph looks up the
// picture. Renaming a button therefore needs the picture's key changed as well.
QToolButton* TMainToolbars::AddButton(QToolBar* toolbar, const char* name, const QString& hint) {
    auto* button = new QToolButton(toolbar);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // Toolbar buttons act on the window and never take the keyboard focus from the trees and
    // the editor.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(hint);
    button->setFixedSize(ButtonSize, ButtonSize);
    const QImage glyph = TPictures::Glyph(name);
    button->setIcon(GlyphPixmap(glyph));
    // The icon size is taken from the glyph itself, so the picture is not scaled to fit the
    // button.
    button->setIconSize(glyph.size());
    toolbar->addWidget(button);
    return button;
}

// Asks the buttons themselves which one is lit, so it can be called at any time and does nothing
// when no button is under the pointer.
void TMainToolbars::DropHover() {
    for (QToolBar* toolbar : {tbMain, tbCommands, tbEdit}) {
        for (QToolButton* button : toolbar->findChildren<QToolButton*>()) {
            if (button->underMouse()) {
                // Cleared before the event goes out, so that whatever handles Leave already finds
                // underMouse false.
                button->setAttribute(Qt::WA_UnderMouse, false);
                QEvent leave(QEvent::Leave);
                // sendEvent delivers at once and leaves ownership with the caller, which is why
                // the event can live on the stack; postEvent would need one from the heap.
                QApplication::sendEvent(button, &leave);
                button->update();
            }
        }
    }
}

void TMainToolbars::AddSeparator(QToolBar* toolbar) {
    auto* separator = new TToolbarSeparator(toolbar);
    // Turns the separator when the toolbar moves between a horizontal and a vertical edge. The
    // signal reports changes only, so until the first one the separator keeps the orientation it
    // was constructed with.
    QObject::connect(toolbar, &QToolBar::orientationChanged, separator,
                     &TToolbarSeparator::SetOrientation);
    toolbar->addWidget(separator);
}
