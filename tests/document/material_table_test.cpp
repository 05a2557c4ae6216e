/*
 * Checks the material tables: the diameter in tenths of a millimetre for a material and diameter
 * index, the progress and dialog texts built from it, each material's diameter list and name, the
 * print settings a new document starts from, and the picture path each material reads from the
 * profile's BkPicture section.
 */
#include "document/material_table.h"

#include <gtest/gtest.h>

#include "document/material_picture.h"
#include "document/print_settings.h"
#include "platform/ini_profile.h"

namespace kelvora {
namespace {

TEST(MaterialTable, DiameterTenthsWithFallbacks) {
  struct Case {
    int material, diameter, tenths;
    const char* progress;
  };
  // An index outside a material's list gives a fixed diameter for that material, e.g. material 0
  // with 6 or -1 gives 25 like index 0; an unknown material (9 or 5) returns the index unchanged
  // with an empty progress text.
  const Case cases[] = {
      {0, 0, 25, "2.5mm"},   {0, 5, 65, "6.5mm"},  {0, 6, 25, "2.5mm"},  {0, -1, 25, "2.5mm"},
      {4, 3, 50, "5.0mm"},   {4, 9, 25, "2.5mm"},  {1, 1, 32, "3.2mm"},  {1, 4, 64, "6.4mm"},
      {1, 5, 30, "3.0mm"},   {1, -4, 30, "3.0mm"}, {2, 0, 60, "6.0mm"},  {2, 1, 90, "9.0mm"},
      {2, 2, 120, "12.0mm"}, {2, 7, 60, "6.0mm"},  {2, -1, 60, "6.0mm"}, {3, 0, 40, "4.0mm"},
      {3, 5, 40, "4.0mm"},   {9, 7, 7, ""},        {5, -3, -3, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DiameterTenths(c.material, c.diameter), c.tenths) << c.material << "/" << c.diameter;
    EXPECT_EQ(DiameterProgressText(c.material, c.diameter), c.progress)
        << c.material << "/" << c.diameter;
  }
  EXPECT_EQ(MaterialProgressText(9), "");
  EXPECT_EQ(MaterialProgressText(3), "4mm标志条");
}

TEST(MaterialTable, DialogTexts) {
  EXPECT_EQ(MaterialDiameters(0).size(), 6u);
  EXPECT_EQ(MaterialDiameters(1).size(), 5u);
  EXPECT_EQ(MaterialDiameters(2).size(), 3u);
  EXPECT_EQ(MaterialDiameters(3).size(), 1u);
  EXPECT_EQ(DiameterDialogText(MaterialDiameters(4)[5]), "6.5毫米");
  // Whole millimetres lose their decimal in the dialog: 60 tenths reads 6毫米, where the progress
  // text writes 6.0mm.
  EXPECT_EQ(DiameterDialogText(MaterialDiameters(2)[0]), "6毫米");
  EXPECT_TRUE(MaterialDiameters(-1).empty());
  const char* names[] = {"套管", "热缩管", "标签", "4mm标志条", "透明管"};
  for (int m = 0; m < MATERIAL_COUNT; ++m) EXPECT_STREQ(MaterialName(m), names[m]);
}

TEST(PrintSettings, StartValues) {
  PrintSettings s;
  EXPECT_EQ(s.material, 0);
  EXPECT_EQ(s.diameter, 5);
  EXPECT_EQ(s.diameterTenths, DiameterTenths(0, 5));
  EXPECT_FALSE(s.selectedOnly);
  EXPECT_EQ(s.printMode, PrintMode::Text);
  EXPECT_EQ(s.copies, 1);
  EXPECT_TRUE(s.clearPrinter);
  EXPECT_FALSE(s.dataOnly);
}

TEST(MaterialPicture, TrimmedProfileValuePerMaterial) {
  IniProfile p;
  // The values carry spaces that are trimmed; material 3 has no key, and 5 and -1 are outside the
  // materials, so all three give an empty path.
  p.SetText("[BkPicture]\nTaoguan= /a.bmp \nToumingguan=/t.bmp\n");
  EXPECT_EQ(GetMaterialPicturePath(p, 0), "/a.bmp");
  EXPECT_EQ(GetMaterialPicturePath(p, 4), "/t.bmp");
  EXPECT_EQ(GetMaterialPicturePath(p, 3), "");
  EXPECT_EQ(GetMaterialPicturePath(p, 5), "");
  EXPECT_EQ(GetMaterialPicturePath(p, -1), "");
}

}  // namespace
}  // namespace kelvora
