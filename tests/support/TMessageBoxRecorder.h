#pragma once

#include <QString>
#include <vector>

#include "toolkit/TErrorBox.h"
#include "toolkit/TInformationBox.h"

/// Stands in for the error box and the information box for its own lifetime and records what
/// they would have shown; the boxes that were in place before come back when it is destroyed.
class TMessageBoxRecorder {
public:
    struct TInformation {
        QString Caption;
        QString Message;
    };

    TMessageBoxRecorder();
    ~TMessageBoxRecorder();
    TMessageBoxRecorder(const TMessageBoxRecorder&) = delete;
    TMessageBoxRecorder& operator=(const TMessageBoxRecorder&) = delete;

    /// The messages of the error box, in the order shown.
    const std::vector<QString>& Errors() const { return errors_; }
    /// The line beneath each message of the error box (empty when there was none).
    const std::vector<QString>& ErrorDetails() const { return errorDetails_; }
    /// The information boxes, in the order shown.
    const std::vector<TInformation>& Informations() const { return informations_; }

private:
    std::vector<QString> errors_;
    std::vector<QString> errorDetails_;
    std::vector<TInformation> informations_;
    TErrorBox::THook previousError_;
    TInformationBox::THook previousInformation_;
};
