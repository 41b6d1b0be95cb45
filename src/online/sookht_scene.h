#pragma once

namespace sg {
class Scene;
}

// The hub: the news and operations list with its details and mission monitor, the fuel and the
// vow counter, the league panel, and the operation maps and defence play that a mission opens.
void BuildSookhtScene(sg::Scene& scene);
