#pragma once

#include <QString>
#include <QtMessageHandler>
#include <vector>

/// Records, for its own lifetime, the messages of one logging category, with the category's
/// messages of every level switched on. When it is destroyed, the message handler before comes
/// back and the rules set through QLoggingCategory::setFilterRules are cleared (those of
/// QT_LOGGING_RULES stay as they were). Messages of other categories go on to the handler
/// before.
class TLogRecorder {
public:
    /// Records the category named `category` ("vestamoor.picture").
    explicit TLogRecorder(const char* category);
    ~TLogRecorder();
    TLogRecorder(const TLogRecorder&) = delete;
    TLogRecorder& operator=(const TLogRecorder&) = delete;

    /// The category's messages, in the order logged.
    const std::vector<QString>& Messages() const { return messages_; }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QString category_;
    std::vector<QString> messages_;
    QtMessageHandler previous_;
};
