/*
 * Builds each named effect from lists of particle settings. The helpers burst(), ring() and
 * sparks() fill in the common values, parts() picks a recipe by name and adjusts it, and create()
 * turns the result into a root object with one child for each further part. create() keeps the
 * recipes in a static map, so parts() runs once per name there, while registerAll() hands the pool
 * factories that call create() later. A name has to appear both in names() and as a branch of
 * parts(), or create() returns null.
 */
#include "bubbles/ParticlePresets.h"

#include <algorithm>
#include <map>

#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/world/ParticleSystem.h"

namespace hp {

namespace {
const char* kDot = "Pictures/particle_dot";
const char* kStar = "Pictures/particle_star";
const char* kSpark = "Pictures/particle_spark";
const char* kRing = "Pictures/particle_ring";
const char* kPetal = "Pictures/particle_petal";
const char* kShard = "Pictures/particle_shard";
const char* kSmoke = "Pictures/particle_smoke";
const char* kConfetti = "Pictures/particle_confetti";

// Shared palette of effect_rainbow and Confetti. As a vector it is filled during static
// initialisation, so parts() must not be called from another file's global initialiser.
const std::vector<Color> kRainbow = {Color::rgb8(255, 70, 80),  Color::rgb8(255, 160, 40), Color::rgb8(255, 225, 60),
                                     Color::rgb8(90, 215, 80),  Color::rgb8(50, 210, 235), Color::rgb8(70, 120, 245),
                                     Color::rgb8(175, 90, 235)};

// Alpha slips from 1 to 0.9 until `holdUntil`, a fraction of the particle's life, and then drops
// to 0. With the default 0.5, a particle living 0.6 s stays nearly solid for 0.3 s and fades in
// the other 0.3 s.
ColorGradient fadeOut(float holdUntil = 0.5f) {
    return {{{0, Color(1, 1, 1, 1)}, {holdUntil, Color(1, 1, 1, 0.9f)}, {1, Color(1, 1, 1, 0)}}};
}
// The keys are factors on the start size: with the default, a 0.05 particle ends at 0.01.
Curve shrink(float to = 0.2f) { return {{{0, 1}, {1, to}}}; }
Curve grow(float from, float to) { return {{{0, from}, {1, to}}}; }

// A one-shot burst: the shape most effects start from.
ParticleSettings burst(int count, const char* tex, RangeF speed, RangeF size, RangeF life) {
    // Callers overwrite fields after this returns, so whatever a recipe leaves alone keeps the
    // fade and shrink set here.
    ParticleSettings s;
    s.duration = 0.1f;
    s.bursts = {{0.0f, count}};
    s.texture = tex;
    s.startSpeed = speed;
    s.startSize = size;
    s.startLifetime = life;
    s.colorOverLifetime = fadeOut();
    s.sizeOverLifetime = shrink();
    // Leaves room for two full bursts, with a floor of 16 for small effects: a count of 1 gives
    // 16, 12 gives 24 and 70 gives 140.
    s.maxParticles = std::max(count * 2, 16);
    return s;
}
ParticleSettings ring(Color c, float size, float life) {
    // One motionless particle: the plain floats become ranges of a single value, so size and life
    // do not vary.
    ParticleSettings s = burst(1, kRing, 0.0f, size, life);
    s.startColor = c;
    // Replaces the shrink of burst() so that the ring opens outwards: a size of 0.1 runs from 0.04
    // to 0.16.
    s.sizeOverLifetime = grow(0.4f, 1.6f);
    s.colorOverLifetime = ColorGradient::fade(Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0));
    return s;
}
ParticleSettings sparks(int count, Color c, RangeF speed) {
    ParticleSettings s = burst(count, kSpark, speed, {0.012f, 0.02f}, {0.18f, 0.32f});
    s.startColor = c;
    s.velocityStretch = 0.9f;
    // Drag brakes the fast start, so the streaks stay near the burst; LightningEffect lowers it to
    // let them run further.
    s.drag = 2.5f;
    return s;
}
}  // namespace

const std::vector<std::string>& ParticlePresets::names() {
    // Every entry needs its branch in parts(). has(), create() and registerAll() all read this
    // list, so a branch whose name is absent here can be reached through parts() alone.
    static const std::vector<std::string> n = {"SparkExplosion2D", "effect_flower_blow", "ExplosionFireballFire",
                                               "effect_rainbow",   "effect_brick",       "effect_magic_brick",
                                               "effect_bubble_blank", "effect_ice",      "Confetti",
                                               "BallTrail",        "ScoreSparkle",       "effect_win_bonus",
                                               "LightningEffect"};
    return n;
}

bool ParticlePresets::has(std::string_view name) {
    const auto& n = names();
    return std::find(n.begin(), n.end(), name) != n.end();
}

// Order matters in every branch: the first part pushed becomes the root and takes the tint, and
// later ones are numbered children drawn in that order. An unknown name matches no branch and
// gives an empty list.
std::vector<ParticleSettings> ParticlePresets::parts(std::string_view name) {
    std::vector<ParticleSettings> v;
    if (name == "SparkExplosion2D") {
        // Coloured droplets (tinted with the ball's colour), white sparks, a quick ring.
        ParticleSettings drops = burst(16, kDot, {0.35f, 1.1f}, {0.02f, 0.05f}, {0.35f, 0.6f});
        // No start colour is set on this part, which leaves its colour to the tint applied to the
        // root.
        drops.drag = 3.0f;
        drops.gravity = {0, -1.2f};
        drops.shapeRadius = 0.02f;
        v.push_back(drops);
        v.push_back(sparks(8, Color(1, 1, 0.9f, 1), {0.7f, 1.4f}));
        v.push_back(ring(Color(1, 1, 1, 0.8f), 0.1f, 0.25f));
    } else if (name == "effect_flower_blow") {
        ParticleSettings petals = burst(12, kPetal, {0.3f, 0.8f}, {0.03f, 0.05f}, {0.6f, 0.9f});
        petals.palette = {Color::rgb8(255, 140, 190), Color::rgb8(255, 220, 90), Color::rgb8(255, 255, 255)};
        petals.startRotation = {0, 360};
        petals.angularVelocity = {-360, 360};
        petals.gravity = {0, -0.8f};
        petals.drag = 2.0f;
        // Petals keep 0.6 of their size instead of the usual 0.2, so they fade away rather than
        // dwindle.
        petals.sizeOverLifetime = shrink(0.6f);
        v.push_back(petals);
        ParticleSettings stars = burst(6, kStar, {0.2f, 0.6f}, {0.025f, 0.04f}, {0.4f, 0.6f});
        stars.startColor = Color::rgb8(255, 250, 200);
        v.push_back(stars);
    } else if (name == "ExplosionFireballFire") {
        // effect_win_bonus repeats the counts and ranges of this branch to draw the same random
        // numbers, so a change to them here has to be made there too.
        ParticleSettings fire = burst(26, kDot, {0.4f, 1.6f}, {0.04f, 0.09f}, {0.3f, 0.6f});
        // Key times are fractions of life: a particle living 0.6 s turns orange at 0.15 s and red
        // at 0.36 s, and is transparent at 0.6 s.
        fire.colorOverLifetime = {{{0, Color::rgb8(255, 250, 200)}, {0.25f, Color::rgb8(255, 190, 50)},
                                   {0.6f, Color::rgb8(240, 80, 20, 200)}, {1, Color::rgb8(120, 30, 10, 0)}}};
        fire.drag = 3.5f;
        fire.shapeRadius = 0.03f;
        v.push_back(fire);
        ParticleSettings smoke = burst(10, kSmoke, {0.15f, 0.45f}, {0.1f, 0.18f}, {0.6f, 1.0f});
        smoke.colorOverLifetime = {{{0, Color::rgb8(255, 170, 80, 200)}, {0.4f, Color::rgb8(110, 90, 90, 150)}, {1, Color::rgb8(80, 80, 90, 0)}}};
        smoke.sizeOverLifetime = grow(0.6f, 1.5f);
        // Positive y pulls upwards, so the smoke rises while the debris of other effects falls.
        smoke.gravity = {0, 0.3f};
        smoke.drag = 2.0f;
        smoke.startRotation = {0, 360};
        v.push_back(smoke);
        v.push_back(sparks(14, Color::rgb8(255, 230, 120), {1.0f, 2.2f}));
        v.push_back(ring(Color::rgb8(255, 220, 150, 230), 0.3f, 0.3f));
    } else if (name == "LightningEffect") {
        // The lightning bullet's flash along a row: fast bluish-white streaks both ways.
        for (float dir : {0.0f, 180.0f}) {
            ParticleSettings bolt = sparks(24, Color::rgb8(200, 230, 255), {2.0f, 4.5f});
            // Angles are in degrees with 0 along the row, so the two passes send 24 streaks each
            // way, 48 in all, within a narrow arc of 8.
            bolt.direction = dir;
            bolt.arc = 8;
            bolt.velocityStretch = 1.6f;
            bolt.drag = 0.5f;
            v.push_back(bolt);
        }
        v.push_back(ring(Color::rgb8(180, 220, 255, 230), 0.25f, 0.25f));
    } else if (name == "effect_rainbow") {
        ParticleSettings stars = burst(14, kStar, {0.3f, 1.0f}, {0.03f, 0.055f}, {0.5f, 0.8f});
        stars.palette = kRainbow;
        stars.drag = 2.5f;
        stars.angularVelocity = {-240, 240};
        v.push_back(stars);
        ParticleSettings dots = burst(10, kDot, {0.2f, 0.7f}, {0.02f, 0.035f}, {0.4f, 0.6f});
        dots.palette = kRainbow;
        v.push_back(dots);
        v.push_back(ring(Color(1, 1, 1, 0.9f), 0.12f, 0.3f));
    } else if (name == "effect_brick") {
        ParticleSettings shards = burst(10, kShard, {0.4f, 1.1f}, {0.025f, 0.045f}, {0.6f, 0.9f});
        shards.palette = {Color::rgb8(200, 84, 52), Color::rgb8(170, 60, 36), Color::rgb8(226, 196, 160)};
        shards.direction = 90;
        shards.arc = 220;
        // Strong enough to turn the shards within their life: one thrown straight up at 1.1 stops
        // rising after at most 1.1 / 4 = 0.275 s and falls for the rest of its 0.6 to 0.9 s.
        shards.gravity = {0, -4.0f};
        shards.startRotation = {0, 360};
        shards.angularVelocity = {-540, 540};
        shards.colorOverLifetime = fadeOut(0.7f);
        // Clears the shrink that burst() put in, so the shards are not scaled down as they fall.
        shards.sizeOverLifetime = {};
        v.push_back(shards);
        ParticleSettings dust = burst(6, kSmoke, {0.1f, 0.3f}, {0.06f, 0.1f}, {0.4f, 0.6f});
        dust.startColor = Color::rgb8(220, 190, 160, 170);
        dust.sizeOverLifetime = grow(0.6f, 1.4f);
        v.push_back(dust);
    } else if (name == "effect_magic_brick") {
        // The stars must stay the first part: as the root they receive the tint, while the glow
        // and ring have fixed colours of their own.
        ParticleSettings stars = burst(14, kStar, {0.3f, 0.9f}, {0.03f, 0.05f}, {0.5f, 0.8f});
        stars.drag = 2.5f;
        stars.angularVelocity = {-200, 200};
        v.push_back(stars);  // tinted with the revealed colour
        ParticleSettings glow = burst(8, kDot, {0.1f, 0.4f}, {0.04f, 0.07f}, {0.4f, 0.6f});
        glow.startColor = Color::rgb8(200, 160, 255, 200);
        v.push_back(glow);
        v.push_back(ring(Color::rgb8(190, 150, 255, 230), 0.14f, 0.35f));
    } else if (name == "effect_bubble_blank") {
        ParticleSettings drops = burst(12, kDot, {0.3f, 0.9f}, {0.015f, 0.03f}, {0.3f, 0.5f});
        drops.startColor = Color::rgb8(220, 240, 255, 230);
        drops.drag = 3.0f;
        drops.shapeRadius = 0.035f;
        // Drops start on the rim of the 0.035 circle rather than inside it, like a skin bursting.
        drops.emitFromEdge = true;
        v.push_back(drops);
        v.push_back(ring(Color(1, 1, 1, 0.9f), 0.1f, 0.22f));
    } else if (name == "effect_ice") {
        ParticleSettings shards = burst(12, kShard, {0.3f, 1.0f}, {0.02f, 0.04f}, {0.5f, 0.8f});
        shards.palette = {Color::rgb8(200, 240, 255), Color::rgb8(150, 215, 250), Color(1, 1, 1, 1)};
        shards.gravity = {0, -3.0f};
        shards.startRotation = {0, 360};
        shards.angularVelocity = {-400, 400};
        shards.sizeOverLifetime = {};
        v.push_back(shards);
        v.push_back(sparks(6, Color(1, 1, 1, 1), {0.5f, 1.0f}));
    } else if (name == "Confetti") {
        ParticleSettings c = burst(70, kConfetti, {0.9f, 2.2f}, {0.018f, 0.03f}, {2.2f, 3.2f});
        c.palette = kRainbow;
        c.shapeRadius = 0.3f;
        c.direction = 90;
        c.arc = 110;
        c.gravity = {0, -1.3f};
        c.drag = 1.4f;
        c.startRotation = {0, 360};
        c.angularVelocity = {-720, 720};
        // A piece that lives 3.2 s stays nearly solid for 2.56 s and fades only in the last 0.64
        // s.
        c.colorOverLifetime = fadeOut(0.8f);
        c.sizeOverLifetime = {};
        v.push_back(c);
        ParticleSettings stars = burst(20, kStar, {0.5f, 1.6f}, {0.03f, 0.05f}, {0.8f, 1.2f});
        stars.palette = kRainbow;
        stars.shapeRadius = 0.2f;
        stars.drag = 1.5f;
        v.push_back(stars);
    } else if (name == "BallTrail") {
        // Starts from default settings rather than burst(), because the trail emits continuously.
        ParticleSettings t;
        t.looping = true;
        t.duration = 1.0f;
        t.rateOverDistance = 70;
        t.rateOverTime = 10;
        t.startSpeed = {0.0f, 0.05f};
        t.startSize = {0.04f, 0.06f};
        t.startLifetime = {0.22f, 0.3f};
        t.startColor = Color(1, 1, 1, 0.7f);
        t.texture = kDot;
        t.colorOverLifetime = ColorGradient::fade(Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0));
        t.sizeOverLifetime = shrink(0.1f);
        // The cap has to cover fast flight: at 5 units a second the rates give 70 * 5 + 10 = 360
        // particles a second, and with lives of up to 0.3 s about 108 exist at once.
        t.maxParticles = 120;
        v.push_back(t);
        // Copied after `t` is complete, so the glints inherit its looping, life, fade, shrink and
        // cap, and later edits to `t` would not reach them.
        ParticleSettings glints = t;
        glints.rateOverDistance = 12;
        // With no rate over time, glints appear only while the ball moves.
        glints.rateOverTime = 0;
        glints.texture = kStar;
        glints.startSize = {0.02f, 0.035f};
        glints.startSpeed = {0.05f, 0.2f};
        glints.startColor = Color(1, 1, 0.9f, 1);
        v.push_back(glints);
    } else if (name == "effect_win_bonus") {
        // A ball left at a win bursts into light against the sky: a golden-white flash, pastel stars drifting up
        // where a fire would leave smoke, white sparks and a soft ring. It has the shape of the fireball (the same
        // parts, counts and ranges, so it draws the same random numbers) in the colours of the art.
        ParticleSettings flash = burst(26, kDot, {0.4f, 1.6f}, {0.04f, 0.09f}, {0.3f, 0.6f});
        flash.colorOverLifetime = {{{0, Color::rgb8(255, 255, 240)}, {0.25f, Color::rgb8(255, 235, 120)},
                                    {0.6f, Color::rgb8(255, 200, 90, 200)}, {1, Color::rgb8(255, 240, 200, 0)}}};
        flash.drag = 3.5f;
        flash.shapeRadius = 0.03f;
        v.push_back(flash);
        ParticleSettings stars = burst(10, kStar, {0.15f, 0.45f}, {0.1f, 0.18f}, {0.6f, 1.0f});
        stars.colorOverLifetime = {{{0, Color::rgb8(255, 250, 210, 230)}, {0.4f, Color::rgb8(255, 190, 225, 200)},
                                    {1, Color::rgb8(170, 225, 255, 0)}}};
        stars.sizeOverLifetime = grow(0.6f, 1.5f);
        stars.gravity = {0, 0.3f};
        stars.drag = 2.0f;
        stars.startRotation = {0, 360};
        v.push_back(stars);
        v.push_back(sparks(14, Color::rgb8(255, 252, 225), {1.0f, 2.2f}));
        v.push_back(ring(Color::rgb8(255, 245, 190, 230), 0.3f, 0.3f));
    } else if (name == "ScoreSparkle") {
        ParticleSettings stars = burst(8, kStar, {0.2f, 0.6f}, {0.025f, 0.04f}, {0.4f, 0.6f});
        stars.startColor = Color::rgb8(255, 240, 140);
        stars.gravity = {0, 0.5f};
        v.push_back(stars);
    }
    // One-shot effects go back to the pool when done; the trail is stopped by its owner.
    for (auto& s : v) s.despawnWhenDone = false;
    // Only the root carries the flag, so an effect asks for its return once, through the object
    // the pool handed out. The empty check guards front() for unknown names, and BallTrail keeps
    // false on both parts because it loops.
    if (!v.empty() && name != "BallTrail") v.front().despawnWhenDone = true;
    return v;
}

GameObject* ParticlePresets::create(std::string_view name, Transform* parent) {
    // The pool builds many of each: every name's parts are made once.
    static std::map<std::string, std::vector<ParticleSettings>, std::less<>> made;
    // Checked before the map is touched, so unknown names never leave an entry behind.
    if (!has(name)) return nullptr;
    // The transparent comparator std::less<> lets find() take the string_view directly; a
    // std::string is built only when an entry is added.
    auto at = made.find(name);
    if (at == made.end()) at = made.emplace(std::string(name), parts(name)).first;
    // The reference stays valid when other names are added later, since std::map does not move its
    // elements.
    const std::vector<ParticleSettings>& p = at->second;
    if (p.empty()) return nullptr;
    GameObject* root = GameObject::create(std::string(name), parent);
    root->addComponent<ParticleSystem>(p[0]);
    for (size_t i = 1; i < p.size(); ++i) {
        // Children hang under the root and so move with it. Their names carry the part's index,
        // such as "Confetti_1".
        GameObject* child = GameObject::create(std::string(name) + "_" + std::to_string(i), &root->transform());
        auto* ps = child->addComponent<ParticleSystem>(p[i]);
        // Later parts are layered over earlier ones: in SparkExplosion2D the sparks get 1 and the
        // ring 2.
        ps->orderInLayer = int(i);
    }
    return root;
}

void ParticlePresets::registerAll(ObjectPool& pool, int preloadEach) {
    // Each factory owns a copy of its name and calls create() without a parent.
    for (const std::string& n : names())
        pool.registerTemplate(n, [n] { return create(n); }, preloadEach);
}

}  // namespace hp
