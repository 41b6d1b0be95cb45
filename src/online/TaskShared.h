#pragma once
// What the task's components share: the task list and the view request with their saved
// effects, the countdown's arithmetic, and the figures the panels show.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/OnlineClient.h"
#include "state/SaveAndLoad.h"

namespace tasks {

// Sends the task list request; `onRows` gets the rows of a usable answer (possibly none). An
// unusable answer writes a log line and calls nothing.
void RequestTasks(std::function<void(const std::vector<online::Row>&)> onRows);

// Sends one view. Once the server has counted it, the player's views (videoNumber) and the views
// since the last reward (event_task_lastVideoNumber) each go up by one, read from the store and
// saved at that moment, whether or not the caller is still there; then `onCounted` runs (the
// caller checks its own liveness). A view that fails raises nothing: a view the server never
// counted must not count toward the reward.
void SendView(std::function<void()> onCounted);

// A saved whole number read from its file at this moment: absent reads as 0.
int LoadCount(const SavedValue& v);
// Reads the value from its file, adds `delta` (kept within 32 bits) and saves it; the new number.
int RaiseCount(const SavedValue& v, long long delta);

// Adds a task's gold to the saved gold, read as a decimal number at this moment and saved.
void CollectGold(int score);

// A count in packs of `diverPack` views, rounding toward zero; 0 when diverPack is 0 or less.
long long Packs(long long count, int diverPack);
// The views in one pack from the settings; the default when it is missing or not a positive number.
int DiverPackSetting();

// A number in its shortest decimal form, in the interface's digits.
std::string Shown(long long number);
inline std::string Shown(int number) {
    return Shown(static_cast<long long>(number));
}
std::string Shown(float number);

// The countdown of a task: hours of 59 minutes, ticking once a second. It has ended once any
// part is 0 or less.
struct Countdown {
    float timerH = 0, timerM = 0, timerS = 0;

    // Reads "h:m:s" (three numbers) into 20 - h, m, s; nullopt when the text does not split into
    // three numbers.
    static std::optional<Countdown> FromTimerText(const std::string& text);
    bool Ended() const { return timerH <= 0 || timerM <= 0 || timerS <= 0; }
    // One tick. False when the countdown had already ended: then every part is set to 0. Else
    // `shown` gets the text of this tick (" h : m : s").
    bool Tick(std::string& shown);
    std::string Text() const;  // " h : m : s" in the interface's digits
};

}  // namespace tasks
