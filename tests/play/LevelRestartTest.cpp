// A level start after others builds the same level screen as the first start: what the builds keep for the
// run (text sizes measured before, kerning, the mascot's rig and clips) gives the same scene as working it all
// out afresh.
#include "FlowFixture.h"

#include <sstream>

#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "platform/ui/Text.h"
#include "platform/world/CharacterAnimator.h"

namespace hp::test {
namespace {

// Every object of the scene in tree order with its place, its activity, its components and, for texts and
// pictures, what they show and how large the texts measure.
std::string sceneSignature() {
    std::ostringstream out;
    for (GameObject* root : GameObject::roots()) {
        if (root->isDontDestroyOnLoad()) continue;
        root->visit(true, [&](const GameObject& o) {
            const Transform& t = o.transform();
            int depth = 0;
            for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
            out << std::string(size_t(depth), ' ') << o.name() << (o.activeSelf() ? "" : " (off)") << " at "
                << t.localPosition().x << "," << t.localPosition().y << " x" << t.localScale().x << " layer "
                << o.layer() << " " << o.tag() << " [" << o.components().size() << "]";
            if (auto* text = o.getComponent<Text>())
                out << " text \"" << text->text() << "\" " << text->fontSize << " " << text->preferredWidth() << "x"
                    << text->preferredHeight() << " in " << text->lineCount();
            if (auto* s = o.getComponent<SpriteRenderer>()) out << " sprite " << (s->sprite() != nullptr);
            if (auto* a = o.getComponent<CharacterAnimator>()) {
                out << " clips";
                for (const std::string& n : a->animationNames()) out << " " << n;
            }
            out << "\n";
            return true;
        });
    }
    return out.str();
}

TEST_F(GameControllerTest, ALevelStartedAfterOthersBuildsTheSameScreenAsTheFirst) {
    setLevel(3, LevelFromRows({"rrbbyygg", ".ccoopp", "rbygcop"}, 25));
    setLevel(4, LevelFromRows({"bbbb", "yyyy"}, 12, {50, 90, 400}));
    Random::seed(11);
    open(3);
    const std::string first = sceneSignature();
    ASSERT_GT(first.size(), 1000u);
    ASSERT_NE(first.find("LEVEL 3"), std::string::npos);

    Random::seed(12);
    open(4);
    EXPECT_NE(sceneSignature(), first);
    Random::seed(11);
    open(3);
    const std::string again = sceneSignature();
    // Compared line by line, for a readable failure.
    std::istringstream a(first), b(again);
    std::string la, lb;
    int line = 0;
    while (std::getline(a, la) && std::getline(b, lb)) {
        ++line;
        ASSERT_EQ(la, lb) << "line " << line;
    }
    EXPECT_EQ(first, again);
}

}  // namespace
}  // namespace hp::test
