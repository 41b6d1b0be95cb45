// check_word_levels: checks the word game's level tables against the rules of the board and
// the shape of the tables, every answer against the Persian dictionary and the allow-list, and
// the reviewed table of spellable words against every word the levels' keys spell.
//   check_word_levels [--dictionary FILE] [--allow FILE] [--table FILE] [--write]
// Prints one line per problem (a word no reader has judged yet is "unjudged: ..."), then how
// many bonus words the keys of each Persian level allow. --write first lays the table out anew:
// every word the keys spell gets a line (new ones with the verdict "?", for a reader to judge),
// and words no level spells any more are left out; the check that follows still fails while a
// "?" is left. Exit status: 0 clean, 1 problems found, 2 bad arguments or a table that cannot
// be written, 77 the dictionary cannot be read (the check is skipped).
#include <fstream>
#include <iostream>
#include <string>

#include "wordgame/WordLevelCheck.h"
#include "wordgame/WordVerdicts.h"

#ifndef SANGAR_WORD_ALLOWLIST
#define SANGAR_WORD_ALLOWLIST "tools/word_allowlist.txt"
#endif
#ifndef SANGAR_SPELLABLE_WORDS
#define SANGAR_SPELLABLE_WORDS "src/wordgame/data/spellable_words.txt"
#endif

namespace {

int Usage() {
    std::cerr << "usage: check_word_levels [--dictionary FILE] [--allow FILE] [--table FILE] [--write]\n";
    return 2;
}

// Lays the table out anew in its file; false with a message when it cannot be read or written.
bool WriteTable(const WordCheckFiles& files) {
    word::VerdictTable table;
    std::vector<std::string> unread;
    if (std::ifstream(files.table))
        ReadVerdictTableFile(files.table, table, unread);
    else
        std::cout << "the table " << files.table << " is new\n";
    if (!unread.empty()) {
        // Writing would lose the lines that could not be read: mend them first.
        for (const std::string& line : unread) std::cout << line << "\n";
        std::cerr << "the table is not written while a line cannot be read\n";
        return false;
    }
    WordSet words;
    std::string error;
    if (!ReadWordList(files.dictionary, words, error) || !ReadWordList(files.allowList, words, error)) {
        std::cerr << error << "\n";
        return false;
    }
    std::vector<std::string> dropped;
    const std::string written = WriteVerdictTable(
        table, PlayedKeySets(WordTable(kLangPersian), WordTable(kLangEnglish)), SpellIndex(words), &dropped);
    std::ofstream out(files.table, std::ios::binary | std::ios::trunc);
    if (!(out << written) || !out.flush()) {
        std::cerr << "cannot write " << files.table << "\n";
        return false;
    }
    for (const std::string& w : dropped) std::cout << "left out (no level spells it): " << w << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    WordCheckFiles files{"/usr/share/hunspell/fa_IR.dic", SANGAR_WORD_ALLOWLIST, SANGAR_SPELLABLE_WORDS};
    bool write = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--write") {
            write = true;
        } else if ((arg == "--dictionary" || arg == "--allow" || arg == "--table") && i + 1 < argc) {
            (arg == "--dictionary" ? files.dictionary
             : arg == "--allow"    ? files.allowList
                                   : files.table) = argv[++i];
        } else {
            return Usage();
        }
    }
    if (!std::ifstream(files.dictionary)) {
        std::cout << "skipped: cannot read the dictionary " << files.dictionary << "\n";
        return 77;
    }
    if (write && !WriteTable(files)) return 2;

    const std::vector<std::string> problems = CheckWordTables(files);
    int unjudged = 0;
    for (const std::string& problem : problems) {
        std::cout << problem << "\n";
        if (problem.rfind("unjudged: ", 0) == 0) ++unjudged;
    }
    word::VerdictTable table;
    std::vector<std::string> unread;  // already among the problems
    ReadVerdictTableFile(files.table, table, unread);
    const std::vector<BonusFigure> figures = BonusWordFigures(WordTable(kLangPersian), table);
    int total = 0;
    for (const BonusFigure& f : figures) {
        std::cout << "fa level " << f.level << ": " << f.words
                  << (f.words == 1 ? " bonus word\n" : " bonus words\n");
        total += f.words;
    }
    std::cout << "bonus words: " << total << " (level, word) pairs in " << figures.size() << " levels\n";
    if (!problems.empty()) {
        std::cout << problems.size() << " problem(s)";
        if (unjudged > 0)
            std::cout << ", " << unjudged << " of them unjudged words: judge each in " << files.table
                      << " (check_word_levels --write adds the missing lines)";
        std::cout << "\n";
        return 1;
    }
    std::cout << "word tables: no problems\n";
    return 0;
}
