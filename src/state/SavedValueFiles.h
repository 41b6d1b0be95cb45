#pragma once

// Every saved value of the game: field, Save/Load operation suffix, file in the save folder. The
// store (SaveAndLoad) keeps the values; its journal (SaveJournal) knows the files by this table.
// The file names are the contract with players' existing saves; never rename one.
#define SANGAR_SAVED_VALUES(X)                                                                        \
    X(exp, Exp, "zimo72exp.mr7")                                                                      \
    X(level, Level, "zimo72level.mr7")                                                                \
    X(gold, Gold, "zimo72gold.mr7")                                                                   \
    X(money, Money, "zimo72money.mr7")                                                                \
    X(videoNumber, VideoNumber, "zimo72videoNumber.mr7")                                              \
    X(wordGameLevel, WordGameLevel, "zimo72WordGameLevel.mr7")                                        \
    X(tunnelGameLevel, TunnelGameLevel, "zimo72tunnelGameLevel.mr7")                                  \
    X(energy, Energy, "zimo72Energy.mr7")                                                             \
    X(glory, Glory, "zimo72Glory.mr7")                                                                \
    X(AttLevel, AttLevel, "zimo72AttLevel.mr7")                                                       \
    X(allBuildingTimer, AllBuildingTimer, "zimo72allBuildingTimer.mr7")                               \
    X(event_task_timer, Event_task_timer, "zimo72event_task_timer.mr7")                               \
    X(event_task_lastIdSuccess, Event_task_lastIdSuccess, "zimo72Event_task_lastIdSuccess.mr7")       \
    X(event_task_lastVideoNumber, Event_task_lastVideoNumber, "zimo72event_task_lastVideoNumber.mr7") \
    X(event_defence_timer, Event_defence_timer, "zimo72Event_defence_timer.mr7")                      \
    X(energy_timer, Energy_timer, "zimo72Energy_timer.mr7")                                           \
    X(buildings_levels, Buildings_levels, "zimo72Buildings_levels.mr7")                               \
    X(buildings_states, Buildings_states, "zimo72buildings_states.mr7")                               \
    X(buildings_collects, Buildings_collects, "zimo72buildings_collects.mr7")                         \
    X(LevelLast, LevelLast, "zimo72LevelLast.mr7")                                                    \
    X(HelperState, HelperState, "zimo72HelperState.mr7")                                              \
    X(UserName, UserName, "zimo72UserName.mr7")                                                       \
    X(LastGpState, LastGpState, "zimo72LastGpState.mr7")                                              \
    X(CreateLine, CreateLine, "zimo72CreateLine.mr7")                                                 \
    X(Scores, Scores, "zimo72Scores.mr7")                                                             \
    X(DefToday, DefToday, "zimo72DefToday.mr7")                                                       \
    X(DefToolNumber, DefToolNumber, "zimo72DefToolNumber.mr7")                                        \
    X(ArchiveNumber, ArchiveNumber, "zimo71ArchiveNumber.mr7")                                        \
    X(DailyRewNumber, DailyRewNumber, "zimo79DailyRewNumber.mr7")                                     \
    X(DailyRewTimer, DailyRewTimer, "zimo79DailyRewTimer.mr7")
