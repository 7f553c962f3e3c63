#pragma once
// What became of a power-ball advert, as the ad service reports it to the
// listener of its placement. The service sends only AdsLoaded, AdsRewarded
// (the advert opened: the ball is earned) and AdsClosed; listeners also handle
// AdsFailedToLoad. The other values complete the set of the ad network's
// moments and are never sent.
namespace hp {

enum class ResultAdsPowerBall {
    AdsLoaded = 0,
    AdsFailedToLoad = 1,
    AdsOpened = 2,
    AdsStarted = 3,
    AdsRewarded = 4,
    AdsClosed = 5,
    AdsLeftApplication = 6,
};

}  // namespace hp
