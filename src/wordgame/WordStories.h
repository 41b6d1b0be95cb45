#pragma once
#include <string>
#include <vector>

// The story panel that opens each word level: a short title and one or two sentences, written in
// the build's language. The puzzle words stay Persian in every build; the stories do not, so the
// English and Arabic ones name each level's headline word in English or Arabic.
//
// Plain UTF-8 data with no engine dependency. Titles are at most 30 code points and texts at most
// 160, so both fit the panel without wrapping past its frame.
namespace WordStories {

constexpr int kLevels = 61;

// The titles of levels 0 to kLevels - 1, indexed by level number, for lang 0 Persian, 1 English
// or 2 Arabic. Any other number gives an empty list.
const std::vector<std::string>& Titles(int lang);

// The texts, indexed and chosen like Titles.
const std::vector<std::string>& Texts(int lang);

}  // namespace WordStories
