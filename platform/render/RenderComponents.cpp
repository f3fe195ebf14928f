/*
 * Adds the render component types, from plain meshes and cameras to the ocean, to the registry
 * that the caller passes in; a new render component type needs its own line in this list.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OceanSurface.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/world/ComponentRegistry.h"

namespace platform {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<MeshRenderer>();
    registry.add<PrimitiveMesh>();
    registry.add<Camera>();
    registry.add<Light>();
    registry.add<Environment>();
    registry.add<ParticleEmitter>();
    registry.add<OceanSurface>();
}

}  // namespace platform
