#include "tests/support/TLogRecorder.h"

#include <QLoggingCategory>

namespace {

// Qt's message handler is one plain function for the whole process, so the recorder that it
// reaches is kept here.
TLogRecorder* current = nullptr;

}  // namespace

TLogRecorder::TLogRecorder(const char* category) : category_(QString::fromLatin1(category)) {
    QLoggingCategory::setFilterRules(category_ + QStringLiteral("=true"));
    current = this;
    previous_ = qInstallMessageHandler(&TLogRecorder::Handle);
}

TLogRecorder::~TLogRecorder() {
    qInstallMessageHandler(previous_);
    current = nullptr;
    QLoggingCategory::setFilterRules(QString());
}

void TLogRecorder::Handle(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (current != nullptr && context.category != nullptr &&
        current->category_ == QLatin1String(context.category)) {
        current->messages_.push_back(message);
    } else if (current != nullptr && current->previous_ != nullptr) {
        current->previous_(type, context, message);
    }
}
