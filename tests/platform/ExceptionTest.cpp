/*
 * Throws each listed exception and compares its message with the expected text, catching through
 * the common base class.
 */
#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <functional>

// The error box shows these messages word for word, so each kind keeps its exact text.
TEST(ExceptionTest, MessagesAreExact) {
    // Raise is a callable so that each row can throw its own type with its own arguments.
    struct TCase {
        std::function<void()> Raise;
        const char* Message;
    };
    const TCase cases[] = {
        {[] { throw EReadError(); }, "Stream read error"},
        {[] { throw EFOpenError("/d/a.VMF"); }, "Cannot open file /d/a.VMF"},
        {[] { throw EFCreateError("/d/a.VMF"); }, "Cannot create file /d/a.VMF"},
        {[] { throw EListError(-1); }, "List index out of bounds (-1)"},
        {[] { throw EOutOfResources("InsertLineError"); }, "InsertLineError"},
    };
    for (const TCase& c : cases) {
        try {
            // A type not derived from Exception would pass the catch below and fail the test.
            c.Raise();
            ADD_FAILURE() << "nothing thrown for " << c.Message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}
