#include "app/handed_over_texts.h"

#include <utility>

namespace vantry {

HandedOverTexts::HandedOverTexts(std::uint64_t seed) : next_(seed) {}

HandedOverTexts::Posting HandedOverTexts::Keep(const std::string& text, CommandOrigin origin) {
  LPARAM token = 0;
  do {
    // An odd step visits every value before repeating; 0 is no token.
    next_ += 0x9E3779B97F4A7C15ull;
    token = static_cast<LPARAM>(next_);
  } while (token == 0 || kept_.count(token) != 0);
  const Kept& kept = kept_.emplace(token, Kept{text, origin}).first->second;
  return Posting{reinterpret_cast<WPARAM>(kept.text.c_str()), token};
}

void HandedOverTexts::Drop(const Posting& posting) { kept_.erase(posting.lParam); }

bool HandedOverTexts::Take(WPARAM wParam, LPARAM lParam, std::string* text, CommandOrigin* origin) {
  auto it = kept_.find(lParam);
  // The text's address is compared, never read, before it is known to be ours.
  if (it == kept_.end() || reinterpret_cast<WPARAM>(it->second.text.c_str()) != wParam) return false;
  *text = std::move(it->second.text);
  *origin = it->second.origin;
  kept_.erase(it);
  return true;
}

}  // namespace vantry
