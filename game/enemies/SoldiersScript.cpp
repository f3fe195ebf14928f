/*
 * Runs one soldier as a state machine that goes from IDLE through RUN to FIRE, with DEAD as its
 * end. onStart takes a number from the shared EnemyCount and derives the wait, the spot and the
 * arrival tolerance from it. onUpdate then turns the soldier, makes at most one state change and
 * calls the method for the resulting state.
 */
#include "game/enemies/SoldiersScript.h"

#include "game/data/AppLevelData.h"
#include "game/enemies/EnemyHits.h"
#include "platform/anim/ClipPlayer.h"

void SoldiersScript::onCreate() {
    mTransform = object().ref();
}

bool SoldiersScript::isRifleman() const {
    return object().name() == "Marine_Troop_rifle";
}

void SoldiersScript::onStart() {
    enemyState = IDLE;
    DelayTimer = 0.f;
    // Numbers run on across missions of one run of the app: a replay gets longer waits
    // and spots further out.
    const int n = AppLevelData::EnemyCount;
    AppLevelData::EnemyCount = n + 1;
    EnemyNo = n;
    // Soldier 3 gets Range 6 and Delay 0.75 s and, being odd, the spot (rally.x - 6, rally.z + 6).
    Range = 2.f * static_cast<float>(n);
    Delay = 0.25f * static_cast<float>(n);
    PlayerHelicopter = EnemyHits::FindPlayer(world());
    hasDestination_ = EnemyHits::Require(object(), "SoldiersScript",
                                         {{"Destination (rally point)", &Destination}});
    // Without a destination the soldier still enters RUN after its wait, but it neither moves nor
    // reaches FIRE.
    if (hasDestination_) {
        const Vec3 rally = Destination->transform().position();
        // Spots on a diagonal through the rally point, alternately on its two sides.
        DestPos = n % 2 == 0 ? Vec2(rally.x + Range, rally.z - Range)
                             : Vec2(rally.x - Range, rally.z + Range);
    }
}

bool SoldiersScript::hasArrived() const {
    const Vec3 p = transform().position();
    return DestPos.x - Range <= p.x && p.x <= DestPos.x + Range && DestPos.y - Range <= p.z &&
           p.z <= DestPos.y + Range;
}

void SoldiersScript::onUpdate() {
    Transform& t = transform();
    if (enemyState == FIRE && PlayerHelicopter) {
        const Vec3 away = t.position() - PlayerHelicopter->transform().position();
        // The look rotation points away from the helicopter, so half a turn is added to face it.
        // Only the yaw is replaced; pitch and roll stay as they were.
        const float heading = toEuler(lookRotation(away, kUp)).y + 180.f;
        const Vec3 e = t.eulerAngles();
        t.setEulerAngles({e.x, heading, e.z});
    }
    // One change per frame, with Destroyed tested last: a soldier hit just as its wait ends
    // becomes RUN first and DEAD on a later frame. No branch leads out of DEAD.
    if (platform::timeReached(Delay, DelayTimer) && enemyState == IDLE) {
        enemyState = RUN;
        DelayTimer = 0.f;
    } else if (enemyState == RUN && hasDestination_ && hasArrived()) {
        enemyState = FIRE;
    } else if (Destroyed) {
        enemyState = DEAD;
    }
    DelayTimer += time().deltaTime;
    switch (enemyState) {
        case RUN:
            Move();
            break;
        case FIRE:
            Fire();
            break;
        case DEAD:
            Dead();
            break;
        case IDLE:
            break;
    }
}

void SoldiersScript::Move() {
    if (!hasDestination_) return;
    Transform& t = transform();
    const Vec3 p = t.position();
    CurrentPos = Vec2(p.x, p.z);
    // A share of the remaining way, so the walk slows near the spot: at 0.02 s a frame and 100 m
    // to go, the step is 0.3 m. The cap at 1 keeps a very long frame from overshooting.
    const float f = std::min(time().deltaTime * kWalkRate, 1.f);
    // The y of these Vec2 values is world z; the height is carried over unchanged.
    const Vec2 next = CurrentPos + (DestPos - CurrentPos) * f;
    t.setPosition({next.x, p.y, next.y});
}

void SoldiersScript::Fire() {
    if (auto* clips = object().getComponent<platform::ClipPlayer>())
        clips->play(isRifleman() ? "Fire_standing" : "Rocket_Fire_Position");
}

void SoldiersScript::Dead() {
    // onUpdate calls this on every frame spent in DEAD, so the flag keeps the explosion, the clip
    // and the removal to a single run.
    if (DeadCalled) return;
    DeadCalled = true;
    Transform& t = transform();
    if (ExplosionPrefab) world().spawn(ExplosionPrefab, t.position(), t.rotation());
    if (auto* clips = object().getComponent<platform::ClipPlayer>())
        clips->crossFade(isRifleman() ? "Die_knocked_backward" : "MRG_Daying_on_back");
    invoke("DestroyObject", &SoldiersScript::DestroyObject, kRemovalDelay);
}

void SoldiersScript::DestroyObject() {
    world().remove(object());
}
