/*
 * Answers accessibility queries about an item image button from the widget's present state,
 * keeping no copy of its own. Qt gets the object from Factory, then asks it for the name and the
 * actions. A name is looked for in order: one set on the widget, the fixed kind's, the selected
 * row's title.
 */
#include "itemimage/TVMItemImageAccessible.h"

#include <array>

#include "VM/VM.h"
#include "VMTree/TVMTreeView.h"
#include "itemimage/TVMItemImage.h"
#include "toolkit/AnsiText.h"
#include "toolkit/ShownText.h"

namespace {

// The name of each fixed kind, by the kind's ordinal; the special folders go by their titles.
QString KindName(TVMItemType type) {
    // vmCurrentItem has no fixed name and ends at the empty string below.
    switch (type) {
        case vmVM:
            return AnsiToQString(RootTitle);
        case vmTrash:
            return AnsiToQString(TrashTitle);
        case vmSearch:
            return AnsiToQString(SearchResultTitle);
        case vmPrinter:
            return AnsiToQString(PrinterTitle);
        case vmClipboard:
            return AnsiToQString(ClipboardTitle);
        case vmFolder:
            return QStringLiteral("Папка");
        case vmNote:
            return QStringLiteral("Запись");
        case vmVMF:
            return QStringLiteral("Файл записей");
        case vmAlias:
            return QStringLiteral("Ссылка");
        case vmCurrentItem:
            break;
    }
    return QString();
}

}  // namespace

TVMItemImageAccessible::TVMItemImageAccessible(TVMItemImage* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

QAccessibleInterface* TVMItemImageAccessible::Factory(const QString& /*className*/,
                                                      QObject* object) {
    // Qt offers objects of other classes here too; null leaves them to the other factories.
    auto* button = qobject_cast<TVMItemImage*>(object);
    return button != nullptr ? new TVMItemImageAccessible(button) : nullptr;
}

TVMItemImage* TVMItemImageAccessible::Button() const {
    // The cast holds because the constructor accepts only a TVMItemImage.
    return static_cast<TVMItemImage*>(widget());
}

QString TVMItemImageAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) {
        return QAccessibleWidget::text(t);
    }
    if (!widget()->accessibleName().isEmpty()) {
        return widget()->accessibleName();
    }
    if (Button()->ItemType() != vmCurrentItem) {
        return KindName(Button()->ItemType());
    }
    // The button of the current item reads the title of the item it shows.
    TVMTreeView* view = Button()->VMTreeView();
    // These checks must precede SelectedItem: an ItemIndex below 0 means that no row is selected.
    if (view == nullptr || view->Store() == nullptr || view->ItemIndex() < 0) {
        return QString();
    }
    return AccessibleAnsiText(view->SelectedItem()->Title());
}

QStringList TVMItemImageAccessible::actionNames() const {
    return {pressAction()};
}

void TVMItemImageAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        // Press goes straight to Click, without passing through MouseDown or MouseUp.
        Button()->Press();
    }
}
