/*
 * Keeps an entity's local pose, its active flag and its components, and works out world values by
 * climbing the parents at each call. Setters that change the pose end in notifyMoved(), which
 * reaches only the components that listen, guided by counts kept on every entity up the chain.
 * Changes of activity are compared before and after, and the tree's events hear only of a real
 * change in the hierarchy.
 */
#include "ballgame/engine/scene/entity.hpp"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "ballgame/engine/script/class_info.hpp"
#include "host/scene/entity_context.hpp"
#include "host/scene/scene_events.hpp"
#include "host/scene/scene_tree.hpp"

namespace host {

Entity::Entity(const EntityContext& context, EntityHandle handle, std::string name)
    : context_(&context), handle_(handle), name_(std::move(name)) {}

Entity::~Entity() = default;

bool Entity::activeInHierarchy() const {
    // The tree's hidden nodes above the roots are always active.
    for (const Entity* e = this; e; e = e->parent_)
        if (!e->activeSelf_) return false;
    return alive_;
}

// Setting the flag it already has is let through even during a walk of the tree; only a real
// change is refused there. Switching on a child under an inactive parent changes the flag but
// sends no event.
void Entity::setActive(bool active) {
    if (active == activeSelf_) return;
    context_->tree.refuseDuringWalk(active ? "switching on" : "switching off", this);
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    updateHierarchyActive(was);
}

void Entity::updateHierarchyActive(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now != wasActive) context_->tree.events().activeChanged(*this, now);
}

Entity& Entity::root() {
    Entity* e = this;
    while (e->parent()) e = e->parent();
    return *e;
}

// The world pose and activity are read first, because reparenting changes what they are worked out
// from. Only position and rotation are kept: the local scale stays as it is, so the world scale
// may change with the new parent.
void Entity::setParent(Entity* parent, bool keepWorldPose) {
    if (parent == this->parent()) return;
    const Vec3 wp = position();
    const Quat wr = rotation();
    const bool was = activeInHierarchy();
    if (!context_->tree.reparent(*this, parent)) return;  // would make a cycle
    if (keepWorldPose) {
        setPosition(wp);
        setRotation(wr);
    } else {
        notifyMoved();  // same local pose, new world pose
    }
    updateHierarchyActive(was);
}

void Entity::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    notifyMoved();
}

void Entity::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    notifyMoved();
}

void Entity::setLocalScale(Vec3 s) {
    localScale_ = s;
    notifyMoved();
}

// movesHeard_ counts the listeners on this entity and everything below it, ownMovesHeard_ only its
// own. With 3 and 1, one component here is told and the other two are sought among the children;
// with 1 and 1 the children are skipped.
void Entity::notifyMoved() {
    if (movesHeard_ == 0) return;
    // Stops at the last listener of its own, and goes down only where one listens below.
    uint32_t own = ownMovesHeard_;
    for (size_t i = 0; own > 0 && i < components_.size(); ++i)
        if (components_[i]->hearsMoves()) {
            --own;
            components_[i]->onMovedByCode();
        }
    if (movesHeard_ == ownMovesHeard_) return;
    for (Entity* child : children_) child->notifyMoved();
}

// Every ancestor must take the same change, or notifyMoved() would pass over a branch that still
// has listeners. `n` is negative when listeners leave.
void Entity::addMovesHeard(int64_t n) {
    for (Entity* e = this; e; e = e->parent_) {
        assert(int64_t(e->movesHeard_) + n >= 0 && "more move listeners gone than counted");
        e->movesHeard_ = static_cast<uint32_t>(e->movesHeard_ + n);
    }
}

Vec3 Entity::position() const {
    if (!parent()) return localPosition_;
    return Vec3(parent()->worldMatrix() * glm::vec4(localPosition_, 1));
}

Quat Entity::rotation() const {
    return parent() ? parent()->rotation() * localRotation_ : localRotation_;
}

// Multiplies the scales axis by axis and ignores rotation, so it is approximate under a turned,
// unevenly scaled parent. A child turned 90 degrees about z under scale (2, 1, 1) reports (2, 1,
// 1), though it is its own y axis that is stretched.
Vec3 Entity::lossyScale() const {
    return parent() ? parent()->lossyScale() * localScale_ : localScale_;
}

glm::mat4 Entity::worldMatrix() const {
    if (!parent()) return worldMatrixUnder(nullptr);
    const glm::mat4 above = parent()->worldMatrix();
    return worldMatrixUnder(&above);
}

// For a caller that already holds the parent's matrix and so need not climb to the root again. The
// point is scaled first, then turned, then moved.
glm::mat4 Entity::worldMatrixUnder(const glm::mat4* parentWorld) const {
    const glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) *
                            glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
    return parentWorld ? *parentWorld * local : local;
}

// Goes through the inverse of the parent's matrix, so no scale above may be zero on any axis.
void Entity::setPosition(Vec3 p) {
    if (!parent()) return setLocalPosition(p);
    setLocalPosition(Vec3(glm::inverse(parent()->worldMatrix()) * glm::vec4(p, 1)));
}

// Writes the pose without notifyMoved(), so move listeners do not hear of it, unlike with
// setPosition() and setRotation().
void Entity::setSimulatedPose(EngineKey, Vec3 p, Quat r) {
    if (const Entity* up = parent()) {
        localPosition_ = Vec3(glm::inverse(up->worldMatrix()) * glm::vec4(p, 1));
        localRotation_ = glm::inverse(up->rotation()) * r;
    } else {
        localPosition_ = p;
        localRotation_ = r;
    }
}

void Entity::setRotation(Quat q) {
    if (!parent()) return setLocalRotation(q);
    setLocalRotation(glm::inverse(parent()->rotation()) * q);
}

Vec3 Entity::eulerAngles() const {
    return eulerFromQuat(rotation());
}

void Entity::setEulerAngles(Vec3 degrees) {
    setRotation(quatFromEuler(degrees));
}

// Multiplying on the right turns about the entity's own axes, on the left about the world's.
void Entity::rotate(Vec3 axis, float degrees, Space space) {
    const Quat turn = angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void Entity::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = angleAxis(degrees, axis);
    // Turns the offset from the point, so the distance to it is kept.
    const Vec3 p = point + turn * (position() - point);
    setRotation(turn * rotation());
    setPosition(p);
}

Component& Entity::addComponent(EngineKey, std::unique_ptr<Component> component,
                                const ClassInfo* info) {
    context_->tree.refuseDuringWalk("adding a component to", this);
    component->entity_ = this;
    component->services_ = &context_->components;
    component->classInfo_ = info;
    const Component& made = *component;
    const std::type_info& type = typeid(made);
    // The class info may be absent or describe another type than the object's real one; its
    // ready-made id is taken only on an exact match.
    component->typeId_ =
        info && info->type && *info->type == type ? info->typeId : componentTypeId(type);
    // The info can switch listening on but never off, so a component that set the flag itself
    // stays a listener. The flag has to be settled before the counts below are raised.
    if (info && info->hearsMoves) component->hearsMoves_ = true;
    if (component->hearsMoves_) {
        ++ownMovesHeard_;
        addMovesHeard(1);
    }
    components_.push_back(std::move(component));
    return *components_.back();
}

}  // namespace host
