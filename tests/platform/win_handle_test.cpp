/*
 * Tests of WinHandle, a move-only owner that hands its handle to a closer when it is destroyed,
 * reset or assigned over. A recording closer stands in for the real one and appends each handle to
 * a shared list, so every test can count closes, spot a double close or a missed one, and see
 * their order. Fake handles are plain numbers cast to HANDLE. A third template argument gives an
 * owner kind whose empty value is all bits set instead of null.
 */
#include "platform/win_handle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/win_types.h"

namespace {

// Every handle the closer was given, in order, so a test sees double and missed closes.
std::vector<HANDLE>& ClosedHandles() {
  // Shared by every test, so SetUp empties it before each.
  static std::vector<HANDLE> closed;
  return closed;
}

struct RecordingCloser {
  void operator()(HANDLE handle) const noexcept { ClosedHandles().push_back(handle); }
};

using Owner = vantry::WinHandle<HANDLE, RecordingCloser>;

static_assert(!std::is_copy_constructible_v<Owner>, "an owner is never copied");
static_assert(!std::is_copy_assignable_v<Owner>, "an owner is never copied");
// Nothrow moves let a std::vector move owners when it grows; a move that could throw would make it
// copy, which is forbidden.
static_assert(std::is_nothrow_move_constructible_v<Owner>, "moving an owner cannot fail");
static_assert(std::is_nothrow_move_assignable_v<Owner>, "moving an owner cannot fail");

// Distinct non-null values that are never opened, so closing them only records them.
HANDLE Fake(std::uintptr_t value) { return reinterpret_cast<HANDLE>(value); }

class WinHandleTest : public ::testing::Test {
 protected:
  void SetUp() override { ClosedHandles().clear(); }
  const std::vector<HANDLE>& closed() const { return ClosedHandles(); }
};

TEST_F(WinHandleTest, Owner_ClosesHandleOnce_WhenDestroyed) {
  {
    Owner owner(Fake(7));
    EXPECT_TRUE(owner);
    EXPECT_EQ(owner.get(), Fake(7));
    EXPECT_TRUE(closed().empty());
  }
  EXPECT_EQ(closed(), std::vector<HANDLE>{Fake(7)});
}

TEST_F(WinHandleTest, Owner_ClosesNothing_WhenEmpty) {
  {
    Owner empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.get(), nullptr);
    // Resetting an empty owner, or building one from nullptr, must not call the closer.
    empty.reset();
    Owner alsoEmpty(nullptr);
    EXPECT_FALSE(alsoEmpty);
  }
  EXPECT_TRUE(closed().empty());
}

TEST_F(WinHandleTest, Reset_ClosesOldHandleAndOwnsNewOne) {
  {
    Owner owner(Fake(1));
    owner.reset(Fake(2));
    EXPECT_EQ(closed(), std::vector<HANDLE>{Fake(1)});
    EXPECT_EQ(owner.get(), Fake(2));
    owner.reset();
    EXPECT_EQ(closed(), (std::vector<HANDLE>{Fake(1), Fake(2)}));
    EXPECT_FALSE(owner);
  }
  EXPECT_EQ(closed().size(), 2u);
}

TEST_F(WinHandleTest, Reset_KeepsHandleOpen_WhenGivenTheOwnedHandle) {
  {
    Owner owner(Fake(4));
    // Closing here would leave the owner holding a closed handle, so resetting to the owned value
    // keeps it open and it is closed once later.
    owner.reset(owner.get());
    EXPECT_TRUE(closed().empty());
    EXPECT_EQ(owner.get(), Fake(4));
  }
  EXPECT_EQ(closed(), std::vector<HANDLE>{Fake(4)});
}

TEST_F(WinHandleTest, Release_GivesUpOwnershipWithoutClosing) {
  HANDLE released = nullptr;
  {
    Owner owner(Fake(3));
    released = owner.release();
    EXPECT_FALSE(owner);
  }
  EXPECT_EQ(released, Fake(3));
  EXPECT_TRUE(closed().empty());
}

TEST_F(WinHandleTest, MoveConstruction_TransfersOwnership) {
  {
    Owner source(Fake(5));
    Owner target(std::move(source));
    EXPECT_FALSE(source);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(target.get(), Fake(5));
    EXPECT_TRUE(closed().empty());
  }
  EXPECT_EQ(closed(), std::vector<HANDLE>{Fake(5)});
}

TEST_F(WinHandleTest, MoveAssignment_ClosesTargetsHandleAndTakesSources) {
  {
    Owner source(Fake(1));
    Owner target(Fake(2));
    target = std::move(source);
    EXPECT_EQ(closed(), std::vector<HANDLE>{Fake(2)});
    EXPECT_FALSE(source);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(target.get(), Fake(1));
  }
  EXPECT_EQ(closed(), (std::vector<HANDLE>{Fake(2), Fake(1)}));
}

TEST_F(WinHandleTest, MoveAssignment_KeepsHandle_WhenAssignedToItself) {
  {
    Owner owner(Fake(9));
    Owner& alias = owner;
    // Moving an owner into itself must neither close the handle nor empty the owner.
    owner = std::move(alias);
    EXPECT_EQ(owner.get(), Fake(9));
    EXPECT_TRUE(closed().empty());
  }
  EXPECT_EQ(closed(), std::vector<HANDLE>{Fake(9)});
}

TEST_F(WinHandleTest, Owners_InAVector_CloseEachHandleOnce_WhenTheVectorGrows) {
  {
    std::vector<Owner> owners;
    // Twenty inserts make the vector reallocate, leaving moved-from owners behind; they must close
    // nothing, so each handle is recorded once, in insertion order.
    for (std::uintptr_t i = 1; i <= 20; ++i) owners.emplace_back(Fake(i));
    EXPECT_TRUE(closed().empty());
  }
  ASSERT_EQ(closed().size(), 20u);
  for (std::uintptr_t i = 1; i <= 20; ++i) EXPECT_EQ(closed()[i - 1], Fake(i));
}

// A kind whose failure value is not null, as INVALID_HANDLE_VALUE is for files.
struct AllBitsSet {
  // All bits set is the failure value here, so an owner of this kind takes it, not null, as empty.
  static HANDLE Value() noexcept { return reinterpret_cast<HANDLE>(~std::uintptr_t{0}); }
};
using InvalidIsEmptyOwner = vantry::WinHandle<HANDLE, RecordingCloser, AllBitsSet>;

TEST_F(WinHandleTest, OwnerOfAKindWithAnInvalidValue_TakesThatValueForEmpty) {
  const HANDLE invalid = AllBitsSet::Value();
  {
    // A handle equal to the failure value counts as empty and is never given to the closer; reset
    // on an opened owner closes its handle and leaves the failure value behind.
    InvalidIsEmptyOwner failed(invalid);
    EXPECT_FALSE(failed);
    InvalidIsEmptyOwner empty;
    EXPECT_EQ(empty.get(), invalid);
    EXPECT_EQ(empty.release(), invalid);
    InvalidIsEmptyOwner opened(Fake(3));
    opened.reset();
    EXPECT_EQ(opened.get(), invalid);
    EXPECT_EQ(closed(), std::vector<HANDLE>{Fake(3)});
  }
  EXPECT_EQ(closed(), std::vector<HANDLE>{Fake(3)});
}

}  // namespace
