/*
 * Each read goes to the file stream first, so the position handed to the progress line already
 * counts the bytes just taken.
 */
#include "vmf/TProgressFileStream.h"

#include "vmf/TProgress.h"

TProgressFileStream::TProgressFileStream(const std::string& fileName, TProgress& progress)
    : TFileStream(fileName, fmOpenRead), progress_(progress) {}

std::size_t TProgressFileStream::Read(void* buffer, std::size_t count) {
    const std::size_t read = TFileStream::Read(buffer, count);
    progress_.Update(Position());
    return read;
}
