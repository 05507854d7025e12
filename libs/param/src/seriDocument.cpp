// Reading and writing the serialised-file envelope.
#include "param/seriDocument.h"

#include "utils/aesCodec.h"
#include "utils/base64Codec.h"
#include "utils/lzmaCodec.h"
#include "utils/ro_mmfile.h"
#include "utils/safeFileWriter.h"
#include "utils/xorCodec.h"

#include <cstring>
#include <new>

namespace {

// Keys of the XOR and AES encodings by key slot: a short phrase padded with NUL bytes,
// all 16 bytes used. Files written with a slot can only be read with the same phrase,
// so these stay as they are. They are no secret; see the header.
constexpr size_t kKeyLength = 16;
const char kKeys[4][kKeyLength] = {
    {'q', 'u', 'i', 'e', 't', ' ', 'h', 'a', 'r', 'b', 'o', 'r', 0, 0, 0, 0},
    {'p', 'a', 'p', 'e', 'r', ' ', 'l', 'a', 'n', 't', 'e', 'r', 'n', 0, 0, 0},
    {'s', 'i', 'l', 'v', 'e', 'r', ' ', 'f', 'o', 'x', ' ', 'd', 'e', 'n', 0, 0},
    {'c', 'o', 'l', 'd', ' ', 'm', 'i', 'n', 't', ' ', 't', 'e', 'a', 0, 0, 0},
};

// AES algorithm identifiers by AES slot (modes in utils/aesCodec.h): CFB, OFB, ECB, CBC.
const uint32_t kAesAlgorithms[4] = {3, 4, 0, 1};

uint64_t readWord(const uint8_t* p) {
    uint64_t word = 0;
    for (size_t i = SeriDocument::kHeaderSize; i-- > 0;) word = word << 8 | p[i];
    return word;
}

void writeWord(uint64_t word, uint8_t* p) {
    for (size_t i = 0; i < SeriDocument::kHeaderSize; ++i) p[i] = static_cast<uint8_t>(word >> (8 * i));
}

// The payload's JSON text, or kParserFailed when the payload does not decode.
SdkError decodePayload(SeriOption option, const uint8_t* data, size_t n, std::string& text) {
    namespace alg = utils::algorithm;
    const char* key = kKeys[option.keySlot()];
    SdkError e;
    switch (option.encoding()) {
        case SeriOption::kBase64: e = alg::base64::decode(reinterpret_cast<const char*>(data), n, text); break;
        case SeriOption::kXor: e = alg::XOR::decode(data, n, key, kKeyLength, text); break;
        case SeriOption::kLzma:
            // A stream that decodes to far more than any real file's text is refused before
            // it is decoded (its index gives the size) or as soon as it passes the bound.
            e = alg::lzma::decompress(data, n, text, alg::lzma::plausibleDecoded(n));
            if (e == err::kOutOfRange) return err::kTooManyItems;
            break;
        case SeriOption::kAes:
            e = alg::aes::decrypt(kAesAlgorithms[option.aesSlot()], data, n, key, kKeyLength, text);
            break;
        default: return err::kParserFailed;
    }
    // A payload that does not decode is reported like text that does not parse; running out of
    // memory is reported as such.
    if (e == err::kNoMemory) return e;
    return e ? err::kParserFailed : err::kOk;
}

SdkError encodePayload(SeriOption option, std::string&& text, std::string& payload) {
    namespace alg = utils::algorithm;
    const char* key = kKeys[option.keySlot()];
    switch (option.encoding()) {
        case SeriOption::kBase64: payload = alg::base64::encode(text); return err::kOk;
        case SeriOption::kXor: {
            SdkError e = alg::XOR::encode(text, key, kKeyLength);
            if (e == 0) payload = std::move(text);
            return e;
        }
        case SeriOption::kLzma: return alg::lzma::compress(text.data(), text.size(), payload);
        case SeriOption::kAes:
            return alg::aes::encrypt(kAesAlgorithms[option.aesSlot()], text.data(), text.size(), key, kKeyLength, payload);
        default: return err::kIllegalParam;
    }
}

}  // namespace

SeriDocument::SeriDocument(SeriObject&& root, const SeriInfo* info) : SeriObject(std::move(root)), m_info(*info) {
    setInfo(&m_info);
}

SeriDocument::SeriDocument(utils::JsonLoad tag) : SeriObject(tag) { setInfo(&m_info); }

SeriDocument::SeriDocument(utils::JsonSave tag, const std::string& extension) : SeriObject(tag), m_info(extension) {
    setInfo(&m_info);
}

SeriDocument::SeriDocument(SeriDocument&& other) noexcept : SeriObject(std::move(other)), m_info(std::move(other.m_info)) {
    setInfo(&m_info);
    other.setInfo(&other.m_info);
}

SeriDocument& SeriDocument::operator=(SeriDocument&& other) noexcept {
    if (this != &other) {
        SeriObject::operator=(std::move(other));
        m_info = std::move(other.m_info);
        setInfo(&m_info);
        other.setInfo(&other.m_info);
    }
    return *this;
}

SeriDocument SeriDocument::clone() const { return SeriDocument(SeriObject::clone(), &m_info); }

void SeriDocument::swap(SeriObject& other) noexcept {
    const SeriInfo* theirs = other.info();
    SeriObject::swap(other);
    other.setInfo(theirs);
    setInfo(&m_info);
}

SdkError SeriDocument::readFromFile(const utils::path& file) {
    utils::ro_mmfile map;
    SdkError e = map.open(file, utils::ro_mmfile::kWholeFile, 0);
    if (e) return err::kNotOpened;
    // Too short to hold the option word: refused before anything is read.
    if (map.size() < kHeaderSize) return err::kNotOpened;
    SeriOption option(readWord(map.data()));
    // A file can ask for more memory than there is (the caps bound it, not to what is free):
    // running out is reported, and the record keeps what it held.
    try {
        std::string text;
        e = decodePayload(option, map.data() + kHeaderSize, map.size() - kHeaderSize, text);
        map.close();
        if (e == 0) e = parser(text.data(), text.size());
    } catch (const std::bad_alloc&) {
        e = err::kNoMemory;
    }
    if (e) return e;

    SeriObject infoNode(utils::JsonLoad{});
    e = viewSeriObject(kInfoKey, infoNode);
    if (e) return e;
    return m_info.load(infoNode);
}

SdkError SeriDocument::writeToFile(const utils::path& file, SeriOption option, unsigned mode) const {
    if (option.encoding() > SeriOption::kAes) return err::kIllegalParam;
    if (m_info.extension.empty()) m_info.extension = file.getExtensionA();

    // The information object is part of the root's state as written; the JSON value
    // behind a const root is still ours to update.
    auto& root = const_cast<SeriDocument&>(*this);
    SeriObject infoNode(utils::JsonSave{});
    if (m_info.save(infoNode) == 0) root.setSeriObject(kInfoKey, std::move(infoNode));

    std::string payload;
    SdkError e = encodePayload(option, stringfy(), payload);
    if (e) return e;

    utils::SafeFileWriter writer(file, payload.size() + kHeaderSize, mode);
    if (!writer.isOpen()) return writer.openError();
    uint8_t header[kHeaderSize];
    writeWord(option.word(), header);
    e = writer.write(0, header, kHeaderSize);
    if (e == 0) e = writer.write(kHeaderSize, payload.data(), payload.size());
    SdkError committed = writer.commit();
    return e ? e : committed;
}
