#pragma once

#include <functional>
#include <string>

/// The message of the program's failure (`Exception`) that `action` ends in, or "" when it
/// succeeds. Any other exception passes on, so that a test sees it as the fault it is.
std::string ErrorOf(const std::function<void()>& action);
