// A stand-in for the update-check library in the loader tests: it records each call's
// arguments, whole buffers included, and answers as the test sets it up.
#pragma once

class QWidget;

struct FakeVerprobeCall {
    static constexpr int kChars = 128;  // what the fake copies from each text buffer

    const char* function = "";  // name of the last entry point called
    int flags = 0;
    const QWidget* parent = nullptr;
    wchar_t first[kChars] = {};   // language, or version for DrelUpdateToVer
    wchar_t second[kChars] = {};  // language of DrelUpdateToVer
    int size = 0;                 // buffer size given to DrelGetLatestVer
};

extern "C" {
// The last call's record.
const FakeVerprobeCall* FakeVerprobeLastCall();
// What the next calls answer: `result` from every entry point, and the first `count` characters
// of `latest` written by DrelGetLatestVer, zero-terminated only when `terminate` is set.
void FakeVerprobeAnswer(int result, const wchar_t* latest, int count, bool terminate);
}

using FakeVerprobeLastCallFunction = const FakeVerprobeCall* (*)();
using FakeVerprobeAnswerFunction = void (*)(int, const wchar_t*, int, bool);
