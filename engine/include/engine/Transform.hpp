#pragma once
/// Position, rotation and scale of an object, relative to its parent, and the object tree.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {

class Transform;

/// Told when a watched transform, or its object's layer, changes. The physics module watches the
/// transforms of its bodies and colliders, so that a step syncs only what moved or was touched.
class TransformWatcher {
public:
    virtual void TransformTouched(Transform* t) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform final : public Component {
public:
    // Local values, relative to the parent.
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);
    /// Local Euler angles in degrees.
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    /// World scale, ignoring skew from rotated parents.
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(float degreesZ) { SetLocalRotation(_localRotation * Quaternion::EulerZ(degreesZ)); }

    // The tree.
    Transform* parent() const { return _parent; }
    Transform* root();
    /// Re-parents; with `keepWorld` the world position, rotation and scale stay as they were.
    void SetParent(Transform* parent, bool keepWorld = true);
    /// Changes whenever any object changes parent; caches of hierarchy lookups compare against it.
    static std::uint64_t HierarchyStamp() { return s_hierarchyStamp; }
    /// Called where children are added, removed or reordered outside SetParent.
    static void TouchHierarchy() { ++s_hierarchyStamp; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    /// Makes room for `count` children, so that objects parented here later (a platform that
    /// carries the player) join without allocating.
    void ReserveChildren(int count) {
        if (count > 0) _children.reserve(static_cast<size_t>(count));
    }
    /// A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// The names from the root down to this object, separated by '/'.
    std::string Path() const;
    /// Appends Path() to `out` (no allocation while `out` has room).
    void AppendPath(std::string& out) const;

    /// Set whenever this transform or an ancestor changes; physics clears it after syncing.
    bool hasChanged = true;

private:
    friend class World;
    friend class GameObject;
    friend class PhysicsModule;  // draws interpolated bodies by swapping their pose in and out
    static inline std::uint64_t s_hierarchyStamp = 1;
    void MarkChanged();
    /// Tells the watcher once until it has taken the news (it clears _touchQueued).
    void Touch() {
        if (_watcher && !_touchQueued) {
            _touchQueued = true;
            _watcher->TransformTouched(this);
        }
    }

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    TransformWatcher* _watcher = nullptr;  // with the number of watching components
    std::uint32_t _watchCount = 0;
    bool _touchQueued = false;
};

}  // namespace engine
