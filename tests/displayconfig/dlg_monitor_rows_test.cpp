// The screen settings dialog's model: which row shows what, and saved
// configurations that keep their identity through moves and deletions.
#include "displayconfig/screen_settings_dialog_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/displayconfig/config_samples.h"

namespace {

using vantry::CMonitorConfig;
using vantry::ConfigRow;
using vantry::RowOfSaved;
using vantry::SavedConfigList;
using vantry::SerializeMonitorConfig;

using namespace displayconfig_test;

// Row 0 is the live row even when nothing is saved. Rows 1 to savedCount map to saved index row-1.
// Negative rows and rows past the list are kNone with saved -1.
TEST(ConfigRowTest, RowZeroIsLive_TheRowsBelowAreSaved_AnythingElseIsNone) {
  const struct {
    int row;
    int savedCount;
    ConfigRow::Kind kind;
    int saved;
  } cases[] = {
      {-1, 3, ConfigRow::Kind::kNone, -1},  // no selection
      {0, 3, ConfigRow::Kind::kLive, -1},
      {0, 0, ConfigRow::Kind::kLive, -1},
      {1, 3, ConfigRow::Kind::kSaved, 0},
      {3, 3, ConfigRow::Kind::kSaved, 2},
      {4, 3, ConfigRow::Kind::kNone, -1},  // a row past the list
      {1, 0, ConfigRow::Kind::kNone, -1},
  };
  for (const auto& c : cases) {
    const ConfigRow row = ConfigRow::At(c.row, c.savedCount);
    EXPECT_EQ(row.kind, c.kind) << c.row << " of " << c.savedCount;
    EXPECT_EQ(row.saved, c.saved) << c.row << " of " << c.savedCount;
    // For a saved row, RowOfSaved must give back the same row, e.g. saved 2 maps back to row 3.
    if (row.IsSaved()) {
      EXPECT_EQ(RowOfSaved(row.saved), c.row);
    }
  }
}

std::vector<std::string> NamesOf(const SavedConfigList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Size(); ++i) names.push_back(list.Find(i)->GetName());
  return names;
}

TEST(SavedConfigListTest, IdentitiesFollowTheirConfigurations_AndADeletedOneIsFoundNowhere) {
  CMonitorConfig loaded;
  for (const char* name : {"a", "b", "c"}) loaded.Add(Config(name, {}));
  SavedConfigList list(loaded);
  // The ids are taken before the list changes, and they must follow their configurations through
  // Exchange and Remove.
  const SavedConfigList::Id a = list.IdAt(0);
  const SavedConfigList::Id c = list.IdAt(2);
  EXPECT_NE(a, c);

  EXPECT_TRUE(list.Exchange(0, 2));
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(list.IndexOf(a), 2);
  EXPECT_EQ(list.IndexOf(c), 0);

  // After the exchange, index 2 holds "a". Removing it leaves a's id unfound, and Find(-1) gives
  // null.
  EXPECT_TRUE(list.Remove(2));
  EXPECT_EQ(list.IndexOf(a), -1);
  EXPECT_EQ(list.Find(list.IndexOf(a)), nullptr);
  list.Add(Config("d", {}));
  EXPECT_EQ(list.IndexOf(a), -1) << "a new configuration never takes a deleted one's identity";
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"c", "b", "d"}));
  // Three configurations with no records are expected to serialize to 8 + 3 × 104 = 320 bytes.
  EXPECT_EQ(SerializeMonitorConfig(list.Configs()).size(), 8u + 3u * 104u);
}

TEST(SavedConfigListTest, IndexesOutsideTheList_ChangeNothingAndFindNothing) {
  SavedConfigList list;
  list.Add(Config("only", {}));
  // Each of -1, 1 and 7 lies outside a one-item list. Every call must fail or find nothing, and
  // the list must stay as it was, which is checked after the loop.
  for (int index : {-1, 1, 7}) {
    EXPECT_EQ(list.Find(index), nullptr) << index;
    EXPECT_EQ(list.IdAt(index), SavedConfigList::kNoId) << index;
    EXPECT_FALSE(list.Remove(index)) << index;
    EXPECT_FALSE(list.Exchange(0, index)) << index;
  }
  EXPECT_EQ(list.IndexOf(SavedConfigList::kNoId), -1);
  EXPECT_EQ(NamesOf(list), std::vector<std::string>{"only"});
}

}  // namespace
