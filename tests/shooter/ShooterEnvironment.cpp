// Ends the shooter tests' shared engine when the test program ends, so that its
// sequences and objects are released while the engine layer still exists.
#include "ShooterFixture.h"

namespace hp::test {
namespace {

class ShooterEnvironment : public ::testing::Environment {
public:
    void TearDown() override { sharedEngineSlot().reset(); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ShooterEnvironment);

}  // namespace
}  // namespace hp::test
