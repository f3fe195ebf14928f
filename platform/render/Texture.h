#pragma once
// The texture type is an asset (platform/assets/Texture.h); this old path stays only
// while code written against it is brought over.
#include "platform/assets/Texture.h"
