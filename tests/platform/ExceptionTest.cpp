/*
 * Pins the message, error number and reason that the platform exceptions carry. One test throws
 * each kind and catches it as the base Exception; the other reads the same details from copies
 * held as plain Exception objects. Together they show that a handler needs to know only the base
 * type.
 */
#include "platform/EFCreateError.h"
#include "platform/EFOpenError.h"
#include "platform/EListError.h"
#include "platform/EOutOfResources.h"
#include "platform/EReadError.h"
#include "platform/EWriteError.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

// The error box shows these messages word for word, so each kind keeps its exact text.
TEST(ExceptionTest, MessagesAreExact) {
    struct TCase {
        // A callable lets one table hold throws of unrelated constructors and keeps each throw
        // inside the try block below.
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
            c.Raise();
            ADD_FAILURE() << "nothing thrown for " << c.Message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

// The reason travels beside the message and never changes it: the box shows the program's
// text; the tool adds the reason.
TEST(ExceptionTest, TheFailedCallsReasonStandsBesideTheMessage) {
    struct TCase {
        // Holding the row by value slices the derived object down to Exception, so the message,
        // number and reason must all live in the base to be read here.
        Exception Error;
        const char* Message;
        int ErrorNumber;
        const char* Reason;
    };
    // EWOULDBLOCK is what a non-blocking lock request reports when another holder has the file, so
    // it gets its own wording instead of the system's. The other reasons are the C library's
    // English texts and depend on the library and locale.
    const TCase cases[] = {
        {EFOpenError("/d/a.VMF", ENOENT), "Cannot open file /d/a.VMF", ENOENT,
         "No such file or directory"},
        {EFOpenError("/d/a.VMF", EWOULDBLOCK), "Cannot open file /d/a.VMF", EWOULDBLOCK,
         "the file is locked by another program that has it open"},
        {EFCreateError("/d/a.VMF", EACCES), "Cannot create file /d/a.VMF", EACCES,
         "Permission denied"},
        {EWriteError(ENOSPC), "Stream write error", ENOSPC, "No space left on device"},
        {EWriteError(EFBIG), "Stream write error", EFBIG, "File too large"},
        {EReadError(EIO), "Stream read error", EIO, "Input/output error"},
        {EReadError(), "Stream read error", 0, ""},
        {EFOpenError("/d/a.VMF"), "Cannot open file /d/a.VMF", 0, ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Error.Message(), c.Message);
        // The message is printed on failure because the row itself is not otherwise named.
        EXPECT_EQ(c.Error.ErrorNumber(), c.ErrorNumber) << c.Message;
        EXPECT_EQ(c.Error.Reason(), c.Reason) << c.Message;
    }
}
