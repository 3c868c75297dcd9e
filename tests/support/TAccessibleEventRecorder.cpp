/*
 * Puts its own handler in place of Qt's accessibility update handler and stores what each event
 * says. The handler is a static function that gets no recorder passed to it, so it finds the live
 * one through `current`. That pointer is therefore set before the handler is installed and cleared
 * only after the previous handler is back.
 */
#include "tests/support/TAccessibleEventRecorder.h"

#include <QtGui/private/qguiapplication_p.h>
#include <gtest/gtest.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessibleInterface>

namespace {

TAccessibleEventRecorder* current = nullptr;

// Qt passes events on only while its platform's accessibility is active, which a screen reader
// makes it; QAccessible::setActive only tells the observers.
void SetActive(bool active) {
    // A platform without accessibility support gives null here, and then nothing is switched.
    if (QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        platform->setActive(active);
    }
}

}  // namespace

TAccessibleEventRecorder::TAccessibleEventRecorder() : wasActive_(QAccessible::isActive()) {
    EXPECT_EQ(current, nullptr) << "two accessible event recorders at once";
    current = this;
    previous_ = QAccessible::installUpdateHandler(&TAccessibleEventRecorder::Record);
    SetActive(true);
}

TAccessibleEventRecorder::~TAccessibleEventRecorder() {
    QAccessible::installUpdateHandler(previous_);
    // The state read before the constructor switched accessibility on, so later tests find it as
    // it was.
    SetActive(wasActive_);
    current = nullptr;
}

void TAccessibleEventRecorder::Record(QAccessibleEvent* event) {
    // The event is read out here and no pointer to it is kept. The model change and row fields
    // stay -1 for other event types.
    TEvent recorded{event->type(), event->child(), QString(), QAccessible::State(), -1, -1, -1};
    if (QAccessibleInterface* target = event->accessibleInterface()) {
        recorded.Name = target->text(QAccessible::Name);
    }
    if (event->type() == QAccessible::StateChanged) {
        recorded.Changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    }
    if (event->type() == QAccessible::TableModelChanged) {
        const auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
        recorded.ModelChange = change->modelChangeType();
        recorded.FirstRow = change->firstRow();
        recorded.LastRow = change->lastRow();
    }
    current->events_.push_back(recorded);
}

std::vector<TAccessibleEventRecorder::TEvent> TAccessibleEventRecorder::Of(
    QAccessible::Event type) const {
    // Returns copies, which stay valid after Clear.
    std::vector<TEvent> found;
    for (const TEvent& event : events_) {
        if (event.Type == type) {
            found.push_back(event);
        }
    }
    return found;
}
