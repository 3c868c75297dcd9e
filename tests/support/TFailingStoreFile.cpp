/*
 * Wraps the target stream anew in each save, so every save starts with the full limit.
 */
#include "tests/support/TFailingStoreFile.h"

#include "tests/support/TFailingStream.h"

TFailingStoreFile::TFailingStoreFile(TVMFolder* parent, std::size_t limit)
    : TVestamoorFile(parent), limit_(limit) {}

void TFailingStoreFile::SaveToStream(TStream& stream) {
    TFailingStream failing(stream, limit_);
    TVestamoorFile::SaveToStream(failing);
}
