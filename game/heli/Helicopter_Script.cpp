/*
 * Flies the player's helicopter in two loops. onUpdate, once a frame, sets the rotor speeds, with
 * sideways tilt going into the tail rotor, and passes touches to the trackers. onFixedUpdate, once
 * a physics step, reads those speeds, the other tilt axis and the move flags, and drives the body,
 * camera and fence. Within a step the movement branch comes before the torque, because the pitch
 * uses the VerticalTorqueMultiplier that branch has just set.
 */
#include "game/heli/Helicopter_Script.h"

#include <cmath>
#include <limits>

#include "game/data/AppLevelData.h"
#include "game/heli/SmoothFollow.h"
#include "game/heli/TouchTracker.h"

void Helicopter_Script::onCreate() {
    // A helicopter whose name is not the chosen one switches itself off.
    if (AppLevelData::PlayerHelicopter != object().name()) object().setActive(false);
    mTransform = object().ref();
}

void Helicopter_Script::onStart() {
    HorizontalTorqueMultiplier = 7.5f;
    if (mCamera) cameraScript = mCamera->object().getComponent<SmoothFollow>();
    // The tilt at start counts as level; SliderInput is measured from it.
    AcceleromterStartValue = input().acceleration().y;
    // The keyboard and gamepad hold virtual fingers in these same zones.
    if (VirtualControls* vc = virtualControls()) {
        vc->setZone("forward", &TouchTracker::ForwardZone);
        vc->setZone("backward", &TouchTracker::BackwardZone);
        vc->setZone("gun", &TouchTracker::GunZone);
        vc->setZone("rockets", &TouchTracker::RocketsZone);
    }
}

void Helicopter_Script::setFenceVisible(bool on) {
    if (!BlockingFence) return;
    if (auto* r = BlockingFence->getComponent<MeshRenderer>()) r->setEnabled(on);
}

void Helicopter_Script::onFixedUpdate() {
    const float dt = time().deltaTime;
    Transform& t = transform();
    auto* body = object().getComponent<RigidBody>();
    const Vec3 accel = input().acceleration();

    // A reading of exactly 0 is ignored, and SliderInput keeps its last value.
    if (accel.y != 0.f) SliderInput = accel.y - AcceleromterStartValue;
    Vec3 position = t.position();
    // With no centre object the distance is 0, so the range limit never applies.
    const Vec3 centre = CenterPosition ? CenterPosition->transform().position() : position;
    const float d2 = glm::dot(centre - position, centre - position);
    const float r2 = static_cast<float>(range) * static_cast<float>(range);
    VerticalTorqueMultiplier = 0.f;

    // Moves the height by tilt and returns the direction, or 0 if nothing moved. Scaling by dt
    // makes the offset a speed: a tilt of 0.5 gives 2.5 units a second, or 0.05 in a step of 0.02
    // s.
    auto climb = [&] {
        const float y = position.y;
        if (MinimumHeight <= y && y <= MaximumHeight && SliderInput != 0.f) {
            const float s = SliderInput > 0.f ? 1.f : -1.f;
            position = lerp(position, position + kUp * (std::abs(SliderInput) + 2.f) * s, dt);
            t.setPosition(position);
            return s;
        }
        return 0.f;
    };

    if (moveForward) {
        // BackwardBlock means the limit was crossed flying backward, so forward is the way back
        // and stays free of drag even outside. The flag is cleared only once strictly inside; the
        // backward branch mirrors this with ForwardBlock.
        if (d2 <= r2 || BackwardBlock) {
            if (d2 < r2) BackwardBlock = false;
            ForwardBlock = false;
            if (body) body->setDrag(0.f);
            setFenceVisible(false);
        } else {
            ForwardBlock = true;
            if (body) body->setDrag(50.f);
            setFenceVisible(true);
        }
        Vertical_Input = 1.f;
        if (body) body->setVelocity(t.forward() * 40.f);
        const float s = climb();
        if (s != 0.f) VerticalTorqueMultiplier = s * 0.5f;
    } else if (moveBackward) {
        if (d2 <= r2 || ForwardBlock) {
            if (d2 < r2) ForwardBlock = false;
            BackwardBlock = false;
            if (body) body->setDrag(0.f);
            setFenceVisible(false);
        } else {
            BackwardBlock = true;
            if (body) body->setDrag(50.f);
        }
        Vertical_Input = 1.f;
        // Flying backward, the pitch follows the tilt itself, whereas forward it is a fixed 0.5 up
        // or down and only when climb() moved.
        VerticalTorqueMultiplier = -SliderInput;
        if (body) body->setVelocity(t.forward() * -20.f);
        climb();
    }

    if (BlockingFence && mCamera)
        BlockingFence->transform().setRotation(mCamera->transform().rotation());

    if (body) {
        const bool moving = moveForward || moveBackward;
        // Physics may never change the height; only climb() does, by setting the position. With no
        // move flag set the body is held in place entirely but can still turn.
        body->setConstraints(moving ? kFreezePositionY : kFreezePosition);
    }

    if (Vertical_Input != 0.f && mCamera) {
        Transform& cam = mCamera->transform();
        const Vec3 p = cam.position();
        cam.setPosition(lerp(p, p + kUp * -input().axis("Vertical") * 0.6f, dt * 10000.f));
    }
    // Level tilt puts the camera height at 10; a tilt of 0.5 raises it to 20.
    if (cameraScript) cameraScript->height = SliderInput * 20.f + 10.f;

    // x is pitch and y the main rotor's yaw. Climbing forward with the default multiplier gives x
    // = 1 * 0.5 * 0.5 = 0.25.
    const Vec3 c{Vertical_Input * forward_Rotor_Torque_Multiplier * VerticalTorqueMultiplier, 1.f,
                 0.f};
    Vec3 torque{0.f};
    if (main_Rotor_Active) {
        torque = c * max_Rotor_Force * rotor_Velocity;
        // Lift only near the ground: a ray from a metre below the body, straight down.
        float distance = 0.f;
        RaycastHit hit;
        if (physics().raycast(position - kUp, -kUp, hit, std::numeric_limits<float>::infinity(),
                              &object()))
            distance = hit.distance;
        // A ray that hits nothing leaves the distance at 0 and so also gets lift.
        if (distance <= 100.f && body)
            body->addRelativeForce(kUp * max_Rotor_Force * rotor_Velocity);
        // Eases pitch and roll to zero while keeping the yaw. At rotor speed 0.5 the share per
        // step equals dt, so 0.02 for a step of 0.02 s. Past 80 degrees from upright no levelling
        // is done.
        if (angleBetween(kUp, t.up()) < 80.f) {
            const Quat level = fromEuler(0.f, t.eulerAngles().y, 0.f);
            t.setRotation(slerp(t.rotation(), level, dt * rotor_Velocity * 2.f));
        }
    }
    if (tail_Rotor_Active) torque.y -= max_tail_Rotor_Force * tail_Rotor_Velocity;
    if (body) body->addRelativeTorque(torque);

    if (main_Rotor_GameObject) main_Rotor_GameObject->transform().rotate({0.f, 20.f, 0.f});
    if (tail_Rotor_GameObject) tail_Rotor_GameObject->transform().rotate({20.f, 0.f, 0.f});
}

void Helicopter_Script::onUpdate() {
    const float dt = time().deltaTime;
    Transform& t = transform();
    MouseInputHorizontal = input().acceleration().x;
    // Built from the body's rotation each time, so it replaces the spin added in the physics step.
    // At speed 0.5 the main rotor's angle grows by 3600 degrees a second.
    if (main_Rotor_Active && main_Rotor_GameObject)
        main_Rotor_GameObject->transform().setRotation(t.rotation() *
                                                       fromEuler(0.f, rotor_Rotation, 0.f));
    if (tail_Rotor_Active && tail_Rotor_GameObject)
        tail_Rotor_GameObject->transform().setRotation(t.rotation() *
                                                       fromEuler(tail_Rotor_Rotation, 0.f, 0.f));
    rotor_Rotation += max_Rotor_Velocity * rotor_Velocity * dt;
    tail_Rotor_Rotation += max_Tail_Rotor_Velocity * rotor_Velocity * dt;
    // Without tilt the tail cancels the main rotor's yaw: 22241.107 * 0.5 / 15000 is about 0.741,
    // and times 15000 again that is the main torque of about 11121. Sideways tilt unbalances the
    // two, which turns the helicopter.
    tail_Rotor_Velocity = max_Rotor_Force * rotor_Velocity / max_tail_Rotor_Force -
                          MouseInputHorizontal * HorizontalTorqueMultiplier;
    // Set after its uses above, so the first frame still works with the starting value of 0.
    rotor_Velocity = 0.5f;

    // Touch tracking.
    for (auto& tr : trackers) tr->Clean();
    for (const Touch& touch : input().touches()) {
        // A finger seen before may have a null entry left by EndTracking; it is treated like an
        // unknown finger and gets a new tracker.
        auto it = trackerLookup.find(touch.fingerId);
        std::shared_ptr<TouchTracker> tracker = it == trackerLookup.end() ? nullptr : it->second;
        if (tracker)
            tracker->Update(touch);
        else
            tracker = BeginTracking(touch);
        if (touch.phase == TouchPhase::Ended) EndTracking(tracker);
    }
    // Collected first, because EndTracking erases from trackers and would invalidate the loop over
    // it.
    std::vector<std::shared_ptr<TouchTracker>> stale;
    for (auto& tr : trackers)
        if (!tr->isDirty) stale.push_back(tr);
    for (auto& tr : stale) EndTracking(tr);
}

std::shared_ptr<TouchTracker> Helicopter_Script::BeginTracking(const Touch& touch) {
    auto tracker = std::make_shared<TouchTracker>(world(), touch);
    trackers.push_back(tracker);
    trackerLookup[touch.fingerId] = tracker;
    return tracker;
}

// Taken by value so that this copy keeps the tracker alive: the list and the lookup both let go of
// it here, and its fingerId is still needed after the erase.
void Helicopter_Script::EndTracking(std::shared_ptr<TouchTracker> tracker) {
    tracker->End();
    std::erase(trackers, tracker);
    trackerLookup[tracker->fingerId] = nullptr;
}
