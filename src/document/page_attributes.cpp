#include "document/page_attributes.h"

#include "platform/text_util.h"

namespace kelvora {

int ParseDirection(std::string_view text) { return DirectionCode(TrimView(text)); }
int ParseFrame(std::string_view text) { return FrameCode(text); }
int ParseSpacing(std::string_view text) { return SpacingCode(text); }

int SpacingGap(int spacing) {
  switch (spacing) {
    case SPACING_MEDIUM:
      return 5;
    case SPACING_WIDE:
      return 10;
    default:
      return 0;
  }
}

}  // namespace kelvora
