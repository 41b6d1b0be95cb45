#pragma once
#include <string>

// One word level as the board receives it: its answers and letters joined by "-", an optional
// question, the background picture, the board type, the effect type and the blast interval.
struct Level {
    std::string Answers;
    std::string Question;
    std::string Hurufs;
    std::string Image_Bg;  // picture name
    int Type_Gp = 0;       // 0 letters and rows; 2 the same plus the question; other: no board
    int Type_Eff = 0;
    float timer = 30;

    Level() = default;
    Level(std::string answers, std::string question, std::string hurufs, std::string imageBg, int typeGp,
          int typeEff, float timer_)
        : Answers(std::move(answers)),
          Question(std::move(question)),
          Hurufs(std::move(hurufs)),
          Image_Bg(std::move(imageBg)),
          Type_Gp(typeGp),
          Type_Eff(typeEff),
          timer(timer_) {}
};
