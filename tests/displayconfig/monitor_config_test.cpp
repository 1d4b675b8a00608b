// The configuration list's operations, as the screen settings dialog uses them.
#include "displayconfig/monitor_config.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/displayconfig/config_samples.h"

using vantry::CMonitorInfoArray;
using vantry::kCurrentMonitorStateName;

namespace {

using vantry::CMonitorConfig;

using namespace displayconfig_test;

// One D1 record per configuration. The rising seed makes the records differ, so Exchange can be
// checked by bytes.
CMonitorConfig ListOf(std::initializer_list<const char*> names) {
  CMonitorConfig list;
  int seed = 0;
  for (const char* name : names) list.Add(Config(name, {Record(0, "\\\\.\\DISPLAY1", 5, Mode(800, 600, 0, 0), seed++)}));
  return list;
}

// Names joined with ';' after each one, so an empty list gives an empty string.
std::string NamesOf(const CMonitorConfig& list) {
  std::string names;
  for (int i = 0; i < list.GetSize(); ++i) names += std::string(list[i].GetName()) + ";";
  return names;
}

TEST(MonitorConfig, NewConfiguration_HasNoMonitorsAndTheLiveName) {
  CMonitorConfig list;
  list.Add(CMonitorInfoArray());
  EXPECT_EQ(list[0].GetSize(), 0);
  EXPECT_STREQ(list[0].GetName(), kCurrentMonitorStateName);
}

TEST(MonitorConfig, InsertAtZero_PutsTheLiveConfigurationBeforeTheSavedOnes) {
  CMonitorConfig list = ListOf({"a", "b"});
  // InsertAt takes an index and a count. An index past the end appends, while a negative index or
  // a count of 0 inserts nothing.
  list.InsertAt(0, Config("live", {}), 1);
  EXPECT_EQ(NamesOf(list), "live;a;b;");
  list.InsertAt(99, Config("end", {}));
  list.InsertAt(-1, Config("never", {}));
  list.InsertAt(1, Config("never", {}), 0);
  EXPECT_EQ(NamesOf(list), "live;a;b;end;");
}

TEST(MonitorConfig, RemoveAt_DropsOneAndMovesTheRestDown_IgnoringIndexesOutside) {
  CMonitorConfig list = ListOf({"live", "a", "b", "c"});
  // RemoveAt(index, count) removes count entries from index. Index 2 on a two-entry list and index
  // -1 are ignored, and a count past the end removes through the end.
  list.RemoveAt(0, 1);
  EXPECT_EQ(NamesOf(list), "a;b;c;");
  list.RemoveAt(1);
  EXPECT_EQ(NamesOf(list), "a;c;");
  list.RemoveAt(2);
  list.RemoveAt(-1);
  EXPECT_EQ(NamesOf(list), "a;c;");
  list.RemoveAt(0, 100);
  EXPECT_EQ(list.GetSize(), 0);
}

TEST(MonitorConfig, Exchange_MovesMonitorsAndNamesTogether) {
  CMonitorConfig list = ListOf({"live", "a", "b"});
  const CMonitorInfoArray a = list[1];
  const CMonitorInfoArray b = list[2];
  // Exchange swaps whole configurations. Index 3 on a three-entry list and index -1 leave the list
  // as it was.
  list.Exchange(1, 2);
  EXPECT_TRUE(SameBytes(list[1], b));
  EXPECT_TRUE(SameBytes(list[2], a));
  list.Exchange(2, 3);
  list.Exchange(-1, 1);
  EXPECT_EQ(NamesOf(list), "live;b;a;");
}

TEST(MonitorConfig, AssigningElementZeroFromAnother_CopiesEveryRecordAndTheWholeNameField) {
  CMonitorConfig list;
  list.Add(Config("live", {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0))}));
  list.Add(Config("saved", {Record(0, "\\\\.\\DISPLAY2", 1, Mode(800, 600, 0, 0), 3),
                            Record(1, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 800, 0), 4)},
                  'x'));
  // Assignment copies the whole name field, including the filler after the NUL.
  list.ElementAt(0) = list.ElementAt(1);
  EXPECT_TRUE(SameBytes(list[0], list[1]));
  EXPECT_EQ(list[0].m_szName[99], 'x');
}

}  // namespace

namespace {

// An index outside the list ends the program at the check, never reads or
// writes past the list.
TEST(MonitorConfigDeathTest, ElementAt_OutsideTheList_EndsTheProgramAtTheCheck) {
  const CMonitorConfig list = ListOf({"a", "b"});
  // EXPECT_DEATH runs each statement in a child process. The empty pattern accepts any output.
  EXPECT_DEATH((void)list.ElementAt(2), "");
  EXPECT_DEATH((void)list.ElementAt(-1), "");
  CMonitorConfig empty;
  EXPECT_DEATH((void)empty[0], "");
}

}  // namespace
