// The marker's media as IPP names them: every size parses as CUPS and PAPPL read sizes, the
// materials and their widths come back from the ready media.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <pappl/pappl.h>

#include "document/material_table.h"
#include "printer/marker_media.h"

namespace kelvora {
namespace {

TEST(MarkerMedia, EveryMaterialIsAMediaTypeAndBack) {
  for (int m = 0; m < MATERIAL_COUNT; ++m) {
    ASSERT_NE(MaterialMediaType(m), nullptr);
    EXPECT_EQ(MaterialOfMediaType(MaterialMediaType(m)), m);
  }
  EXPECT_EQ(MaterialMediaType(MATERIAL_COUNT), nullptr);
  EXPECT_EQ(MaterialOfMediaType("labels"), -1);
}

TEST(MarkerMedia, BandWidthsAreTheDiametersOfTheMaterials) {
  EXPECT_EQ(BandWidths(), (std::vector<int>{25, 30, 32, 40, 48, 50, 60, 64, 65, 90, 120}));
}

TEST(MarkerMedia, SizesParseToTheirBandAndLength) {
  const std::vector<std::string> names = MarkerMediaNames();
  ASSERT_LE(names.size(), static_cast<size_t>(PAPPL_MAX_MEDIA));
  int automatic = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    pwg_media_t* pwg = pwgMediaForPWG(name.c_str());
    ASSERT_NE(pwg, nullptr);
    if (name.rfind("custom_", 0) == 0) continue;
    EXPECT_NE(std::find(BandWidths().begin(), BandWidths().end(), pwg->width / 10),
              BandWidths().end());
    if (IsAutomaticLengthSize(name)) {
      ++automatic;
      EXPECT_EQ(pwg->length, LABEL_MAX_MM * 100);
    } else {
      EXPECT_GE(pwg->length, LABEL_MIN_MM * 100);
      EXPECT_LE(pwg->length, LABEL_MAX_MM * 100);
    }
    EXPECT_FALSE(MediaSizeText(name, Language::English).empty());
    EXPECT_FALSE(MediaSizeText(name, Language::Chinese).empty());
  }
  EXPECT_EQ(automatic, static_cast<int>(BandWidths().size()));
  // The range clients may ask custom sizes in: the narrowest band and shortest label to the
  // widest and longest.
  EXPECT_EQ(names[names.size() - 2], "custom_min_2.5x8mm");
  EXPECT_EQ(names.back(), "custom_max_12x150mm");
}

TEST(MarkerMedia, NamesAndTexts) {
  EXPECT_EQ(MediaSizeName(65, 30), "om_kelvora-6.5x30mm_6.5x30mm");
  EXPECT_EQ(MediaSizeName(120, 0), "om_kelvora-12mm-auto_12x150mm");
  EXPECT_TRUE(IsAutomaticLengthSize("om_kelvora-12mm-auto_12x150mm"));
  EXPECT_FALSE(IsAutomaticLengthSize("om_kelvora-6.5x30mm_6.5x30mm"));
  EXPECT_FALSE(IsAutomaticLengthSize("custom_6.5x150mm_6.5x150mm"));
  EXPECT_EQ(MediaSizeText("om_kelvora-6.5x30mm_6.5x30mm", Language::English), "6.5 × 30 mm");
  EXPECT_EQ(MediaSizeText("om_kelvora-3mm-auto_3x150mm", Language::Chinese), "3毫米，自动长度");
  EXPECT_EQ(MediaSizeText("iso_a4_210x297mm", Language::English), "");
}

TEST(MarkerMedia, ReadyMediaTellTheLoadedMaterial) {
  struct Case {
    const char* type;
    int width;  // hundredths of a millimetre
    int material, diameter, tenths;
    bool exact;
  };
  const Case cases[] = {
      {"kelvora-tube", 650, 0, 5, 65, true},
      {"kelvora-heat-shrink-tube", 320, 1, 1, 32, true},
      {"kelvora-label", 900, 2, 1, 90, true},
      {"kelvora-marker-strip", 400, 3, 0, 40, true},
      {"kelvora-clear-tube", 250, 4, 0, 25, true},
      // A width the material does not have: the nearest of its own.
      {"kelvora-label", 1150, 2, 2, 120, false},
      {"kelvora-tube", 620, 0, 4, 60, false},
      // A type of someone else's: the program's start material.
      {"labels", 650, 0, 5, 65, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.width));
    const LoadedMaterial l = MaterialOfReadyMedia(c.type, c.width);
    EXPECT_EQ(l.material, c.material);
    EXPECT_EQ(l.diameter, c.diameter);
    EXPECT_EQ(l.tenths, c.tenths);
    EXPECT_EQ(l.exact, c.exact);
    EXPECT_EQ(DiameterTenths(l.material, l.diameter), l.tenths);
  }
}

}  // namespace
}  // namespace kelvora
