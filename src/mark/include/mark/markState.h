// The marking state of one controller and the records its job cycle keeps: state and
// counters as reported, the card's mark counter bookkeeping, and the logical position that
// the controller shares with its markers.
#pragma once

#include "param/shapePath.h"

#include <atomic>
#include <cstdint>

// A job is active while the state is above 0 and counts as stopped while it is below 2.
enum MarkState : int32_t {
    kMarkIdle = 0,
    kMarkStopped = 1,
    kMarkPreparing = 2,
    kMarkWaitInput = 3,  // waiting for an input port, with the port's message text
    kMarkPaused = 4,
    kMarkMarking = 5,
    kMarkRedLight = 6,
};

// What sendMarkDataChanged reports.
enum MarkDataType : int32_t {
    kMarkDataCounters = 1,  // the counters changed
};

// State and counters, returned by value.
struct MarkStateData {
    int32_t markState = kMarkIdle;
    int32_t markedCount = 0;  // pieces the card counted since the job started
    int32_t totalCount = 0;   // markedCount plus the base: pieces since the last resetCount
    int32_t reserved = 0;
    int32_t pieceCount = 0;   // pieces the job loop completed
    int32_t pieceTime = 0;    // estimated duration of one piece, µs
    int32_t elapsedTime = 0;  // ms since the job started, frozen at its end
};

// The flags of one controller's current job, kept together: written by the job's thread and
// by requests (stop, the job's inputs), read without a lock by the heartbeat, the IO monitor and
// the front end. The job's time accounting is its PieceTimeRecord, its counters the
// MarkCountRecord (under the settings lock).
struct MarkJobFlags {
    std::atomic<int32_t> markState{kMarkIdle};
    std::atomic<int32_t> prevState{kMarkIdle};  // the state a pause of the card returns to
    std::atomic<int32_t> pieceCount{0};         // pieces the job loop completed
    std::atomic<bool> reload{false};            // the mark data is rebuilt at the next piece
    // Copies of the job's control data for the threads that must not read it while a job
    // replaces it (publishJobFlags).
    std::atomic<bool> redMark{false};
    std::atomic<bool> offlineMark{false};
    std::atomic<bool> simulateMark{false};
    // The card's run state as the job last set it: 0 none yet, 1 stopped, 2 ready (waiting for
    // the start buffer), 3 running.
    std::atomic<int32_t> devBosSta{0};
    // The marking mode of the jobs this device's start inputs begin (a MarkType: 1 flat marking,
    // 10 to 20 a mode with a start input of its own, 31 a multi-file plan). The dialog that marks
    // in a mode hands it to its device; the input supervision reads it at every poll.
    std::atomic<int32_t> startInputType{1};
};

// Bookkeeping of the card's mark counter, which wraps after counterModulus counts.
struct MarkCountRecord {
    // The card counts in 16 bits, so a wrap loses 65536, not 65535.
    int32_t counterModulus = 65536;
    int32_t startCount = 0;      // counter at job start
    int32_t currentCount = 0;    // running counter with wraps undone
    int32_t lastBoardCount = 0;  // last raw value read from the card
    int32_t baseCount = 0;       // offset of resetCount plus the pieces of earlier jobs
};

// The origin that every absolute command adds and the logical position (mm) of the last
// move or line a marker sent.
struct MarkPosition {
    PointF2d origin;
    PointF2d current;
};
