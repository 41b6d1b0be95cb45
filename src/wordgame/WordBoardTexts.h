#pragma once
#include <string>

// The answer board's own texts: what the card under the rows says about a trace, in the three
// interface languages. The puzzle words stay Persian; these follow the build.
namespace word {

// What a trace turned out to be, as the card tells it.
enum class TraceCard {
    Bonus,         // a bonus word counted now
    AlreadyFound,  // an answer or a bonus word found before
    NotAWord,      // nothing this level takes
};

// The card's caption: "Bonus word", "Already found", "Not a word here". Language 0 Persian,
// 1 English, 2 Arabic; any other reads as Persian.
std::string TraceCardCaption(TraceCard card, int lang);

// How far the bonus words are toward the next gold, once `total` words are counted in all,
// in the language's digits: "3 of 10 to the next gold", or when this word paid one,
// "10 of 10: one gold for you!".
std::string BonusCountText(int total, bool paid, int lang);

}  // namespace word
