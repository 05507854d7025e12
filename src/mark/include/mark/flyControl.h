// The controller of fly marking. Nothing in the system makes one (the device wiring makes a
// StaticControl for every board); it marks with the fly marker (mark type 100) and holds the
// fly settings, which no file stores.
#pragma once

#include "mark/markControl.h"
#include "mark/marker/flyMarkSettings.h"

class FlyControl : public MarkControl {
public:
    ~FlyControl() override;

    void setFlySettings(const FlyMarkSettings& settings);
    FlyMarkSettings flySettings() const override;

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
