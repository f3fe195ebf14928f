/*
 * Looks up the ocean once in onStart; without it onLateUpdate leaves the object alone. Otherwise x
 * and z are kept, while height and the whole local rotation are overwritten.
 */
#include "game/scene/AddBuoyancy.h"

using platform::OceanSurface;

void AddBuoyancy::onStart() {
    Object* ocean = world().find("Ocean");
    if (!ocean) {
        logWarning("AddBuoyancy::Start - Could not find ocean game object");
        return;
    }
    m_ocean = ocean->getComponent<OceanSurface>();
    if (!m_ocean) logWarning("AddBuoyancy::Start - Could not find ocean script");
}

void AddBuoyancy::onLateUpdate() {
    if (!m_ocean) return;
    Transform& t = transform();
    const Vec3 p = t.position();
    const float s = m_spread;
    const float h1 = m_ocean->heightAt(p + Vec3(s, 0.f, 0.f));
    const float h2 = m_ocean->heightAt(p + Vec3(-s, 0.f, 0.f));
    const float h3 = m_ocean->heightAt(p + Vec3(0.f, 0.f, s));
    const float h4 = m_ocean->heightAt(p + Vec3(0.f, 0.f, -s));
    t.setPosition({p.x, m_offset + (h1 + h2 + h3 + h4) * 0.25f, p.z});
    // With the +x sample 0.5 m above the -x one, the default m_tilt gives 10 degrees about z.
    t.setLocalEulerAngles({-(h3 - h4) * m_tilt, 0.f, (h1 - h2) * m_tilt});
}
