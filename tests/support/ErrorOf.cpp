/*
 * Runs an action and turns a thrown `Exception` into its message.
 */
#include "tests/support/ErrorOf.h"

#include "platform/Exception.h"

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
        return "";
    } catch (const Exception& e) {
        return e.Message();
    }
}
