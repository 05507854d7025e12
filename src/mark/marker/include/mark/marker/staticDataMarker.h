// The data marker of a scanner that stands still (mark types 1 to 4), and the base of the
// extension-axis and projection markers: the plain walk of the mark data, framed for an offline
// job by the document index at its start and the trigger wait at its end.
#pragma once

#include "mark/marker/dataMarker.h"

#include "param/markCtrlData.h"

#include <functional>

class StaticDataMarker : public DataMarker {
public:
    explicit StaticDataMarker(int markType) : DataMarker(markType) {}

    SdkError markDataStart() override;
    SdkError markDataEnd() override;

    using DataMarker::markOneShapeData;
    // The item centred on the origin along the chosen axes (its bound's centre moved there).
    SdkError markOneShapeData(const MarkData& data, bool centreX, bool centreY);

protected:
    // A red-light preview of the extension-axis markers: the round again and again until the
    // job is stopped; a failing round ends it with its code. Each round asks the card for its
    // state, as each piece of a plain job does, and a round that queued nothing waits a moment
    // rather than spin.
    SdkError previewUntilStopped(const std::function<SdkError()>& round);
    // The mark once, or in a red-light job its preview until the job is stopped.
    SdkError markOrPreview(const std::function<SdkError()>& mark);
    // What a preview shows of an item: its frame in place of its paths when the board's
    // previews outline, else the item itself.
    MarkData previewOf(const MarkData& data) const;
    // The end of a pass: markDataEnd, then, while the job can still mark, the last commands sent
    // and (when wait) waited for.
    void finishPass(bool wait);
};

// The job's mode record as the marker's own kind, or null when it is missing or of another.
template <class Ctrl>
const Ctrl* jobModeRecord(const MarkCtrlData& job) {
    return dynamic_cast<const Ctrl*>(job.extParam.get());
}
