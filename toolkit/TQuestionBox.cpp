/*
 * Asks through a message box, or through the hook when one is installed, and turns the button
 * clicked into its index among the answers. Ask and SetHook share one hook, kept for the whole run
 * of the program.
 */
#include "toolkit/TQuestionBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace {

TQuestionBox::THook& Hook() {
    static TQuestionBox::THook hook;
    return hook;
}

}  // namespace

int TQuestionBox::Ask(const QString& caption, const QString& message, const QStringList& answers,
                      int escape) {
    if (Hook()) {
        return Hook()(caption, message, answers, escape);
    }
    QMessageBox box(QMessageBox::Question, caption, message, QMessageBox::NoButton,
                    QApplication::activeWindow());
    std::vector<QPushButton*> buttons;
    for (const QString& answer : answers) {
        buttons.push_back(box.addButton(answer, QMessageBox::AcceptRole));
    }
    if (!buttons.empty()) {
        box.setDefaultButton(buttons.front());
    }
    // An index outside the answers, such as -1, marks no escape button, yet it is still what Ask
    // returns when none of the answers was clicked.
    if (escape >= 0 && escape < static_cast<int>(buttons.size())) {
        box.setEscapeButton(buttons[static_cast<std::size_t>(escape)]);
    }
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) {
            return static_cast<int>(i);
        }
    }
    return escape;
}

TQuestionBox::THook TQuestionBox::SetHook(THook hook) {
    return std::exchange(Hook(), std::move(hook));
}
