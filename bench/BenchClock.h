/*
 * Times one call of a callable on the steady clock, which changes of the system time cannot
 * distort.
 */
#pragma once

#include <chrono>

/// The milliseconds that `step` takes.
template <typename TStep>
double Milliseconds(TStep&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return took.count();
}
