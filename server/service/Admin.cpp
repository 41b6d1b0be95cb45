/*
 * Carries out one admin command, given as words, against the store and gives an exit code: 0 when
 * done, 1 when the request is refused, 2 when the command line is not understood. The first word
 * picks the table and the second the verb. An add passes through fixed stages: Fields splits the
 * key=value words, required keys are checked, the record is filled, leftover or malformed fields
 * are reported, the content checks run, and only then is the row stored. Results go to `out`,
 * complaints to `err`.
 */
#include "service/Admin.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <ostream>

#include "online/protocol/Protocol.h"
#include "service/Content.h"

namespace server {

// Kept by hand: a key added to or dropped from the add branches below must be changed here too.
const char* const kAdminUsage =
    "usage: sangar-server admin [--config FILE] [--db URL] WHAT VERB [key=value ...]\n"
    "  operations list | remove ID (the last one only)\n"
    "  operations add title= desc= origin= destination= posx= posy= posz= actor= gun= count2= map= date=\n"
    "                 counter= kind=0|1 [sort=]\n"
    "  news add title= url= [date=] [sort=]       (a link row of the operations list)\n"
    "  vows list | remove ID | add title= desc= [counter=] [active=1|0]\n"
    "  tasks list | remove ID | add fa= en= ar= image=URL|img/FILE score= audio= todo= [date=] [type=]\n"
    "                 [box_video=] [val=] [starts=UNIX_SECONDS] [hours=19 | ends=UNIX_SECONDS]\n";

namespace {

// Holds the key=value words of an add command and remembers which keys were read and which numbers
// were malformed. Errors are collected rather than thrown, so the order matters: Parse, then
// Require, then every Text and Number, and Clean last, because a key not read by then counts as
// unknown.
class Fields {
  public:
    // Splits at the first "=", so a URL with its own "=" signs survives as a value. A key given
    // twice keeps the last value, and "title=" stores an empty text.
    bool Parse(const std::vector<std::string>& args, size_t from, std::ostream& err) {
        for (size_t i = from; i < args.size(); ++i) {
            const auto eq = args[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                err << "error: expected key=value, got '" << args[i] << "'\n";
                return false;
            }
            values_[args[i].substr(0, eq)] = args[i].substr(eq + 1);
        }
        return true;
    }
    std::string Text(const std::string& key, std::string fallback = {}) {
        // Noted even when the key is absent, since what counts for Clean is that the command knows
        // it.
        used_.push_back(key);
        const auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second;
    }
    // The fallback serves only an absent key; "sort=" with nothing after it is malformed. T sets
    // the accepted range, and a number too large for it is malformed as well. After a bad number
    // the result is 0 or the leading digits ("12x" gives 12), so nothing may be stored before
    // Clean has passed.
    template <typename T>
    T Number(const std::string& key, T fallback) {
        used_.push_back(key);
        const auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        T v{};
        const auto& s = it->second;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size()) bad_.push_back(key);
        return v;
    }
    // Tests that the key was given, not that it has text: "title=" passes here and is left to the
    // content checks.
    bool Require(std::initializer_list<const char*> keys, std::ostream& err) {
        for (const char* k : keys)
            if (!values_.count(k)) {
                err << "error: " << k << "= is required\n";
                return false;
            }
        return true;
    }
    // After reading: reports numbers that did not parse and keys nobody asked for.
    bool Clean(std::ostream& err) {
        // Reports just the first malformed number, and does so ahead of unknown keys.
        for (const auto& k : bad_) {
            err << "error: " << k << " must be a whole number\n";
            return false;
        }
        for (const auto& [k, v] : values_)
            if (std::find(used_.begin(), used_.end(), k) == used_.end()) {
                // Catches misspellings: "srot=5" would otherwise be dropped silently and the row
                // stored with the default sort.
                err << "error: unknown field '" << k << "'\n";
                return false;
            }
        return true;
    }

  private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> used_, bad_;
};

// Gives 1 so that a caller can print and leave in one return.
int Refuse(std::ostream& err, const std::string& why) {
    err << "error: " << why << "\n";
    return 1;
}

// An empty `why` means the content check found nothing wrong and gives 0, which lets the callers'
// `if (const int rc = ...)` fall through to the store.
int AddChecked(const std::optional<std::string>& why, std::ostream& err) {
    return why ? Refuse(err, *why) : 0;
}

// Wants exactly WHAT, VERB and ID, with the whole third word a number; "7x" or an extra word gives
// nothing and the caller prints the usage. Whether the id exists is for the store to say.
std::optional<int64_t> IdArg(const std::vector<std::string>& args) {
    if (args.size() != 3) return std::nullopt;
    int64_t id = 0;
    const auto& s = args[2];
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), id);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return id;
}

}  // namespace

// A branch that handles its command returns; whatever matches none falls out of the chain to the
// usage at the end.
int RunAdmin(Store& store, const std::vector<std::string>& args, Millis now, std::ostream& out,
             std::ostream& err) {
    if (args.size() < 2) {
        err << kAdminUsage;
        return 2;
    }
    const std::string& what = args[0];
    const std::string& verb = args[1];
    Fields f;
    // Only add takes key=value words; the bare ID of a remove would be rejected here. This runs
    // before WHAT is looked at, so a malformed field is reported even for an unknown table.
    if (verb == "add" && !f.Parse(args, 2, err)) return 2;

    // News rows live in the operations list, so "news list" and "news remove" do the same as their
    // operations forms; only add tells the two apart.
    if (what == "operations" || what == "news") {
        // The size test sends "list" with extra words on to the usage instead of ignoring them.
        if (verb == "list" && args.size() == 2) {
            for (const auto& o : store.Operations())
                out << o.id << "\t"
                    << (o.posX >= protocol::kLinkRowPosX ? "link"
                        : o.kind == 0                    ? "attack"
                                                         : "defence")
                    << "\t" << o.title << "\t" << o.desc << "\n";
            return 0;
        }
        if (verb == "remove") {
            const auto id = IdArg(args);
            // The comma operator prints the usage and then gives 2 as the return value.
            if (!id) return err << kAdminUsage, 2;
            if (!store.RemoveLastOperation(*id))
                return Refuse(err,
                              "no operation " + std::to_string(*id) +
                                  " at the end of the list (ids must stay consecutive: remove the last one)");
            out << "removed operation " << *id << "\n";
            return 0;
        }
        if (verb == "add") {
            OperationRecord o;
            if (what == "news") {
                if (!f.Require({"title", "url"}, err)) return 1;
                o.title = f.Text("title");
                // A link row carries its URL in the description field.
                o.desc = f.Text("url");
                o.date = f.Text("date");
                o.sort = f.Number("sort", 0);
                // Set here and never read from the fields, so a posx= given to "news add" is
                // reported as unknown by Clean.
                o.posX = protocol::kLinkRowPosX;
            } else {
                if (!f.Require({"title", "posx", "map", "kind"}, err)) return 1;
                o.sort = f.Number("sort", 0);
                o.title = f.Text("title");
                o.desc = f.Text("desc");
                o.origin = f.Text("origin");
                o.destination = f.Text("destination");
                o.posX = f.Number("posx", 0);
                o.posY = f.Number("posy", -1);
                o.posZ = f.Number("posz", 0);
                o.actor = f.Text("actor");
                o.gun = f.Number("gun", 0);
                // The key is named count2 on the command line but fills stateP1.
                o.stateP1 = f.Number("count2", 0);
                o.map = f.Number("map", 0);
                o.date = f.Text("date");
                o.counter = f.Number("counter", 0);
                o.kind = f.Number("kind", 0);
                // At or above this value the row would be taken for a link, as the listing above
                // does, so an operation may not use it.
                if (o.posX >= protocol::kLinkRowPosX) return Refuse(err, "use 'news add' for a link row");
            }
            // Must come before the check and the store: a malformed number has been read as some
            // other value, and only Clean knows.
            if (!f.Clean(err)) return 1;
            if (const int rc = AddChecked(content::CheckOperation(o), err)) return rc;
            out << "added operation " << store.AddOperation(o) << "\n";
            return 0;
        }
    } else if (what == "vows") {
        if (verb == "list" && args.size() == 2) {
            for (const auto& v : store.Vows())
                out << v.id << "\t" << (v.active ? "active" : "inactive") << "\t" << v.counter << "\t"
                    << v.title << "\n";
            return 0;
        }
        if (verb == "remove") {
            const auto id = IdArg(args);
            if (!id) return err << kAdminUsage, 2;
            if (!store.RemoveVow(*id)) return Refuse(err, "no vow " + std::to_string(*id));
            out << "removed vow " << *id << "\n";
            return 0;
        }
        if (verb == "add") {
            if (!f.Require({"title"}, err)) return 1;
            VowRecord v;
            v.title = f.Text("title");
            v.desc = f.Text("desc");
            // The type is spelled out because a plain 0 would make T an int and refuse counters
            // beyond its range.
            v.counter = f.Number<int64_t>("counter", 0);
            const int active = f.Number("active", 1);
            // Tested as a number before it becomes a bool, so active=2 is refused rather than
            // taken as true. Text such as "yes" reads as 0, passes here and is caught by Clean.
            if (active != 0 && active != 1) return Refuse(err, "active must be 0 or 1");
            v.active = active == 1;
            if (!f.Clean(err)) return 1;
            if (const int rc = AddChecked(content::CheckVow(v), err)) return rc;
            out << "added vow " << store.AddVow(v) << "\n";
            return 0;
        }
    } else if (what == "tasks") {
        if (verb == "list" && args.size() == 2) {
            // Times are stored in milliseconds and shown in seconds, the unit that starts= and
            // ends= take.
            for (const auto& t : store.Tasks())
                out << t.id << "\t" << t.done << "/" << t.todo << "\t" << t.startsAt / 1000 << ".."
                    << t.endsAt / 1000 << "\t" << t.textEn << "\n";
            return 0;
        }
        if (verb == "remove") {
            const auto id = IdArg(args);
            if (!id) return err << kAdminUsage, 2;
            if (!store.RemoveTask(*id)) return Refuse(err, "no task " + std::to_string(*id));
            out << "removed task " << *id << "\n";
            return 0;
        }
        if (verb == "add") {
            if (!f.Require({"fa", "en", "ar", "image", "score", "audio", "todo"}, err)) return 1;
            TaskRecord t;
            t.textFa = f.Text("fa");
            t.textEn = f.Text("en");
            t.textAr = f.Text("ar");
            t.imageUrl = f.Text("image");
            t.date = f.Text("date");
            t.score = f.Number("score", 0);
            t.audio = f.Number("audio", 0);
            t.type = f.Number("type", 0);
            t.boxVideo = f.Number("box_video", 0);
            t.val = f.Text("val");
            t.todo = f.Number<int64_t>("todo", 1);
            // Seconds come in and milliseconds are stored. Without starts= the current time is cut
            // to a whole second: 1700000000123 becomes 1700000000000.
            t.startsAt = f.Number<int64_t>("starts", now / 1000) * 1000;
            const int64_t hours = f.Number<int64_t>("hours", 19);
            // An explicit ends= wins over hours=, yet hours is still read above so that Clean
            // knows the key and checks its number. With the default 19 hours, a start at
            // 1700000000 ends 19 * 3600 = 68400 seconds later, at 1700068400.
            t.endsAt = f.Number<int64_t>("ends", t.startsAt / 1000 + hours * 3600) * 1000;
            if (!f.Clean(err)) return 1;
            if (const int rc = AddChecked(content::CheckTask(t), err)) return rc;
            out << "added task " << store.AddTask(t) << "\n";
            return 0;
        }
    }
    // Reached by an unknown WHAT or VERB, and by a list with extra words.
    err << kAdminUsage;
    return 2;
}

}  // namespace server
