/*
 * Installs hooks that append to this object's lists and keeps the hooks they replace. The lambdas
 * hold `this`, so the destructor must take them out, and nested recorders must end in reverse
 * order.
 */
#include "tests/support/TMessageBoxRecorder.h"

TMessageBoxRecorder::TMessageBoxRecorder()
    : previousError_(TErrorBox::SetHook([this](const QString& message, const QString& detail) {
          errors_.push_back(message);
          errorDetails_.push_back(detail);
      })),
      previousInformation_(
          TInformationBox::SetHook([this](const QString& caption, const QString& message) {
              informations_.push_back(TInformation{caption, message});
          })) {}

TMessageBoxRecorder::~TMessageBoxRecorder() {
    TErrorBox::SetHook(std::move(previousError_));
    TInformationBox::SetHook(std::move(previousInformation_));
}
