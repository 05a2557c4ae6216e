/*
 * Counts each message, prints its text and answers with the request's default button without
 * asking.
 */
#include "cli/cli_prompt.h"

#include <ostream>

namespace kelvora {

MsgAnswer CliPrompt::Message(const MessageRequest& request) {
  ++count_;
  (request.icon == MsgIcon::Information ? out_ : err_) << request.text << '\n';
  return request.defaultButton;
}

}  // namespace kelvora
