/*
 * Pins FormatNumber with a table of values, format strings and expected texts, covering both
 * lettered formats and digit pictures. A format it does not understand yields an empty optional
 * instead of a fallback text, so callers choose their own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/controls/number_format.h"

namespace {

TEST(NumberFormatTest, FormatsTheStandardAndPictureFormats) {
  struct Case {
    float value;
    std::string format;
    std::string shown;
  };
  // Ties round away from zero: 0.125 as F2 gives 0.13 and -2.5 as F0 gives -3. A negative value
  // that rounds to zero loses its sign, as -0.001 does.
  const std::vector<Case> cases{
      {0.4f, "F2", "0.40"},
      {0.5f, "F2", "0.50"},
      {1, "F2", "1.00"},
      {0.125f, "F2", "0.13"},
      {2.5f, "F0", "3"},
      {-2.5f, "F0", "-3"},
      {0.999f, "F2", "1.00"},
      {99.995f, "F1", "100.0"},
      {-0.001f, "F2", "0.00"},
      {0.25f, "f1", "0.3"},
      {0.4f, "F", "0.40"},
      {1234567.5f, "N1", "1,234,567.5"},
      {999.5f, "N0", "1,000"},
      {0.4f, "P0", "40 %"},
      {0.125f, "P1", "12.5 %"},
      {0.5f, "0.00", "0.50"},
      {0.5f, "#.##", ".5"},
      {0, "#.##", "0"},
      {3.14159f, "0.0#", "3.14"},
      {3.1f, "0.0#", "3.1"},
      {7, "000", "007"},
      {0.25f, "0%", "25%"},
      {1234.5f, "#,##0.0", "1,234.5"},
      {0.5f, "", "0.5"},
      {0.1f, "G", "0.1"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> shown = FormatNumber(c.value, c.format);
    // Has to stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(shown.has_value()) << c.format;
    EXPECT_EQ(*shown, c.shown) << c.value << " as " << c.format;
  }
}

TEST(NumberFormatTest, UnknownFormatsGiveNothing) {
  for (const char* format : {"Q2", "F-1", "F2x", "F100", "0.0a", "%0"})
    EXPECT_FALSE(FormatNumber(0.5f, format).has_value()) << format;
}

}  // namespace
