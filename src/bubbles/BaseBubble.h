#pragma once
// Every ball of a level: the bubbles hanging in the field, the ball lying in
// the cannon, the ball in flight and the special bullets. This is the common
// base: launch, flight (switching field colliders on as the ball climbs), the
// mirror bounce off the side walls, the first contact with a bubble or the
// ceiling, death by popping (a 0.2 s fade, effects, back to the pool after
// 0.5 s) or by dropping (a falling copy takes its place), and the spring wave
// that ripples through the field when a shot lands.
//
// Each kind is a subclass overriding the virtual operations: OnTargetCollision
// (what a flying ball does on contact), OnHit (how a hanging special bubble
// reacts to a landing ball), activeExplode (being set off from outside),
// GroupPop, SetUpFromDocument, OnTurnEnded and Kill (a death); what the board,
// the cannon and the templates need to know of a kind is its BubbleKind record
// (Kind()), filled at the kind's registration. A bubble never removes itself from the grid: it asks the
// board (its IField, handed over by the board that spawned it), which removes
// it and then calls Kill.
//
// A bubble dies once per life: the pool renews the object's life number at
// each hand-out (and the launch renews it again); Kill in a life that was
// already killed does nothing, and the delayed return to the pool checks the
// life it was scheduled for.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/IField.h"
#include "board/IMatrixBubble.h"
#include "bubbles/AnimatedEntity.h"
#include "bubbles/BaseBubbleData.h"
#include "bubbles/BubbleKind.h"
#include "platform/Coroutine.h"
#include "platform/ObjRef.h"
#include "platform/world/ICollisionListener.h"

namespace hp {

class ParticleSystem;
class Transform;

class BaseBubble : public AnimatedEntity, public IMatrixBubble, public ICollisionListener {
public:
    // A reference to a bubble in one life: get() is null once the bubble has
    // gone back to the pool, been handed out again or been destroyed.
    class Ref {
    public:
        Ref() = default;
        explicit Ref(BaseBubble* b) : bubble_(b), obj_(b ? b->gameObject() : nullptr, true) {}
        BaseBubble* get() const { return obj_.get() ? bubble_ : nullptr; }

    private:
        BaseBubble* bubble_ = nullptr;
        ObjRef obj_;
    };

    // Debug label text: "row,column" of the cell, empty while the ball has no cell.
    std::string txtPos;
    // Played when the bubble pops.
    std::vector<ParticleSystem*> explodeEffects;
    // The trail shown while the ball flies: taken from the pool ("BallTrail") at
    // each launch and let go when the flight ends; absent otherwise.
    ParticleSystem* onShotEffects = nullptr;
    // The last impulse given to the flying ball.
    Vec2 velocity;
    // Base size of the throw given to a dropped bubble.
    float dropForceDefault = 0.3f;
    // Working cell of the landing code and the special kinds; the grid reads data.MatrixPosition.
    Vec2 bubbleMatrixPos = BaseBubbleData::kNoCell;
    // The removal comes from a connection check (no check from this bubble's own cell).
    bool dropByChecking = false;
    BaseBubbleData data;
    // Cache of LocationKey().
    std::string locationKey;
    // Balls one launch fires (3 for the triple bomb).
    int quantity = 1;
    // Local position of the bubble when it was last placed in a cell.
    Vec2 hangingPos;
    // The bubble reports score when it pops while hanging.
    bool willGiveScore = true;
    // Set by the grid for bubbles of the anchor row.
    bool IsAnchor = false;
    // The ball is in flight.
    bool IsMoving = false;
    // The bubble is part of the field.
    bool IsHanging = false;
    // The grid's cell size, given when the bubble is created.
    float Radius = 0;
    // Degrees between the balls of one launch.
    float AngleGap = 0;
    // Pool names of the effects spawned when the bubble pops.
    std::vector<std::string> Explosions;
    bool WillResetCombo = false;
    // A special neighbour took over the landing ball.
    bool HitSpecial = false;
    // While true the bubble ignores the spring wave.
    bool isEffectSpring = false;
    // Shape of the spring movement for inputs 0 to 1 (0 at both ends).
    std::function<float(float)> curveSpring;
    // Set by a kind that takes a landing ball over (the iron swallowing it), so
    // that the landing does not settle the ball itself.
    bool swallowed = false;

    BaseBubble();

    // The board the bubble belongs to: null before a board spawned it and once that board has gone.
    IField* Field() const { return field_.get(); }
    void SetField(IField* field) { field_ = IField::Ref(field); }

    int Quantity() const { return quantity; }
    // "row-column" of the cell, computed on first use.
    const std::string& LocationKey();

    // ---- the grid's view of a bubble ----
    BubbleType GetType() const override { return data.Type; }
    BubbleColor GetColor() const override { return data.Color; }
    Vec2 GetMatrixPosition() const override { return data.MatrixPosition; }
    // Puts the bubble's data on a cell; a real cell also records hangingPos.
    void SetUpPos(Vec2 location) override;
    bool GetIsAnchor() const override { return IsAnchor; }
    void SetIsAnchor(bool anchor) override { IsAnchor = anchor; }
    Vec2 GetWorldPosition() const override;

    // The record of the bubble's kind (by its current type).
    const BubbleKind& Kind() const;
    Vec2 GetMatrixPos() const { return data.MatrixPosition; }
    BubbleType GetDataType() const { return data.Type; }
    const BaseBubbleData& GetData() const { return data; }
    bool HasCell() const { return data.MatrixPosition != BaseBubbleData::kNoCell; }

    // ---- the kind's operations ----
    // Equal when both stand on the same cell; a missing bubble is never equal.
    virtual bool Equals(const BaseBubble* other) const;
    // Prepares a bubble the pool has just handed out.
    virtual void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false);
    // A hanging special bubble's reaction to a landing ball; nothing here.
    virtual void OnHit(BaseBubble* hitTarget);
    // What a flying ball does on contact; hitTarget is null for the ceiling.
    virtual void OnTargetCollision(BaseBubble* hitTarget);
    // Ends the bubble's life: pops it in place (exploded) or drops it as a falling copy.
    virtual void Kill(bool exploded, float delay = 0, float dropForce = 1, Transform* dropFromObject = nullptr,
                      bool dropByChecking = false);
    // The short death: fade, back to the pool after 0.5 s, counted for the power bar; no effects, no score.
    void Kill();
    // Put away at once without effects or score (the end-of-level sweep).
    void KillWhenEndGame();
    // The 0.2 s fade of a pop, then the connection check from the bubble's cell.
    virtual void Explode();
    virtual void OnExplodeEffect();
    // Back to the pool.
    virtual void RecycleSelf();
    // The trail of a launch.
    virtual void OnShotEffect();
    // Stops the trail; it stays behind to fade and goes back to the pool.
    void StopShotEffect();
    virtual void SetType(BubbleType type);
    virtual void SetColor(BubbleColor color);
    // Sets a special bubble off from outside; nothing here.
    virtual void activeExplode(std::function<void()> act = {});
    // A group pop or blast reaching a bubble whose kind handles it itself (the
    // ice layer breaks, the magic brick reveals its colour); the arguments are
    // those of the board's DestroyBubble. False: the board destroys it as usual.
    virtual bool GroupPop(bool explodes, bool selfKill, bool dropByChecking, float effectDelay, float dropForce,
                          Transform* dropFromObject);
    // A tile of the level document of colour value `tileColour` becomes this bubble
    // (before it is hung); returns the colour it adds to the level's colours, if any.
    virtual std::optional<BubbleColor> SetUpFromDocument(int tileColour);
    // A turn ended, for a bubble watching the board's turns (IField::WatchTurns).
    virtual void OnTurnEnded() {}
    // Whether OnHit does anything for this kind (the plain stand-in of a kind
    // not built yet says no, so a landing beside it settles normally).
    virtual bool ReactsToHits() const { return true; }

    // ---- flight ----
    using AnimatedEntity::Move;
    // Launches the ball with a 2D impulse.
    void Move(Vec2 force);
    // Stores the impulse and gives it to the body once (unless it is zero).
    void SetVelocity(Vec2 instantForce);
    // Stops the ball; a hanging bubble goes back exactly into its place.
    void CoStablize();

    // ---- spring wave ----
    // One spring movement of the avatar by `dir` (local units), 0.3 s.
    void EffectSpring(Vec2 dir);
    // Joins the spring wave spreading from p0 (world), passed on from centerPoint.
    void checkRoundConnectEffSpring(Vec2 centerPoint, Vec2 p0);

    // Kill has run in the current life.
    bool IsDying() const;
    // The bubble behind a grid entry (null for another kind of entry).
    static BaseBubble* From(IMatrixBubble* b);

    void onCollisionEnter2D(const Collision2D& collision) override;
    void fixedUpdate(float dt) override;

protected:
    // Shows the picture `name` (a resource path such as "Pictures/brick") on the avatar.
    void ShowPicture(const std::string& name);
    // Shakes the avatar's scale for `duration` s with `strength`, back and forth
    // `repetitions` times, then runs `done` (the bomb's and the lightning's tremble).
    void ShakeAvatar(float duration, float strength, int repetitions, std::function<void()> done);
    // Plays the pooled effects of Explosions at the bubble's place, tinted by
    // `tint` when given; returns nothing.
    void SpawnExplosions(const Color* tint);
    // Marks the current life as killed; false when it already was.
    bool BeginDeath();
    // Clears the debug label and the key cache and stops the ball (the common start of a death).
    void StopForDeath();
    // The falling copy of a dropped bubble and its throw.
    void SpawnFallingCopy(float dropForce, Transform* dropFromObject);

private:
    Co coFade();
    Co coSpring(Vec2 dir);
    Co coSpreadSpring(Vec2 p0);

    IField::Ref field_;
    uint32_t killedLife_ = 0;
    CoHandle springCo_;
};

}  // namespace hp
