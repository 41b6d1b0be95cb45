#pragma once
// What may go into the content tables. The game uses these numbers as indexes (map pictures,
// missile types, voice clips), so a row that passes here can never send a client out of range.
#include <optional>
#include <string>

#include "store/Store.h"

namespace server::content {

inline constexpr int kMapCount = 8;        // the hub's battle maps (and its defence waves) 0..7
inline constexpr int kMissileTypes = 5;    // missile types 0..4
inline constexpr int kTaskVoiceClips = 3;  // the city task's voice clips 0..2
inline constexpr size_t kMaxTextBytes = 4000;

// Each gives the reason a row is refused, or nothing when it may be stored.
std::optional<std::string> CheckOperation(const OperationRecord& row);
std::optional<std::string> CheckVow(const VowRecord& row);
std::optional<std::string> CheckTask(const TaskRecord& row);

bool IsHttpUrl(const std::string& url);

}  // namespace server::content
