/*
 * Plays the part of an ad network inside the game: load results and card events become queued
 * reports, delivered later from an end-of-frame hook. StartLoad() decides whether a load is
 * filled, and OpenCard() puts up one card at a time and stops game time and audio until the card
 * closes or goes. DeliverDue() takes the due reports, and deliver() updates the ad's state before
 * telling its banner or interstitial. Everything shared sits in one static State.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <random>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjRef.h"
#include "platform/Time.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/SponsorCard.h"
#include "platform/audio/AudioInterruption.h"

namespace hp {

// An unknown mode gives nullopt rather than the defaults, so a caller can tell a mistyped mode
// from "fill".
std::optional<AdNetworkSettings> AdNetworkSettings::ForMode(const std::string& mode) {
    AdNetworkSettings s;
    if (mode == "fill") return s;
    if (mode == "fail") {
        s.fillRate = 0;
        return s;
    }
    if (mode == "slow") {
        s.latencySeconds = 4.0f;
        return s;
    }
    return std::nullopt;
}

namespace {

// The weak pointer keeps a waiting report from holding its ad alive; if the ad is gone by then,
// the report is dropped.
struct Pending {
    std::weak_ptr<AdCore> core;
    AdNetwork::Report report;
    double due = 0;        // unscaled time
    int64_t frame = 0;     // the frame it was queued on
    std::string message;
};

struct State {
    bool initialized = false;
    std::string appId;
    AdNetworkSettings settings;
    std::mt19937_64 rng{1};
    std::vector<Pending> queue;
    // Not restarted by Reset(), so a late call from an old card can't match the id of a newer ad.
    uint64_t nextCore = 1;
    int loads = 0;
    int hookId = -1;
    // The interstitial on screen.
    std::weak_ptr<AdCore> shown;
    ObjRef card;
    // What the card took from the game, given back when it goes.
    bool holding = false;
    // Meaningful only while `holding` is true.
    float savedTimeScale = 1;
};

State& st() {
    static State s;
    return s;
}

// Called for each post, so the hook is added again if the engine no longer has it. Without an
// engine, reports stay queued until a later post finds one.
void ensureHook() {
    State& s = st();
    if (!Engine::instance()) return;
    if (s.hookId >= 0 && Engine::hasHook(s.hookId)) return;
    // Early among the end-of-frame hooks, so a report is seen before the scene switch of the frame.
    s.hookId = Engine::addEndOfFrameHook([] { AdNetwork::DeliverDue(); }, -50);
}

// The flag makes a second call do nothing. Otherwise that call would save the time scale of 0 set
// by the first, and the release would leave the game stopped.
void holdGame() {
    State& s = st();
    if (s.holding) return;
    s.holding = true;
    s.savedTimeScale = Time::timeScale();
    Time::setTimeScale(0);
    AudioInterruption::Begin();
}

void releaseGame() {
    State& s = st();
    if (!s.holding) return;
    s.holding = false;
    Time::setTimeScale(s.savedTimeScale);
    AudioInterruption::End();
}

const char* reportName(AdNetwork::Report r) {
    switch (r) {
        case AdNetwork::Report::Loaded: return "loaded";
        case AdNetwork::Report::FailedToLoad: return "failed to load";
        case AdNetwork::Report::Opening: return "opening";
        case AdNetwork::Report::Closed: return "closed";
    }
    return "?";
}

// The state changes before the events are raised, so subscribers see the new one. Opening changes
// nothing because OpenCard() has already set Showing. An ad destroyed by an earlier report of the
// same batch hears no more.
void deliver(AdCore& core, const Pending& p) {
    using S = AdCore::State;
    if (core.state == S::Destroyed) return;
    switch (p.report) {
        case AdNetwork::Report::Loaded: core.state = S::Loaded; break;
        case AdNetwork::Report::FailedToLoad: core.state = S::Failed; break;
        case AdNetwork::Report::Opening: break;
        case AdNetwork::Report::Closed: core.state = S::Closed; break;
    }
    Log::info(std::string("ads: ") + core.unitId + " " + reportName(p.report));
    if (core.banner) {
        if (p.report == AdNetwork::Report::Loaded || p.report == AdNetwork::Report::FailedToLoad)
            core.banner->OnLoadAnswered(p.report == AdNetwork::Report::Loaded);
        return;
    }
    InterstitialAd* ad = core.interstitial;
    if (!ad) return;
    switch (p.report) {
        case AdNetwork::Report::Loaded: ad->OnAdLoaded.raise(); break;
        case AdNetwork::Report::FailedToLoad: ad->OnAdFailedToLoad.raise(p.message); break;
        case AdNetwork::Report::Opening: ad->OnAdOpening.raise(); break;
        case AdNetwork::Report::Closed: ad->OnAdClosed.raise(); break;
    }
}

}  // namespace

void AdNetwork::Initialize(const std::string& appId) {
    State& s = st();
    s.initialized = true;
    s.appId = appId;
    Log::info("ads: initialised for " + appId + " (stand-in: nothing is sent)");
}

bool AdNetwork::IsInitialized() { return st().initialized; }
const std::string& AdNetwork::AppId() { return st().appId; }

// Values out of range are pulled in, so a fill rate of 1.5 becomes 1. Seeding here as well makes
// equal settings give the same run of fills and failures.
void AdNetwork::Configure(const AdNetworkSettings& settings) {
    State& s = st();
    s.settings = settings;
    s.settings.fillRate = std::clamp(settings.fillRate, 0.0f, 1.0f);
    s.settings.latencySeconds = std::max(0.0f, settings.latencySeconds);
    s.settings.cardSeconds = std::max(0.0f, settings.cardSeconds);
    s.rng.seed(settings.seed);
}

const AdNetworkSettings& AdNetwork::Settings() { return st().settings; }
int AdNetwork::LoadsRequested() { return st().loads; }
int AdNetwork::PendingReports() { return int(st().queue.size()); }

SponsorCard* AdNetwork::ShownCard() {
    GameObject* o = st().card.get();
    return o ? o->getComponent<SponsorCard>() : nullptr;
}

// Also lifts the hold on the game and puts the default settings back. Queued reports are thrown
// away, so a load still under way gets no answer.
void AdNetwork::Reset() {
    State& s = st();
    if (GameObject* o = s.card.get()) {
        s.card = ObjRef();
        GameObject::Destroy(o);
    }
    releaseGame();
    s.queue.clear();
    s.shown.reset();
    s.initialized = false;
    s.appId.clear();
    s.loads = 0;
    Configure(AdNetworkSettings{});
}

std::shared_ptr<AdCore> AdNetwork::NewCore(const std::string& unitId) {
    auto core = std::make_shared<AdCore>();
    core->id = st().nextCore++;
    core->unitId = unitId;
    return core;
}

void AdNetwork::StartLoad(const std::shared_ptr<AdCore>& core) {
    State& s = st();
    ++s.loads;
    core->state = AdCore::State::Loading;
    if (!s.initialized) {
        Post(core, Report::FailedToLoad, 0, "the ad network has not been initialised");
        return;
    }
    // A number is drawn only for rates strictly between 0 and 1, which makes both ends certain. At
    // 0.25 a draw of 0.1 is filled and one of 0.6 is not.
    const bool filled =
        s.settings.fillRate >= 1.0f ||
        (s.settings.fillRate > 0 && std::uniform_real_distribution<float>(0, 1)(s.rng) < s.settings.fillRate);
    Post(core, filled ? Report::Loaded : Report::FailedToLoad, s.settings.latencySeconds, filled ? "" : "No fill");
}

// Due times use unscaled time because an open card sets the time scale to 0, and scaled time would
// then never reach them. The frame number makes even a report without delay wait for a later
// frame.
void AdNetwork::Post(const std::shared_ptr<AdCore>& core, Report report, float delay, const std::string& message) {
    ensureHook();
    st().queue.push_back({core, report, Time::unscaledTimeAsDouble() + delay, Time::frameCount(), message});
}

// When a card is already up or none can be opened, this returns false and leaves the ad's state
// and the game's time alone.
bool AdNetwork::OpenCard(const std::shared_ptr<AdCore>& core) {
    State& s = st();
    if (s.card.get()) return false;
    SponsorCard* card = SponsorCard::Open(core->unitId, core->id, s.settings);
    if (!card) return false;
    s.card = ObjRef(card->gameObject());
    s.shown = core;
    core->state = AdCore::State::Showing;
    holdGame();
    Post(core, Report::Opening);
    return true;
}

// The game is released even if the ad object has gone meanwhile; only the Closed report needs it.
void AdNetwork::CardClosed(uint64_t coreId) {
    State& s = st();
    auto core = s.shown.lock();
    s.shown.reset();
    s.card = ObjRef();
    releaseGame();
    if (core && core->id == coreId) Post(core, Report::Closed);
}

// Takes the card away without a Closed report. A call for another ad than the one shown is
// ignored, so it can't remove that ad's card. With destroyCard false only the reference is
// dropped.
void AdNetwork::CardGone(uint64_t coreId, bool destroyCard) {
    State& s = st();
    auto core = s.shown.lock();
    if (core && core->id != coreId) return;
    s.shown.reset();
    if (!destroyCard) {
        s.card = ObjRef();
    } else if (GameObject* o = s.card.get()) {
        s.card = ObjRef();
        GameObject::Destroy(o);
    }
    releaseGame();
}

void AdNetwork::DeliverDue() {
    State& s = st();
    const int64_t frame = Time::frameCount();
    const double now = Time::unscaledTimeAsDouble();
    // Take the due reports out first: a subscriber may queue new ones (they wait for a later frame).
    std::vector<Pending> due, waiting;
    for (Pending& p : s.queue) {
        if (p.frame < frame && p.due <= now + 1e-6)
            due.push_back(std::move(p));
        else
            waiting.push_back(std::move(p));
    }
    // Must come before the deliveries: reports posted by subscribers go into this queue and would
    // be lost if it were replaced afterwards.
    s.queue = std::move(waiting);
    for (const Pending& p : due)
        if (auto core = p.core.lock()) deliver(*core, p);
}

}  // namespace hp
