// Control data of a marking job: the job kind, run flags and counts, the record of the job's
// marking mode and the optional mark transform, and the per-job context the data sources see.
#pragma once

#include "param/extParam.h"
#include "param/seriObject.h"

#include <cstdint>
#include <vector>

// Job kinds; the marking control picks the marker by this value. 1 to 4 are plain marking
// kinds without a mode record.
enum MarkType : int32_t {
    kMarkAxDiv = 11,       // rotary split marking: AxDivCtrlData
    kMarkAxRotText = 12,   // rotary text marking: AxRotTextCtrlData
    kMarkAxAngle = 13,     // rotary angle marking: AxAngleCtrlData
    kMarkAxRing = 14,      // ring (cylinder surface) marking: AxRingCtrlData
    kMarkAxSupRuler = 15,  // ruler marking on the rotary axis: AxSupRulerCtrlData
    kMarkAxRotMove = 16,   // marking while rotating: AxRotMoveCtrlData
    kMarkProject = 20,     // projection marking: ProjectCtrlData
};

// A job. A value: copying clones both extension records, which load and save leave alone.
struct MarkCtrlData {
    int32_t markType = 0;  // MarkType
    bool bAsyn = false;
    bool bOnline = false;
    uint32_t markCount = 0;
    bool bContinuousMark = false;
    bool bSelectMark = false;
    bool bRedLightMark = false;
    bool bSimulateMark = false;
    bool bNoLightMode = false;
    uint32_t pointTime = 0;
    ExtParamProxy extParam;  // the record of the job's marking mode
    ExtParamProxy mrPara;    // an optional MRPara

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

// Rotary split (division) marking.
struct AxDivCtrlData : ExtParam {
    int32_t axisId = 0;
    int32_t mainDir = 0;
    float stepLen = 5.0f;    // mm
    float diameter = 20.0f;  // workpiece, mm
    bool bDivMark = false;
    std::vector<float> vDivStep;
    bool bToZero = false;
    bool bRedMarkToZero = false;
    float dislocCompensate = 0.0f;
    float blockGapCompensate = 0.0f;

    AxDivCtrlData* clone() const override { return new AxDivCtrlData(*this); }
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};

// Rotary text marking.
struct AxRotTextCtrlData : ExtParam {
    int32_t axisId = 0;
    int32_t mainDir = 0;
    float diameter = 20.0f;
    bool bPathHeadOn = false;
    bool bToZero = false;
    bool bRedMarkToZero = false;
    float blockGapCompensate = 0.0f;

    AxRotTextCtrlData* clone() const override { return new AxRotTextCtrlData(*this); }
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};

// Rotary angle marking.
struct AxAngleCtrlData : ExtParam {
    int32_t axisId = 0;
    int32_t mainDir = 0;
    int32_t rotType = 1;
    int32_t circleCount = 5;
    float angleGap = 10.0f;  // interval angle
    bool bToZero = false;

    AxAngleCtrlData* clone() const override { return new AxAngleCtrlData(*this); }
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};

// Ring (cylinder surface) marking.
struct AxRingCtrlData : ExtParam {
    int32_t axisId = 0;
    int32_t mainDir = 0;
    float diameter = 20.0f;
    bool bPathHeadOn = false;
    bool bToZero = false;
    bool bRedMarkToZero = false;

    AxRingCtrlData* clone() const override { return new AxRingCtrlData(*this); }
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};

// Ruler marking on the rotary axis.
struct AxSupRulerCtrlData : ExtParam {
    int32_t rType = 0;  // ruler kind
    int32_t axisId = 0;
    int32_t mainDir = 0;
    int32_t tickCount = 10;
    float minSpace = 1.0f;  // smallest tick spacing
    float diameter = 10.0f;
    bool bToZero = false;
    bool bRedMarkToZero = false;

    AxSupRulerCtrlData* clone() const override { return new AxSupRulerCtrlData(*this); }
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};

// Marking while the axis rotates.
struct AxRotMoveCtrlData : ExtParam {
    int32_t axisId = 0;
    int32_t nProjectType = 0;
    float fAccSpeed = 900000.0f;
    float fSpeedMotor = 30.0f;
    float fAccSpeedMotor = 100.0f;
    float fSpeedScan = 5000.0f;
    float fAccSpeedScan = 900000.0f;
    float fSamePosFilter = 0.0f;
    float fSharpArcFilter = 0.0f;
    float fSpeedStep = 10.0f;
    bool bChangePower = false;
    bool bToZero = false;
    bool bMarkToZero = false;
    bool bRedMarkToZero = false;
    bool bSortRevt = false;

    AxRotMoveCtrlData* clone() const override { return new AxRotMoveCtrlData(*this); }
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};

// Projection marking.
struct ProjectCtrlData : ExtParam {
    int32_t nProjectType = 0;
    float diameter = 20.0f;
    float fFocus = 1.0f;  // focal length

    ProjectCtrlData* clone() const override { return new ProjectCtrlData(*this); }
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};

// Mark transform: each mapped point is shifted by (fDx, fDy), then rotated by fRa degrees
// about (fCx, fCy) when |fRa| is at least 1e-4.
struct MRPara : ExtParam {
    double fDx = 0.0;
    double fDy = 0.0;
    double fRa = 0.0;
    double fCx = 0.0;
    double fCy = 0.0;

    MRPara* clone() const override { return new MRPara(*this); }
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};

// The marking context of one job, handed to every step of the data sources' per-mark cycle.
class markContext {
public:
    explicit markContext(const MarkCtrlData& data) : m_markParam(data) {}

    const unsigned& sentMarkCount() const { return m_sentMarkCount; }
    const unsigned& actualMarkedCount() const { return m_actualMarkedCount; }
    void setSentMarkCount(const unsigned& n) { m_sentMarkCount = n; }
    void setActualMarkedCount(const unsigned& n) { m_actualMarkedCount = n; }
    void addSentMarkCount() { ++m_sentMarkCount; }

    const MarkCtrlData& getMarkParam() const { return m_markParam; }
    // Replaces the job data; the counts stay.
    void setMarkParams(const MarkCtrlData& data) { m_markParam = data; }
    // Counts back to 0 and new job data.
    void reset(const MarkCtrlData& data);
    // A continuous job goes on at any count; otherwise until markCount marks were sent.
    bool shouldContinueMark() const;

private:
    unsigned m_sentMarkCount = 0;
    unsigned m_actualMarkedCount = 0;
    MarkCtrlData m_markParam;
};
