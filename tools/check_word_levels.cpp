// check_word_levels: checks the word game's level tables against the rules of the board and
// the shape of the tables, every answer against the Persian dictionary and the allow-list, and
// the bonus word list against the dictionary.
//   check_word_levels [--dictionary FILE] [--allow FILE]
// Prints one line per problem, then how many bonus words the keys of each Persian level allow.
// Exit status: 0 clean, 1 problems found, 2 bad arguments, 77 the dictionary cannot be read
// (the check is skipped).
#include <fstream>
#include <iostream>
#include <string>

#include "wordgame/WordBonus.h"
#include "wordgame/WordLevelCheck.h"

#ifndef SANGAR_WORD_ALLOWLIST
#define SANGAR_WORD_ALLOWLIST "tools/word_allowlist.txt"
#endif

int main(int argc, char** argv) {
    std::string dictionary = "/usr/share/hunspell/fa_IR.dic";
    std::string allowList = SANGAR_WORD_ALLOWLIST;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--dictionary" || arg == "--allow") && i + 1 < argc) {
            (arg == "--dictionary" ? dictionary : allowList) = argv[++i];
        } else {
            std::cerr << "usage: check_word_levels [--dictionary FILE] [--allow FILE]\n";
            return 2;
        }
    }
    if (!std::ifstream(dictionary)) {
        std::cout << "skipped: cannot read the dictionary " << dictionary << "\n";
        return 77;
    }
    const std::vector<std::string> problems = CheckWordTables(dictionary, allowList);
    for (const std::string& problem : problems) std::cout << problem << "\n";
    const std::vector<BonusFigure> figures = BonusWordFigures(WordTable(kLangPersian), word::BonusWordList());
    int total = 0;
    for (const BonusFigure& f : figures) {
        std::cout << "fa level " << f.level << ": " << f.words
                  << (f.words == 1 ? " bonus word\n" : " bonus words\n");
        total += f.words;
    }
    std::cout << "bonus words: " << word::BonusWordList().size() << " in the list, " << total
              << " (level, word) pairs in " << figures.size() << " levels\n";
    if (!problems.empty()) {
        std::cout << problems.size() << " problem(s)\n";
        return 1;
    }
    std::cout << "word tables: no problems\n";
    return 0;
}
