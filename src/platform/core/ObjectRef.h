#pragma once
#include <memory>

namespace sg {

class GameObject;
class Component;

// A reference that reads as none once its target is destroyed. Objects and components carry a
// liveness token; a reference keeps a weak hold on it next to the raw pointer.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p);  // defined in Object.h, where the token is known
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.ptr_), alive_(o.alive_) {}

    T* Get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::weak_ptr<void> alive_;
};

using ObjectRef = Ref<GameObject>;

}  // namespace sg
