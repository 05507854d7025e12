// The association records of a parameter set.
#include "qovlink/qovAssociateParam.h"

#include "qovTestSupport.h"

using qov_test::loadText;
using qov_test::saved;

// The initializer fills devName, docName and paramName in that order, and the exact text fixes the
// same key order in the file before it is read back.
TEST(QovAssociateParam, RoundTrip) {
    QovAssociateParamArray list;
    list.push_back({"card 1", "a.qov", "laser A"});
    const std::string text = saved(list);
    EXPECT_EQ(text, R"({"params":[{"devName":"card 1","docName":"a.qov","paramName":"laser A"}]})");
    QovAssociateParamArray back;
    ASSERT_EQ(loadText(back, text), 0u);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].paramName, "laser A");
}
