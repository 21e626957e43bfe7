/*
 * Stores position, rotation and scale relative to the parent and works out world values on demand
 * by walking up the parent chain, with nothing cached here. World setters convert into the
 * parent's space and go through the local setters, which reject non-finite input and mark the
 * whole subtree changed. Parent and child links are kept in step by SetParent, while sibling order
 * lives in the parent's child list or, for roots, in the world's list.
 */
#include "engine/Transform.hpp"

#include <algorithm>

#include "core/World.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"

namespace engine {
namespace {
// A zero scale has no inverse; giving 0 keeps the results finite, where infinity or NaN would then
// be refused by SetLocalPosition.
float SafeInverse(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}
}  // namespace

// Recurses through all descendants because their world values derive from this transform.
void Transform::MarkChanged() {
    hasChanged = true;
    Touch();
    for (Transform* c : _children) c->MarkChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
    if (!p.IsFinite()) {
        Log::Error("Ignoring a non-finite position for " + name());
        return;
    }
    _localPosition = p;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
        Log::Error("Ignoring a non-finite rotation for " + name());
        return;
    }
    _localRotation = q.Normalized();
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    if (!s.IsFinite()) {
        Log::Error("Ignoring a non-finite scale for " + name());
        return;
    }
    _localScale = s;
    MarkChanged();
}

Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

// Under an unrotated parent at x = 10 with scale 2, a world x of 14 is stored as local x (14 - 10)
// / 2 = 2.
void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return _parent ? (_parent->rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(_parent ? (_parent->rotation().Inverse() * q) : q);
}

// Multiplies scales axis by axis up the chain; rotations between the levels are not taken into
// account.
Vector3 Transform::lossyScale() const {
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order: translation, then rotation, then scale. An axis with
// zero scale comes out as 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 s = lossyScale();
    Vector3 d = rotation().Inverse() * (world - position());
    return {d.x * SafeInverse(s.x), d.y * SafeInverse(s.y), d.z * SafeInverse(s.z)};
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent) return;
    // Refusing descendants keeps the hierarchy free of cycles, which would make the loops that
    // follow `_parent` upward run forever.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("Cannot parent " + name() + " under itself or one of its children");
        return;
    }
    // World values must be read before the links change, since they are computed through
    // `_parent`.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Transform* old = _parent;
    if (old) {
        auto& sib = old->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    // Without keepWorld the local values stay as they are, so the object takes up that same offset
    // under its new parent.
    if (keepWorld) {
        _localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        _localRotation = parent ? (parent->rotation().Inverse() * worldRot).Normalized() : worldRot;
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 2 becomes local scale 3.
        _localScale = {worldScale.x * SafeInverse(ps.x), worldScale.y * SafeInverse(ps.y),
                       worldScale.z * SafeInverse(ps.z)};
    }
    MarkChanged();
    ++s_hierarchyStamp;
    // Told last, when links and local values are already final; `old` is null if the object was a
    // root.
    if (GameObject* go = gameObject(); go && go->world()) go->world()->OnParentChanged(this, old);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

// Follows names separated by '/', one level of direct children per part: "Arm/Hand" finds Hand
// only inside a child Arm. The first sibling with a matching name is taken, without trying later
// ones of the same name. Returns null when a part has no match.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->_children)
            if (c->name() == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// Counts the transform itself as its own child: t.IsChildOf(&t) is true.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    if (_parent) {
        list = &_parent->_children;
    } else if (GameObject* go = gameObject(); go && go->world()) {
        list = &go->world()->roots();
    }
    // 0 is also the answer when there is no list to search, so it doesn't prove the object is
    // first.
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>* list = nullptr;
    if (_parent) {
        list = &_parent->_children;
    } else if (GameObject* go = gameObject(); go && go->world()) {
        list = const_cast<std::vector<Transform*>*>(&go->world()->roots());
    }
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    list->erase(it);
    // Clamped after the removal, so the size excludes this object: with four siblings, index 9
    // becomes 3, the last place.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
    ++s_hierarchyStamp;
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to turn the huge index into the last place.
    SetSiblingIndex(1 << 30);
}

std::string Transform::Path() const {
    std::string p;
    AppendPath(p);
    return p;
}

// Appends after whatever `out` already holds. For Arm under Body the length is 3 + 5 = 8: Arm goes
// to offset 5, '/' to 4 and Body to 0.
void Transform::AppendPath(std::string& out) const {
    // Written from the end: first the room for every name and separator, then each name into its
    // place from this object up.
    size_t length = name().size();
    for (const Transform* t = _parent; t; t = t->_parent) length += t->name().size() + 1;
    const size_t start = out.size();
    out.resize(start + length);
    size_t end = start + length;
    for (const Transform* t = this; t; t = t->_parent) {
        const std::string& n = t->name();
        end -= n.size();
        out.replace(end, n.size(), n);
        if (t->_parent) out[--end] = '/';
    }
}

}  // namespace engine
