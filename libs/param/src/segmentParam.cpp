// Storage, comparison and kernel ownership of the picture binarisation settings.
#include "param/segmentParam.h"

#include "utils/logger.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

using ErrorDiffusionParam = SegmentParam::ErrorDiffusionParam;

// Settings inside a block are not put to the error handler; a failed one is only logged.
void logLoadFailure(const char* message) {
    // This form adds " failed:" itself, so its messages must not contain it; the detail form below
    // expects the message to bring its own. Both then print a line that starts with "load
    // failed:".
    utils::Logger(utils::kLogWarn, "param").printf("%s%s%s", "load", " failed:", message);
}

void logLoadFailureDetail(const char* message) {
    utils::Logger(utils::kLogWarn, "param").printf("%s%s", "load", message);
}

// Reads one setting and turns a failure into a log line. Nothing is returned, so one bad setting
// does not stop the rest of its block from being read.
template <class T>
void readSetting(const SeriObject& node, const char* key, T& field, const char* message) {
    if (node.get(key, field) != 0) logLoadFailure(message);
}

}  // namespace

// ---- ErrorDiffusionParam ---------------------------------------------------------

ErrorDiffusionParam::ErrorDiffusionParam(uint8_t rows, uint8_t cols, const int32_t* values, uint8_t thr)
    : useBuiltinFilter(false), threshold(thr) {
    // The product is taken in size_t, since two uint8_t sides can reach 255 * 255 = 65025, far
    // more than either type holds.
    const size_t count = size_t(rows) * cols;
    if (count > kMaxKernelValues) return;  // refused: an empty kernel
    m_rows = rows;
    m_cols = cols;
    // With null values the sides are kept but no storage is made. Non-zero sides therefore do not
    // prove that values exist, and the other methods test m_values as well.
    if (values != nullptr && count != 0) {
        m_values.reset(new int32_t[count]);
        std::copy(values, values + count, m_values.get());
        m_capacity = count;
    }
}

// Builds the new storage completely before any member changes, so if the allocation throws, this
// object still holds its old kernel. The copy gets exactly the values in use: a source with room
// for 25 that holds a 3 by 3 kernel gives a copy with capacity 9.
void ErrorDiffusionParam::copyKernel(const ErrorDiffusionParam& o) {
    std::unique_ptr<int32_t[]> values;
    const size_t count = o.valueCount();
    if (o.m_values && count != 0) {
        values.reset(new int32_t[count]);
        std::copy(o.m_values.get(), o.m_values.get() + count, values.get());
    }
    m_values = std::move(values);
    // Tested after the move, so capacity is non-zero only when storage is really held.
    m_capacity = m_values ? count : 0;
    m_rows = o.m_rows;
    m_cols = o.m_cols;
}

ErrorDiffusionParam::ErrorDiffusionParam(const ErrorDiffusionParam& o)
    : useBuiltinFilter(o.useBuiltinFilter), builtinFilter(o.builtinFilter), threshold(o.threshold) {
    copyKernel(o);
}

ErrorDiffusionParam::ErrorDiffusionParam(ErrorDiffusionParam&& o) noexcept
    : useBuiltinFilter(o.useBuiltinFilter),
      builtinFilter(o.builtinFilter),
      threshold(o.threshold),
      m_rows(o.m_rows),
      m_cols(o.m_cols),
      m_values(std::move(o.m_values)),
      m_capacity(o.m_capacity) {
    // The moved-from object has lost its storage; clearing sides and capacity leaves it as a
    // consistent empty kernel that can be resized or assigned again.
    o.m_rows = 0;
    o.m_cols = 0;
    o.m_capacity = 0;
}

ErrorDiffusionParam& ErrorDiffusionParam::operator=(const ErrorDiffusionParam& o) {
    if (this != &o) {
        // The kernel comes first because it is the only step that can throw; the plain settings
        // change only after it has succeeded.
        copyKernel(o);
        useBuiltinFilter = o.useBuiltinFilter;
        builtinFilter = o.builtinFilter;
        threshold = o.threshold;
    }
    return *this;
}

ErrorDiffusionParam& ErrorDiffusionParam::operator=(ErrorDiffusionParam&& o) noexcept {
    // Without this test, moving an object onto itself would reach the lines below that zero the
    // source and so lose its own sides.
    if (this != &o) {
        useBuiltinFilter = o.useBuiltinFilter;
        builtinFilter = o.builtinFilter;
        threshold = o.threshold;
        m_rows = o.m_rows;
        m_cols = o.m_cols;
        m_values = std::move(o.m_values);
        m_capacity = o.m_capacity;
        o.m_rows = 0;
        o.m_cols = 0;
        o.m_capacity = 0;
    }
    return *this;
}

// Sets the sides and makes room for the values. A refused size returns before anything changes.
// Storage that is large enough is reused with its old contents: going from 5 by 5 to 3 by 3 keeps
// the 25 slots, and the first 9 hold the old numbers until the caller writes new ones. Fresh
// storage starts at zero.
SdkError ErrorDiffusionParam::resize(uint8_t rows, uint8_t cols) {
    const size_t count = size_t(rows) * cols;
    if (count > kMaxKernelValues) return err::kParserFailed;
    if (!m_values || m_capacity < count) {
        // The nothrow form yields null on shortage, so that case reaches the handling below and no
        // exception leaves the method.
        std::unique_ptr<int32_t[]> values(count ? new (std::nothrow) int32_t[count]() : nullptr);
        if (count != 0 && !values) {
            m_values.reset();
            m_capacity = 0;
            // The result of passOrAbort decides the outcome: non-zero returns the error, zero goes
            // on with an empty kernel and reports success. Success therefore does not prove that
            // storage exists.
            if (utils::passOrAbort(err::kNoMemory)) return err::kNoMemory;
            m_rows = 0;
            m_cols = 0;
            return 0;
        }
        m_values = std::move(values);
        m_capacity = count;
    }
    m_rows = rows;
    m_cols = cols;
    return 0;
}

// Compares only what the chosen mode uses: with the built-in filter, the threshold and the filter,
// whatever the user kernels hold; otherwise the threshold, sides and values. User kernels without
// storage do not count as the same.
bool ErrorDiffusionParam::isSameEffect(const ErrorDiffusionParam& o) const {
    if (useBuiltinFilter != o.useBuiltinFilter) return false;
    if (useBuiltinFilter) return threshold == o.threshold && builtinFilter == o.builtinFilter;
    if (!m_values || !o.m_values) return false;
    if (threshold != o.threshold || m_rows != o.m_rows || m_cols != o.m_cols) return false;
    // This form of std::equal takes no end for the second range; the equal sides checked just
    // above are what keep it within o's storage.
    return std::equal(m_values.get(), m_values.get() + valueCount(), o.m_values.get());
}

// ---- SegmentParam ----------------------------------------------------------------

SdkError SegmentParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("method", method));
    {
        SeriObject node(utils::JsonLoad{});
        // Two levels of failure are kept apart in each block below: the code for the block itself
        // goes to SERI_KEY, while a setting inside it is only logged by readSetting.
        SdkError e = obj.viewSeriObject("blackWhiteBin", node);
        if (e == 0) readSetting(node, "threshold", blackWhiteBin.threshold, "error reading blackWhiteBin.threshold value.");
        SERI_KEY(e);
    }
    {
        SeriObject node(utils::JsonLoad{});
        SdkError e = obj.viewSeriObject("localBin", node);
        if (e == 0) {
            readSetting(node, "blockSize", localBin.blockSize, "error reading localBin.blockSize value.");
            readSetting(node, "C", localBin.C, "error reading localBin.C value.");
        }
        SERI_KEY(e);
    }
    {
        SeriObject node(utils::JsonLoad{});
        SdkError e = obj.viewSeriObject("orderedDit", node);
        if (e == 0) {
            readSetting(node, "type", orderedDit.type, "error reading orderedDit.type value.");
            readSetting(node, "threshold", orderedDit.threshold, "error reading orderedDit.threshold value.");
        }
        SERI_KEY(e);
    }
    {
        SeriObject node(utils::JsonLoad{});
        SdkError e = obj.viewSeriObject("errorDiffusion", node);
        if (e == 0) {
            ErrorDiffusionParam& ed = errorDiffusion;
            readSetting(node, "useBuiltinFilter", ed.useBuiltinFilter, "error reading errorDiffusion.useBuiltinFilter value.");
            readSetting(node, "threshold", ed.threshold, "error reading errorDiffusion.threshold value.");
            readSetting(node, "builtinFilter", ed.builtinFilter, "error reading errorDiffusion.builtinFilter value.");
            // The values are read only into a kernel of the size the block gives: values of a
            // kernel whose size was unreadable or refused do not belong to the one held.
            uint8_t rows = 0;
            uint8_t cols = 0;
            bool sized = false;
            // The columns are tried only if the rows were read, and resize runs only with both, so
            // a half-read size does not disturb the kernel held.
            if (node.get("userFileterRows", rows) != 0) {
                logLoadFailureDetail(" failed: error reading errorDiffusion.userFileterRows value.");
            } else if (node.get("userFileterCols", cols) != 0) {
                logLoadFailureDetail(" failed: error reading errorDiffusion.userFileterCols value.");
            } else {
                SdkError r = ed.resize(rows, cols);
                // A refused size and a memory shortage get different messages, as kParserFailed
                // comes only from the size check in resize; 15 by 17 is 255 values and 16 by 16 is
                // 256, one more than the message allows.
                if (r == err::kParserFailed) {
                    logLoadFailureDetail(" failed: errorDiffusion user kernel has more than 255 values.");
                } else if (r != 0) {
                    logLoadFailureDetail(" failed: not enough memory to read errorDiffusion value.");
                }
                sized = r == 0;
            }
            // Taken after resize, so a block of 3 rows and 3 columns asks for 9 values. The
            // storage test is still needed, because resize can report success with an empty
            // kernel.
            const size_t count = ed.valueCount();
            if (sized && ed.m_values && count != 0 &&
                node.getArray("userFileterValues", ed.m_values.get(), count) != 0) {
                logLoadFailure("error reading errorDiffusion.userFileterValues value.");
            }
        }
        SERI_KEY(e);
    }
    {
        SeriObject node(utils::JsonLoad{});
        SdkError e = obj.viewSeriObject("sketch", node);
        if (e == 0) readSetting(node, "threshold", sketch.threshold, "error reading sketchParam.threshold value.");
        SERI_KEY(e);
    }
    return 0;
}

// Mirrors load block by block. Within a block, e keeps the first failure and skips the later
// steps, so a node is attached only when all its settings were written.
SdkError SegmentParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("method", method));
    {
        SeriObject node(utils::JsonSave{});
        SdkError e = node.set("threshold", blackWhiteBin.threshold);
        if (e == 0) e = obj.setSeriObject("blackWhiteBin", std::move(node));
        SERI_KEY(e);
    }
    {
        SeriObject node(utils::JsonSave{});
        SdkError e = node.set("blockSize", localBin.blockSize);
        if (e == 0) e = node.set("C", localBin.C);
        if (e == 0) e = obj.setSeriObject("localBin", std::move(node));
        SERI_KEY(e);
    }
    {
        SeriObject node(utils::JsonSave{});
        SdkError e = node.set("type", orderedDit.type);
        if (e == 0) e = node.set("threshold", orderedDit.threshold);
        if (e == 0) e = obj.setSeriObject("orderedDit", std::move(node));
        SERI_KEY(e);
    }
    {
        const ErrorDiffusionParam& ed = errorDiffusion;
        SeriObject node(utils::JsonSave{});
        SdkError e = node.set("useBuiltinFilter", ed.useBuiltinFilter);
        if (e == 0) e = node.set("threshold", ed.threshold);
        if (e == 0) e = node.set("builtinFilter", ed.builtinFilter);
        if (e == 0) e = node.set("userFileterRows", ed.m_rows);
        if (e == 0) e = node.set("userFileterCols", ed.m_cols);
        // An empty kernel writes its sides but no array; on loading, 0 by 0 gives a count of 0 and
        // the values are not asked for.
        if (e == 0 && ed.m_values && ed.valueCount() != 0) {
            e = node.setArray("userFileterValues", ed.m_values.get(), ed.valueCount());
        }
        if (e == 0) e = obj.setSeriObject("errorDiffusion", std::move(node));
        SERI_KEY(e);
    }
    {
        SeriObject node(utils::JsonSave{});
        SdkError e = node.set("threshold", sketch.threshold);
        if (e == 0) e = obj.setSeriObject("sketch", std::move(node));
        SERI_KEY(e);
    }
    return 0;
}

// Only the settings of the active method are compared, so two objects that differ in an unused
// block still have the same effect.
bool SegmentParam::isSameEffect(const SegmentParam& o) const {
    if (method != o.method) return false;
    switch (method) {
    case kSegmentBlackWhite:
        return blackWhiteBin.isSameEffect(o.blackWhiteBin);
    // Both local methods share localBin, yet one does not match the other, since the method itself
    // was compared first.
    case kSegmentLocal:
    case kSegmentLocalAlt:
        return localBin.isSameEffect(o.localBin);
    case kSegmentOrderedDither:
        return orderedDit.isSameEffect(o.orderedDit);
    case kSegmentErrorDiffusion:
        return errorDiffusion.isSameEffect(o.errorDiffusion);
    case kSegmentSketch:
        return sketch.isSameEffect(o.sketch);
    // Other methods have no settings to compare here, so an equal method is enough.
    default:
        return true;
    }
}
