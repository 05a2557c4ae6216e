#include "tables/table_number_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace kelvora {
namespace {

TEST(TableNumberFormat, NumbersAsTheSheetShowsThem) {
  struct Case {
    double value;
    const char* code;
    const char* shown;
  };
  const Case cases[] = {
      {12, "General", "12"},
      {12.0, "0", "12"},
      {-3, "General", "-3"},
      {1.5, "General", "1.5"},
      {0.1 + 0.2, "General", "0.3"},
      {1e20, "General", "1E+20"},
      {2.5, "0.00", "2.50"},
      {2.567, "0.0#", "2.57"},
      {2.5, "0.0#", "2.5"},
      {1234567, "#,##0", "1,234,567"},
      {-1234.5, "#,##0.00", "-1,234.50"},
      {-5, "0;(0)", "(5)"},
      {0, "0;-0;\"zero\"", "zero"},
      {0.25, "0%", "25%"},
      {0.125, "0.0%", "12.5%"},
      {12345, "0.00E+00", "1.23E+04"},
      {7, "000", "007"},
      {12, "0\"mm\"", "12mm"},
      {3, "[Red]0", "3"},
      {9.5, "[$¥-804]#,##0.00", "¥9.50"},
      {4, "@", "4"},
      {0.5, "#.00", ".50"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumberCode(c.value, c.code), c.shown) << c.value << " " << c.code;
  }
}

TEST(TableNumberFormat, DatesAsIsoText) {
  struct Case {
    int id;
    const char* code;
    CellValueKind kind;
  };
  const Case kinds[] = {
      {14, "", CellValueKind::Date},          {0, "yyyy\"年\"m\"月\"d\"日\"", CellValueKind::Date},
      {31, "", CellValueKind::Date},          {0, "hh:mm:ss", CellValueKind::Time},
      {0, "[h]:mm", CellValueKind::Time},     {0, "yyyy-mm-dd hh:mm", CellValueKind::DateTime},
      {0, "0.00", CellValueKind::Number},     {0, "[Red]0", CellValueKind::Number},
      {0, "\"day\"0", CellValueKind::Number},
  };
  for (const Case& c : kinds) {
    const std::string_view code = c.id != 0 ? BuiltinNumberFormat(c.id) : c.code;
    EXPECT_EQ(NumberFormatKind(c.id, code), c.kind) << c.id << " " << c.code;
  }
  EXPECT_EQ(FormatSerialDate(45366, CellValueKind::Date, false), "2024-03-15");
  EXPECT_EQ(FormatSerialDate(45366.4375, CellValueKind::DateTime, false), "2024-03-15 10:30:00");
  EXPECT_EQ(FormatSerialDate(0.4375, CellValueKind::Time, false), "10:30:00");
  EXPECT_EQ(FormatSerialDate(1.5, CellValueKind::Time, false), "36:00:00");
  EXPECT_EQ(FormatSerialDate(1, CellValueKind::Date, false), "1900-01-01");
  EXPECT_EQ(FormatSerialDate(60, CellValueKind::Date, false), "1900-02-29");
  EXPECT_EQ(FormatSerialDate(61, CellValueKind::Date, false), "1900-03-01");
  EXPECT_EQ(FormatSerialDate(43904, CellValueKind::Date, true), "2024-03-15");
  EXPECT_EQ(FormatSerialDate(-1, CellValueKind::Date, false), "-1");
  // 9999-12-31 is the last day in either date system; a year of five digits is no date.
  EXPECT_EQ(FormatSerialDate(2958465.5, CellValueKind::DateTime, false), "9999-12-31 12:00:00");
  EXPECT_EQ(FormatSerialDate(2958466, CellValueKind::Date, false), "2958466");
  EXPECT_EQ(FormatSerialDate(2957003, CellValueKind::Date, true), "9999-12-31");
  EXPECT_EQ(FormatSerialDate(2957004, CellValueKind::Date, true), "2957004");
  EXPECT_EQ(FormatIsoDateTime("2024-03-15T10:30:00.5"), "2024-03-15 10:30:00");
  EXPECT_EQ(FormatIsoDateTime("2024-03-15T00:00:00"), "2024-03-15");
  EXPECT_EQ(FormatIsoDateTime("2024-03-15"), "2024-03-15");
  EXPECT_EQ(FormatIsoDuration("PT10H30M00S"), "10:30:00");
  EXPECT_EQ(FormatIsoDuration("P1DT2H"), "26:00:00");
}

// Codes that ask for more digits than a double has, and values at the ends of the range: the
// digits come out in full, never as an empty mantissa or a lone zero.
TEST(TableNumberFormat, LongCodesAndHugeValuesKeepTheirDigits) {
  const std::string decimals(500, '0');
  struct Case {
    double value;
    std::string code;
    std::string shown;
  };
  const Case cases[] = {
      {1.5, "0." + decimals, "1.5" + std::string(499, '0')},
      {1.5, "0." + decimals + "E+00", "1.5" + std::string(499, '0') + "E+00"},
      {1e300, "0.00E+00", "1.00E+300"},
      {0.1, "0." + std::string(60, '0'),
       "0.1000000000000000055511151231257827021181583404541015625" + std::string(5, '0')},
      {1e308, "0%", "#NUM!"},  // a hundred times the value has no digits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumberCode(c.value, c.code), c.shown) << c.value << " " << c.code.size();
  }
  // 1e299 in full: 300 digits that read back as the same number, grouped by threes on request.
  const std::string whole = FormatNumberCode(1e299, "0");
  EXPECT_EQ(whole.size(), 300u);
  EXPECT_EQ(std::strtod(whole.c_str(), nullptr), 1e299);
  std::string grouped = FormatNumberCode(-1e299, "#,##0");
  EXPECT_EQ(grouped.substr(0, 5), "-100,");
  std::erase(grouped, ',');
  EXPECT_EQ(grouped, "-" + whole);
}

// Durations are counted in whole seconds as far as that goes; one too long for that, or one
// that is not a duration, is shown as the file writes it.
TEST(TableNumberFormat, DurationsInRangeOrAsWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"PT9999999999999999H", "PT9999999999999999H"},
      {"P99999999999999999999D", "P99999999999999999999D"},
      {"PT1281023894007608H", "PT1281023894007608H"},
      {"PT1281023894007607H", "1281023894007607:00:00"},
      {"-PT1H30M", "-01:30:00"},
      {"PT1.5S", "00:00:02"},
      {"P1W", "168:00:00"},
      {"P1Y", "P1Y"},
      {"PT", "PT"},
      {"10:30", "10:30"},
  };
  for (const auto& [written, shown] : cases)
    EXPECT_EQ(FormatIsoDuration(written), shown) << written;
}

}  // namespace
}  // namespace kelvora
