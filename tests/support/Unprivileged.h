#pragma once

#include <functional>
#include <string>

/// Runs `observe` as an unprivileged user and returns what it returned. Tests run as root here
/// and on CI, and root reads any file whatever its permissions; so when the process is root,
/// `observe` runs in a forked child that has dropped to the user and group "nobody" (65534),
/// and its answer comes back through a pipe. Otherwise it runs in this process. Whatever
/// `observe` touches must be reachable by that user.
std::string RunUnprivileged(const std::function<std::string()>& observe);
