// Default controller records against hand-written golden files: key order, value types
// and defaults of the saved form, and the golden file read back into a fresh record.
#include "param/axisParam.h"
#include "param/boardParam.h"
#include "param/galvoParam.h"
#include "param/laserParam.h"

#include <gtest/gtest.h>

#include "controllerTestUtil.h"
#include "testing/scriptedErrorHandler.h"

using testing_fakes::ScriptedErrorHandler;

namespace {

template <class T>
void checkGolden(const char* file) {
    const SeriObject golden = ctl_test::readGolden(file);
    // Indented text compares key order and integer/floating distinction, not just values.
    EXPECT_EQ(ctl_test::saved(T{}).stringfy(2), golden.stringfy(2));

    // Aborting on the first key failure proves that every key the reader asks for is
    // in the file with a type that fits its field.
    ScriptedErrorHandler handler(utils::kErrorAbort);
    T loaded;
    EXPECT_EQ(loaded.load(golden), 0u);
    EXPECT_TRUE(handler.codes().empty());
    EXPECT_TRUE(loaded == T{});
}

}  // namespace

TEST(ControllerRecordGolden, DefaultRecordSavesAndLoadsTheGoldenFile) {
    struct Case {
        const char* file;
        void (*check)(const char* file);
    };
    const Case cases[] = {
        {"galvoParam.json", &checkGolden<GalvoParam>},
        {"laserParam.json", &checkGolden<LaserParam>},
        {"ioParam.json", &checkGolden<IOParam>},
        {"redParam.json", &checkGolden<RedlightParam>},
        {"markParam.json", &checkGolden<MarkParam>},
        {"extAxisPar.json", &checkGolden<ExtAxisPar>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c.check(c.file);
    }
}
