// The heap use of the whole process, counted at the C allocation functions this library
// replaces, so that every library in the process is seen (C++ containers, pugixml, liblzma,
// OpenSSL). A benchmark links it and reads the peak of one step off:
//   const size_t base = testing_fakes::startHeapPeak();
//   ... the step ...
//   const size_t bytes = testing_fakes::heapPeak() - base;
// or holds a HeapPeakMeter across the step.
#pragma once

#include <cstddef>

namespace testing_fakes {

// Bytes in use now.
size_t heapInUse();
// Starts a new peak at what is in use now, and returns that.
size_t startHeapPeak();
// The highest use since the last startHeapPeak.
size_t heapPeak();
// Counts nothing from now on, for the rest of the process: the allocation functions then cost
// what the C library's cost, as in a program that does not count, and the figures above keep
// the values they had.
void stopHeapCounting();

// The most heap held beyond what was in use when the meter was made.
class HeapPeakMeter {
public:
    HeapPeakMeter() : m_base(startHeapPeak()) {}
    size_t grownBytes() const { return heapPeak() - m_base; }

private:
    size_t m_base;
};

}  // namespace testing_fakes
