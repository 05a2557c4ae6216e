// Where the background picture of each material is kept, and the picture of the current one.
#pragma once

#include <string>

#include "platform/ini_profile.h"

namespace kelvora {

// The path of the current material's picture; the preview reloads when it differs from the
// picture it shows.
extern std::string g_strMaterialPicture;

// The profile value of the material's "BkPicture" key, trimmed; "" outside 0..4.
std::string GetMaterialPicturePath(const IniProfile& profile, int material);

}  // namespace kelvora
