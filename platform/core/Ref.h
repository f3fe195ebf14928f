#pragma once
// Weak handles to world objects and components. A handle tests false ("no longer
// exists") once its target is removed; no raw pointer to a world object should be kept
// past a step, keep a Ref instead.
//
// A handle converts by itself only towards a base (Ref<Helicopter_Script> to
// Ref<Component>). The other way is refCast<T>(ref), which checks the target's type and
// gives an empty handle when it is not a T.
#include <memory>
#include <type_traits>

namespace platform {

using AliveToken = std::shared_ptr<const bool>;
using WeakAlive = std::weak_ptr<const bool>;

/// Anything a Ref can point at owns an alive token that dies with it.
class Referable {
  public:
    Referable() : alive_(std::make_shared<const bool>(true)) {}
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    const AliveToken& aliveToken() const { return alive_; }

  private:
    AliveToken alive_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) alive_ = p->aliveToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return !alive_.expired() && ptr_ != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        alive_.reset();
    }

  private:
    T* ptr_ = nullptr;
    WeakAlive alive_;
};

/// The same target as a T, or an empty handle when the target is gone or is not a T.
template <class T, class U>
Ref<T> refCast(const Ref<U>& r) {
    static_assert(std::is_polymorphic_v<U>, "refCast needs a type with virtual functions to check");
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace platform
