/*
 * Checks that TApplicationGuard::Run returns true for a handler that finishes and false for one
 * that throws, with the failure's text going to the error box, and that nested recorders hand the
 * boxes back. Each test holds a recorder, so the boxes' calls can be read back as lists.
 */
#include "toolkit/TApplicationGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/EListError.h"
#include "platform/EOutOfResources.h"
#include "tests/support/TMessageBoxRecorder.h"
#include "toolkit/TInformationBox.h"

namespace {

TEST(TApplicationGuardTest, AFailingHandlerEndsAndItsMessageGoesToTheErrorBox) {
    TMessageBoxRecorder boxes;
    bool after = false;
    EXPECT_FALSE(TApplicationGuard::Run([&] {
        throw EOutOfResources("InsertLineError");
        after = true;
    }));
    // The throw left the handler before its assignment; only the third handler below sets `after`,
    // and it adds no error.
    EXPECT_FALSE(after);
    EXPECT_FALSE(TApplicationGuard::Run([] { throw std::runtime_error("Ошибка"); }));
    EXPECT_TRUE(TApplicationGuard::Run([&] { after = true; }));
    EXPECT_TRUE(after);
    EXPECT_EQ(boxes.Errors(), (std::vector<QString>{"InsertLineError", "Ошибка"}));
}

// What a handler throws that is no std::exception carries no message, but it must not cross the
// event loop either: it ends the handler like any failure.
TEST(TApplicationGuardTest, AThrownValueThatIsNoExceptionEndsTheHandlerToo) {
    // A type local to this test cannot be named by a catch clause elsewhere, so only a catch-all
    // can stop it.
    struct TNotAnException {};
    TMessageBoxRecorder boxes;
    EXPECT_FALSE(TApplicationGuard::Run([] { throw 42; }));
    EXPECT_FALSE(TApplicationGuard::Run([] { throw TNotAnException{}; }));
    EXPECT_FALSE(TApplicationGuard::Run([] { throw "text"; }));
    EXPECT_EQ(boxes.Errors(), std::vector<QString>(3, "Unknown exception"));
}

TEST(TMessageBoxRecorderTest, RecordsTheInformationBoxAndHandsTheBoxesBackWhenDone) {
    TMessageBoxRecorder outer;
    {
        // Replaces the hooks of `outer`, so both boxes below are recorded in `inner` alone.
        TMessageBoxRecorder inner;
        TInformationBox::Show("Information", "Заметка");
        TApplicationGuard::Run([] { throw EListError(-1); });
        ASSERT_EQ(inner.Informations().size(), 1u);
        EXPECT_EQ(inner.Informations()[0].Caption, "Information");
        EXPECT_EQ(inner.Informations()[0].Message, "Заметка");
        EXPECT_EQ(inner.Errors(), (std::vector<QString>{"List index out of bounds (-1)"}));
    }
    TInformationBox::Show("Information", "again");
    // A count of 1, not 2, shows that "again" reached `outer` and that "Заметка" did not.
    EXPECT_EQ(outer.Informations().size(), 1u);
    EXPECT_TRUE(outer.Errors().empty());
}

}  // namespace
