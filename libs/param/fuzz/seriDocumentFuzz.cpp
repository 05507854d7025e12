// Feeds arbitrary bytes to SeriDocument::readFromFile as the content of a file. Seeds (written
// with FUZZ_SEEDS naming a folder) are documents in every encoding, some nested just inside and
// just past the parser's depth limit, so that mutations work on both sides of it; run with a
// -max_len above their size.
#include "param/seriDocument.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// In memory where there is a memory file system, so the disk does not set the pace.
const std::string& scratchFile() {
    static const std::string file = [] {
        std::string tmpl = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/seriDocFuzzXXXXXX");
        int fd = mkstemp(tmpl.data());
        if (fd < 0) std::abort();
        close(fd);
        return tmpl;
    }();
    return file;
}

// A record as files hold them: numbers of each kind, texts with escapes, nested records and lists.
SeriDocument sampleDocument() {
    SeriDocument doc(utils::JsonSave{}, "cfg");
    doc.set("name", std::string("pen \"1\"\t\xE4\xB8\xAD"));
    doc.set("speed", 500.25);
    doc.set("count", -3);
    doc.set("mask", uint64_t(1) << 63);
    doc.set("enabled", true);
    SeriArray list(utils::JsonSave{});
    for (int i = 0; i < 4; ++i) {
        SeriObject item(utils::JsonSave{});
        item.set("x", i * 0.5);
        item.set("y", -i);
        list.addSeriObject(std::move(item));
    }
    doc.setSeriArray("points", std::move(list));
    return doc;
}

// A document whose root holds a chain of objects and arrays levels deep.
SeriDocument nestedDocument(size_t levels) {
    SeriObject inner(utils::JsonSave{});
    inner.set("leaf", 1);
    for (size_t i = 1; i < levels; ++i) {
        SeriObject outer(utils::JsonSave{});
        outer.setSeriObject("a", std::move(inner));
        inner = std::move(outer);
    }
    SeriDocument doc(utils::JsonSave{}, "cfg");
    doc.setSeriObject("deep", std::move(inner));
    return doc;
}

void writeSeeds(const std::string& folder) {
    int written = 0;
    for (uint32_t enc = 0; enc < 4; ++enc) {
        for (size_t levels : {size_t(0), size_t(100), utils::kMaxJsonDepth - 2, utils::kMaxJsonDepth + 2}) {
            SeriDocument doc = levels ? nestedDocument(levels) : sampleDocument();
            const std::string file = folder + "/seed" + std::to_string(written++) + ".cfg";
            if (doc.writeToFile(file, SeriOption::make(enc, enc % 4, enc % 4)) != 0) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* folder = std::getenv("FUZZ_SEEDS")) {
        writeSeeds(folder);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& file = scratchFile();
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    SeriDocument doc(utils::JsonLoad{});
    doc.readFromFile(file);
    return 0;
}
