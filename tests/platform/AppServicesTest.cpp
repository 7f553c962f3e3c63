// Opening addresses: only http and https, nothing that could be read as more
// than one address or as a command, and never a crash.
#include <gtest/gtest.h>

#include "platform/AppServices.h"
#include "platform/Log.h"

namespace hp {
namespace {

TEST(AppServices, OpensOnlyHttpAndHttpsAddresses) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {{"https://example.org/games", true},
                 {"http://example.org", true},
                 {"HTTPS://EXAMPLE.ORG", true},
                 {"https://", false},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"market://details?id=x", false},
                 {"example.org", false},
                 {"", false},
                 {"https://example.org/a b", false},
                 {"https://example.org/\n--flag", false},
                 {" https://example.org", false}};
    for (const auto& c : cases) EXPECT_EQ(AppServices::IsOpenableAddress(c.url), c.ok) << c.url;
}

TEST(AppServices, ARefusedAddressIsLoggedWithoutItsControlCharacters) {
    EXPECT_FALSE(AppServices::OpenAddress("file:///x\nFAKE LOG LINE"));
    const std::string log = Log::recent(5);
    EXPECT_NE(log.find("refused to open"), std::string::npos);
    EXPECT_EQ(log.find("\nFAKE LOG LINE"), std::string::npos);
    EXPECT_TRUE(AppServices::OpenAddress("https://example.org")) << "without an engine it is only logged";
}

}  // namespace
}  // namespace hp
