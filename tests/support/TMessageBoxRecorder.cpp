/*
 * Puts a recording hook on each of the three boxes and hands the earlier hooks back on
 * destruction. The hooks hold `this`, so nested recorders must be destroyed in the reverse order
 * of their making, or a hook of a destroyed recorder would be put back.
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
          })),
      previousQuestion_(TQuestionBox::SetHook(
          [this](const QString&, const QString& message, const QStringList& answers, int escape) {
              questions_.push_back(TQuestion{message, answers});
              // After a single Answer(2), the first question returns 2 and the second returns its
              // own `escape`.
              if (answers_.empty()) {
                  return escape;
              }
              const int answer = answers_.front();
              answers_.pop_front();
              return answer;
          })) {}

TMessageBoxRecorder::~TMessageBoxRecorder() {
    TErrorBox::SetHook(std::move(previousError_));
    TInformationBox::SetHook(std::move(previousInformation_));
    TQuestionBox::SetHook(std::move(previousQuestion_));
}
