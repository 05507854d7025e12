// The controller of fly marking. Nothing in the system makes one (the device wiring makes a
// StaticControl for every board); it marks with the fly marker (mark type 100) and holds the
// fly settings, which no file stores.
#pragma once

#include "mark/markControl.h"
#include "mark/marker/flyTrigMgr.h"

#include "param/shapePath.h"

#include <cstdint>

struct FlyMarkSettings {
    int32_t flyMode = 0;       // 0 off; 1 start at startPoint; 2 start at the field edge
    PointF2d startPoint;
    bool forward = true;       // the line runs toward +x
    int32_t speedMode = 1;     // 1: the line moves at speed; 2: it stands still
    float speed = 0.0f;        // mm/s
    bool waitTrigger = false;  // the first mark of a group waits for the line's trigger
    int32_t signalCount = 0;   // pieces the line has signalled
    FlyTrigData trig;          // marks per trigger and how a group is marked
};

class FlyControl : public MarkControl {
public:
    ~FlyControl() override;

    void setFlySettings(const FlyMarkSettings& settings);
    FlyMarkSettings flySettings() const;

    // 0x301001 while a fly job waits for the line to signal its next piece.
    SdkError waitFlySignal() const;
    bool isFlyMark() const;
    int getRequestCount() const { return 1; }

protected:
    DataMarker* createMarker(int markType) override;
    SdkError checkNextData() override;
    bool retryStage(SdkError result) const override;

private:
    FlyMarkSettings m_fly;
};
