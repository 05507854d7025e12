// The marking controller the device wiring makes for every card: a scanner that stands still.
// It picks the marker by mark type, sets up the trigger of an offline job, and between the
// pieces of a job waits for the card to finish the previous one.
#pragma once

#include "mark/markControl.h"

class StaticControl : public MarkControl {
public:
    StaticControl() = default;
    ~StaticControl() override;

protected:
    // Mark types 1 to 4: the static data marker; the extension-axis and projection markers
    // join the table as they come.
    DataMarker* createMarker(int markType) override;
    SdkError markReady() override;
    SdkError leaveMarkOnce() override;
};
