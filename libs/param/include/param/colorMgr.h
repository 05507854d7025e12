// Pen colours: pen number to display colour, for documents and for the process.
#pragma once

#include "param/paramLib.h"
#include "param/seriObject.h"
#include "utils/color.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

class ColorMgr {
public:
    ColorMgr() = default;

    // Reads {"color": {"<pen>": [bytes...]}, "mode": m}; a mode outside 1-7 is refused
    // (0x270001, table kept); members that do not read are skipped.
    SdkError load(const SeriObject& obj);
    // Writes every entry as four RGBA bytes with mode 3.
    SdkError save(SeriObject& obj) const;

    std::shared_ptr<ColorMgr> clone() const { return std::make_shared<ColorMgr>(*this); }
    void reset() { m_colors.clear(); }
    size_t size() const { return m_colors.size(); }

    // The pen's colour; a pen without one is added as transparent.
    utils::Color& at(size_t pen);
    utils::Color& operator[](size_t pen) { return at(pen); }
    // The pen's colour, or transparent for a pen without one; never changes the table,
    // so any number of readers may share it.
    const utils::Color& at(size_t pen) const;
    const utils::Color& operator[](size_t pen) const { return at(pen); }

    static SdkError load(const param::InitParam& init);
    static void unload();
    static std::shared_ptr<ColorMgr> instance();

private:
    static int32_t keyOf(size_t pen) { return static_cast<int32_t>(pen); }

    std::unordered_map<int32_t, utils::Color> m_colors;
};
