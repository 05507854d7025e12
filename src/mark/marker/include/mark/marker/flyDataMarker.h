// The marker of fly marking (mark type 100): parts that pass the scanner on a line. The start
// of each mark is shifted to where the part is, the first mark of a trigger group starts with an
// absolute jump and the others go on relative to it, and lines are sent relative so that the
// card's fly compensation can bend them.
#pragma once

#include "mark/marker/dataMarker.h"
#include "mark/marker/flyTrigMgr.h"

struct FlyMarkSettings;

class FlyDataMarker : public DataMarker {
public:
    static constexpr int kFlyMarkType = 100;

    FlyDataMarker() : DataMarker(kFlyMarkType) {}

    SdkError markDataStart() override;
    SdkError markDataEnd() override;
    SdkError doMoveToPoint(const PointF2d& p) override;
    SdkError doLineToPoint(const PointF2d& p, int duration, int delay) override;
    // The line's trigger comes through the fly settings, not the board's trigger input.
    SdkError sendTriggerWait() override { return 0; }

    // The outputs of the start of a mark: trigger wait (first mark of a group, when asked for),
    // light output on, leak signal.
    void afterFirstMove();
    // The part stands still: no shift follows it.
    bool isStaticMark() const;
    FlyTrigMgr& trigMgr() { return m_trig; }

private:
    FlyMarkSettings settings() const;

    FlyTrigMgr m_trig;
};
