#pragma once
// The rows a list component builds under its content panel (operations, ranking).
#include "platform/core/ObjectRef.h"

namespace online {

// Destroys every row under the panel, hidden at once so a list built in the same step never
// shows beside the old rows. Nothing happens without a panel.
void ClearRows(const sg::ObjectRef& panel);
// The rows shown under the panel (those on their way out are not counted).
int ShownRows(const sg::ObjectRef& panel);

}  // namespace online
