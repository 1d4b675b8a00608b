// Command texts the program hands to itself: a text taken on the command line
// (WM_COPYDATA) is posted to the main dialog as WM_CHORD_COMMAND with the
// text in wParam and a non-zero lParam, and runs when it comes out of the
// queue, after the sender has had its answer. Any program on the desktop can
// post that message too, so the pair is checked before the text is touched:
// lParam is an unguessable token of this run, and wParam must be the very
// text kept under it. Each text is taken once; the program frees its own
// texts and only those.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/command.h"
#include "platform/win_types.h"

namespace vantry {

class HandedOverTexts {
 public:
  struct Posting {
    WPARAM wParam;
    LPARAM lParam;
  };

  // Tokens start from `seed` (random per run in the program).
  explicit HandedOverTexts(std::uint64_t seed);

  // Keeps the text until it is taken; the message to post.
  Posting Keep(const std::string& text, CommandOrigin origin);
  // The posting failed: the text is dropped.
  void Drop(const Posting& posting);
  // The text and origin of a message this program posted and has not taken
  // yet; false (nothing read, nothing freed) for any other pair.
  bool Take(WPARAM wParam, LPARAM lParam, std::string* text, CommandOrigin* origin);

 private:
  struct Kept {
    std::string text;
    CommandOrigin origin;
  };
  std::uint64_t next_;
  std::map<LPARAM, Kept> kept_;
};

}  // namespace vantry
