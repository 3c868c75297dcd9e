// Loaded into the program with LD_PRELOAD by the start-up benchmark: when a tree view of the
// program has painted for the first time, it writes one byte to the descriptor that
// VESTAMOOR_PAINT_PROBE_FD names and ends the program. The program itself knows nothing of it.

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdlib>

namespace {

void ReportAndEnd() {
    if (const char* fd = std::getenv("VESTAMOOR_PAINT_PROBE_FD")) {
        const char painted = 'p';
        static_cast<void>(::write(std::atoi(fd), &painted, 1));
    }
    ::_exit(0);
}

// Watches every event of the application for the first paint of a tree view's rows.
class TFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && IsTreeRows(watched)) {
            seen_ = true;
            // The paint runs once this filter returns; a call queued now runs after it.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &ReportAndEnd,
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    static bool IsTreeRows(QObject* watched) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        return widget != nullptr && widget->parentWidget() != nullptr &&
               widget->parentWidget()->inherits("TVMTreeView");
    }

    bool seen_ = false;
};

void InstallProbe() {
    QCoreApplication::instance()->installEventFilter(new TFirstPaint);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
