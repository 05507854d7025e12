// The heap use of the whole process, counted by the operator new and delete this library
// replaces. A benchmark links it and reads the peak of one step off:
//   const size_t base = testing_fakes::startHeapPeak();
//   ... the step ...
//   const size_t bytes = testing_fakes::heapPeak() - base;
#pragma once

#include <cstddef>

namespace testing_fakes {

// Bytes in use now.
size_t heapInUse();
// Starts a new peak at what is in use now, and returns that.
size_t startHeapPeak();
// The highest use since the last startHeapPeak.
size_t heapPeak();

}  // namespace testing_fakes
