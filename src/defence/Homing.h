#pragma once
#include "platform/core/Engine.h"

// One frame of a homing shot, the player's and the enemy's alike: turns toward the aim at most
// rotateSpeed x dt of the way (a shot already on the aim keeps its heading), moves forward at
// speed, and says whether the aim is now within reach.
bool HomeOn(sg::GameObject& shot, const sg::GameObject& aim, float speed, float rotateSpeed, float dt,
            float reach);
