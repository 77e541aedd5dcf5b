// Handles to scene objects and components that turn empty when their target is destroyed.
#pragma once

#include <memory>
#include <string_view>

namespace platform {

class SceneObject;

// Anything a handle can point at carries a life token; handles keep a weak reference to it.
class Tracked {
public:
    Tracked() : life_(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;
    std::weak_ptr<void> life() const { return life_; }

private:
    std::shared_ptr<void> life_;
};

// The face every reference field shows to the scene loader, the inspector and the driver.
class AnyRef {
public:
    virtual ~AnyRef() = default;
    // Points the handle at `object` (or at the component of the handle's type on it). Returns false
    // when the object does not carry such a component; the handle is then empty.
    virtual bool bind(SceneObject* object) = 0;
    virtual SceneObject* targetObject() const = 0;
    // The component type the handle wants, or "SceneObject".
    virtual std::string_view targetType() const = 0;
};

// A handle to a scene object or to a component (T = SceneObject or a Component type).
template <class T>
class Ref final : public AnyRef {
public:
    Ref() = default;
    Ref(T* target) { reset(target); }  // NOLINT: converting on purpose, like a pointer
    Ref(const Ref& other) : target_(other.target_), life_(other.life_) {}
    Ref& operator=(const Ref& other) {
        target_ = other.target_;
        life_ = other.life_;
        return *this;
    }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    void reset(T* target = nullptr) {
        target_ = target;
        life_ = target ? static_cast<const Tracked*>(target)->life() : std::weak_ptr<void>();
    }

    bool bind(SceneObject* object) override;
    SceneObject* targetObject() const override;
    std::string_view targetType() const override;

private:
    T* target_ = nullptr;
    std::weak_ptr<void> life_;
};

// A handle to something a tracked object is or holds (an interface it implements, one of its
// fields), empty once that object is destroyed. Lets a lower folder read an upper one's object
// through a face of its own without knowing the object's type.
template <class T>
class TrackedPtr {
public:
    TrackedPtr() = default;
    TrackedPtr(T* target, const Tracked& owner) : target_(target), life_(owner.life()) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* target_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace platform
