#pragma once

#include <string>

/// The floor of a durable save: makes a new file in the scratch folder, writes `bytes`, waits
/// for the disk, puts the file in place by a rename and syncs the folder that holds it, and
/// returns the milliseconds that took. With `handOn`, it writes in the steps the store's stream
/// uses and hands each to the disk as it goes, as the store's save does, so that the disk works
/// while the bytes are copied; without, it writes all the bytes in one call and then waits.
double WriteWithFsync(const std::string& bytes, bool handOn);
