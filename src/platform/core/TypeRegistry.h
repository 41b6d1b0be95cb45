#pragma once
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/NumberText.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace sg {

class Component;
class GameObject;

// Text form of a field's value, used by the runner's get/set and by bound button arguments.
// Specialise for a new field type.
template <class T, class = void>
struct FieldCodec;

std::string FormatFloatShort(double v);  // shortest text that reads back to the same value
bool ParseFloatText(std::string_view s, double& out);
std::string ObjectPath(const GameObject* obj);    // "/Root/Child", or "none"
GameObject* ObjectAtPath(std::string_view path);  // in the running scene

template <>
struct FieldCodec<bool> {
    static std::string ToText(bool v) { return v ? "true" : "false"; }
    static bool FromText(std::string_view s, bool& v) {
        if (s == "true" || s == "1") return v = true, true;
        if (s == "false" || s == "0") return v = false, true;
        return false;
    }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string ToText(T v) { return std::to_string(v); }
    static bool FromText(std::string_view s, T& v) {
        auto r = sg::FromChars(s.data(), s.data() + s.size(), v);
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string ToText(T v) {
        if constexpr (std::is_same_v<T, float>) {
            char buf[32];
            auto r = sg::ToChars(buf, buf + sizeof buf, v);
            return std::string(buf, r.ptr);
        } else {
            return FormatFloatShort(v);
        }
    }
    static bool FromText(std::string_view s, T& v) {
        double d;
        if (!ParseFloatText(s, d)) return false;
        v = static_cast<T>(d);
        return true;
    }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string ToText(T v) { return std::to_string(static_cast<int>(v)); }
    static bool FromText(std::string_view s, T& v) {
        int i;
        if (!FieldCodec<int>::FromText(s, i)) return false;
        v = static_cast<T>(i);
        return true;
    }
};
template <>
struct FieldCodec<std::string> {
    static std::string ToText(const std::string& v) { return v; }
    static bool FromText(std::string_view s, std::string& v) { return v = std::string(s), true; }
};
// Nullable text: "absent" when empty of value (the runner prints the same words as the store).
template <>
struct FieldCodec<std::optional<std::string>> {
    static std::string ToText(const std::optional<std::string>& v) { return v ? *v : "absent"; }
    static bool FromText(std::string_view s, std::optional<std::string>& v) {
        return v = std::string(s), true;
    }
};
template <>
struct FieldCodec<Vec2> {
    static std::string ToText(Vec2 v);
    static bool FromText(std::string_view s, Vec2& v);
};
template <>
struct FieldCodec<Vec3> {
    static std::string ToText(Vec3 v);
    static bool FromText(std::string_view s, Vec3& v);
};
template <>
struct FieldCodec<ObjectRef> {
    static std::string ToText(const ObjectRef& v);
    static bool FromText(std::string_view s, ObjectRef& v);
};
// A reference to a component prints as its object's path; it is set from a path to an object
// that has such a component (defined in GameObject.h, which knows objects).
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
    static std::string ToText(const Ref<T>& v);
    static bool FromText(std::string_view s, Ref<T>& v);
};

// Lists print as their entries joined by ","; an element is addressed as field[i].
template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string ToText(const std::vector<T>& v) {
        std::string out;
        for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + FieldCodec<T>::ToText(v[i]);
        return out;
    }
    static bool FromText(std::string_view s, std::vector<T>& v) {
        std::vector<T> out;
        while (!s.empty()) {
            size_t c = s.find(',');
            T e{};
            if (!FieldCodec<T>::FromText(s.substr(0, c), e)) return false;
            out.push_back(e);
            if (c == std::string_view::npos) break;
            s.remove_prefix(c + 1);
        }
        v = std::move(out);
        return true;
    }
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// One registered field: text access to the whole value and, for lists, to one element.
struct FieldInfo {
    std::string name;
    bool isStatic = false;
    std::function<std::string(Component*)> get;
    std::function<bool(Component*, std::string_view)> set;
    std::function<std::optional<std::string>(Component*, size_t)> getAt;  // lists only
    std::function<bool(Component*, size_t, std::string_view)> setAt;      // lists only
};

// The bytes of a member-function pointer: what lets code name an operation by the function
// itself and find it in the registration list (the name the runner and buttons use).
using OpKey = std::string;
template <class F>
OpKey KeyOf(F fn) {
    static_assert(std::is_member_function_pointer_v<F>);
    return OpKey(reinterpret_cast<const char*>(&fn), sizeof fn);
}

// One registered operation: called by name with text arguments.
struct OpInfo {
    std::string name;
    int arity = 0;
    std::function<bool(Component*, const std::vector<std::string>&)> call;  // false: bad argument
    OpKey key;  // the registered function, for lookups by the function itself
};

// A component type by name: its operations and fields and how to add one to an object.
class TypeInfo {
  public:
    std::string name;
    std::vector<OpInfo> ops;
    std::vector<FieldInfo> fields;
    std::function<Component*(GameObject&)> add;
    std::function<bool(const Component*)> isInstance;

    const OpInfo* FindOp(std::string_view n) const;
    // The operation registered for this member function, or nullptr when it is not in the list.
    template <class F>
    const OpInfo* FindOpOf(F fn) const {
        const OpKey key = KeyOf(fn);
        for (auto& op : ops)
            if (op.key == key) return &op;
        return nullptr;
    }
    const FieldInfo* FindField(std::string_view n) const;

    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    static void Add(TypeInfo* info);
};

namespace detail {
template <class A>
using Bare = std::remove_cvref_t<A>;

template <class A>
bool ParseArg(const std::vector<std::string>& args, size_t i, Bare<A>& out) {
    if (i >= args.size()) return false;
    return FieldCodec<Bare<A>>::FromText(args[i], out);
}
}  // namespace detail

// The registration list of one component class: its operations, its object fields and its
// static (process-wide) fields, by the game's own names. Statics are also put back to the value
// they had at registration by ResetProcessState().
template <class T>
class Registrar {
  public:
    explicit Registrar(TypeInfo& info) : info_(info) {}

    template <class R>
    Registrar& Op(std::string name, R (T::*fn)()) {
        info_.ops.push_back({std::move(name), 0,
                             [fn](Component* c, const std::vector<std::string>& a) {
                                 if (!a.empty()) return false;
                                 (static_cast<T*>(c)->*fn)();
                                 return true;
                             },
                             KeyOf(fn)});
        return *this;
    }
    template <class R, class A>
    Registrar& Op(std::string name, R (T::*fn)(A)) {
        info_.ops.push_back({std::move(name), 1,
                             [fn](Component* c, const std::vector<std::string>& a) {
                                 detail::Bare<A> v{};
                                 if (a.size() != 1 || !detail::ParseArg<A>(a, 0, v)) return false;
                                 (static_cast<T*>(c)->*fn)(v);
                                 return true;
                             },
                             KeyOf(fn)});
        return *this;
    }
    template <class R, class A, class B>
    Registrar& Op(std::string name, R (T::*fn)(A, B)) {
        info_.ops.push_back({std::move(name), 2,
                             [fn](Component* c, const std::vector<std::string>& a) {
                                 detail::Bare<A> x{};
                                 detail::Bare<B> y{};
                                 if (a.size() != 2 || !detail::ParseArg<A>(a, 0, x) ||
                                     !detail::ParseArg<B>(a, 1, y))
                                     return false;
                                 (static_cast<T*>(c)->*fn)(x, y);
                                 return true;
                             },
                             KeyOf(fn)});
        return *this;
    }

    template <class F>
    Registrar& Field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.get = [member](Component* c) { return FieldCodec<F>::ToText(static_cast<T*>(c)->*member); };
        f.set = [member](Component* c, std::string_view s) {
            return FieldCodec<F>::FromText(s, static_cast<T*>(c)->*member);
        };
        if constexpr (IsVector<F>::value) {
            f.getAt = [member](Component* c, size_t i) -> std::optional<std::string> {
                auto& v = static_cast<T*>(c)->*member;
                if (i >= v.size()) return std::nullopt;
                return FieldCodec<typename F::value_type>::ToText(v[i]);
            };
            f.setAt = [member](Component* c, size_t i, std::string_view s) {
                auto& v = static_cast<T*>(c)->*member;
                if (i >= v.size()) return false;
                typename F::value_type e{};
                if (!FieldCodec<typename F::value_type>::FromText(s, e)) return false;
                v[i] = e;
                return true;
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field read through a getter; a set by name is refused (playback state and the like).
    template <class V>
    Registrar& Getter(std::string name, V (T::*get)() const) {
        FieldInfo f;
        f.name = std::move(name);
        f.get = [get](Component* c) {
            return FieldCodec<std::remove_cvref_t<V>>::ToText((static_cast<T*>(c)->*get)());
        };
        f.set = [](Component*, std::string_view) { return false; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field whose reads and writes go through a getter and a setter, so a value the setter
    // clamps stays clamped when a script sets it.
    template <class V, class R, class A>
    Registrar& Property(std::string name, V (T::*get)() const, R (T::*set)(A)) {
        using Value = std::remove_cvref_t<A>;
        FieldInfo f;
        f.name = std::move(name);
        f.get = [get](Component* c) {
            return FieldCodec<std::remove_cvref_t<V>>::ToText((static_cast<T*>(c)->*get)());
        };
        f.set = [set](Component* c, std::string_view s) {
            Value v{};
            if (!FieldCodec<Value>::FromText(s, v)) return false;
            (static_cast<T*>(c)->*set)(v);
            return true;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class F>
    Registrar& Static(std::string name, F* var) {
        RegisterStaticReset(var);
        FieldInfo f;
        f.name = std::move(name);
        f.isStatic = true;
        f.get = [var](Component*) { return FieldCodec<F>::ToText(*var); };
        f.set = [var](Component*, std::string_view s) { return FieldCodec<F>::FromText(s, *var); };
        if constexpr (IsVector<F>::value) {
            f.getAt = [var](Component*, size_t i) -> std::optional<std::string> {
                if (i >= var->size()) return std::nullopt;
                return FieldCodec<typename F::value_type>::ToText((*var)[i]);
            };
            f.setAt = [var](Component*, size_t i, std::string_view s) {
                if (i >= var->size()) return false;
                typename F::value_type e{};
                if (!FieldCodec<typename F::value_type>::FromText(s, e)) return false;
                (*var)[i] = e;
                return true;
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    static TypeInfo& Make(const char* name, void (*fill)(Registrar<T>&));

  private:
    template <class F>
    static void RegisterStaticReset(F* var);
    TypeInfo& info_;
};

void RegisterResetFunction(std::function<void()> fn);

template <class T>
template <class F>
void Registrar<T>::RegisterStaticReset(F* var) {
    RegisterResetFunction([var, start = *var] { *var = start; });
}

}  // namespace sg

// Inside a component class: gives it its type record. The registration list is a member, so
// it may name private fields.
#define SG_COMPONENT(Class)                                 \
  public:                                                   \
    static ::sg::TypeInfo& StaticType();                    \
    const ::sg::TypeInfo& Type() const override {           \
        return StaticType();                                \
    }                                                       \
    static void RegisterMembers(::sg::Registrar<Class>& r); \
                                                            \
  private:

// In the component's source file, followed by a block that fills the registration list `r`:
//   SG_REGISTER(TopGameMan) { r.Op("SetAllUiData", &TopGameMan::SetAllUiData); }
#define SG_REGISTER(Class)                                                                           \
    ::sg::TypeInfo& Class::StaticType() {                                                            \
        static ::sg::TypeInfo& info = ::sg::Registrar<Class>::Make(#Class, &Class::RegisterMembers); \
        return info;                                                                                 \
    }                                                                                                \
    [[maybe_unused]] static const bool sg_registered_##Class = (Class::StaticType(), true);          \
    void Class::RegisterMembers([[maybe_unused]] ::sg::Registrar<Class>& r)
