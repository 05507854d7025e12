// The SDK document's content: the library's record with the pen table after it.
#include "qovlink/qovDocContent.h"

#include "utils/errorHandle.h"

namespace {

constexpr const char* kPenTableKey = "penPar";
constexpr const char* kDefaultPenKey = "defaultPenId";

}  // namespace

SdkError QovDocContent::clone(const std::string& newTitle, const DocContent& source) {
    reset();
    const SdkError result = DocContent::clone(newTitle, source);
    if (const auto* own = dynamic_cast<const QovDocContent*>(&source)) {
        penArray = own->penArray;
        defaultPenId = own->defaultPenId;
    }
    return result;
}

// The library's content has already put each of its failures to the error handler; when the
// handler let it go on, its code still comes back at the end: the content is then only part
// of the file, and the document keeps no path for it, so that no save replaces the file
// with what could be read.
SdkError QovDocContent::load(const SeriObject& obj) {
    const SdkError library = DocContent::load(obj);
    SERI_KEY(library);
    SERI_KEY(obj.getStruct(kPenTableKey, penArray));
    SERI_KEY(obj.get(kDefaultPenKey, defaultPenId));
    return library;
}

SdkError QovDocContent::save(SeriObject& obj) const {
    SERI_KEY(DocContent::save(obj));
    SERI_KEY(obj.setStruct(kPenTableKey, penArray));
    SERI_KEY(obj.set(kDefaultPenKey, defaultPenId));
    return 0;
}
