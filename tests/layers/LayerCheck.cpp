/*
 * Checks a source tree's #include lines against the links between its CMake targets, and gathers
 * each breach as a line of text in a report. CheckLayers reads the CMake table and hands it to a
 * Checker. The Checker works out which libraries each target may include from, then walks the
 * target's files and resolves the quoted includes. The same walk collects edges between folders,
 * so the search for folder circles has to come after it. Circles between libraries and the rules
 * on the tree's shape need only the table. Source files that no target compiles are looked for
 * last.
 */
#include "layers/LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "layers/CMakeTable.h"

namespace layers {

namespace {

bool IsHeader(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".hh" || ext == ".inl";
}

// Used only on files found on disk; what a target lists is split by IsHeader alone, so anything
// there that is not a header counts as compiled.
bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".cc" || ext == ".c";
}

// rfind with position 0 tries only the start of the string, so a mismatch does not scan the rest.
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Whether `folder` ("src/platform/ui") is `top` or inside it.
bool Within(const std::string& folder, const std::string& top) {
    // The added "/" keeps a sibling out: "src/platformer" is not within "src/platform".
    return folder == top || StartsWith(folder, top + "/");
}

// The set gives sorted names, so equal sets always give equal text. CheckLibraryCircles relies on
// this to use the result as a key.
std::string Join(const std::set<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : " ") + item;
    return out;
}

// One quoted include: its line counted from 1, and the path as written between the quotes.
struct Include {
    int line;
    std::string text;
};

// Keeps references to the table and the report, and pointers to the table's targets, so both must
// outlive it and the table must not change meanwhile.
class Checker {
  public:
    // Keeps only targets that are defined and not imported; links to others later count as outside
    // libraries. Then it notes who owns what: a listed header belongs to the libraries that name
    // it, any other header to the libraries that compile a source in its folder.
    Checker(fs::path root, const CMakeTable& table, LayerReport& report)
        : root_(std::move(root)), table_(table), report_(report) {
        for (const auto& [name, t] : table_.targets)
            if (t.defined && t.kind != TargetKind::Imported) targets_[name] = &t;
        for (const auto& [name, t] : targets_) {
            if (!IsLibrary(*t)) continue;
            for (const fs::path& s : t->sources) {
                if (IsHeader(s)) {
                    listedHeaders_[s].insert(name);
                } else {
                    folderLibraries_[s.parent_path()].insert(name);
                }
            }
        }
    }

    // The circle and shape checks stand after the loop because CheckFile fills folderEdges_ for
    // all targets first. One Context serves all files of a target, so a header reached from
    // several of them is checked once for that target.
    void Run() {
        report_.targets = targets_.size();
        for (const auto& [name, t] : targets_) {
            Context ctx = ContextOf(*t);
            for (const fs::path& s : t->sources) {
                if (!fs::is_regular_file(s)) {
                    Problem(t->where + ": " + name + " names the source " + Rel(s) + ", which is not there");
                    continue;
                }
                CheckFile(ctx, s);
            }
            if (!IsLibrary(*t)) continue;
            // A library's headers are its own even where none of its sources includes them.
            for (const fs::path& folder : FoldersOf(*t)) {
                // With the error code, a folder that cannot be opened gives an empty walk instead
                // of an exception.
                std::error_code ec;
                std::vector<fs::path> headers;
                for (const auto& entry : fs::directory_iterator(folder, ec))
                    if (entry.is_regular_file() && IsHeader(entry.path())) headers.push_back(entry.path());
                // Directory order is unspecified; sorting keeps the report the same from run to
                // run.
                std::sort(headers.begin(), headers.end());
                // Listed headers are left out: they stand among the sources of the library that
                // lists them, which may be another one sharing this folder, and are checked there.
                for (const fs::path& h : headers)
                    if (!listedHeaders_.count(h)) CheckFile(ctx, h);
            }
        }
        CheckLibraryCircles();
        CheckFolderCircles();
        CheckShape();
    }

    // Drops a text already reported, as when two targets reach the same fault. The set takes a
    // copy before the text is moved into the report.
    void Problem(std::string text) {
        if (reported_.insert(text).second) report_.problems.push_back(std::move(text));
    }

    // Headers are not looked for, and a covered folder that does not exist is passed over. The
    // lookup compares paths by their text, hence the normal form.
    void CheckEverySourceIsBuilt(const std::vector<std::string>& covered) {
        std::set<fs::path> built;
        for (const auto& [name, t] : targets_) built.insert(t->sources.begin(), t->sources.end());
        for (const std::string& top : covered) {
            std::error_code ec;
            if (!fs::is_directory(root_ / top)) continue;
            std::vector<fs::path> sources;
            for (const auto& entry : fs::recursive_directory_iterator(root_ / top, ec))
                if (entry.is_regular_file() && IsSource(entry.path()))
                    sources.push_back(entry.path().lexically_normal());
            std::sort(sources.begin(), sources.end());
            for (const fs::path& s : sources)
                if (!built.count(s)) Problem(Rel(s) + " is compiled by no target of the CMake files");
        }
    }

  private:
    // What CheckFile needs to know of the target whose files it walks. The same header may be fine
    // for one target and a breach for another, so nothing here is shared between targets.
    struct Context {
        const Target* target;
        std::set<std::string> builtOn;  // the target and every library it may include
        std::vector<fs::path> includeFolders;
        std::set<fs::path> ownFolders;  // folders of the sources it compiles itself
        // Files already checked for this target; it also ends the recursion when headers include
        // each other.
        std::set<fs::path> visited;
    };

    static bool IsLibrary(const Target& t) {
        return t.kind == TargetKind::Library || t.kind == TargetKind::HeaderOnly;
    }

    // Follows one alias; a name that is no alias comes back unchanged.
    std::string Canon(const std::string& name) const {
        const auto it = table_.aliases.find(name);
        return it == table_.aliases.end() ? name : it->second;
    }

    // The links to targets of the table (outside libraries left out).
    std::vector<std::pair<std::string, Scope>> LinksOf(const Target& t) const {
        std::vector<std::pair<std::string, Scope>> out;
        for (const Link& l : t.links) {
            const std::string name = Canon(l.target);
            // Callers use targets_.at on these names without a test; this filter is what keeps
            // that from throwing.
            if (targets_.count(name)) out.emplace_back(name, l.scope);
        }
        return out;
    }

    // A library and what it passes on to whoever links it: its PUBLIC and INTERFACE links, on down.
    const std::set<std::string>& PassedOn(const std::string& name) {
        // The result is remembered per library. Map entries do not move on insertion, so a
        // reference returned here stays valid while deeper calls add more.
        if (const auto it = passedOn_.find(name); it != passedOn_.end()) return it->second;
        std::set<std::string> out = {name};
        passedOn_[name] = out;  // a circle stops here; it is reported on its own
        for (const auto& [dep, scope] : LinksOf(*targets_.at(name))) {
            if (scope == Scope::Private) continue;
            const std::set<std::string>& more = PassedOn(dep);
            out.insert(more.begin(), more.end());
        }
        return passedOn_[name] = out;
    }

    // The target's direct links count whatever their scope, but beyond them only what is passed
    // on. If app links a PRIVATE, a links b PUBLIC and b links c PRIVATE, the result is app, a and
    // b, without c.
    std::set<std::string> BuiltOn(const Target& t) {
        std::set<std::string> out = {t.name};
        for (const auto& [dep, scope] : LinksOf(t)) {
            const std::set<std::string>& more = PassedOn(dep);
            out.insert(more.begin(), more.end());
        }
        return out;
    }

    // Header entries are skipped, so a library that lists only headers has no folders here and Run
    // does not sweep any for it.
    std::set<fs::path> FoldersOf(const Target& t) const {
        std::set<fs::path> out;
        for (const fs::path& s : t.sources)
            if (!IsHeader(s)) out.insert(s.parent_path());
        return out;
    }

    // Folders relative to the root, of the sources and the listed headers.
    std::set<std::string> RelFoldersOf(const Target& t) const {
        std::set<std::string> out;
        for (const fs::path& s : t.sources) out.insert(Rel(s.parent_path()));
        return out;
    }

    // Include folders are ordered: the target's own first, private ones included, then the
    // non-private ones of the other libraries by name. Resolve takes the first hit, so the order
    // decides between equal relative paths.
    Context ContextOf(const Target& t) {
        Context ctx;
        ctx.target = &t;
        ctx.builtOn = BuiltOn(t);
        for (const IncludeFolder& f : t.includeFolders) ctx.includeFolders.push_back(f.folder);
        for (const std::string& name : ctx.builtOn) {
            if (name == t.name) continue;
            for (const IncludeFolder& f : targets_.at(name)->includeFolders)
                if (f.scope != Scope::Private) ctx.includeFolders.push_back(f.folder);
        }
        // Folders of listed headers go in as well, since sources holds both kinds.
        for (const fs::path& s : t.sources) ctx.ownFolders.insert(s.parent_path());
        return ctx;
    }

    // A listing wins over the folder. Several libraries may hold one header, and building on one
    // of them is enough; an empty set means no library claims it.
    std::set<std::string> ProvidersOf(const fs::path& header) const {
        if (const auto it = listedHeaders_.find(header); it != listedHeaders_.end()) return it->second;
        if (const auto it = folderLibraries_.find(header.parent_path()); it != folderLibraries_.end())
            return it->second;
        return {};
    }

    // Each file is read once and remembered for all targets. Lines are matched as text without
    // preprocessing, so an include under any #if counts, while one in angle brackets does not. A
    // file that cannot be opened gives an empty list.
    const std::vector<Include>& IncludesOf(const fs::path& file) {
        if (const auto it = includes_.find(file); it != includes_.end()) return it->second;
        // The backslash before the last quote keeps ")" and the quote apart; side by side they
        // would end the raw string early.
        static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
        std::vector<Include> out;
        std::ifstream in(file);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            // A cheap test that spares most lines the much slower regex.
            if (text.find("include") == std::string::npos) continue;
            std::smatch m;
            if (std::regex_search(text, m, kInclude)) out.push_back({line, m[1]});
        }
        return includes_[file] = out;
    }

    // Tries the including file's folder first, as compilers do for quoted includes.
    // "layers/CMakeTable.h" in tests/layers/LayerCheck.cpp is first sought as
    // tests/layers/layers/CMakeTable.h, then as tests/layers/CMakeTable.h if tests is an include
    // folder. The normal form removes "..", so one header has one key in the maps.
    std::optional<fs::path> Resolve(const fs::path& from, const std::string& text, const Context& ctx) const {
        const fs::path here = (from.parent_path() / text).lexically_normal();
        if (fs::is_regular_file(here)) return here;
        for (const fs::path& folder : ctx.includeFolders) {
            const fs::path there = (folder / text).lexically_normal();
            if (fs::is_regular_file(there)) return there;
        }
        return std::nullopt;
    }

    // Checks a file's includes on behalf of one target and goes on into headers no library of that
    // target answers for. The list being looped over lives in includes_, whose entries stay in
    // place while the recursion adds others.
    void CheckFile(Context& ctx, const fs::path& file) {
        if (!ctx.visited.insert(file).second) return;
        for (const Include& inc : IncludesOf(file)) {
            ++report_.includes;
            const std::string at =
                Rel(file) + ":" + std::to_string(inc.line) + " includes \"" + inc.text + "\"";
            const std::optional<fs::path> header = Resolve(file, inc.text, ctx);
            if (!header) {
                Problem(at + ", which is no file of the tree or of " + ctx.target->name +
                        "'s include folders");
                continue;
            }
            const std::string fromFolder = Rel(file.parent_path()), toFolder = Rel(header->parent_path());
            // Recorded before the link check, so a refused include still counts towards folder
            // circles. Includes within one folder make no edge.
            if (fromFolder != toFolder) folderEdges_[fromFolder].insert(toFolder);

            const std::set<std::string> providers = ProvidersOf(*header);
            const bool listed = listedHeaders_.count(*header) > 0;
            bool builtOn = false;
            for (const std::string& p : providers) builtOn = builtOn || ctx.builtOn.count(p);
            // A folder's own files, the folders the target compiles itself and headers that no
            // library holds (the tests' fixtures) are part of whoever includes them; a header that a
            // library lists is that library's wherever it lies.
            const bool own = !listed && (providers.empty() || header->parent_path() == file.parent_path() ||
                                         ctx.ownFolders.count(header->parent_path()));
            if (!builtOn && !own) {
                std::set<std::string> links;
                for (const auto& [dep, scope] : LinksOf(*ctx.target)) links.insert(dep);
                Problem(at + " of " + Join(providers) + ", which " + ctx.target->name +
                        " does not build on (" + ctx.target->name + " links " +
                        (links.empty() ? "nothing" : Join(links)) + ")");
                continue;
            }
            // What the target compiles of its own, it answers for; a library it builds on answers
            // for its own headers.
            if (!builtOn) CheckFile(ctx, *header);
        }
    }

    // Depth-first walk over the links of every scope. Meeting a library that is still on the path
    // closes a circle: with the path app, a, b, c and c linking a, the part from a onwards gives
    // "a -> b -> c -> a". The key is the set of names, so circles through the same libraries are
    // told once.
    void CheckLibraryCircles() {
        std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
        std::vector<std::string> path;
        std::set<std::string> reported;
        std::function<void(const std::string&)> visit = [&](const std::string& name) {
            state[name] = 1;
            path.push_back(name);
            for (const auto& [dep, scope] : LinksOf(*targets_.at(name))) {
                if (state[dep] == 1) {
                    std::vector<std::string> circle(std::find(path.begin(), path.end(), dep), path.end());
                    std::set<std::string> key(circle.begin(), circle.end());
                    if (!reported.insert(Join(key)).second) continue;
                    // Told from its first name, so the same circle always reads the same.
                    std::rotate(circle.begin(), std::min_element(circle.begin(), circle.end()), circle.end());
                    std::string text;
                    for (const std::string& n : circle) text += n + " -> ";
                    Problem("a circle between libraries: " + text + circle.front());
                } else if (state[dep] == 0) {
                    visit(dep);
                }
            }
            path.pop_back();
            state[name] = 2;
        };
        for (const auto& [name, t] : targets_)
            if (state[name] == 0) visit(name);
    }

    void CheckFolderCircles() {
        // Strongly connected groups of the folder graph (Tarjan), each reported with one circle.
        std::map<std::string, int> index, low;
        std::set<std::string> onStack;
        std::vector<std::string> stack;
        int next = 0;
        // low[v] becomes the smallest index known to be reachable from v among folders still on
        // the stack. Those off the stack belong to finished groups and must not lower it.
        std::function<void(const std::string&)> connect = [&](const std::string& v) {
            index[v] = low[v] = next++;
            stack.push_back(v);
            onStack.insert(v);
            for (const std::string& w : folderEdges_[v]) {
                if (!index.count(w)) {
                    connect(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
            // A lower value means v belongs to a group entered earlier, which will take it off the
            // stack. When both are equal, v was the group's first folder and everything above it
            // on the stack is the rest.
            if (low[v] != index[v]) return;
            std::set<std::string> group;
            for (;;) {
                const std::string w = stack.back();
                stack.pop_back();
                onStack.erase(w);
                group.insert(w);
                if (w == v) break;
            }
            // A group of one is no circle, as no folder has an edge to itself.
            if (group.size() > 1)
                Problem("a circle between folders: " + CircleThrough(*group.begin(), group));
        };
        // The starts are copied first because connect adds empty entries to folderEdges_ for
        // folders that include from no other.
        std::vector<std::string> folders;
        for (const auto& [from, tos] : folderEdges_) folders.push_back(from);
        for (const std::string& f : folders)
            if (!index.count(f)) connect(f);
    }

    // The shortest way from `start` back to itself inside `group`, as "a -> b -> a".
    std::string CircleThrough(const std::string& start, const std::set<std::string>& group) {
        // Breadth-first, so the first edge back to start closes a shortest circle; cameFrom keeps
        // the folder each one was first reached from.
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> queue = {start};
        for (size_t i = 0; i < queue.size(); ++i) {
            for (const std::string& w : folderEdges_[queue[i]]) {
                if (!group.count(w)) continue;
                if (w == start) {
                    std::vector<std::string> way = {start};
                    for (std::string at = queue[i]; at != start; at = cameFrom[at]) way.push_back(at);
                    way.push_back(start);
                    // The way was gathered backwards. For a -> b -> c -> a it holds a, c, b, a,
                    // and turning the middle round puts it in order.
                    std::reverse(way.begin() + 1, way.end() - 1);
                    std::string text;
                    for (size_t k = 0; k < way.size(); ++k) text += (k ? " -> " : "") + way[k];
                    return text;
                }
                if (!cameFrom.count(w) && w != start) {
                    cameFrom[w] = queue[i];
                    queue.push_back(w);
                }
            }
        }
        return Join(group);
    }

    // The house's shape, as properties of the table.
    void CheckShape() {
        // One matching folder is enough, so a library spread over engine and game folders counts
        // as both. A target that lists no sources matches nothing.
        const auto holds = [&](const Target& t, const std::function<bool(const std::string&)>& test) {
            for (const std::string& folder : RelFoldersOf(t))
                if (test(folder)) return true;
            return false;
        };
        const auto engine = [](const std::string& f) { return Within(f, "src/platform"); };
        // "src" itself and folders outside it, such as tests, are neither engine nor game.
        const auto game = [](const std::string& f) {
            return StartsWith(f, "src/") && !Within(f, "src/platform");
        };
        const auto backend = [](const std::string& f) {
            return Within(f, "src/platform/headless") || Within(f, "src/platform/sdl");
        };
        // An exact match: folders below src/online/protocol are not held to this rule.
        const auto wire = [](const std::string& f) { return f == "src/online/protocol"; };
        for (const auto& [name, t] : targets_) {
            // Programs are exempt, so an executable may link game code and a backend together.
            if (!IsLibrary(*t)) continue;
            // The CMake files list the libraries lowest first, the subsystems in the game's order:
            // that order is the rule of who may build on whom.
            for (const auto& [dep, scope] : LinksOf(*t))
                if (targets_.at(dep)->order > t->order)
                    Problem(
                        name + " builds on " + dep +
                        ", which the CMake files define after it: a library builds only on those above it");
            // The rules below also see libraries passed on through others, while the order rule
            // above looks at direct links only.
            const std::set<std::string> builtOn = BuiltOn(*t);
            for (const std::string& dep : builtOn) {
                if (dep == name) continue;
                const Target& d = *targets_.at(dep);
                if (holds(*t, engine) && !holds(*t, game) && holds(d, game))
                    Problem("the engine layer knows nothing of the game, but " + name + " builds on " + dep);
                if (holds(*t, game) && holds(d, backend))
                    Problem("game code sees no backend, but " + name + " builds on " + dep);
                // The protocol folder counts as game code itself, so the game rule applies to it
                // too. Here a dependency passes only if it is header-only and lists nothing from a
                // game folder.
                if (holds(*t, wire) && (d.kind != TargetKind::HeaderOnly || holds(d, game)))
                    Problem(
                        "the wire format that the server shares builds on nothing with code of its own, "
                        "but " +
                        name + " builds on " + dep);
            }
        }
    }

    // Works on the text of the paths without touching the disk. The generic form has forward
    // slashes on every platform, which Within and the folder rules depend on.
    std::string Rel(const fs::path& p) const { return p.lexically_relative(root_).generic_string(); }

    fs::path root_;
    const CMakeTable& table_;
    LayerReport& report_;
    // Sorted by name, which fixes the order of the checks and so of the report.
    std::map<std::string, const Target*> targets_;
    std::map<fs::path, std::set<std::string>> listedHeaders_;    // a header a library lists
    std::map<fs::path, std::set<std::string>> folderLibraries_;  // a folder's libraries
    std::map<std::string, std::set<std::string>> passedOn_;
    std::map<fs::path, std::vector<Include>> includes_;
    // From a folder to the folders its files include from, gathered over all targets.
    std::map<std::string, std::set<std::string>> folderEdges_;
    std::set<std::string> reported_;
};

}  // namespace

// The root is brought to normal form before anything uses it, because Rel compares paths by text.
// The reader's own problems go in first, through Problem, so they share its check for repeats.
LayerReport CheckLayers(const fs::path& root, const std::vector<std::string>& covered) {
    LayerReport report;
    const fs::path top = root.lexically_normal();
    const CMakeTable table = ReadCMakeTree(top);
    Checker checker(top, table, report);
    for (const std::string& problem : table.problems) checker.Problem(problem);
    checker.Run();
    checker.CheckEverySourceIsBuilt(covered);
    return report;
}

}  // namespace layers
