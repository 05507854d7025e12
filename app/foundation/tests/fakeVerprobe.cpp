// The update-check library's three entry points over a call record. Built twice: whole, and
// with FAKE_VERPROBE_WITHOUT_LATEST, lacking DrelGetLatestVer.
#include "fakeVerprobe.h"

#include "verprobe/verprobe.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

// State shared by the entry points below. The record is replaced at the start of every Drel call,
// while the answer, the text and the terminator flag stay in force until FakeVerprobeAnswer sets
// them again.
FakeVerprobeCall lastCall;
int answer = 1;
std::vector<wchar_t> latestText;
bool latestTerminated = true;

// Copies a fixed 128 characters without looking for a terminator, so the source must be readable
// for that length. What lies behind the text's own zero is recorded too.
void copyBuffer(wchar_t* to, const wchar_t* from)
{
    std::copy(from, from + FakeVerprobeCall::kChars, to);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const FakeVerprobeCall* FakeVerprobeLastCall()
{
    // The pointer leads to the one static record, so a later Drel call changes what an earlier
    // caller sees through it.
    return &lastCall;
}

__attribute__((visibility("default"))) void FakeVerprobeAnswer(int result, const wchar_t* latest, int count,
                                                               bool terminate)
{
    answer = result;
    latestText.assign(latest, latest + count);
    latestTerminated = terminate;
}

__attribute__((visibility("default"))) int DrelCheckUpdate(int flags, QWidget* parent, const wchar_t* language)
{
    // A fresh record clears the fields this entry point does not set, here second and size, so
    // nothing of the previous call shows through.
    lastCall = FakeVerprobeCall();
    lastCall.function = "DrelCheckUpdate";
    lastCall.flags = flags;
    lastCall.parent = parent;
    copyBuffer(lastCall.first, language);
    return answer;
}

__attribute__((visibility("default"))) int DrelUpdateToVer(QWidget* parent, const wchar_t* version,
                                                           const wchar_t* language)
{
    lastCall = FakeVerprobeCall();
    lastCall.function = "DrelUpdateToVer";
    lastCall.parent = parent;
    copyBuffer(lastCall.first, version);
    copyBuffer(lastCall.second, language);
    return answer;
}

#ifndef FAKE_VERPROBE_WITHOUT_LATEST
// Writes at most size characters, as a library that forgets the terminator might.
__attribute__((visibility("default"))) int DrelGetLatestVer(wchar_t* buffer, int size)
{
    lastCall = FakeVerprobeCall();
    lastCall.function = "DrelGetLatestVer";
    lastCall.size = size;
    // With five characters set up, a size of 3 writes three and no zero, while a size of 8 writes
    // five and puts the zero at index 5.
    const int n = std::min<int>(static_cast<int>(latestText.size()), size);
    std::copy(latestText.begin(), latestText.begin() + n, buffer);
    if (latestTerminated && n < size)
        buffer[n] = 0;
    return answer;
}
#endif

}  // extern "C"
