// The texts the program hands to itself through its own message queue.
#include "app/handed_over_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vantry::CommandOrigin;
using vantry::HandedOverTexts;

constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ull;

// Taken once, whether the text lives in the string itself (short) or on the
// heap (long): a short text's address would still match after it was taken.
TEST(HandedOverTextsTest, ATextIsTakenOnce_WhateverItsLength) {
  for (const std::string& sent : {std::string(), std::string("a"), std::string("CMD_MOVENEXTSCREEN"),
                                  std::string(300, 'x')}) {
    SCOPED_TRACE(sent.size());
    HandedOverTexts texts(1);
    const HandedOverTexts::Posting posting = texts.Keep(sent, CommandOrigin::kCommandLine);
    std::string text = "before";
    CommandOrigin origin = CommandOrigin::kChord;
    ASSERT_TRUE(texts.Take(posting.wParam, posting.lParam, &text, &origin));
    EXPECT_EQ(text, sent);
    EXPECT_EQ(origin, CommandOrigin::kCommandLine);
    text = "after";
    EXPECT_FALSE(texts.Take(posting.wParam, posting.lParam, &text, &origin));
    EXPECT_EQ(text, "after");
  }
}

// A posting that failed drops its own text only: the texts posted before it
// are still taken, once each; a wrong pair takes nothing.
TEST(HandedOverTextsTest, AFailedPostDropsOnlyItsOwnText) {
  HandedOverTexts texts(7);
  const HandedOverTexts::Posting first = texts.Keep("one", CommandOrigin::kCommandLine);
  const HandedOverTexts::Posting failed = texts.Keep("two", CommandOrigin::kChord);
  texts.Drop(failed);
  std::string text;
  CommandOrigin origin{};
  EXPECT_FALSE(texts.Take(failed.wParam, failed.lParam, &text, &origin));
  EXPECT_FALSE(texts.Take(first.wParam, failed.lParam, &text, &origin));
  EXPECT_FALSE(texts.Take(failed.wParam, first.lParam, &text, &origin));
  ASSERT_TRUE(texts.Take(first.wParam, first.lParam, &text, &origin));
  EXPECT_EQ(text, "one");
  EXPECT_FALSE(texts.Take(first.wParam, first.lParam, &text, &origin));
}

// lParam 0 is what the hook posts: it must never name a kept text.
TEST(HandedOverTextsTest, TokenZeroIsNeverHandedOut) {
  HandedOverTexts texts(0 - kStep);  // the first step would land on 0
  const HandedOverTexts::Posting posting = texts.Keep("x", CommandOrigin::kCommandLine);
  EXPECT_NE(posting.lParam, 0);
  std::string text;
  CommandOrigin origin{};
  EXPECT_FALSE(texts.Take(posting.wParam, 0, &text, &origin));
  EXPECT_TRUE(texts.Take(posting.wParam, posting.lParam, &text, &origin));
}

}  // namespace
