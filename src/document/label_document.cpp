#include "document/label_document.h"

#include "document/label_file.h"
#include "document/material_picture.h"
#include "document/material_table.h"
#include "platform/messages.h"
#include "platform/profile_keys.h"

namespace kelvora {

LabelDocument::LabelDocument(Prompt& prompt, IniProfile& profile)
    : prompt_(prompt), profile_(profile) {
  recent_.Load(profile_);
  soundOn_ = ReadSoundFlag(profile_);
  materialPicture_ = GetMaterialPicturePath(profile_, settings_.m_nMaterial);
  history_.SetChangedHandler([this] { hooks_->HistoryChanged(); });
}

void LabelDocument::SetMaterialPicture(std::string path) {
  if (path == materialPicture_) return;
  materialPicture_ = std::move(path);
  hooks_->MaterialPictureChanged(materialPicture_);
}

void LabelDocument::ReloadMaterialPicture() {
  SetMaterialPicture(GetMaterialPicturePath(profile_, settings_.m_nMaterial));
}

void LabelDocument::TakeOverMaterial(int material) {
  std::string picture = GetMaterialPicturePath(profile_, material);
  settings_.m_nMaterial = material;
  settings_.m_nDiameterTenths = DiameterTenths(material, settings_.m_nDiameter);
  SetMaterialPicture(std::move(picture));
}

void LabelDocument::TakeOverDiameter(int diameter) {
  settings_.m_nDiameter = diameter;
  settings_.m_nDiameterTenths = DiameterTenths(settings_.m_nMaterial, diameter);
}

void LabelDocument::TakeOverPrintMode(int mode) { settings_.m_nPrintMode = mode; }

void LabelDocument::CloseEditor(bool keepText) {
  if (hooks_->IsEditorOpen()) hooks_->CloseEditor(keepText);
}

bool LabelDocument::AskSaveModified(bool force) {
  if (!modified_ && !force) return true;
  switch (prompt_.AskYesNoCancel(Text(Msg::AskSaveChanges))) {
    case MsgAnswer::Cancel:
      return false;
    case MsgAnswer::Yes:
      // An untitled document goes to "未命名.lab" in the working folder.
      if (!SaveLabelFile(path_, pages_, settings_, prompt_)) return false;
      MarkSaved();
      return true;
    default:
      return true;
  }
}

void LabelDocument::SetPath(const std::string& path) {
  path_ = path;
  hooks_->TitleChanged(Title());
}

}  // namespace kelvora
