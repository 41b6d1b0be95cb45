#pragma once
#include <string>

// The attack's process-wide values: the mode of the scene that runs the missions and the
// operation chosen in the hub, which the missions, the store and the defence mission read. The
// scene-level manager (ManOfAllGamePlay) publishes the mode and registers these under its name.
struct AttackRun {
    // The mode: "armani" the campaign, "sookht" an operation from the hub.
    static inline std::string Types;
    static inline int Map_Number = 0;
    static inline int Missle1_Type = 0;
    static inline int Missle1_Nummber = 0;
    static inline int Missle2_Type = -1;  // negative: none
    static inline int Missle2_Nummber = 0;
    static inline int Missle_Defence_Nummber = 0;  // interceptors for the run of the app
    static inline int Building_des_win_number = 0;
    static inline int Level_Number = 0;

    static constexpr const char* kCampaign = "armani";
    static constexpr const char* kOperation = "sookht";
};
