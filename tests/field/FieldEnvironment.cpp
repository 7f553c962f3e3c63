// Ends the tests' shared engine when the test program ends, before the
// engine layer's own static state is torn down.
#include "FieldFixture.h"

namespace hp::test {
namespace {

class FieldEnvironment : public ::testing::Environment {
public:
    void TearDown() override { FieldTest::sharedEngineSlot().reset(); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new FieldEnvironment);

}  // namespace
}  // namespace hp::test
