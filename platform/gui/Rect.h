#pragma once
// Rect is a core type now (platform/core/Rect.h), so that every layer may use it; this old
// path stays only while code written against it is brought over.
#include "platform/core/Rect.h"
