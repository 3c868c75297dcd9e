#include <gtest/gtest.h>
#include <QApplication>

#include "toolkit/TErrorBox.h"
#include "toolkit/TInformationBox.h"
#include "toolkit/TQuestionBox.h"

// Widget tests need one application object for the whole run; CTest selects the offscreen
// platform, so no display is needed. Listing the test cases needs no application, so CTest can
// list them where no platform plugin would start. A modal box that a test does not expect would
// wait for a click that never comes, so outside a TMessageBoxRecorder every box fails the test
// instead, and every question is answered as by Escape.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QApplication app(argc, argv);
    TErrorBox::SetHook([](const QString& message, const QString&) {
        ADD_FAILURE() << "unexpected error box: " << message.toStdString();
    });
    TInformationBox::SetHook([](const QString& caption, const QString& message) {
        ADD_FAILURE() << "unexpected information box " << caption.toStdString() << ": "
                      << message.toStdString();
    });
    TQuestionBox::SetHook(
        [](const QString&, const QString& message, const QStringList&, int escape) {
            ADD_FAILURE() << "unexpected question: " << message.toStdString();
            return escape;
        });
    return RUN_ALL_TESTS();
}
