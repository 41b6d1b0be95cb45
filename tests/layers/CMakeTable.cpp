/*
 * Reads a tree of CMake files without running CMake and gathers its targets, sources, links and
 * include folders into one table. ReadCMakeTree seeds the folder variables and gives the top file
 * to a Reader. There ParseCommands turns text into commands, Run walks them and handles blocks,
 * and Do carries out a plain command once Args has expanded it. Conditions are not judged: the
 * branches of an if() all run, one after another, so the table joins the configurations.
 * Functions, table and definition count are shared by all files, while variables follow folder and
 * function scopes. Forms known to be beyond the reader go into the table's problems.
 */
#include "layers/CMakeTable.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace layers {

namespace {

// Where the build folder would be. Generated sources live there; they are not part of the tree.
const fs::path kBuildFolder = "/nonexistent-sangar-build";

// --- the language: commands and their arguments -------------------------------------------------

struct Arg {
    // Still unexpanded: it may hold ${NAME}, and an escaped semicolon keeps its backslash until
    // SplitList removes it.
    std::string text;
    bool quoted = false;  // a quoted argument stays one argument after expansion
};

// Arguments stay raw until the command runs, because their values depend on the variables at that
// moment. A loop body is parsed once and expanded anew for each item.
struct Command {
    std::string name;  // lower case: command names are case-insensitive
    std::vector<Arg> args;
    int line = 0;
};

std::string Lower(std::string s) {
    // The cast matters: std::tolower is undefined for a negative char, which a byte of UTF-8 text
    // can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The length of a bracket opening "[[" or "[==[" at s[i], with its number of '='; 0 when none.
size_t BracketOpen(const std::string& s, size_t i, size_t& equals) {
    if (i >= s.size() || s[i] != '[') return 0;
    size_t j = i + 1;
    while (j < s.size() && s[j] == '=') ++j;
    if (j >= s.size() || s[j] != '[') return 0;
    // For "[==[" at i = 0, j stops at 3, so `equals` is 2 and the length returned is 4. On a
    // return of 0 `equals` is left untouched.
    equals = j - i - 1;
    return j - i + 1;
}

// Splits a CMake file into its commands. False (with `error`) on text that is no CMake.
bool ParseCommands(const std::string& s, std::vector<Command>& out, std::string& error) {
    size_t i = 0;
    int line = 1;
    // Shares `i` and `line` with the loops below. `at` is the first character after the opening.
    // On success `i` moves past the closing bracket and the newlines inside are counted; on
    // failure both stay as they were, so the error names the line of the opening.
    const auto skipBracket = [&](size_t at, size_t equals, std::string* text) {
        // The closing bracket must have as many '=' as the opening one. With two of them only
        // "]==]" ends the text, and a "]]" inside is content.
        const std::string close = "]" + std::string(equals, '=') + "]";
        const size_t end = s.find(close, at);
        if (end == std::string::npos) return false;
        if (text) *text = s.substr(at, end - at);
        line += static_cast<int>(std::count(s.begin() + at, s.begin() + end, '\n'));
        i = end + close.size();
        return true;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            ++line, ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            size_t equals = 0;
            // A '#' right before a bracket opening starts a comment that can span lines. Any other
            // comment stops at the newline, which is left for the main loop to count.
            if (const size_t open = BracketOpen(s, i + 1, equals)) {
                if (!skipBracket(i + 1 + open, equals, nullptr))
                    return error = "line " + std::to_string(line) + ": a bracket comment never ends", false;
            } else {
                while (i < s.size() && s[i] != '\n') ++i;
            }
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            Command cmd;
            cmd.line = line;
            const size_t start = i;
            while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
            cmd.name = Lower(s.substr(start, i - start));
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
            // Only spaces and tabs were skipped, so a '(' on the next line is an error here.
            if (i >= s.size() || s[i] != '(')
                return error = "line " + std::to_string(line) + ": " + cmd.name + " without its '('", false;
            ++i;
            // Counts parentheses inside the arguments, so only a ')' at depth 0 ends the command.
            // The inner ones become arguments of their own: `if((A) AND B)` gives "(", "A", ")",
            // "AND" and "B".
            int depth = 0;
            for (;;) {
                // Names the line where the command began, since by now `line` has run on to the
                // end of the file.
                if (i >= s.size())
                    return error = "line " + std::to_string(cmd.line) + ": " + cmd.name + "( never ends",
                           false;
                const char a = s[i];
                if (a == '\n') {
                    ++line, ++i;
                } else if (std::isspace(static_cast<unsigned char>(a))) {
                    ++i;
                } else if (a == '#') {
                    size_t equals = 0;
                    if (const size_t open = BracketOpen(s, i + 1, equals)) {
                        if (!skipBracket(i + 1 + open, equals, nullptr))
                            return error = "line " + std::to_string(line) + ": a bracket comment never ends",
                                   false;
                    } else {
                        while (i < s.size() && s[i] != '\n') ++i;
                    }
                } else if (a == '(') {
                    ++depth, ++i;
                    cmd.args.push_back({"(", false});
                } else if (a == ')') {
                    ++i;
                    if (depth == 0) break;
                    --depth;
                    cmd.args.push_back({")", false});
                } else if (a == '"') {
                    ++i;
                    // Marked as quoted even when it stays empty, so "" still counts as one
                    // argument when the command runs.
                    Arg arg{"", true};
                    while (i < s.size() && s[i] != '"') {
                        if (s[i] == '\\' && i + 1 < s.size()) {
                            const char e = s[i + 1];
                            if (e == '\n') {
                                ++line;  // a line continuation
                            } else if (e == 'n') {
                                arg.text += '\n';
                            } else if (e == 't') {
                                arg.text += '\t';
                            } else if (e == ';') {
                                // The backslash is kept, so that SplitList later reads this as a
                                // semicolon within an item and not as a separator.
                                arg.text += "\\;";
                            } else {
                                // Any other escape loses its backslash: \" adds a plain quote and
                                // does not end the argument.
                                arg.text += e;
                            }
                            i += 2;
                            continue;
                        }
                        if (s[i] == '\n') ++line;
                        arg.text += s[i++];
                    }
                    if (i >= s.size())
                        return error = "line " + std::to_string(line) + ": a quoted argument never ends",
                               false;
                    ++i;
                    cmd.args.push_back(std::move(arg));
                } else {
                    size_t equals = 0;
                    if (const size_t open = BracketOpen(s, i, equals)) {
                        // Bracket text is marked as quoted, so semicolons and spaces in it do not
                        // split it.
                        Arg arg{"", true};
                        if (!skipBracket(i + open, equals, &arg.text))
                            return error = "line " + std::to_string(line) + ": a bracket argument never ends",
                                   false;
                        cmd.args.push_back(std::move(arg));
                        // skipBracket has already moved `i` past the argument.
                        continue;
                    }
                    Arg arg;
                    while (i < s.size()) {
                        const char u = s[i];
                        if (std::isspace(static_cast<unsigned char>(u)) || u == '(' || u == ')' || u == '#')
                            break;
                        if (u == '\\' && i + 1 < s.size()) {
                            // Only the escaped semicolon keeps its backslash, for SplitList. An
                            // escaped space or parenthesis becomes part of the argument and does
                            // not end it.
                            arg.text += s[i + 1] == ';' ? std::string("\\;") : std::string(1, s[i + 1]);
                            i += 2;
                        } else if (u == '"') {
                            // The old form: a quoted part inside an unquoted argument.
                            ++i;
                            while (i < s.size() && s[i] != '"') arg.text += s[i++];
                            // The text may end inside the quotes, so the closing quote is stepped
                            // over only when it is there.
                            if (i < s.size()) ++i;
                        } else {
                            arg.text += u;
                            ++i;
                        }
                    }
                    cmd.args.push_back(std::move(arg));
                }
            }
            out.push_back(std::move(cmd));
        } else {
            return error = "line " + std::to_string(line) + ": unexpected '" + std::string(1, c) + "'", false;
        }
    }
    return true;
}

// --- values: variables, lists, globs ---------------------------------------------------------------

using Vars = std::map<std::string, std::string>;

// Empty items are dropped, so "a;;b" gives a and b, and an empty value gives no items. "a\;b"
// gives the single item "a;b".
std::vector<std::string> SplitList(const std::string& value) {
    std::vector<std::string> items;
    std::string item;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == ';') {
            item += ';';
            ++i;
        } else if (value[i] == ';') {
            if (!item.empty()) items.push_back(item);
            item.clear();
        } else {
            item += value[i];
        }
    }
    if (!item.empty()) items.push_back(item);
    return items;
}

// Joins from index `from` on. A `from` at or past the end gives an empty string, which Call relies
// on for ARGN when there are no extra arguments.
std::string JoinList(const std::vector<std::string>& items, size_t from = 0) {
    std::string out;
    for (size_t i = from; i < items.size(); ++i) out += (i > from ? ";" : "") + items[i];
    return out;
}

// Replaces ${NAME} (innermost first, so ${${x}} works) and drops $ENV{NAME} and $CACHE{NAME}.
std::string Expand(std::string text, const Vars& vars) {
    // Dropped first, because the search for "${" below would not find these forms and they would
    // stay in the text.
    for (const char* kind : {"$ENV{", "$CACHE{"}) {
        for (size_t at; (at = text.find(kind)) != std::string::npos;) {
            const size_t end = text.find('}', at);
            if (end == std::string::npos) break;
            text.erase(at, end - at + 1);
        }
    }
    // A replaced value is searched again, so a variable whose value names itself would never
    // finish; the guard stops that.
    for (int guard = 0; guard < 10000; ++guard) {
        // The last "${" has no other opening after it, so it is an innermost one. With x = A and A
        // = src, "${${x}}" becomes "${A}" and then "src".
        const size_t at = text.rfind("${");
        if (at == std::string::npos) break;
        const size_t end = text.find('}', at);
        if (end == std::string::npos) break;
        const auto it = vars.find(text.substr(at + 2, end - at - 2));
        // An unset variable becomes empty text, as it does in CMake.
        text.replace(at, end - at + 1, it == vars.end() ? std::string() : it->second);
    }
    return text;
}

bool Matches(const std::string& pattern, const std::string& name) {
    // '*' and '?' and [set], as a glob of one path component.
    std::string re;
    // Builds a regular expression piece by piece: "*.cpp" becomes "[^/]*\.cpp". It has to match
    // the whole name, so "a.cpp.in" does not pass.
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '*') {
            re += "[^/]*";
        } else if (c == '?') {
            re += "[^/]";
        } else if (c == '[') {
            const size_t end = pattern.find(']', i + 1);
            // A '[' that is never closed stands for itself.
            if (end == std::string::npos) {
                re += "\\[";
            } else {
                std::string set = pattern.substr(i + 1, end - i - 1);
                // A glob negates a set with '!', a regular expression with '^'.
                if (!set.empty() && set[0] == '!') set[0] = '^';
                re += "[" + set + "]";
                i = end;
            }
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') {
            re += c;
        } else {
            // Everything else is escaped, so a dot in the pattern matches only a dot.
            re += '\\';
            re += c;
        }
    }
    return std::regex_match(name, std::regex(re));
}

bool HasWildcard(const std::string& part) {
    return part.find_first_of("*?[") != std::string::npos;
}

// file(GLOB) and file(GLOB_RECURSE) as CMake does them: the components before the last are
// matched one level each; the last matches names in that folder, or in it and every folder
// under it for the recursive form. Sorted, as CMake sorts.
std::vector<std::string> Glob(const fs::path& pattern, bool recurse, bool listFolders) {
    // Starts from the root of the pattern, so the pattern has to be absolute; the caller passes it
    // through Absolute(). `bases` holds the folders that match the components handled so far.
    std::vector<fs::path> bases = {pattern.root_path()};
    std::vector<std::string> parts;
    for (const auto& part : pattern.relative_path()) parts.push_back(part.string());
    if (parts.empty()) return {};
    for (size_t k = 0; k + 1 < parts.size(); ++k) {
        std::vector<fs::path> next;
        for (const fs::path& base : bases) {
            if (!HasWildcard(parts[k])) {
                // A component without wildcards needs no listing, only a check that the folder
                // exists. A missing one drops that base, and with no bases left the result is
                // empty.
                if (fs::is_directory(base / parts[k])) next.push_back(base / parts[k]);
                continue;
            }
            // With an error code, a folder that cannot be opened lists as empty and does not
            // throw.
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(base, ec))
                if (entry.is_directory() && Matches(parts[k], entry.path().filename().string()))
                    next.push_back(entry.path());
        }
        bases = std::move(next);
    }
    const std::string& last = parts.back();
    std::vector<std::string> found;
    const auto take = [&](const fs::directory_entry& entry) {
        if (entry.is_directory() && !listFolders) return;
        // Only the last component of the path is compared, at whatever depth the entry was found.
        if (Matches(last, entry.path().filename().string())) found.push_back(entry.path().string());
    };
    for (const fs::path& base : bases) {
        std::error_code ec;
        if (!fs::is_directory(base)) continue;
        if (recurse) {
            for (const auto& entry : fs::recursive_directory_iterator(base, ec)) take(entry);
        } else {
            for (const auto& entry : fs::directory_iterator(base, ec)) take(entry);
        }
    }
    // Folder iteration has no fixed order; sorting gives the same source order on each run.
    std::sort(found.begin(), found.end());
    return found;
}

// The targets a link item names: "$<LINK_LIBRARY:FEATURE,a,b>" gives a and b,
// "$<BUILD_INTERFACE:a>" gives a; other generator expressions name no target of ours.
std::vector<std::string> LinkItems(const std::string& item) {
    // A plain name or flag comes back unchanged. Only an item that starts as a generator
    // expression is taken apart.
    if (item.rfind("$<", 0) != 0) return {item};
    // An expression that was cut up by a space or semicolon lacks its closing '>' here and names
    // nothing.
    if (item.back() != '>') return {};
    // Cuts off "$<" and ">", three characters in all, leaving the kind, a colon and the rest.
    const std::string inner = item.substr(2, item.size() - 3);
    const size_t colon = inner.find(':');
    if (colon == std::string::npos) return {};
    const std::string kind = inner.substr(0, colon);
    std::string rest = inner.substr(colon + 1);
    if (kind == "BUILD_INTERFACE" || kind == "LINK_ONLY") return {rest};
    if (kind != "LINK_LIBRARY" && kind != "LINK_GROUP") return {};
    std::vector<std::string> names;
    std::stringstream in(rest);
    std::string name;
    bool first = true;
    while (std::getline(in, name, ',')) {
        // The first entry is the feature, not a target: "$<LINK_LIBRARY:F,core,ui>" gives core and
        // ui.
        if (!first && !name.empty()) names.push_back(name);
        first = false;
    }
    return names;
}

// --- the reader --------------------------------------------------------------------------------------

struct Function {
    std::vector<std::string> params;
    // A copy of the commands, because the function can be called after the file that defined it
    // has been read and its command list is gone.
    std::vector<Command> body;
    bool macro = false;
};

// The state of one running file or function body. The pointers are borrowed from the caller, so a
// frame must not outlive the call that made it.
struct Frame {
    Vars* vars;
    // Null for the top file, which has no scope above it.
    Vars* parent;  // for set(... PARENT_SCOPE)
    fs::path file;
    // Open if() blocks in this body alone. A function called inside an if() starts again at 0, so
    // a return() at its top level still ends it.
    int ifDepth = 0;
};

class Reader {
  public:
    Reader(CMakeTable& table, fs::path root) : table_(table), root_(std::move(root)) {}

    // `parent` is the scope that PARENT_SCOPE writes to. A file that cannot be opened or parsed
    // adds one problem and runs none of its commands; it is not listed in filesRead.
    void ReadFile(const fs::path& file, Vars& vars, Vars* parent) {
        std::ifstream in(file);
        if (!in) {
            table_.problems.push_back(Rel(file) + ": cannot be read");
            return;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::vector<Command> commands;
        std::string error;
        if (!ParseCommands(text.str(), commands, error)) {
            table_.problems.push_back(Rel(file) + ": " + error);
            return;
        }
        // Recorded before the commands run, so a file stands ahead of the files it includes or
        // adds.
        table_.filesRead.push_back(file);
        Frame frame{&vars, parent, file};
        // The result is dropped on purpose of scope: a return() ends this file, and the file that
        // read it carries on.
        Run(commands, 0, commands.size(), frame);
    }

  private:
    std::string Rel(const fs::path& p) const { return p.lexically_relative(root_).generic_string(); }
    std::string Where(const Frame& f, const Command& c) const {
        return Rel(f.file) + ":" + std::to_string(c.line);
    }
    void Problem(const Frame& f, const Command& c, const std::string& what) {
        table_.problems.push_back(Where(f, c) + ": " + what);
    }

    // With SRC = "a.cpp;b.cpp", an unquoted ${SRC} gives two arguments and a quoted "${SRC}" gives
    // one. An empty value gives no argument when unquoted and one empty argument when quoted.
    std::vector<std::string> Args(const Command& c, const Vars& vars) const {
        std::vector<std::string> out;
        for (const Arg& a : c.args) {
            if (a.quoted) {
                out.push_back(Expand(a.text, vars));
            } else {
                for (std::string& item : SplitList(Expand(a.text, vars))) out.push_back(std::move(item));
            }
        }
        return out;
    }

    // The folder of the CMakeLists.txt being read. It stays the same inside an included file, so
    // relative paths there start from the includer's folder.
    fs::path CurrentFolder(const Vars& vars) const {
        const auto it = vars.find("CMAKE_CURRENT_SOURCE_DIR");
        return it == vars.end() ? root_ : fs::path(it->second);
    }
    fs::path Absolute(const std::string& p, const Vars& vars) const {
        const fs::path path(p);
        // Normalized by text, so "a/../b.cpp" and "b.cpp" become equal paths and AddSources can
        // spot the duplicate.
        return (path.is_absolute() ? path : CurrentFolder(vars) / path).lexically_normal();
    }

    // The index of the command that closes the block opened at `open`, or `end` when none does.
    size_t BlockEnd(const std::vector<Command>& cmds, size_t open, size_t end, const std::string& opener,
                    const std::string& closer) const {
        // The loop starts on the opener itself, so depth is 1 after the first step. Nested blocks
        // of the same kind raise and lower it, and the matching closer brings it to 0.
        int depth = 0;
        for (size_t i = open; i < end; ++i) {
            if (cmds[i].name == opener) ++depth;
            if (cmds[i].name == closer && --depth == 0) return i;
        }
        return end;
    }

    Target& TargetNamed(const std::string& name, const Frame& f, const Command& c) {
        // Creates the entry at first mention, which may be a link or source command ahead of the
        // definition. `where` keeps that first place, and `defined` stays unset until add_library
        // or add_executable sets it.
        Target& t = table_.targets[name];
        if (t.name.empty()) {
            t.name = name;
            t.where = Where(f, c);
        }
        return t;
    }

    void AddSources(Target& t, const std::vector<std::string>& items, size_t from, const Vars& vars) {
        for (size_t i = from; i < items.size(); ++i) {
            const std::string& item = items[i];
            // A source behind a generator expression has no path that can be known here.
            if (item.find("$<") != std::string::npos) continue;
            if (item == "PRIVATE" || item == "PUBLIC" || item == "INTERFACE") continue;
            const fs::path path = Absolute(item, vars);
            const std::string text = path.string();
            if (text.rfind(kBuildFolder.string(), 0) == 0) continue;  // generated in the build folder
            // All branches are read, so the same file can be added more than once; the first place
            // in the order is kept.
            if (std::find(t.sources.begin(), t.sources.end(), path) == t.sources.end())
                t.sources.push_back(path);
        }
    }

    // Runs cmds[begin, end). False once a return() outside any if() ends the file or function.
    bool Run(const std::vector<Command>& cmds, size_t begin, size_t end, Frame& f) {
        for (size_t i = begin; i < end; ++i) {
            const Command& c = cmds[i];
            Vars& vars = *f.vars;
            // Handled before anything in the block runs: the body is only stored, and its
            // arguments are expanded when the function is called.
            if (c.name == "function" || c.name == "macro") {
                const size_t close = BlockEnd(cmds, i, end, c.name, "end" + c.name);
                const std::vector<std::string> args = Args(c, vars);
                if (close == end || args.empty()) {
                    Problem(f, c, c.name + " without its end" + c.name);
                    return true;
                }
                // Stored in lower case to match the parsed command names. A second definition
                // replaces the first.
                Function& fn = functions_[Lower(args[0])];
                fn.params.assign(args.begin() + 1, args.end());
                fn.body.assign(cmds.begin() + static_cast<long>(i) + 1,
                               cmds.begin() + static_cast<long>(close));
                fn.macro = c.name == "macro";
                i = close;
                continue;
            }
            if (c.name == "foreach") {
                const size_t close = BlockEnd(cmds, i, end, "foreach", "endforeach");
                if (close == end) {
                    Problem(f, c, "foreach without its endforeach");
                    return true;
                }
                const std::vector<std::string> args = Args(c, vars);
                std::vector<std::string> items;
                // For `foreach(x IN LISTS A ITEMS b)` with A = "p;q" the items are p, q and b:
                // after LISTS the words name variables, after ITEMS they are the values
                // themselves.
                if (args.size() >= 2 && args[1] == "IN") {
                    std::string mode;
                    for (size_t k = 2; k < args.size(); ++k) {
                        if (args[k] == "LISTS" || args[k] == "ITEMS" || args[k] == "ZIP_LISTS") {
                            mode = args[k];
                        } else if (mode == "LISTS") {
                            for (const std::string& item : SplitList(vars[args[k]])) items.push_back(item);
                        } else if (mode == "ITEMS") {
                            items.push_back(args[k]);
                        }
                    }
                    if (mode == "ZIP_LISTS")
                        Problem(f, c, "the reader does not follow foreach(... ZIP_LISTS)");
                } else if (args.size() >= 2 && args[1] == "RANGE") {
                    Problem(f, c, "the reader does not follow foreach(... RANGE)");
                } else if (!args.empty()) {
                    items.assign(args.begin() + 1, args.end());
                }
                for (const std::string& item : items) {
                    if (!args.empty()) vars[args[0]] = item;
                    // The body runs in the same frame, so what it sets lasts after the loop. A
                    // return() passes its false upward and ends the file or function, not just the
                    // loop.
                    if (!Run(cmds, i + 1, close, f)) return false;
                }
                i = close;
                continue;
            }
            if (c.name == "while") {
                Problem(f, c, "the reader does not follow while()");
                // The whole block is passed over. Without an endwhile this is `end`, and the walk
                // stops.
                i = BlockEnd(cmds, i, end, "while", "endwhile");
                continue;
            }
            if (c.name == "if") {
                // Only the depth is kept; the condition is not looked at and the commands inside
                // run as if they stood alone.
                ++f.ifDepth;
                continue;
            }
            if (c.name == "endif") {
                --f.ifDepth;
                continue;
            }
            // Ignored, so both sides run in order. If one side sets X to a and the other to b, X
            // ends as b, while sources added on either side are all kept.
            if (c.name == "else" || c.name == "elseif") continue;
            if (c.name == "return") {
                // Inside an if() the rest belongs to another configuration, which is read too.
                if (f.ifDepth > 0) continue;
                return false;
            }
            if (c.name == "continue" || c.name == "break") {
                Problem(f, c, "the reader takes every branch and cannot follow " + c.name + "()");
                continue;
            }
            Do(c, f);
        }
        return true;
    }

    void Call(const Function& fn, const std::vector<std::string>& args, Frame& f) {
        // A function works on a copy of the caller's variables, so its changes vanish at the end
        // unless it uses PARENT_SCOPE. A macro writes straight into the caller's.
        Vars local = *f.vars;
        Vars& vars = fn.macro ? *f.vars : local;
        vars["ARGC"] = std::to_string(args.size());
        vars["ARGV"] = JoinList(args);
        // The arguments beyond the named ones: with one parameter and the call `f(t a.cpp b.cpp)`,
        // ARGN is "a.cpp;b.cpp".
        vars["ARGN"] = JoinList(args, fn.params.size());
        for (size_t k = 0; k < args.size(); ++k) vars["ARGV" + std::to_string(k)] = args[k];
        for (size_t k = 0; k < fn.params.size(); ++k) vars[fn.params[k]] = k < args.size() ? args[k] : "";
        // For a function PARENT_SCOPE means the caller's variables. A macro has no scope of its
        // own, so it passes on the caller's parent.
        Frame inner{&vars, fn.macro ? f.parent : f.vars, f.file};
        Run(fn.body, 0, fn.body.size(), inner);
    }

    void Do(const Command& c, Frame& f) {
        Vars& vars = *f.vars;
        const std::vector<std::string> a = Args(c, vars);
        // The project's own functions come first, so one that has the name of a command handled
        // below takes its place.
        const auto fn = functions_.find(c.name);
        if (fn != functions_.end()) {
            Call(fn->second, a, f);
            return;
        }
        if (c.name == "set") {
            if (a.empty()) return;
            std::vector<std::string> values(a.begin() + 1, a.end());
            bool parentScope = false, cache = false;
            // Taken off before the search for CACHE, so the keyword does not end up in the value.
            if (!values.empty() && values.back() == "PARENT_SCOPE") values.pop_back(), parentScope = true;
            const auto at = std::find(values.begin(), values.end(), "CACHE");
            // Removes the type and help text too: `set(X ON CACHE BOOL "help")` leaves only ON.
            if (at != values.end()) values.erase(at, values.end()), cache = true;
            Vars& target = parentScope && f.parent ? *f.parent : vars;
            // A cache entry is a default here: a variable that already has a value keeps it.
            if (cache && target.count(a[0])) return;
            // A set() with no value removes the variable, but an empty cache entry stays as an
            // empty value.
            if (values.empty() && !cache) {
                target.erase(a[0]);
            } else {
                target[a[0]] = JoinList(values);
            }
        } else if (c.name == "unset") {
            if (!a.empty()) vars.erase(a[0]);
        } else if (c.name == "list") {
            if (a.size() < 2) return;
            std::vector<std::string> items = SplitList(vars[a[1]]);
            if (a[0] == "APPEND") {
                items.insert(items.end(), a.begin() + 2, a.end());
            } else if (a[0] == "PREPEND") {
                items.insert(items.begin(), a.begin() + 2, a.end());
            } else if (a[0] == "REMOVE_ITEM") {
                for (size_t k = 2; k < a.size(); ++k)
                    items.erase(std::remove(items.begin(), items.end(), a[k]), items.end());
            } else if (a[0] == "REMOVE_DUPLICATES") {
                std::vector<std::string> unique;
                for (const std::string& item : items)
                    if (std::find(unique.begin(), unique.end(), item) == unique.end()) unique.push_back(item);
                items = unique;
            } else if (a[0] == "FILTER") {
                if (a.size() < 5 || a[3] != "REGEX") {
                    Problem(f, c, "the reader follows list(FILTER <list> INCLUDE|EXCLUDE REGEX <re>) only");
                    return;
                }
                const std::regex re(a[4], std::regex::extended);
                const bool include = a[2] == "INCLUDE";
                std::vector<std::string> kept;
                // The expression may match any part of the item. INCLUDE keeps the items where it
                // is found, EXCLUDE those where it is not.
                for (const std::string& item : items)
                    if (std::regex_search(item, re) == include) kept.push_back(item);
                items = kept;
            } else {
                // Leaves before the write below, so the list variable is not rewritten.
                return;  // the rest only read a list
            }
            vars[a[1]] = JoinList(items);
        } else if (c.name == "file") {
            if (a.size() < 2 || (a[0] != "GLOB" && a[0] != "GLOB_RECURSE")) return;
            const bool recurse = a[0] == "GLOB_RECURSE";
            // The plain form lists folders unless told otherwise, the recursive form does not.
            bool listFolders = !recurse;
            std::optional<fs::path> relative;
            std::vector<std::string> found;
            // LIST_DIRECTORIES and RELATIVE take the next argument too and apply to the patterns
            // that come after them. Each pattern's files are sorted on their own and follow in the
            // order of the patterns.
            for (size_t k = 2; k < a.size(); ++k) {
                if (a[k] == "CONFIGURE_DEPENDS" || a[k] == "FOLLOW_SYMLINKS") continue;
                if (a[k] == "LIST_DIRECTORIES" && k + 1 < a.size()) {
                    const std::string v = Lower(a[++k]);
                    listFolders = v == "true" || v == "on" || v == "1" || v == "yes";
                    continue;
                }
                if (a[k] == "RELATIVE" && k + 1 < a.size()) {
                    relative = Absolute(a[++k], vars);
                    continue;
                }
                for (std::string& path : Glob(Absolute(a[k], vars), recurse, listFolders))
                    found.push_back(relative ? fs::path(path).lexically_relative(*relative).string() : path);
            }
            vars[a[1]] = JoinList(found);
        } else if (c.name == "get_filename_component") {
            if (a.size() < 3) return;
            const fs::path p(a[1]);
            const std::string name = p.filename().string();
            std::string value;
            if (a[2] == "NAME") {
                value = name;
            } else if (a[2] == "NAME_WE") {
                // Cut at the first dot, as EXT is: "a.test.cpp" gives "a" here and ".test.cpp"
                // there.
                value = name.substr(0, name.find('.'));
            } else if (a[2] == "EXT") {
                value = name.find('.') == std::string::npos ? "" : name.substr(name.find('.'));
            } else if (a[2] == "DIRECTORY" || a[2] == "PATH") {
                value = p.parent_path().string();
            } else if (a[2] == "ABSOLUTE" || a[2] == "REALPATH") {
                value = Absolute(a[1], vars).string();
            } else {
                Problem(f, c, "the reader does not follow get_filename_component(... " + a[2] + ")");
            }
            vars[a[0]] = value;
        } else if (c.name == "cmake_parse_arguments") {
            if (a.size() < 4 || a[0] == "PARSE_ARGV") {
                Problem(f, c,
                        "the reader follows cmake_parse_arguments(<prefix> <options> <one> <many> args...)");
                return;
            }
            // An empty keyword list is a quoted "" that the expansion kept as one empty argument.
            const std::vector<std::string> options = SplitList(a[1]), one = SplitList(a[2]),
                                           many = SplitList(a[3]);
            const std::string& prefix = a[0];
            const auto in = [](const std::vector<std::string>& v, const std::string& s) {
                return std::find(v.begin(), v.end(), s) != v.end();
            };
            // Options start as FALSE and the other keywords as unset. A function begins with a
            // copy of its caller's variables, so without this a value from an outer call would
            // look like one given here.
            for (const std::string& k : options) vars[prefix + "_" + k] = "FALSE";
            for (const auto* list : {&one, &many})
                for (const std::string& k : *list) vars.erase(prefix + "_" + k);
            std::string current;
            std::vector<std::string> rest;
            std::map<std::string, std::vector<std::string>> values;
            // With NAME taking one value and SRCS many, `NAME core x SRCS a.cpp b.cpp` gives NAME
            // = core and SRCS = "a.cpp;b.cpp", and x is left unparsed.
            for (size_t k = 4; k < a.size(); ++k) {
                if (in(options, a[k])) {
                    vars[prefix + "_" + a[k]] = "TRUE";
                    current.clear();
                } else if (in(one, a[k]) || in(many, a[k])) {
                    current = a[k];
                    // Makes an empty entry, so a keyword given without values still sets its
                    // variable, to empty text.
                    values[current];
                } else if (!current.empty()) {
                    values[current].push_back(a[k]);
                    // A keyword for one value is done after the first; what follows it is unparsed
                    // until the next keyword.
                    if (in(one, current)) current.clear();
                } else {
                    rest.push_back(a[k]);
                }
            }
            for (const auto& [k, v] : values) vars[prefix + "_" + k] = JoinList(v);
            vars[prefix + "_UNPARSED_ARGUMENTS"] = JoinList(rest);
        } else if (c.name == "project") {
            vars["PROJECT_SOURCE_DIR"] = CurrentFolder(vars).string();
        } else if (c.name == "add_subdirectory") {
            if (a.empty()) return;
            const fs::path folder = Absolute(a[0], vars);
            // The folder gets a copy, so its set() calls do not reach this file. PARENT_SCOPE
            // does, through the pointer passed to ReadFile.
            Vars child = vars;
            child["CMAKE_CURRENT_SOURCE_DIR"] = folder.string();
            child["CMAKE_CURRENT_LIST_DIR"] = folder.string();
            // Mirrors the source folder below the build folder, so that AddSources can tell
            // generated files by the start of their path.
            child["CMAKE_CURRENT_BINARY_DIR"] = (kBuildFolder / folder.lexically_relative(root_)).string();
            ReadFile(folder / "CMakeLists.txt", child, &vars);
        } else if (c.name == "include") {
            if (a.empty()) return;
            // A module of CMake's own (GoogleTest) has neither a folder nor the suffix.
            if (a[0].find('/') == std::string::npos && fs::path(a[0]).extension() != ".cmake") return;
            const fs::path file = Absolute(a[0], vars);
            // An included file shares the includer's variables, so what it sets remains. Only the
            // list folder changes while it runs, and it is put back afterwards.
            const std::string listDir = vars["CMAKE_CURRENT_LIST_DIR"];
            vars["CMAKE_CURRENT_LIST_DIR"] = file.parent_path().string();
            ReadFile(file, vars, f.parent);
            vars["CMAKE_CURRENT_LIST_DIR"] = listDir;
        } else if (c.name == "add_library" || c.name == "add_executable") {
            if (a.empty()) return;
            if (a.size() >= 3 && a[1] == "ALIAS") {
                // An alias makes no target of its own, only a second name for the one in a[2].
                table_.aliases[a[0]] = a[2];
                return;
            }
            Target& t = TargetNamed(a[0], f, c);
            const bool library = c.name == "add_library";
            // The same target may be defined in two branches. The first definition fixes its place
            // in the order; a later one can still add sources.
            if (!t.defined) {
                t.kind = library ? TargetKind::Library : TargetKind::Program;
                t.order = definitions_++;
            }
            t.defined = true;
            size_t k = 1;
            static const std::set<std::string> kWords = {
                "STATIC", "SHARED",  "MODULE", "OBJECT",        "INTERFACE",       "IMPORTED",
                "GLOBAL", "UNKNOWN", "WIN32",  "MACOSX_BUNDLE", "EXCLUDE_FROM_ALL"};
            // Stops at the first word that is not a keyword, which is where the sources begin. For
            // `INTERFACE IMPORTED` the later word wins and the kind is Imported.
            for (; k < a.size() && kWords.count(a[k]); ++k) {
                if (library && a[k] == "INTERFACE") t.kind = TargetKind::HeaderOnly;
                if (a[k] == "IMPORTED") t.kind = TargetKind::Imported;
            }
            AddSources(t, a, k, vars);
        } else if (c.name == "target_sources") {
            if (a.empty()) return;
            if (std::find(a.begin(), a.end(), "FILE_SET") != a.end()) {
                Problem(f, c, "the reader does not follow target_sources(... FILE_SET)");
                return;
            }
            AddSources(TargetNamed(a[0], f, c), a, 1, vars);
        } else if (c.name == "target_link_libraries") {
            if (a.empty()) return;
            Target& t = TargetNamed(a[0], f, c);
            Scope scope = Scope::Public;  // the plain form passes everything on
            // A scope word holds until the next one: in `PRIVATE a b PUBLIC c` both a and b are
            // private and c is public.
            for (size_t k = 1; k < a.size(); ++k) {
                if (a[k] == "PUBLIC" || a[k] == "LINK_PUBLIC") {
                    scope = Scope::Public;
                } else if (a[k] == "PRIVATE" || a[k] == "LINK_PRIVATE") {
                    scope = Scope::Private;
                } else if (a[k] == "INTERFACE" || a[k] == "LINK_INTERFACE_LIBRARIES") {
                    scope = Scope::Interface;
                } else {
                    for (const std::string& name : LinkItems(a[k])) t.links.push_back({name, scope});
                }
            }
        } else if (c.name == "target_include_directories") {
            if (a.empty()) return;
            Target& t = TargetNamed(a[0], f, c);
            Scope scope = Scope::Public;
            for (size_t k = 1; k < a.size(); ++k) {
                if (a[k] == "SYSTEM" || a[k] == "BEFORE" || a[k] == "AFTER") continue;
                if (a[k] == "PUBLIC") {
                    scope = Scope::Public;
                } else if (a[k] == "PRIVATE") {
                    scope = Scope::Private;
                } else if (a[k] == "INTERFACE") {
                    scope = Scope::Interface;
                } else if (a[k].find("$<") == std::string::npos) {
                    t.includeFolders.push_back({Absolute(a[k], vars), scope});
                }
            }
        }
        // Every other command (options, packages, tests, properties) builds on nothing.
    }

    CMakeTable& table_;
    fs::path root_;
    // Shared by all files of the tree, so a function from an included file can be called in any
    // file read after it.
    std::map<std::string, Function> functions_;
    int definitions_ = 0;
};

}  // namespace

CMakeTable ReadCMakeTree(const fs::path& root) {
    CMakeTable table;
    const fs::path top = root.lexically_normal();
    Vars vars;
    for (const char* name :
         {"CMAKE_SOURCE_DIR", "PROJECT_SOURCE_DIR", "CMAKE_CURRENT_SOURCE_DIR", "CMAKE_CURRENT_LIST_DIR"})
        vars[name] = top.string();
    // These point below a made-up folder, so a path built from them is recognised as generated and
    // left out of the sources.
    for (const char* name : {"CMAKE_BINARY_DIR", "PROJECT_BINARY_DIR", "CMAKE_CURRENT_BINARY_DIR"})
        vars[name] = kBuildFolder.string();
    Reader reader(table, top);
    reader.ReadFile(top / "CMakeLists.txt", vars, nullptr);
    // Checked only after the whole tree is read, because a target may be linked or given sources
    // before the folder that defines it is reached.
    for (const auto& [name, target] : table.targets)
        if (!target.defined)
            table.problems.push_back(target.where + ": " + name + " is used but never defined");
    return table;
}

}  // namespace layers
