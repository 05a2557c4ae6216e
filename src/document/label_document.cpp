/*
 * Holds the document's state, as the constructor reads it from the profile. Changes of the
 * material's picture reach the hooks only when the path differs. TakeOverMaterial and
 * TakeOverDiameter recompute the diameter in tenths from the material and diameter in force.
 */
#include "document/label_document.h"

#include "document/material_picture.h"
#include "document/material_table.h"
#include "platform/messages.h"
#include "platform/profile_keys.h"

namespace kelvora {

LabelDocument::LabelDocument(Prompt& prompt, IniProfile& profile)
    : prompt_(prompt), profile_(profile) {
  soundOn_ = ReadSoundFlag(profile_);
  materialPicture_ = GetMaterialPicturePath(profile_, settings_.material);
  // The handler reads hooks_ each time it runs, so hooks set later with SetHooks receive it; until
  // then they go to noHooks_.
  history_.SetChangedHandler([this] { hooks_->HistoryChanged(); });
}

void LabelDocument::SetMaterialPicture(std::string path) {
  if (path == materialPicture_) return;
  materialPicture_ = std::move(path);
  hooks_->MaterialPictureChanged(materialPicture_);
}

void LabelDocument::ReloadMaterialPicture() {
  SetMaterialPicture(GetMaterialPicturePath(profile_, settings_.material));
}

void LabelDocument::TakeOverMaterial(int material) {
  // The picture is looked up before any setting changes, so a throw here leaves the settings as
  // they were.
  std::string picture = GetMaterialPicturePath(profile_, material);
  settings_.material = material;
  settings_.diameterTenths = DiameterTenths(material, settings_.diameter);
  SetMaterialPicture(std::move(picture));
}

void LabelDocument::TakeOverDiameter(int diameter) {
  settings_.diameter = diameter;
  settings_.diameterTenths = DiameterTenths(settings_.material, diameter);
}

void LabelDocument::TakeOverPrintMode(PrintMode mode) { settings_.printMode = mode; }

void LabelDocument::CloseEditor(bool keepText) {
  // Asked only while an editor is open, so closing with nothing open does nothing.
  if (hooks_->IsEditorOpen()) hooks_->CloseEditor(keepText);
}

}  // namespace kelvora
