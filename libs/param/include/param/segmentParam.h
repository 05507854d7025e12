// Picture binarisation settings: the processing method that turns a picture into markable dots
// and one block of settings per method, error diffusion with an optional user filter kernel.
#pragma once

#include "param/seriObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Processing methods and the block each one uses.
enum SegmentMethod : uint8_t {
    kSegmentNone = 0,            // the picture as it is
    kSegmentGray = 1,            // grey scale
    kSegmentBlackWhite = 2,      // threshold: blackWhiteBin
    kSegmentPlain = 3,           // no settings of its own
    kSegmentLocal = 4,           // local thresholds: localBin
    kSegmentLocalAlt = 5,        // local thresholds: localBin
    kSegmentOrderedDither = 6,   // orderedDit
    kSegmentErrorDiffusion = 7,  // errorDiffusion
    kSegmentSketch = 8,          // sketch
};

struct SegmentParam {
    struct SimpleBinarizationParam {
        uint8_t threshold = 128;
        bool isSameEffect(const SimpleBinarizationParam& o) const { return threshold == o.threshold; }
    };

    struct LocalBinarizationParam {
        uint8_t blockSize = 11;
        int8_t C = 2;
        bool isSameEffect(const LocalBinarizationParam& o) const { return blockSize == o.blockSize && C == o.C; }
    };

    struct OrderedDitherParam {
        uint8_t type = 2;
        uint8_t threshold = 128;
        bool isSameEffect(const OrderedDitherParam& o) const { return type == o.type && threshold == o.threshold; }
    };

    // Error diffusion with the built-in filter or a user kernel of rows x columns values. The
    // kernel holds at most kMaxKernelValues values; the rows and columns change only together
    // with the storage, so whenever storage exists it holds rows x columns values.
    class ErrorDiffusionParam {
    public:
        static constexpr size_t kMaxKernelValues = 255;

        bool useBuiltinFilter = true;
        uint8_t builtinFilter = 2;
        uint8_t threshold = 128;

        ErrorDiffusionParam() = default;
        // A user kernel with its own copy of values (none when values is null). A kernel of
        // more than kMaxKernelValues values is refused and the block holds an empty kernel.
        ErrorDiffusionParam(uint8_t rows, uint8_t cols, const int32_t* values, uint8_t threshold);
        ErrorDiffusionParam(const ErrorDiffusionParam& o);
        ErrorDiffusionParam(ErrorDiffusionParam&& o) noexcept;
        ErrorDiffusionParam& operator=(const ErrorDiffusionParam& o);
        ErrorDiffusionParam& operator=(ErrorDiffusionParam&& o) noexcept;
        ~ErrorDiffusionParam() = default;

        uint8_t userFileterRows() const { return m_rows; }
        uint8_t userFileterCols() const { return m_cols; }
        // The kernel in row order, rows x columns values; null when it has no storage.
        const int32_t* userFileterValues() const { return m_values.get(); }
        int32_t* userFileterValues() { return m_values.get(); }
        size_t valueCount() const { return size_t(m_rows) * m_cols; }

        // Room for a rows x cols kernel (new values are 0 until set). 0x270001 when the kernel
        // would exceed kMaxKernelValues; 0x220001 when no storage is available and the error
        // handler aborts (any other answer leaves an empty 0 x 0 kernel and returns 0).
        SdkError resize(uint8_t rows, uint8_t cols);

        bool isSameEffect(const ErrorDiffusionParam& o) const;

    private:
        friend struct SegmentParam;
        void copyKernel(const ErrorDiffusionParam& o);

        uint8_t m_rows = 0;
        uint8_t m_cols = 0;
        std::unique_ptr<int32_t[]> m_values;
        size_t m_capacity = 0;  // values the storage can hold, at least rows x cols
    };

    struct SketchParam {
        uint8_t threshold = 210;
        bool isSameEffect(const SketchParam& o) const { return threshold == o.threshold; }
    };

    uint8_t method = kSegmentGray;  // SegmentMethod
    SimpleBinarizationParam blackWhiteBin;
    LocalBinarizationParam localBin;
    OrderedDitherParam orderedDit;
    ErrorDiffusionParam errorDiffusion;
    SketchParam sketch;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    // Same picture: same method and the same values in the block that method uses.
    bool isSameEffect(const SegmentParam& o) const;
};
