#include "platform/Exception.h"

// Keeps the virtual table of the base class in this one object file.
Exception::~Exception() = default;
