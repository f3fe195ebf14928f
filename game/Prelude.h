#pragma once
// The one include of a behaviour script: the platform names a script uses, unqualified;
// the field-list macros; and GameScript, the base with the services and screen layout.
//
//   #include "game/Prelude.h"
//   class SmoothFollow : public GameScript {
//       CORVANE_COMPONENT(SmoothFollow)
//       float distance = 10.f;
//       CORVANE_FIELDS(distance)
//       void onLateUpdate() override;
//   };
//
// Services that are not here (the renderer, the host) are not for scripts. Other
// platform headers (a particular collider, the animator, ...) a script includes itself.
#include "game/GameScript.h"
#include "platform/app/SceneManager.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiStyle.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/world/FieldList.h"
#include "platform/world/Object.h"
#include "platform/world/Script.h"
#include "platform/world/World.h"

namespace platform {
class AudioSystem;
class GuiSystem;
class Collider;
}  // namespace platform

// The world and its parts.
using platform::AssetKind;
using platform::AssetRef;
using platform::Collision;
using platform::Component;
using platform::Fields;
using platform::nextFrame;
using platform::Object;
using platform::Ref;
using platform::Routine;
using platform::Screen;
using platform::Script;
using platform::seconds;
using platform::Template;
using platform::TemplateRef;
using platform::Transform;
using platform::World;

// Components scripts talk to.
using platform::AudioSource;
using platform::Camera;
using platform::Collider;
using platform::ForceMode;
using platform::kFreezeAll;
using platform::kFreezeNone;
using platform::kFreezePosition;
using platform::kFreezePositionX;
using platform::kFreezePositionY;
using platform::kFreezePositionZ;
using platform::kFreezeRotation;
using platform::kFreezeRotationX;
using platform::kFreezeRotationY;
using platform::kFreezeRotationZ;
using platform::MeshRenderer;
using platform::RigidBody;

// Services.
using platform::AudioSystem;
using platform::GuiSystem;
using platform::PhysicsWorld;
using platform::Prefs;
using platform::RaycastHit;
using platform::Resources;
using platform::SceneManager;
using platform::VirtualControls;

// Input.
using platform::Input;
using platform::Key;
using platform::Touch;
using platform::TouchPhase;

// GUI.
using platform::Gui;
using platform::GuiStyle;
using platform::Rect;
using platform::TextAnchor;

// Maths: types, directions and helpers.
using platform::angleAxis;
using platform::angleBetween;
using platform::clamp01;
using platform::Color;
using platform::deltaAngle;
using platform::fromEuler;
using platform::identityQuat;
using platform::kForward;
using platform::kRight;
using platform::kUp;
using platform::lerp;
using platform::lerpAngle;
using platform::lookRotation;
using platform::makeQuat;
using platform::Mat4;
using platform::moveTowards;
using platform::Quat;
using platform::rotateTowards;
using platform::slerp;
using platform::toEuler;
using platform::Vec2;
using platform::Vec3;
using platform::Vec4;
using platform::wrapDegrees;

// The log.
using platform::logDebug;
using platform::logError;
using platform::logInfo;
using platform::logWarning;
