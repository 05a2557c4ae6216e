/*
 * Reads a material's background picture path from the profile, giving an empty string when the
 * material has no key.
 */
#include "document/material_picture.h"

#include "platform/profile_keys.h"
#include "platform/text_util.h"

namespace kelvora {

std::string GetMaterialPicturePath(const IniProfile& profile, int material) {
  const char* key = MaterialPictureKey(material);
  if (key == nullptr) return {};
  return Trim(profile.GetString(PROFILE_BKPICTURE, key, ""));
}

}  // namespace kelvora
