/*
 * Ignores SIGXFSZ before lowering the limit and restores the limit before the signal's action, so
 * no write meets the lower limit with the old action in place.
 */
#include "tests/support/TFileSizeLimit.h"

#include <stdexcept>

TFileSizeLimit::TFileSizeLimit(std::uint64_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    if (::getrlimit(RLIMIT_FSIZE, &old_) != 0 || ::sigaction(SIGXFSZ, &ignore, &oldAction_) != 0) {
        throw std::runtime_error("cannot limit the size of files");
    }
    rlimit limit = old_;
    // Only the soft limit changes; the hard one stays, so the destructor can raise it again
    // without privileges.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        ::sigaction(SIGXFSZ, &oldAction_, nullptr);
        throw std::runtime_error("cannot limit the size of files");
    }
}

TFileSizeLimit::~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::sigaction(SIGXFSZ, &oldAction_, nullptr);
}
