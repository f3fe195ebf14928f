#pragma once
// The draw list lives with the renderer that draws it (platform/render/GuiDrawList.h);
// this old path stays only while code written against it is brought over.
#include "platform/render/GuiDrawList.h"
