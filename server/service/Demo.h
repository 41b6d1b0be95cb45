#pragma once
// Content for trying the game against a local server: operations of both kinds and a link, a
// vow, a current task and a few rival players. Only ever written into an empty store.
#include "service/Passwords.h"
#include "store/Store.h"

namespace server {

// True when the demo was written; false (and nothing changed) when the store already held data.
bool SeedDemo(Store& store, Passwords& passwords, Millis now);

}  // namespace server
