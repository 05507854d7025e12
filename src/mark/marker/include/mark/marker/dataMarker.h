// The base of every marker: turns the mark data of a job into command-layer calls of its
// controller, pass by pass, on the job's thread. It walks items, pens, paths, dots, pictures and
// special items (delays, ports, axis moves), and turns each polyline, dot series or jump into
// moves and lines with their timing. Every operation is virtual, so the static, rotary, ring,
// ruler and projection markers change only the steps they mark differently.
//
// Every move and line reports the command layer's result: a point the executor cannot map ends
// the pass with that code, so nothing is marked without it.
#pragma once

#include "mark/markData.h"
#include "mark/markState.h"

#include "param/penParam.h"
#include "utils/sdkError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class MarkerHost;
struct TolmParam;
struct MarkCtrlData;

class DataMarker {
public:
    // The longest laser dwell one command carries; longer dots go in pieces (µs).
    static constexpr int kDwellPiece = 50000;
    // An offset smaller than this (mm) moves nothing.
    static constexpr double kNullOffset = 1e-4;
    // Path kinds of the mark data: points joined by marked lines, or each point a dot.
    static constexpr uint8_t kPolylinePath = 1;
    static constexpr uint8_t kDotPath = 2;
    // A fill's outline without its edge: kept with the shape for display, never marked.
    static constexpr uint8_t kHiddenOutlinePath = 17;

    explicit DataMarker(int markType);
    virtual ~DataMarker();
    DataMarker(const DataMarker&) = delete;
    DataMarker& operator=(const DataMarker&) = delete;

    // ---- a pass ----
    // One marking pass over the controller's current mark data.
    virtual SdkError markData();
    // Around the pass (not in simulation or red light): trigger wait, light output, leak signal;
    // then the end pulse, light output off and the piece count.
    virtual SdkError markDataStart();
    virtual SdkError markDataEnd();
    // The type of the item's info, 0 without one.
    virtual int32_t getDataInfoType(const MarkData& data) const;
    virtual SdkError markOneShapeData(const MarkData& data);
    // The item moved by (dx, dy); offsets below kNullOffset are ignored.
    virtual SdkError markOneShapeData(const MarkData& data, double dx, double dy);

    // ---- special items (skipped in red light and simulation) ----
    // 0x300018 (internally) when the item is ordinary path data.
    virtual SdkError markSpecialData(const MarkData& data);
    virtual SdkError markDelayTimer(const MarkDataInfoTimer& timer);
    virtual SdkError markOutport(const MarkDataInfoGpo& gpo);
    virtual SdkError markInport(const MarkDataInfoGpi& gpi);
    virtual SdkError markExtAxis(const MarkDataInfoAxis& axis);
    virtual SdkError markImageData(const MarkData& data);

    // ---- paths ----
    virtual SdkError markPathData(const MarkData& data);
    virtual SdkError markUnitPath(const UnitPath& unit);
    virtual SdkError markOncePath(const PathData& path);
    virtual SdkError markPoints(const PathData& path, int dotTime);
    virtual SdkError markPoint(const PointF2d& p, int dotTime);
    // The laser dwells where the scanner stands for dotTime µs.
    virtual SdkError laserPoint(int dotTime);
    // One polyline through the pen's pipeline: lead-in and lead-out at sharp corners, or wobble,
    // split, then dots or lines.
    virtual SdkError markLines(const PathData& path);
    virtual SdkError markLinesAbs(const PathData& path);
    virtual SdkError markLinesAbsOptimize(const PathData& path);
    // The frame of the data's bounding rectangle, with pen 0; 0x300052 for an empty list.
    virtual SdkError markRect(const MarkDataList& list);
    virtual SdkError markRect(const RectF2d& rect);
    virtual void generatePathFromRect(const RectF2d& rect, UnitPath& out) const;
    virtual RectF2d getDataRect() const { return m_dataRect; }

    // ---- moves; absolute targets are relative to the controller's origin ----
    virtual SdkError doMoveToPoint(const PointF2d& p);
    virtual SdkError doLineToPoint(const PointF2d& p, int duration, int delay);
    // A jump from the current position; one that takes longer than a command carries is sent as
    // equal parts.
    virtual SdkError moveToAbs(const PointF2d& p);
    virtual SdkError moveToAbsByRel(const PointF2d& p);
    virtual SdkError moveToRel(const PointF2d& v);
    virtual int getMoveTime(const PenParam& pen, const PointF2d& from, const PointF2d& to) const;
    virtual int getLineCornerDelay(const PenParam& pen, const PointF2d& a, const PointF2d& b, const PointF2d& c) const;
    virtual SdkError getJumpTime(const PenParam& pen, const PointF2d& from, const PointF2d& to, int& duration,
                                 int& delay, bool limit) const;
    virtual SdkError wobbleLines(const PathData& in, PathData& out);
    // Segments no longer than the board's markLineMaxLen nor the pen's step; points closer
    // than 1e-4 mm to the one before are dropped.
    virtual SdkError splitLines(const PathData& in, PathData& out);
    virtual RectF2d getMarkDataRect(const MarkDataList& list) const;
    // Runs of consecutive unit paths with the same pen.
    virtual std::vector<ShapePath> separateDataByPen(const MarkData& data) const;

    // ---- pens ----
    // 0x300060 when the pen table has no pen of that id.
    virtual SdkError getPenParam(uint8_t penId, PenParam& out) const;
    virtual SdkError sendPenParam(uint8_t penId);
    // The pen becomes current (asking the controller's pen-switch hook first) and its
    // parameters go to the card when it is enabled; the same pen again sends nothing.
    virtual SdkError sendPenParam(const PenParam& pen);
    virtual SdkError sendTriggerWait();

    // Stores the controller (the host of the job) and its position record; 0x300001 without one.
    virtual SdkError setControl(MarkerHost* control);
    virtual MarkerHost* getControl() const { return m_control; }
    // Traces the points with jumps at the pen's marking timing (the position is not followed).
    virtual SdkError moveLinesAbs(const std::vector<MPointF2d>& points, const PenParam& pen);

    // ---- not virtual ----
    // Before every job: the first pen is always sent and the first polyline starts with a jump.
    void markInit();
    // The next pen switch always sends, even the same pen.
    void resetCurPenPar();

    int markType() const { return m_markType; }
    const PenParam& curPenPar() const { return m_curPenPar; }
    bool forceJump() const { return m_forceJump; }

    // The mark data of the controller's current piece.
    const MarkDataList& markDataList() const;
    bool isRedMark() const;
    bool isSimulateMark() const;
    const TolmParam& tolmParam() const;
    const PenArray& penArray() const;
    const MarkCtrlData& markCtrlData() const;

protected:
    // Speed of marked segments and of jumps: the red-light speed in a preview.
    double markSpeed(const PenParam& pen) const;
    double jumpSpeed(const PenParam& pen) const;
    // 0, or 0x210001 for a pen that would mark or jump at a speed of 0 or less.
    SdkError checkPenSpeeds(const PenParam& pen) const;
    // [first, end) index ranges of the item's units with the same pen, in order.
    static std::vector<std::pair<size_t, size_t>> penRuns(const MarkData& data);
    // The dot time of pulse marking: pulsePerPoint pulses at laserFreq kHz, in 10 µs steps.
    static SdkError pulseDotTime(const PenParam& pen, int& dotTime);

    MarkerHost* m_control = nullptr;
    int m_markType;
    PenParam m_curPenPar;
    MarkPosition* m_position = nullptr;
    RectF2d m_dataRect;
    bool m_forceJump = true;
};
