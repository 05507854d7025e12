// The base of shapes that carry a text (texts, barcodes, two-dimensional codes): the text,
// the variable-data switch and the ordered list of data-source uuids that feed it.
#pragma once

#include "shape/shapeEntity.h"

#include <string>
#include <vector>

class ReadableEntity : public ShapeEntity {
public:
    ReadableEntity(ShapeType kind, const std::string& shapeName, const std::wstring& content)
        : ShapeEntity(kind, shapeName), m_text(content) {}

    bool isSupportDs() const override { return true; }
    std::wstring getText() const override { return m_text; }
    // Stores the text and rebuilds the geometry; the old text stays when the rebuild fails.
    SdkError setText(const std::wstring& text) override;
    SdkError changeText(const std::wstring& text) { return setText(text); }

    // Whether the text is taken from the data sources at marking time.
    bool dsEnabled() const override { return m_dsEnabled; }
    void setDsEnabled(bool on);
    std::vector<std::string> getDsIdList() const override { return m_dsIds; }
    SdkError setDsIdList(const std::vector<std::string>& ids) override;

protected:
    ReadableEntity(const ReadableEntity&) = default;
    ReadableEntity& operator=(const ReadableEntity&) = default;
    SdkError loadReadable(const SeriObject& obj);
    SdkError saveReadable(SeriObject& obj) const;

    std::wstring m_text;
    bool m_dsEnabled = false;
    std::vector<std::string> m_dsIds;
};
