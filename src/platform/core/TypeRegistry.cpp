/*
 * Keeps the table of reflected types by name and converts field values to and from text. Type
 * lookups go through one shared map, while operations and fields are found by scanning the lists
 * of a single type. The vector codecs build on the float codecs, and object references are written
 * as scene paths that are resolved against the current scene when read back.
 */
#include "platform/core/TypeRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/base/NumberText.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"

namespace sg {
namespace {
// Built on first use, so types can register during static initialization in whatever order the
// files run. The transparent comparison allows lookup by string_view without building a string.
std::map<std::string, TypeInfo*, std::less<>>& Types() {
    static std::map<std::string, TypeInfo*, std::less<>> types;
    return types;
}
}  // namespace

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
    for (auto& op : ops)
        if (op.name == n) return &op;
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeInfo::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Types()) out.push_back(t);
    return out;
}

// Stores the pointer itself, so info must outlive the table. A second type with the same name
// replaces the first.
void TypeInfo::Add(TypeInfo* info) {
    Types()[info->name] = info;
}

void RegisterResetFunction(std::function<void()> fn) {
    RegisterProcessReset(std::move(fn));
}

std::string FormatFloatShort(double v) {
    char buf[64];
    auto r = sg::ToChars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// One leading plus is dropped before parsing. The number must use up the whole text, so "1.5"
// passes and "1.5x" fails.
bool ParseFloatText(std::string_view s, double& out) {
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    auto r = sg::FromChars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string ObjectPath(const GameObject* obj) {
    return obj ? obj->Path() : "none";
}

GameObject* ObjectAtPath(std::string_view path) {
    Scene* s = Engine::CurrentScene();
    return s ? s->FindPath(path) : nullptr;
}

std::string FieldCodec<Vec2>::ToText(Vec2 v) {
    return "(" + FieldCodec<float>::ToText(v.x) + "," + FieldCodec<float>::ToText(v.y) + ")";
}

// The brackets are optional: "(1,2)" and "1,2" give the same vector. v is written only once
// exactly two numbers have been read.
bool FieldCodec<Vec2>::FromText(std::string_view s, Vec2& v) {
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
    std::vector<float> parts;
    if (!FieldCodec<std::vector<float>>::FromText(s, parts) || parts.size() != 2) return false;
    v = {parts[0], parts[1]};
    return true;
}

std::string FieldCodec<Vec3>::ToText(Vec3 v) {
    return "(" + FieldCodec<float>::ToText(v.x) + "," + FieldCodec<float>::ToText(v.y) + "," +
           FieldCodec<float>::ToText(v.z) + ")";
}

bool FieldCodec<Vec3>::FromText(std::string_view s, Vec3& v) {
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
    std::vector<float> parts;
    if (!FieldCodec<std::vector<float>>::FromText(s, parts) || parts.size() != 3) return false;
    v = {parts[0], parts[1], parts[2]};
    return true;
}

std::string FieldCodec<ObjectRef>::ToText(const ObjectRef& v) {
    return ObjectPath(v.Get());
}

// "none" is a valid value that clears the reference, while a path that finds no object fails and
// leaves v as it was.
bool FieldCodec<ObjectRef>::FromText(std::string_view s, ObjectRef& v) {
    if (s == "none") return v = nullptr, true;
    GameObject* o = ObjectAtPath(s);
    if (!o) return false;
    v = o;
    return true;
}

}  // namespace sg
