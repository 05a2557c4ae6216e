// Where the background picture of each material is kept.
#pragma once

#include <string>

#include "platform/ini_profile.h"

namespace kelvora {

// The profile value of the material's "BkPicture" key, trimmed; "" outside 0..4.
std::string GetMaterialPicturePath(const IniProfile& profile, int material);

}  // namespace kelvora
