// check_word_levels: checks the word game's level tables against the rules of the board and
// the shape of the tables, and every answer against the Persian dictionary and the allow-list.
//   check_word_levels [--dictionary FILE] [--allow FILE]
// Prints one line per problem. Exit status: 0 clean, 1 problems found, 2 bad arguments,
// 77 the dictionary cannot be read (the check is skipped).
#include <fstream>
#include <iostream>
#include <string>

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
    if (!problems.empty()) {
        std::cout << problems.size() << " problem(s)\n";
        return 1;
    }
    std::cout << "word tables: no problems\n";
    return 0;
}
