// The base of every marker: turns the mark data of a job into command-layer calls of its
// controller, pass by pass, on the job's thread. This base holds what every marker shares
// (controller, mark type, current pen, position, data rectangle) and the pass skeleton; the
// walk of paths, pens, images and special items comes with the plain data marker.
#pragma once

#include "mark/markData.h"
#include "mark/markState.h"

#include "param/penParam.h"
#include "utils/sdkError.h"

#include <memory>

class MarkControl;
class MarkModuleMgr;
struct TolmParam;
struct MarkCtrlData;

class DataMarker {
public:
    explicit DataMarker(int markType);
    virtual ~DataMarker();
    DataMarker(const DataMarker&) = delete;
    DataMarker& operator=(const DataMarker&) = delete;

    // One marking pass over the controller's current mark data.
    virtual SdkError markData();
    virtual SdkError markDataStart();
    virtual SdkError markDataEnd();
    virtual SdkError markOneShapeData(const MarkData& data);

    // Stores the controller and its position record; 0x300001 without a controller.
    virtual SdkError setControl(MarkControl* control);
    virtual MarkControl* getControl() const { return m_control; }

    // Before every job: the first pen is always sent and the first polyline starts with a jump.
    void markInit();
    // The next pen switch always sends, even the same pen.
    void resetCurPenPar();

    int markType() const { return m_markType; }
    const PenParam& curPenPar() const { return m_curPenPar; }
    bool forceJump() const { return m_forceJump; }
    const RectF2d& getDataRect() const { return m_dataRect; }

    std::shared_ptr<MarkModuleMgr> getModuleMgr() const;
    bool isRedMark() const;
    const TolmParam& tolmParam() const;
    const PenArray& penArray() const;
    const MarkCtrlData& markCtrlData() const;

protected:
    MarkControl* m_control = nullptr;
    int m_markType;
    PenParam m_curPenPar;
    MarkPosition* m_position = nullptr;
    RectF2d m_dataRect;
    bool m_forceJump = true;
};
