/*
 * Turns the text of the judged word list into a table that is looked up by word. ReadVerdictTable
 * cuts the text into lines and fields, translates the verdict names and adds each entry, reporting
 * a bad line and going on with the next. GameVerdicts does this once for the built-in text and
 * keeps the result, and VerdictOf answers from it.
 */
#include "wordgame/WordVerdicts.h"

#include "platform/base/Log.h"

namespace word {
namespace {

struct Named {
    Verdict verdict;
    const char* name;
};
// Names are written and read from this one list, so they match both ways. A verdict missing here
// would be written as "?" and read back as Unjudged.
constexpr Named kNames[] = {
    {Verdict::Unjudged, "?"},          {Verdict::Common, "common"},       {Verdict::Rare, "rare"},
    {Verdict::NotAWord, "not-a-word"}, {Verdict::Offensive, "offensive"},
};

// Counting "\r" as space lets lines that end in "\r\n" read the same as those ending in "\n".
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The next run of non-space characters of `line` from `at`, moving `at` past it.
std::string_view NextField(std::string_view line, std::size_t& at) {
    while (at < line.size() && IsSpace(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !IsSpace(line[at])) ++at;
    return line.substr(start, at - start);
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

const char* VerdictName(Verdict verdict) {
    for (const Named& n : kNames)
        if (n.verdict == verdict) return n.name;
    return "?";
}

// The match is exact, case included, and `verdict` is left untouched when no name fits.
bool VerdictFromName(std::string_view name, Verdict& verdict) {
    for (const Named& n : kNames) {
        if (name == n.name) {
            verdict = n.verdict;
            return true;
        }
    }
    return false;
}

bool IsTaken(Verdict verdict) {
    return verdict == Verdict::Common || verdict == Verdict::Rare;
}

// The pointer leads into words_, so a later Add may move the entries and leave it dangling.
const JudgedWord* VerdictTable::Find(std::string_view word) const {
    const auto it = index_.find(std::string(word));
    return it == index_.end() ? nullptr : &words_[it->second];
}

bool VerdictTable::Add(JudgedWord entry) {
    // The index stores the place the entry is about to take, so this must run before the push. A
    // repeated word fails here and the first entry stays.
    if (!index_.emplace(entry.word, words_.size()).second) return false;
    words_.push_back(std::move(entry));
    return true;
}

VerdictTable ReadVerdictTable(std::string_view text, std::vector<std::string>& problems) {
    VerdictTable table;
    bool inHeader = true;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // A last line without "\n" takes all that is left, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines count too, so the numbers match the lines of the text.
        ++number;
        const std::string_view line = Trimmed(raw);
        const std::string at = "line " + std::to_string(number) + ": ";
        if (line.empty()) {
            // Blank lines are kept only between or after header comments; those before the first
            // comment are dropped.
            if (inHeader && !table.header.empty()) table.header += "\n";
            continue;
        }
        if (line.front() == '#') {
            // Section lines ("## level 7 ...") end the header; the content tool writes them anew.
            if (line.substr(0, 2) == "##") inHeader = false;
            if (inHeader) table.header += std::string(raw) + "\n";
            continue;
        }
        inHeader = false;
        std::size_t pos = 0;
        JudgedWord entry;
        entry.word = std::string(NextField(line, pos));
        const std::string_view name = NextField(line, pos);
        // The note is the whole rest of the line, so it may hold spaces: "personal ending" stays
        // one note.
        entry.note = std::string(Trimmed(line.substr(pos)));
        entry.line = number;
        if (name.empty()) {
            problems.push_back(at + "\"" + entry.word + "\" has no verdict");
            continue;
        }
        if (!VerdictFromName(name, entry.verdict)) {
            problems.push_back(at + "\"" + std::string(name) +
                               "\" is no verdict (common, rare, not-a-word, offensive or ?)");
            continue;
        }
        // The word is copied because the entry is moved into Add, and a refusal still has to name
        // it.
        const std::string word = entry.word;
        if (!table.Add(std::move(entry))) {
            // Add refuses only a word already held, so Find cannot give null here.
            const JudgedWord* first = table.Find(word);
            problems.push_back(at + "\"" + word + "\" is judged already on line " +
                               std::to_string(first->line));
        }
    }
    // The blank lines that part the header from the table are not part of it.
    while (table.header.size() >= 2 && table.header.compare(table.header.size() - 2, 2, "\n\n") == 0)
        table.header.pop_back();
    return table;
}

const VerdictTable& GameVerdicts() {
    // The static is filled on the first call only, so the text is parsed and its problems logged
    // once.
    static const VerdictTable table = [] {
        std::vector<std::string> problems;
        VerdictTable read = ReadVerdictTable(SpellableWordsText(), problems);
        for (const std::string& problem : problems) sg::Log::Write("spellable words: " + problem);
        return read;
    }();
    return table;
}

Verdict VerdictOf(std::string_view word) {
    const JudgedWord* entry = GameVerdicts().Find(word);
    return entry ? entry->verdict : Verdict::Unjudged;
}

}  // namespace word
