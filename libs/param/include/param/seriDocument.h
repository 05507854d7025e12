// The root of a serialised document and its file envelope: an 8-byte option word, least
// significant byte first, followed by the root's JSON text encoded as the word says.
// The XOR and AES encodings use fixed keys compiled into the library: the envelope keeps
// files intact and tidy, it does not protect them from anyone.
#pragma once

#include "param/seriObject.h"
#include "utils/path.h"
#include "utils/wo_mmfile.h"

#include <cstdint>
#include <string>

// The option word of a file. Bits 0-3 the payload encoding, 4-5 the AES algorithm slot,
// 6-7 the key slot; bits 8-63 are stored unchanged and ignored on reading.
class SeriOption {
public:
    enum Encoding : uint32_t {
        kBase64 = 0,
        kXor = 1,
        kLzma = 2,
        kAes = 3,
    };
    static constexpr uint64_t kEncodingMask = 0xF;
    static constexpr unsigned kAesSlotShift = 4;
    static constexpr unsigned kKeySlotShift = 6;
    static constexpr uint64_t kSlotMask = 0x3;

    SeriOption() = default;
    explicit SeriOption(uint64_t word) : m_word(word) {}
    static SeriOption make(uint32_t encoding, uint32_t aesSlot = 0, uint32_t keySlot = 0) {
        return SeriOption((encoding & kEncodingMask) | (uint64_t(aesSlot) & kSlotMask) << kAesSlotShift |
                          (uint64_t(keySlot) & kSlotMask) << kKeySlotShift);
    }

    uint64_t word() const { return m_word; }
    uint32_t encoding() const { return static_cast<uint32_t>(m_word & kEncodingMask); }
    uint32_t aesSlot() const { return static_cast<uint32_t>(m_word >> kAesSlotShift & kSlotMask); }
    uint32_t keySlot() const { return static_cast<uint32_t>(m_word >> kKeySlotShift & kSlotMask); }

private:
    uint64_t m_word = 0;
};

class SeriDocument : public SeriObject {
public:
    // The root's own information object.
    static constexpr const char* kInfoKey = "__SERIALIZE__INFORMATION__";
    static constexpr size_t kHeaderSize = 8;

    // Takes over root's content and copies *info (which must not be null).
    SeriDocument(SeriObject&& root, const SeriInfo* info);
    // Empty document to be read; info has the defaults and no extension.
    explicit SeriDocument(utils::JsonLoad tag);
    // Empty document to be written, with the extension of the file it is meant for.
    SeriDocument(utils::JsonSave tag, const std::string& extension);
    SeriDocument(SeriDocument&& other) noexcept;
    SeriDocument& operator=(SeriDocument&& other) noexcept;
    ~SeriDocument() override = default;

    SeriDocument clone() const;
    const SeriInfo* info() const { return &m_info; }
    // Exchanges content only; each root keeps pointing at its own information record.
    void swap(SeriObject& other) noexcept;

    // Reads a file into the root and the information record. kNotOpened for a file that
    // cannot be opened or is shorter than the option word; kParserFailed for an unknown
    // encoding or a payload that does not decode to a JSON object; kTooManyItems for an xz
    // payload that would decode to far more text than its size makes plausible, or text
    // whose tree would pass the tree budget; the absent-key code when the root has no
    // information object.
    SdkError readFromFile(const utils::path& file);
    // Stores the information object in the root (and the file's extension in the record
    // when it has none), then replaces the file in one step. kIllegalParam for an unknown
    // encoding (nothing touched); on any failure the old file stays as it was. The file gets
    // the permission bits `mode` (utils::wo_mmfile::kPrivateMode for files holding secrets).
    SdkError writeToFile(const utils::path& file, SeriOption option = SeriOption(),
                         unsigned mode = utils::wo_mmfile::kDefaultMode) const;

private:
    // The root's info pointer refers to this member; writeToFile may fill its extension.
    mutable SeriInfo m_info;
};
