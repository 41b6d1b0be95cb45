#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"

class ItemOfWordsMan;

// What the board shows of a trace as it happens: a line through the keys traced so far (and on
// to the finger while it is down), a shake of the keys of a trace that is refused, and the word
// of a new answer flying from the keys to its row. All of it runs in game time, and what it
// shows is kept in fields, so a test without a window reads it.
class WordMotion : public sg::Component {
    SG_COMPONENT(WordMotion)
  public:
    static constexpr float kShakeFor = 0.35f;    // seconds a refused trace's keys shake
    static constexpr float kShakeWidth = 0.12f;  // world units each way at the shake's start
    static constexpr float kShakeTurns = 6;      // back-and-forths a second
    static constexpr float kFlyFor = 0.4f;       // seconds a found word takes to reach its row
    static constexpr float kLineWidth = 0.16f;   // world units across the trace line

    // The board's letter keys with their trace parts, in the same order, and its answer rows.
    std::vector<sg::ObjectRef> keys;
    std::vector<sg::Ref<ItemOfWordsMan>> keyItems;
    std::vector<sg::ObjectRef> rows;
    sg::ObjectRef lineRoot;  // the trace line's segments are made under it, in the board's world
    sg::ObjectRef pointer;   // the tracing pointer: the line's last segment runs to it
    sg::ObjectRef camera;    // the board camera, for a key's place on the screen
    sg::ObjectRef flyer;     // the flying word: a UI text on the board's canvas
    sg::Color lineColor{1, 0.8f, 0.2f, 1};
    float lineLift = 0.27f;  // the line's height over the keys' centres: between their faces and letters

    // What shows now.
    int lineSegments = 0;     // segments of the trace line shown
    float shakeLeft = 0;      // seconds of the shake left
    float flyLeft = 0;        // seconds of the flight left
    int flyRow = -1;          // the row the word flies to
    sg::Vec2 flyFrom, flyTo;  // reference units from the canvas's centre

    void LateUpdate() override;  // after the pointer has moved and the trace is checked
    void OnDisable() override;
    // A trace was refused: its keys shake.
    void Shake();
    // A trace is answer `row`: the word flies from its keys to the row.
    void Fly(int row, const std::string& word);

  private:
    // Brings the keys traced, in the order they were met, up to date with their marks.
    void FollowTrace();
    void DrawLine();
    void Segment(int i, sg::Vec3 a, sg::Vec3 b);
    void ShakeStep(float dt);
    void FlyStep(float dt);
    void EndShake();
    // A world point's place on the board's canvas, in reference units from its centre.
    bool OnCanvas(sg::Vec3 world, sg::Vec2& out) const;

    std::vector<int> order_;    // keys of the trace, in order
    std::vector<int> shaking_;  // keys shaking
    std::vector<sg::GameObject*> segments_;
    struct Moved {
        sg::ObjectRef obj;
        float x;
    };
    std::vector<Moved> moved_;  // the shaking keys' looks and where they rest
};
